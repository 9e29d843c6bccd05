/*
 * Writes competence values, thresholds and TP notes directly into a TFichierSuivi, and fills one
 * class with a spread of cases for the status views.
 */
#include "outils/outils_suivi.h"

#include "data/edition.h"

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

void remplir_classe_variee(TFichierSuivi& f, int c) {
    for (int i = 1; i <= 31; ++i)
        poser_seuils(f, i, 8, 2, 12);
    const QList<int> places{1, 2, 4, 7, 12, 10};
    const QList<QList<double>> cas{{}, {12}, {12, 12}, {7.99}, {7.5, 8.5}, {7, 7}, {valeur_absent, 0}};
    const int dernier = 2 * c;
    for (int j = 0; j < places.size(); ++j) {
        const int s = places[j];
        // La place 10 garde ses résultats sans nom : elle n'est pas un élève.
        f.classes[c][s].nom = s == 10 ? QString() : QString("Élève %1").arg(s);
        // Competences beyond the edition's count, or beyond 31, get no value.
        const int competences = std::min<int>(31, int(edition().competences.size()));
        for (int k = 1; k <= competences; ++k) {
            // (j + k) % 7 shifts each pupil's case by one per competence. Place 1 (j = 0) gets
            // {12} in competence 1, while place 10 (j = 5) gets no value in competence 2, since (5
            // + 2) % 7 = 0.
            const QList<double>& valeurs = cas[(j + k) % cas.size()];
            for (int v = 0; v < valeurs.size(); ++v)
                poser_valeur(f, c, s, v == 0 ? 1 : dernier, k, QString("TP %1").arg(k), k, valeurs[v]);
        }
    }
    f.classes[c][30].nom = "Zoé sans résultat";
}
