// Écrit les textes des volets du référentiel dans le dossier donné (editions/dore par défaut).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#include "referential/fichiers_referentiel.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString dossier = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "editions/dore";
    for (const FichierReferentiel& f : fichiers_referentiel()) {
        const QString chemin = dossier + "/" + f.chemin;
        QDir().mkpath(QFileInfo(chemin).path());
        QSaveFile sortie(chemin);
        if (!sortie.open(QIODevice::WriteOnly) || sortie.write(f.rtf) != f.rtf.size() || !sortie.commit()) {
            std::fprintf(stderr, "Écriture impossible : %s\n", qPrintable(chemin));
            return 1;
        }
    }
    return 0;
}
