#include "outils/outils_suivi.h"

void poser_valeur(TFichierSuivi& f, int c, int s, int m, int d, const QString& titre, int i, double v) {
    TResultatTP& r = f.classes[c][s].resultats[m][d];
    r.nom_TP = titre;
    r.competences[i] = v;
}

void poser_seuils(TFichierSuivi& f, int i, int N1, int N2, int N3) {
    f.parametres_suivi.seuils[1][i] = N1;
    f.parametres_suivi.seuils[2][i] = N2;
    f.parametres_suivi.seuils[3][i] = N3;
}

void poser_note_TP(TFichierSuivi& f, int c, int s, int m, int d, const QString& titre, double note) {
    TResultatTP& r = f.classes[c][s].resultats[m][d];
    r.nom_TP = titre;
    r.note_TP = note;
}
