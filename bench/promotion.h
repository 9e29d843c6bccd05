/*
 * Fills a tracking file with a fixed, full promotion for the benchmarks. It sets thresholds for
 * fifteen competences and names 28 TP per semester. Each of three classes gets 30 students, and
 * every one of their 56 result slots per semester gets a TP name, a mark from 0 to 20 and fifteen
 * competence values.
 */
#pragma once
// Promotion pleine des mesures : 3 × 30 élèves, les 56 places de résultat des six semestres occupées,
// 28 TP par semestre.
#include <QString>

#include "data/fichier_suivi.h"
#include "data/routines.h"

inline void remplir_promotion(TFichierSuivi& f) {
    for (int i = 1; i <= 15; ++i)
        for (int n = 1; n <= 3; ++n)
            f.parametres_suivi.seuils[n][i] = n == 1 ? 8 : n == 2 ? 2 : 12;
    for (int m = 1; m <= 6; ++m)
        for (int k = 1; k <= 28; ++k)
            f.TP[m][k].intitule = QString("TP %1 du semestre %2").arg(k).arg(m);
    for (int c = 1; c <= 3; ++c)
        for (int s = 1; s <= 30; ++s) {
            TEleve& e = f.classes[c][s];
            e.nom = QString("Élève %1-%2").arg(c).arg(s);
            for (int m = 1; m <= 6; ++m)
                for (int d = 1; d <= 56; ++d) {
                    TResultatTP& r = e.resultats[m][d];
                    // Slots 29 to 56 reuse the names of TP 1 to 28: d = 30 gives (29 % 28) + 1 =
                    // 2.
                    r.nom_TP = QString("TP %1 du semestre %2").arg((d - 1) % 28 + 1).arg(m);
                    r.note_TP = (s * 7 + d * 3 + m) % 21;
                    // About one competence in nine is absent. For s = 1, d = 1 and m = 1 the
                    // absent one is i = 6, since 1 + 1 + 6 + 1 = 9.
                    for (int i = 1; i <= 15; ++i)
                        r.competences[i] = (s + d + i + m) % 9 == 0 ? valeur_absent : (s * i + d) % 21;
                }
        }
}
