/*
 * Merges test results from another tracking file into the open one. For each named student of
 * classes 1 to 3, every student of the same class in the import with an equal name contributes,
 * semester by semester, the results whose title this student lacks. Each copied result goes right
 * after the last occupied place, and the report lists each new title once under semester headers,
 * then the titles refused because a semester was full. Imported knowledge lines are then passed to
 * ajouter_savoir.
 */
#include "shell/fusion_competences.h"

#include "data/routines.h"

namespace {
constexpr int places_resultats = 56;

// Dernière place occupée du semestre (0 si aucune) : une place vide avant elle n'est jamais écrasée.
int derniere_place(const TEleve& e, int m) {
    for (int d = places_resultats; d >= 1; --d)
        if (!e.resultats[m][d].nom_TP.vide())
            return d;
    return 0;
}

// Titles are compared across the whole semester, so a result already present, or copied earlier in
// this merge, is never added twice.
bool a_deja(const TEleve& e, int m, const chaine<50>& nom_TP) {
    for (const TResultatTP& r : e.resultats[m])
        if (r.nom_TP == nom_TP)
            return true;
    return false;
}

// Les questions ne viennent pas de l'autre fichier : la place garde les siennes.
void copier_resultat(TResultatTP& cible, const TResultatTP& source) {
    cible.nom_TP = source.nom_TP;
    cible.note_TP = source.note_TP;
    cible.moyenne_competences = source.moyenne_competences;
    cible.competences = source.competences;
}
} // namespace

FusionCompetences fusionner_competences(TFichierSuivi& f, const TFichierSuivi& import) {
    FusionCompetences r;
    QStringList refuses;
    int semestre_precedent = 0;
    for (int c = 1; c <= 3; ++c)
        for (TEleve& eleve : f.classes[c]) {
            if (eleve.nom.vide())
                continue;
            for (const TEleve& autre : import.classes[c]) {
                if (!(autre.nom == eleve.nom))
                    continue;
                for (int m = 1; m <= 6; ++m)
                    for (const TResultatTP& resultat : autre.resultats[m]) {
                        if (resultat.nom_TP.vide() || a_deja(eleve, m, resultat.nom_TP))
                            continue;
                        // With places 1 and 3 filled the result goes to place 4; once place 56 is
                        // filled, place becomes 57 and the result is refused.
                        const int place = derniere_place(eleve, m) + 1;
                        const QString titre = resultat.nom_TP.texte();
                        if (place > places_resultats) {
                            refuses << QString("Semestre %1, %2 : %3").arg(m).arg(eleve.nom.texte(), titre);
                            continue;
                        }
                        copier_resultat(eleve.resultats[m][place], resultat);
                        r.modifie = true;
                        // A title copied for several students is reported once; a semester header,
                        // after a blank line unless it opens the report, precedes a new title
                        // whenever the semester differs from that of the last copied result.
                        if (!r.rapport.contains(titre)) {
                            if (m != semestre_precedent) {
                                if (!r.rapport.isEmpty())
                                    r.rapport << QString();
                                r.rapport << QString("Semestre %1 :").arg(m) << QString();
                            }
                            r.rapport << titre;
                        }
                        semestre_precedent = m;
                    }
            }
        }
    // Refusals come last, separated from the copied titles by a blank line.
    if (!refuses.isEmpty()) {
        if (!r.rapport.isEmpty())
            r.rapport << QString();
        r.rapport << QStringLiteral("Non importés, les 56 places du semestre de l'élève sont occupées :") << QString()
                  << refuses;
    }

    // Chaque ligne importée compte une fois de plus dans le fichier ouvert.
    for (int c = 1; c <= 3; ++c)
        for (int g = 1; g <= 2; ++g)
            for (const TSavoirSuivi& s : import.savoirs_suivis[c][g])
                if (!s.texte.vide() && ajouter_savoir(f, c, g, s.texte.texte()))
                    r.modifie = true;
    return r;
}
