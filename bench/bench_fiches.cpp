// Temps de "Imprimer toutes les fiches" pour une classe pleine (30 élèves, toutes les places de résultat des
// six semestres occupées : 336 lignes de résultats par fiche) dans un fichier PDF, comme l'imprimante
// "Imprimer dans un fichier".
#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/mesure.h"
#include "bench/promotion.h"
#include "data/globales.h"
#include "data/routines.h"
#include "tracking/dessin_fiche_eleve.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dossier;
    vider_fichier();
    remplir_promotion(fichier);
    const QString liste = "CP1-1 Rechercher les informations relatives au dossier d'intervention\n"
                          "CP5-3 Participer au contrôle final";
    // Un chemin donné garde le PDF, pour le regarder.
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dossier.filePath("fiches.pdf");
    int pages = 0;
    const double ms = meilleur_temps_ms(
        [&] {
            QPrinter imprimante(QPrinter::HighResolution);
            imprimante.setPageSize(QPageSize(QPageSize::A4));
            imprimante.setOutputFormat(QPrinter::PdfFormat);
            imprimante.setOutputFileName(pdf);
            pages = dessiner_fiches_classe(imprimante, fichier, 3, liste);
        },
        3);
    std::printf("Toutes les fiches d'une classe pleine : %d pages, %lld octets de PDF (meilleur de 3 essais)\n", pages,
                QFileInfo(pdf).size());
    std::printf("impression dans un PDF : %8.1f ms (objectif : moins de 5000 ms)\n", ms);
    // Chaque fiche a ses lignes sur plusieurs pages, puis le graphique.
    return pages > 3 * 30 ? 0 : 1;
}
