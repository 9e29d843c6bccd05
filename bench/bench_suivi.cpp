// Temps de remplissage des vues de suivi pour une promotion pleine (3 × 30 élèves, toutes les places
// de résultat des six semestres occupées), comparé à une simple copie de l'enregistrement.
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/mesure.h"
#include "bench/promotion.h"
#include "data/globales.h"
#include "tracking/regles_suivi.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    vider_fichier();
    remplir_promotion(fichier);
    // The buffer holds one whole record, so the plain copy gives a floor for the views' timings.
    auto tampon = std::make_unique<char[]>(sizeof(TFichierSuivi));
    const double memcpy_ms = meilleur_temps_ms(
        [&] { std::memcpy(tampon.get(), static_cast<const void*>(&fichier), sizeof(TFichierSuivi)); });
    std::size_t garde = 0; // empêche le compilateur d'écarter les calculs
    // All views measure class 3 of the full promotion.
    const double classe_ms = meilleur_temps_ms([&] { garde += remplir_suivi_classe(fichier, 3).size(); });
    // Class 3, semester 5.
    const double notes_ms = meilleur_temps_ms([&] { garde += remplir_notes_classe(fichier, 3, 5).lignes.size(); });
    const double fiche_ms = meilleur_temps_ms([&] {
        // The student is looked up by name in class 3; the chart is built from the same sheet
        // inside the timed work.
        const FicheEleve e = remplir_fiche_eleve(fichier, 3, "Élève 3-30");
        garde += remplir_graphique(e).barres.size() + e.lignes.size();
    });
    // Keeps the slowest test across all CCF tests, each timed on its own.
    double epreuves_ms = 0;
    for (const EpreuveCCF& e : epreuves_CCF())
        epreuves_ms =
            std::max(epreuves_ms, meilleur_temps_ms([&] { garde += remplir_suivi_epreuve(fichier, 3, e).size(); }));
    // Printing garde % 2 makes the accumulated sizes used output, so the timed calls cannot be
    // dropped.
    std::printf("Promotion pleine : 3 × 30 élèves, 6 × 56 résultats chacun (meilleur de 7 essais, %zu)\n", garde % 2);
    std::printf("memcpy de l'enregistrement     : %8.2f ms\n", memcpy_ms);
    std::printf("suivi de la classe (30 élèves) : %8.2f ms\n", classe_ms);
    std::printf("notes des TP (28 TP)           : %8.2f ms\n", notes_ms);
    std::printf("fiche élève et graphique       : %8.2f ms\n", fiche_ms);
    std::printf("épreuve CCF (la plus lente)    : %8.2f ms\n", epreuves_ms);
    // Always returns 0, whatever the timings.
    return 0;
}
