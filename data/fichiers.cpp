#include "data/fichiers.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cstring>
#include <memory>

namespace {
QString nombre(qint64 n) {
    return QLocale(QLocale::French).toString(n);
}
} // namespace

bool lire_enregistrement(const QString& chemin, void* cible, qint64 taille, const QString& genre, QString* erreur) {
    const QString nom = QFileInfo(chemin).fileName();
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        *erreur = QString("Impossible d'ouvrir le fichier « %1 » : %2").arg(nom, f.errorString());
        return false;
    }
    if (f.size() != taille) {
        *erreur = QString("Le fichier « %1 » n'est pas un %2 valide : il fait %3 octets au lieu de %4.\n"
                          "Il n'a pas été ouvert.")
                      .arg(nom, genre, nombre(f.size()), nombre(taille));
        return false;
    }
    // Lecture dans un tampon : la cible ne change que si tout le fichier a été lu.
    std::unique_ptr<char[]> tampon(new char[taille]);
    qint64 lu = 0;
    while (lu < taille) {
        const qint64 n = f.read(tampon.get() + lu, taille - lu);
        if (n <= 0)
            break;
        lu += n;
    }
    if (lu != taille) {
        *erreur = QString("Erreur de lecture du fichier « %1 » : %2").arg(nom, f.errorString());
        return false;
    }
    std::memcpy(cible, tampon.get(), taille);
    return true;
}

bool ecrire_enregistrement(const QString& chemin, const void* source, qint64 taille, QString* erreur) {
    const QString nom = QFileInfo(chemin).fileName();
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(static_cast<const char*>(source), taille) != taille || !f.commit()) {
        *erreur = QString("Le fichier « %1 » n'a pas pu être enregistré : %2").arg(nom, f.errorString());
        return false;
    }
    return true;
}
