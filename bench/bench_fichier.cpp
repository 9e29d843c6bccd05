// Mesure du coût d'ouverture, d'enregistrement et de vidage d'un fichier de suivi, comparé à une
// simple copie de mémoire, à une simple copie de fichier de même taille et à une simple lecture du même fichier
// (menée tour à tour avec l'ouverture).
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/mesure.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dossier;
    const QString sco = dossier.filePath("essai.SCO"), copie = dossier.filePath("copie.SCO");
    vider_fichier();
    QString erreur;
    if (!ecrire_fichier_suivi(sco, fichier, &erreur)) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    auto tampon = std::make_unique<char[]>(sizeof(TFichierSuivi));
    const double memcpy_ms = meilleur_temps_ms(
        [&] { std::memcpy(tampon.get(), static_cast<const void*>(&fichier), sizeof(TFichierSuivi)); });
    const double copie_ms = meilleur_temps_ms([&] {
        QFile::remove(copie);
        QFile::copy(sco, copie);
    });
    const double vider_ms = meilleur_temps_ms([] { vider_fichier(); });
    // Lecture simple du même fichier dans un tampon déjà touché : ce que coûte au moins l'ouverture.
    auto lu = std::make_unique<char[]>(sizeof(TFichierSuivi));
    std::memset(lu.get(), 0, sizeof(TFichierSuivi));
    bool ouvert = true;
    const auto [simple_ms, lire_ms] = meilleurs_temps_ms(
        [&] {
            QFile f(sco);
            f.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
            f.read(lu.get(), sizeof(TFichierSuivi));
        },
        [&] { ouvert = lire_fichier_suivi(sco, fichier, &erreur) && ouvert; });
    if (!ouvert) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    const double ecrire_ms = meilleur_temps_ms([&] { ecrire_fichier_suivi(sco, fichier, &erreur); });
    std::printf("Taille de l'enregistrement : %zu octets (meilleur de 7 essais, 61 pour la lecture)\n",
                sizeof(TFichierSuivi));
    std::printf("memcpy simple            : %8.2f ms\n", memcpy_ms);
    std::printf("vider_fichier            : %8.2f ms\n", vider_ms);
    std::printf("copie de fichier simple  : %8.2f ms\n", copie_ms);
    std::printf("lecture simple (.SCO)    : %8.2f ms\n", simple_ms);
    std::printf("ouverture (.SCO lu)      : %8.2f ms\n", lire_ms);
    std::printf("ouverture / lecture simple : %.2f\n", lire_ms / simple_ms);
    std::printf("enregistrement (.SCO)    : %8.2f ms\n", ecrire_ms);
    return 0;
}
