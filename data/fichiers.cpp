#include "data/fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

void (*avant_ecriture_disque)(const char*) = nullptr;

bool effacer_fichier(const QString& chemin) {
    point_ecriture("effacer");
    return QFile::remove(chemin);
}

namespace {
QString nombre(qint64 n) {
    return QLocale(QLocale::French).toString(n);
}

QString chemin_montre(const QString& chemin) {
    return QDir::toNativeSeparators(QFileInfo(chemin).absoluteFilePath());
}

// errno n'est pas toujours posé par Qt (fichier existant protégé, dossier disparu) : on regarde alors le disque.
CauseErreur cause_enregistrement(const QString& chemin, int numero_erreur) {
    const CauseErreur cause = cause_erreur(numero_erreur);
    if (cause != CauseErreur::autre || numero_erreur != 0)
        return cause;
    const QFileInfo info(chemin);
    if (!info.absoluteDir().exists())
        return CauseErreur::absent;
    if (info.exists() && !info.isWritable())
        return CauseErreur::acces_refuse;
    return cause;
}
} // namespace

// Un tube nommé bloquerait le programme jusqu'à ce qu'un autre y écrive, et enregistrer par-dessus un dossier
// ou un périphérique n'a pas de sens.
std::optional<CauseErreur> genre_refuse(const QString& chemin) {
    const QFileInfo info(chemin);
    if (!info.exists())
        return std::nullopt;
    if (info.isDir())
        return CauseErreur::dossier;
    if (!info.isFile())
        return CauseErreur::pas_un_fichier;
    return std::nullopt;
}

CauseErreur cause_erreur(int numero_erreur) {
    switch (numero_erreur) {
    case ENOENT:
    case ENOTDIR: return CauseErreur::absent;
    case EACCES:
    case EPERM:
    case EROFS: return CauseErreur::acces_refuse;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return CauseErreur::disque_plein;
    case EISDIR: return CauseErreur::dossier;
    case EFBIG: return CauseErreur::trop_volumineux;
    default: return CauseErreur::autre;
    }
}

QString message_erreur_fichier(OperationFichier operation, const QString& chemin, CauseErreur cause,
                               int numero_erreur) {
    const bool enregistrement = operation == OperationFichier::enregistrement;
    QString raison;
    switch (cause) {
    case CauseErreur::absent: raison = enregistrement ? "son dossier n'existe pas" : "il n'existe pas"; break;
    case CauseErreur::acces_refuse: raison = "l'accès est refusé"; break;
    case CauseErreur::disque_plein: raison = "le disque est plein"; break;
    case CauseErreur::dossier: raison = "c'est un dossier"; break;
    case CauseErreur::trop_volumineux: raison = "il dépasse la taille de fichier permise"; break;
    case CauseErreur::pas_un_fichier: raison = "ce n'est pas un fichier ordinaire"; break;
    case CauseErreur::autre:
        raison = numero_erreur ? QString("erreur du système n° %1").arg(numero_erreur)
                               : QString("erreur inconnue du système");
        break;
    }
    const char* verbe = operation == OperationFichier::ouverture ? "ouvert" : enregistrement ? "enregistré" : "lu";
    QString message = QString("Le fichier « %1 » n'a pas pu être %2 : %3.").arg(chemin_montre(chemin), verbe, raison);
    if (enregistrement && QFileInfo(chemin).isFile())
        message += "\nL'ancien fichier est resté intact.";
    return message;
}

bool lire_enregistrement(const QString& chemin, void* cible, qint64 taille, const QString& genre, QString* erreur) {
    if (const auto refus = genre_refuse(chemin)) {
        *erreur = message_erreur_fichier(OperationFichier::ouverture, chemin, *refus);
        return false;
    }
    QFile f(chemin);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        const int e = errno;
        *erreur = message_erreur_fichier(OperationFichier::ouverture, chemin, cause_erreur(e), e);
        return false;
    }
    if (f.size() != taille) {
        *erreur = QString("Le fichier « %1 » n'est pas un %2 valide : il fait %3 octets au lieu de %4.\n"
                          "Il n'a pas été ouvert.")
                      .arg(chemin_montre(chemin), genre, nombre(f.size()), nombre(taille));
        return false;
    }
    // Lecture dans un tampon : la cible ne change que si tout le fichier a été lu.
    std::unique_ptr<char[]> tampon(new char[taille]);
    qint64 lu = 0;
    errno = 0;
    while (lu < taille) {
        const qint64 n = f.read(tampon.get() + lu, taille - lu);
        if (n <= 0)
            break;
        lu += n;
    }
    if (lu != taille) {
        const int e = errno;
        *erreur = message_erreur_fichier(OperationFichier::lecture, chemin, cause_erreur(e), e);
        return false;
    }
    std::memcpy(cible, tampon.get(), taille);
    return true;
}

bool ecrire_enregistrement(const QString& chemin, const void* source, qint64 taille, QString* erreur, bool prive) {
    if (const auto refus = genre_refuse(chemin)) {
        *erreur = message_erreur_fichier(OperationFichier::enregistrement, chemin, *refus);
        return false;
    }
    // Sans tampon : une écriture refusée (disque plein, taille limite) échoue ici. Avec tampon, l'échec n'arrive
    // qu'au vidage dans commit(), qui le tait et remplace l'ancien fichier par un fichier tronqué.
    QSaveFile f(chemin);
    errno = 0;
    point_ecriture("créer le fichier provisoire");
    bool reussi =
        f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        (!prive || (point_ecriture("droits du fichier provisoire"),
                    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))) &&
        (point_ecriture("écrire le fichier provisoire"), f.write(static_cast<const char*>(source), taille) == taille) &&
        f.error() == QFileDevice::NoError;
    int e = errno;
    if (reussi) {
        errno = 0;
        point_ecriture("remplacer le fichier");
        reussi = f.commit();
        e = errno;
    }
    // Sans commit(), le fichier temporaire est effacé par le destructeur et l'ancien fichier reste tel quel.
    if (!reussi) {
        *erreur = message_erreur_fichier(OperationFichier::enregistrement, chemin, cause_enregistrement(chemin, e), e);
        return false;
    }
    return true;
}

bool dossier_prive(const QString& dossier) {
    point_ecriture("créer le dossier");
    if (!QDir().mkpath(QFileInfo(dossier).absolutePath()))
        return false;
#ifdef Q_OS_UNIX
    const QByteArray nom = QFile::encodeName(QDir::cleanPath(QFileInfo(dossier).absoluteFilePath()));
    // Créé d'emblée en 0700, jamais visible un instant avec d'autres droits ; celui d'une version précédente est
    // refermé.
    if (::mkdir(nom.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    return ::stat(nom.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ((st.st_mode & 07777) == 0700 || (point_ecriture("droits du dossier"), ::chmod(nom.constData(), 0700) == 0));
#else
    // Sous Windows, le dossier des données de l'utilisateur n'est déjà qu'à lui.
    return QDir().mkpath(dossier);
#endif
}
