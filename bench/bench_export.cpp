// Temps de l'export en classeur (.xlsx) des vues de suivi d'une promotion pleine : feuille tirée de
// l'enregistrement, puis classeur écrit sur le disque. Objectif : la vue d'une classe en moins de 200 ms.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/mesure.h"
#include "bench/promotion.h"
#include "data/globales.h"
#include "tracking/export_suivi.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    vider_fichier();
    remplir_promotion(fichier);
    QTemporaryDir dossier;
    if (!dossier.isValid())
        return 1;
    int rang = 0;
    bool ok = true;
    // Un nouveau fichier à chaque essai, comme pour l'utilisateur : jamais par-dessus le précédent.
    const auto mesurer = [&](const auto& feuille) {
        return meilleur_temps_ms([&] {
            const QString chemin = dossier.filePath(QString("essai %1.xlsx").arg(++rang));
            ok = ok && ecrire_classeur(chemin, {feuille()}).isEmpty();
        });
    };
    const double classe_ms = mesurer([] { return feuille_suivi_classe(fichier, 3, "Suivi - essai.SCO"); });
    const double notes_ms = mesurer([] { return feuille_notes_classe(fichier, 3, 5, "Notes - essai.SCO"); });
    const double fiche_ms = mesurer([] { return feuille_fiche_eleve(fichier, 3, "Élève 3-30", "Fiche - essai.SCO"); });
    const double savoirs_ms = mesurer([] { return feuille_suivi_savoirs(fichier, 3, 1, "TR", "Savoirs - essai.SCO"); });
    if (!ok) {
        std::printf("échec de l'écriture d'un classeur\n");
        return 1;
    }
    std::printf("Export en classeur, promotion pleine (meilleur de 7 essais, feuille et fichier écrit)\n");
    std::printf("vue de la classe (30 élèves)   : %8.2f ms (objectif : moins de 200 ms)\n", classe_ms);
    std::printf("notes des TP (30 × 28 TP)      : %8.2f ms\n", notes_ms);
    std::printf("fiche élève (336 résultats)    : %8.2f ms\n", fiche_ms);
    std::printf("suivi des savoirs (298 lignes) : %8.2f ms\n", savoirs_ms);
    return classe_ms < 200 ? 0 : 2;
}
