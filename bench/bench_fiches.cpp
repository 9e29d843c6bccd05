// Temps de "Imprimer toutes les fiches" pour une classe pleine (30 élèves, toutes les places de résultat des
// six semestres occupées : 336 lignes de résultats par fiche) dans un fichier PDF, comme l'imprimante
// "Imprimer dans un fichier", puis de "Exporter les fiches (PDF)" de la même classe : un PDF par élève.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/mesure.h"
#include "bench/promotion.h"
#include "data/globales.h"
#include "data/routines.h"
#include "shell/dialogues.h"
#include "tracking/dessin_fiche_eleve.h"
#include "tracking/export_fiches.h"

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

    // L'export, dialogues compris (dossier choisi, bilan), dans un dossier neuf à chaque essai.
    int essai = 0, ecrites = 0;
    qint64 octets = 0;
    const double ms_export = meilleur_temps_ms(
        [&] {
            const QString sortie = QDir(dossier.path()).filePath(QString("export-%1").arg(++essai));
            QDir().mkpath(sortie);
            dialogues::Scenario s;
            s.dossier(sortie).ok();
            ecrites = exporter_fiches_classe(fichier, 3, liste);
            octets = 0;
            for (const QFileInfo& f : QDir(sortie).entryInfoList(QDir::Files))
                octets += f.size();
        },
        3);
    std::printf("Export de la même classe : %d PDF, %lld octets en tout (meilleur de 3 essais)\n", ecrites, octets);
    std::printf("export en PDF par élève : %8.1f ms (objectif : moins de 5000 ms)\n", ms_export);
    // Chaque fiche a ses lignes sur plusieurs pages, puis le graphique ; un PDF par élève.
    return pages > 3 * 30 && ecrites == 30 ? 0 : 1;
}
