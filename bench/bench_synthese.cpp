// Temps de la synthèse d'une classe pleine (30 élèves, les 56 places de résultat des six semestres occupées) :
// la fenêtre remplie (règles et grille), son impression dans un PDF, son classeur écrit. Objectifs : la fenêtre en
// moins de 16 ms, l'impression en moins d'une seconde.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/mesure.h"
#include "bench/promotion.h"
#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "tracking/dessin_synthese.h"
#include "tracking/export_suivi.h"
#include "tracking/synthese_classe.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaire;
    // Un dossier donné garde le PDF et le classeur, pour les regarder.
    const QString dossier = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaire.path();
    vider_fichier();
    remplir_promotion(fichier);
    fichier.annee_scolaire = "2025-2026";
    classe_courante = 3;
    int code = 0;
    for (const Edition* e : {&edition_dore(), &edition_sen()}) {
        choisir_edition(*e);
        synthese_classe vue;
        vue.resize(1302, 652);
        vue.show();
        const double regles_ms = meilleur_temps_ms([] { (void)preparer_synthese(fichier, 3); });
        const double vue_ms = meilleur_temps_ms([&] {
            vue.remplir();
            vue.repaint(); // la grille et ses barres dessinées, comme à l'écran
        });
        const QString pdf = QDir(dossier).filePath("synthese " + e->nom + ".pdf");
        int pages = 0;
        const double impression_ms = meilleur_temps_ms(
            [&] {
                QPrinter imprimante(QPrinter::HighResolution);
                imprimante.setPageSize(QPageSize(QPageSize::A4));
                imprimante.setOutputFormat(QPrinter::PdfFormat);
                imprimante.setOutputFileName(pdf);
                pages = dessiner_synthese(imprimante, vue.page(), "13/12/2026");
            },
            3);
        int rang = 0;
        bool ecrit = true;
        const double classeur_ms = meilleur_temps_ms(
            [&] {
                const QString chemin = QDir(dossier).filePath(QString("synthese %1 %2.xlsx").arg(e->nom).arg(++rang));
                QFile::remove(chemin);
                ecrit = ecrit && ecrire_classeur(chemin, {feuille_synthese_classe(vue.page(), "Synthèse"),
                                                          feuille_progression_classe(vue.page())})
                                     .isEmpty();
            },
            3);
        std::printf("Synthèse d'une classe pleine, édition %s (%zu compétences, 30 élèves × 6 × 56 résultats)\n",
                    qPrintable(e->nom), e->competences.size());
        std::printf("règles (répartition et progression) : %8.2f ms\n", regles_ms);
        std::printf("fenêtre remplie et dessinée         : %8.2f ms (objectif : moins de 16 ms)\n", vue_ms);
        std::printf("impression dans un PDF (%d pages)    : %8.2f ms (objectif : moins de 1000 ms)\n", pages,
                    impression_ms);
        std::printf("classeur écrit (deux feuilles)      : %8.2f ms\n", classeur_ms);
        if (vue_ms >= 16 || impression_ms >= 1000 || pages < 2 || !ecrit)
            code = 2;
    }
    return code;
}
