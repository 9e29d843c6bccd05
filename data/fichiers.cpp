#include "data/fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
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

std::function<void(const QString&)> avant_lecture_pour_essais;

namespace {
// Au-delà, l'enregistrement (le .SCO, 28,9 Mo) est lu dans la réserve ; les petits (.TPC, .ELC) dans un tampon neuf.
constexpr qint64 taille_pour_reserve = qint64(4) << 20;

// Tampon gardé pour toute la durée du programme, aux pages déjà touchées, où se lit un gros enregistrement avant
// d'aller dans sa cible. Le recopier coûterait autant que le lire : sous Linux, les pages pleines de la cible sont
// échangées avec celles de la réserve (mremap, sans copie), seuls les bouts de page à ses deux extrémités sont
// copiés. La réserve garde alors les anciennes pages de la cible, déjà touchées pour la lecture suivante.
class Reserve {
public:
    std::mutex verrou; // un seul lecteur à la fois ; les autres lisent dans un tampon neuf
    // Où lire `taille` octets destinés à `cible` : au même décalage dans sa page que la cible, pour que les pages
    // se correspondent. Nul si la mémoire manque.
    char* place(const void* cible, qint64 taille);
    // Met dans `cible` les `taille` octets lus en `lu` (rendu par place()).
    void remettre(void* cible, char* lu, qint64 taille);

private:
#ifdef Q_OS_LINUX
    static std::uintptr_t page() {
        return std::uintptr_t(sysconf(_SC_PAGESIZE));
    }
    bool echanger(char* cible, char* lu, std::size_t longueur);
    void liberer();
    char* debut_ = nullptr;
    std::size_t taille_ = 0;
#else
    std::unique_ptr<char[]> tampon_;
    qint64 taille_ = 0;
#endif
};

#ifdef Q_OS_LINUX
// Une table de pages entière (2 Mo de pages sur x86-64 et arm64) se déplace d'un coup quand la source et la
// destination ont le même décalage dans leurs 2 Mo : la lecture se fait à ce décalage, comme l'échange.
constexpr std::uintptr_t alignement_tables = std::uintptr_t(2) << 20;

std::uintptr_t decalage(const void* depuis, const void* vers) {
    return (reinterpret_cast<std::uintptr_t>(vers) - reinterpret_cast<std::uintptr_t>(depuis)) % alignement_tables;
}

char* Reserve::place(const void* cible, qint64 taille) {
    const std::uintptr_t p = page();
    const std::size_t voulue = ((std::size_t(taille) + p - 1) & ~(p - 1)) + alignement_tables;
    if (taille_ < voulue) {
        liberer();
        // Pages touchées dès maintenant (MAP_POPULATE) : seule la première lecture du programme les paie.
        void* m = mmap(nullptr, voulue, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (m == MAP_FAILED)
            return nullptr;
        debut_ = static_cast<char*>(m);
        taille_ = voulue;
    }
    return debut_ + decalage(debut_, cible);
}

void Reserve::liberer() {
    if (debut_)
        munmap(debut_, taille_);
    debut_ = nullptr;
    taille_ = 0;
}

// Les pages pleines de la cible passent de côté, celles de la réserve prennent leur place, puis les anciennes
// reviennent dans la réserve. Faux sans rien de changé si le système refuse.
bool Reserve::echanger(char* cible, char* lu, std::size_t longueur) {
    const std::size_t place = longueur + alignement_tables;
    void* zone = mmap(nullptr, place, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (zone == MAP_FAILED)
        return false;
    char* cote = static_cast<char*>(zone) + decalage(zone, cible);
    // Ce qui reste de la zone autour des pages mises de côté.
    auto rendre_la_zone = [&] {
        munmap(zone, std::size_t(cote - static_cast<char*>(zone)));
        munmap(cote + longueur, std::size_t(static_cast<char*>(zone) + place - (cote + longueur)));
    };
    if (mremap(cible, longueur, longueur, MREMAP_MAYMOVE | MREMAP_FIXED, cote) == MAP_FAILED) {
        munmap(zone, place);
        return false;
    }
    if (mremap(lu, longueur, longueur, MREMAP_MAYMOVE | MREMAP_FIXED, cible) == MAP_FAILED) {
        // Les pages de la cible reviennent telles quelles ; sans elles, l'enregistrement serait perdu.
        if (mremap(cote, longueur, longueur, MREMAP_MAYMOVE | MREMAP_FIXED, cible) == MAP_FAILED)
            qFatal("Pages de l'enregistrement perdues pendant sa lecture (mremap : %s)", std::strerror(errno));
        rendre_la_zone();
        return false;
    }
    // La réserve reprend les anciennes pages ; sinon, elle sera refaite à la prochaine lecture.
    if (mremap(cote, longueur, longueur, MREMAP_MAYMOVE | MREMAP_FIXED, lu) == MAP_FAILED) {
        munmap(zone, place);
        munmap(debut_, std::size_t(lu - debut_));
        munmap(lu + longueur, taille_ - std::size_t(lu + longueur - debut_));
        debut_ = nullptr;
        taille_ = 0;
        return true;
    }
    rendre_la_zone();
    return true;
}

void Reserve::remettre(void* cible_, char* lu, qint64 taille) {
    char* cible = static_cast<char*>(cible_);
    const std::uintptr_t p = page(), c = reinterpret_cast<std::uintptr_t>(cible);
    // Pages entièrement dans la cible : elles ne tiennent rien d'autre qu'elle.
    const std::size_t tete = std::size_t(((c + p - 1) & ~(p - 1)) - c);
    const std::size_t fin = std::size_t(((c + std::uintptr_t(taille)) & ~(p - 1)) - c);
    if (fin > tete && echanger(cible + tete, lu + tete, fin - tete)) {
        std::memcpy(cible, lu, tete);
        std::memcpy(cible + fin, lu + fin, std::size_t(taille) - fin);
    } else {
        std::memcpy(cible, lu, std::size_t(taille));
    }
}
#else
char* Reserve::place(const void*, qint64 taille) {
    if (taille_ < taille) {
        tampon_.reset(new (std::nothrow) char[std::size_t(taille)]);
        taille_ = tampon_ ? taille : 0;
    }
    return tampon_.get();
}

void Reserve::remettre(void* cible, char* lu, qint64 taille) {
    std::memcpy(cible, lu, std::size_t(taille));
}
#endif

Reserve& reserve() {
    static Reserve r;
    return r;
}
} // namespace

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
    if (avant_lecture_pour_essais)
        avant_lecture_pour_essais(chemin);
    // Lecture à part : la cible ne change que si tout le fichier a été lu. Un gros enregistrement se lit dans la
    // réserve, si aucun autre fil ne s'en sert ; sinon, dans un tampon neuf.
    std::unique_lock<std::mutex> garde;
    std::unique_ptr<char[]> neuf;
    char* tampon = nullptr;
    if (taille >= taille_pour_reserve) {
        garde = std::unique_lock(reserve().verrou, std::try_to_lock);
        if (garde.owns_lock())
            tampon = reserve().place(cible, taille);
    }
    if (!tampon) {
        neuf.reset(new char[std::size_t(taille)]);
        tampon = neuf.get();
    }
    qint64 lu = 0;
    errno = 0;
    while (lu < taille) {
        const qint64 n = f.read(tampon + lu, taille - lu);
        if (n <= 0)
            break;
        lu += n;
    }
    if (lu != taille) {
        const int e = errno;
        *erreur = message_erreur_fichier(OperationFichier::lecture, chemin, cause_erreur(e), e);
        return false;
    }
    if (neuf)
        std::memcpy(cible, tampon, std::size_t(taille));
    else
        reserve().remettre(cible, tampon, taille);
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
