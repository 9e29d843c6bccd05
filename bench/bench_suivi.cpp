// Temps de remplissage des vues de suivi pour une promotion pleine (3 × 30 élèves, toutes les places
// de résultat des six semestres occupées), comparé à une simple copie de l'enregistrement.
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/mesure.h"
#include "data/globales.h"
#include "data/routines.h"
#include "tracking/regles_suivi.h"

namespace {
void remplir_promotion(TFichierSuivi& f) {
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
                    r.nom_TP = QString("TP %1 du semestre %2").arg((d - 1) % 28 + 1).arg(m);
                    r.note_TP = (s * 7 + d * 3 + m) % 21;
                    for (int i = 1; i <= 15; ++i)
                        r.competences[i] = (s + d + i + m) % 9 == 0 ? valeur_absent : (s * i + d) % 21;
                }
        }
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    vider_fichier();
    remplir_promotion(fichier);
    auto tampon = std::make_unique<char[]>(sizeof(TFichierSuivi));
    const double memcpy_ms = meilleur_temps_ms(
        [&] { std::memcpy(tampon.get(), static_cast<const void*>(&fichier), sizeof(TFichierSuivi)); });
    std::size_t garde = 0; // empêche le compilateur d'écarter les calculs
    const double classe_ms = meilleur_temps_ms([&] { garde += remplir_suivi_classe(fichier, 3).size(); });
    const double notes_ms = meilleur_temps_ms([&] { garde += remplir_notes_classe(fichier, 3, 5).lignes.size(); });
    const double fiche_ms = meilleur_temps_ms([&] {
        const FicheEleve e = remplir_fiche_eleve(fichier, 3, "Élève 3-30");
        garde += remplir_graphique(e).barres.size() + e.lignes.size();
    });
    double epreuves_ms = 0;
    for (const EpreuveCCF& e : epreuves_CCF())
        epreuves_ms =
            std::max(epreuves_ms, meilleur_temps_ms([&] { garde += remplir_suivi_epreuve(fichier, 3, e).size(); }));
    std::printf("Promotion pleine : 3 × 30 élèves, 6 × 56 résultats chacun (meilleur de 7 essais, %zu)\n", garde % 2);
    std::printf("memcpy de l'enregistrement     : %8.2f ms\n", memcpy_ms);
    std::printf("suivi de la classe (30 élèves) : %8.2f ms\n", classe_ms);
    std::printf("notes des TP (28 TP)           : %8.2f ms\n", notes_ms);
    std::printf("fiche élève et graphique       : %8.2f ms\n", fiche_ms);
    std::printf("épreuve CCF (la plus lente)    : %8.2f ms\n", epreuves_ms);
    return 0;
}
