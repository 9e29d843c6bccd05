/*
 * Fills a TFichierSuivi with pupils, grades and rotations whose values can be recognised in the
 * tests. remplir_classe chains ajouter_eleve and noter, so each note can be traced back to the
 * place it was written to.
 */
#include "outils/outils_classes.h"

int ajouter_eleve(TFichierSuivi& f, int c, const QString& nom) {
    // Places run from 1 to 30, and an empty name marks a free one. A full class gives 0.
    for (int s = 1; s <= 30; ++s)
        if (f.classes[c][s].nom.vide()) {
            f.classes[c][s].nom = nom;
            return s;
        }
    return 0;
}

void noter(TFichierSuivi& f, int c, int s, int m, int d, const QString& titre, double note) {
    TResultatTP& r = f.classes[c][s].resultats[m][d];
    r.nom_TP = titre;
    r.note_TP = note;
    r.moyenne_competences = note;
    r.questions[1].repere = "1";
    r.questions[1].note = QString::number(note);
    r.competences[1] = note;
}

void remplir_classe(TFichierSuivi& f, int c, int n, const QString& prefixe) {
    for (int i = 1; i <= n; ++i) {
        const int s = ajouter_eleve(f, c, prefixe + QString::number(i));
        for (int m = 1; m <= 6; ++m)
            noter(f, c, s, m, 1, "TP" + QString::number(m), s + m / 10.0);
    }
}

void remplir_rotation(TFichierSuivi& f, int m) {
    for (int g = 1; g <= 2; ++g) {
        // Writes rotation slot 1 of groups 1 and 2 with the same values.
        TRotation& r = f.rotations[m][g][1];
        r.nom_rotation = "R" + QString::number(m);
        r.TP_rotation[1].nom_TP = "TP" + QString::number(m);
        r.TP_rotation[1].date = "01/09/2020";
        r.binomes[1].eleve_1 = "A";
        r.binomes[1].eleve_2 = "B";
    }
}
