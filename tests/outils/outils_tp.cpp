/*
 * Defines TP slots and reads their lines and titles back as strings for comparison.
 */
#include "outils/outils_tp.h"

#include "data/routines.h"

void poser_TP(TFichierSuivi& f, int semestre, int k, const QString& titre, const QList<LigneTP>& lignes) {
    // The slot is emptied first so that no line from an earlier TP survives past the new list.
    vider_TP(f, semestre, k);
    TDefinitionTP& tp = f.TP[semestre][k];
    tp.intitule = titre;
    tp.numero = k;
    for (int i = 0; i < lignes.size(); ++i) {
        tp.questions[i + 1].repere = lignes[i].repere;
        tp.questions[i + 1].competence = lignes[i].competence;
        tp.questions[i + 1].bareme = lignes[i].bareme;
    }
}

QStringList lignes_TP(const TDefinitionTP& tp) {
    QStringList l;
    for (const TQuestionTP& q : tp.questions)
        if (!q.repere.vide() || q.competence != -1 || !q.bareme.vide())
            l << q.repere.texte() + "/" + QString::number(q.competence) + "/" + q.bareme.texte();
    return l;
}

QStringList titres_TP(const TFichierSuivi& f, int semestre) {
    QStringList t;
    for (const TDefinitionTP& tp : f.TP[semestre])
        t << tp.intitule.texte();
    // Trailing empty titles are trimmed; empty ones between occupied slots stay.
    while (!t.isEmpty() && t.last().isEmpty())
        t.removeLast();
    return t;
}
