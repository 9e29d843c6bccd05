/*
 * Builds TP definitions in a TFichierSuivi for the catalogue tests, and lists the titles present
 * in a semester.
 */
#include "outils/outils_competences.h"

#include "data/routines.h"

TDefinitionTP& creer_TP(TFichierSuivi& f, int semestre, int k, const QString& titre,
                        const QList<LigneCompetence>& lignes) {
    // The slot is passed to vider_TP before the title and lines are written.
    vider_TP(f, semestre, k);
    TDefinitionTP& tp = f.TP[semestre][k];
    tp.intitule = titre;
    tp.numero = k;
    tp.groupe = 3;
    tp.ratio = QStringLiteral("20");
    for (int i = 0; i < lignes.size(); ++i) {
        // The list starts from 0 and the questions start from 1: lignes[0] fills questions[1].
        tp.questions[i + 1].repere = lignes[i].repere;
        tp.questions[i + 1].competence = lignes[i].competence;
        tp.questions[i + 1].bareme = lignes[i].bareme;
    }
    return tp;
}

QStringList titres_du_semestre(const TFichierSuivi& f, int semestre) {
    QStringList l;
    for (const TDefinitionTP& tp : f.TP[semestre])
        if (!tp.intitule.vide())
            l << tp.intitule.texte();
    return l;
}
