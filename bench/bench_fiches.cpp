// Temps de "Imprimer toutes les fiches" pour une classe pleine (30 élèves, toutes les places de résultat des
// six semestres occupées) : soixante pages dans un fichier PDF, comme l'imprimante "Imprimer dans un fichier".
#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/mesure.h"
#include "data/globales.h"
#include "data/routines.h"
#include "tracking/dessin_fiche_eleve.h"

namespace {
void remplir_classe_pleine(TFichierSuivi& f, int c) {
    for (int i = 1; i <= 15; ++i)
        for (int n = 1; n <= 3; ++n)
            f.parametres_suivi.seuils[n][i] = n == 1 ? 8 : n == 2 ? 2 : 12;
    for (int s = 1; s <= 30; ++s) {
        TEleve& e = f.classes[c][s];
        e.nom = QString("Élève %1-%2").arg(c).arg(s);
        for (int m = 1; m <= 6; ++m)
            for (int d = 1; d <= 56; ++d) {
                TResultatTP& r = e.resultats[m][d];
                r.nom_TP = QString("TP %1 du semestre %2").arg((d - 1) % 28 + 1).arg(m);
                for (int i = 1; i <= 15; ++i)
                    r.competences[i] = (s + d + i + m) % 9 == 0 ? valeur_absent : (s * i + d) % 21;
            }
    }
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dossier;
    vider_fichier();
    remplir_classe_pleine(fichier, 3);
    const QString liste = "CP1-1 Rechercher les informations relatives au dossier d'intervention\n"
                          "CP5-3 Participer au contrôle final";
    const QString pdf = dossier.filePath("fiches.pdf");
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
    return pages == 60 ? 0 : 1;
}
