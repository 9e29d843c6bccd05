#include "data/verrou_fichier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <signal.h>
#include <unistd.h>
#endif

QString nom_utilisateur() {
#ifdef Q_OS_UNIX
    // Le nom complet du compte, s'il est renseigné, parle plus aux collègues que l'identifiant.
    if (const passwd* pw = getpwuid(getuid())) {
        const QString complet = QString::fromLocal8Bit(pw->pw_gecos).section(',', 0, 0).trimmed();
        return complet.isEmpty() ? QString::fromLocal8Bit(pw->pw_name) : complet;
    }
#endif
    const QString u = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return u.isEmpty() ? QStringLiteral("un autre utilisateur") : u;
}

QString nom_poste() {
    return QSysInfo::machineHostName();
}

Proprietaire ce_programme() {
    return {nom_utilisateur(), nom_poste(), QCoreApplication::applicationPid(), QDateTime::currentDateTimeUtc()};
}

namespace {
#ifdef Q_OS_LINUX
// Début du processus d'après /proc, ou invalide s'il ne se lit pas ; `zombie` s'il est terminé mais pas
// encore recueilli par son parent.
QDateTime debut_processus(qint64 pid, bool* zombie) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray ligne = stat.readAll();
    // Le nom du programme, entre parenthèses, peut contenir espaces et parenthèses : on part de la dernière.
    const qsizetype fin_nom = ligne.lastIndexOf(')');
    if (fin_nom < 0)
        return {};
    const QList<QByteArray> champs = ligne.mid(fin_nom + 2).split(' ');
    if (champs.size() < 20)
        return {};
    *zombie = champs[0] == "Z" || champs[0] == "X";
    bool ok = false;
    const qint64 tics = champs[19].toLongLong(&ok);
    const long par_seconde = sysconf(_SC_CLK_TCK);
    QFile systeme("/proc/stat");
    if (!ok || par_seconde <= 0 || !systeme.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& l : systeme.readAll().split('\n'))
        if (l.startsWith("btime ")) {
            const qint64 demarrage = l.mid(6).trimmed().toLongLong(&ok);
            if (ok)
                return QDateTime::fromMSecsSinceEpoch(demarrage * 1000 + tics * 1000 / par_seconde, Qt::UTC);
        }
    return {};
}
#endif
} // namespace

bool processus_vivant(qint64 pid, const QDateTime& depuis) {
#ifdef Q_OS_UNIX
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
#ifdef Q_OS_LINUX
    bool zombie = false;
    const QDateTime debut = debut_processus(pid, &zombie);
    if (zombie)
        return false;
    // L'heure de démarrage se déduit à une seconde près : on laisse deux secondes de marge.
    if (debut.isValid() && depuis.isValid() && debut > depuis.addSecs(2))
        return false;
#else
    Q_UNUSED(depuis);
#endif
    return true;
#else
    Q_UNUSED(pid);
    Q_UNUSED(depuis);
    return true;
#endif
}

bool proprietaire_vivant(const Proprietaire& p) {
    return p.poste != nom_poste() || processus_vivant(p.pid, p.depuis);
}

QString chemin_verrou(const QString& chemin_fichier) {
    const QFileInfo info(chemin_fichier);
    return info.absoluteDir().filePath(".~lock." + info.fileName() + "#");
}

QByteArray texte_verrou(const Proprietaire& p) {
    return (p.utilisateur + '\n' + p.poste + '\n' + QString::number(p.pid) + '\n' +
            p.depuis.toUTC().toString(Qt::ISODateWithMs) + '\n')
        .toUtf8();
}

std::optional<Proprietaire> lire_verrou(const QString& chemin_du_verrou) {
    QFile f(chemin_du_verrou);
    // Un verrou fait quelques dizaines d'octets ; on n'en lit jamais plus que de quoi le reconnaître.
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lignes = QString::fromUtf8(f.read(4096)).split('\n');
    if (lignes.size() < 4)
        return std::nullopt;
    Proprietaire p;
    p.utilisateur = lignes[0].trimmed();
    p.poste = lignes[1].trimmed();
    bool ok = false;
    p.pid = lignes[2].trimmed().toLongLong(&ok);
    p.depuis = QDateTime::fromString(lignes[3].trimmed(), Qt::ISODateWithMs);
    if (!ok || p.pid <= 0 || !p.depuis.isValid())
        return std::nullopt;
    return p;
}

namespace {
enum class Creation { faite, existe, impossible };

Creation creer_exclusif(const QString& chemin, const Proprietaire& moi) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return QFileInfo::exists(chemin) ? Creation::existe : Creation::impossible;
    const QByteArray texte = texte_verrou(moi);
    // Écrit d'un seul appel, pour qu'un autre programme ne lise pas un verrou à moitié écrit.
    if (f.write(texte) != texte.size() || !f.flush()) {
        f.close();
        QFile::remove(chemin);
        return Creation::impossible;
    }
    return Creation::faite;
}

bool est_a(const Proprietaire& p, const Proprietaire& moi) {
    return p.poste == moi.poste && p.pid == moi.pid;
}
} // namespace

Verrouillage prendre_verrou(const QString& chemin_fichier, const Proprietaire& moi) {
    const QString verrou = chemin_verrou(chemin_fichier);
    for (int essai = 0; essai < 5; ++essai) {
        switch (creer_exclusif(verrou, moi)) {
        case Creation::faite: return {EtatVerrou::pris, {}};
        case Creation::impossible: return {EtatVerrou::impossible, {}};
        case Creation::existe: break;
        }
        const std::optional<Proprietaire> autre = lire_verrou(verrou);
        if (!autre) {
            // Illisible : peut-être en train d'être écrit par un autre programme ; on lui laisse un instant.
            if (essai < 2) {
                QThread::msleep(100);
                continue;
            }
        } else if (est_a(*autre, moi)) {
            return forcer_verrou(chemin_fichier, moi) ? Verrouillage{EtatVerrou::pris, {}}
                                                      : Verrouillage{EtatVerrou::impossible, {}};
        } else if (proprietaire_vivant(*autre)) {
            return {EtatVerrou::tenu, *autre};
        }
        // Verrou d'un programme de ce poste qui ne tourne plus (ou verrou illisible) : repris sans question.
        if (!QFile::remove(verrou) && QFileInfo::exists(verrou))
            return {EtatVerrou::impossible, {}};
    }
    return {EtatVerrou::impossible, {}};
}

bool forcer_verrou(const QString& chemin_fichier, const Proprietaire& moi) {
    const QString verrou = chemin_verrou(chemin_fichier);
    QFile::remove(verrou);
    return creer_exclusif(verrou, moi) == Creation::faite;
}

void rendre_verrou(const QString& chemin_fichier, const Proprietaire& moi) {
    const QString verrou = chemin_verrou(chemin_fichier);
    const std::optional<Proprietaire> p = lire_verrou(verrou);
    if (p && est_a(*p, moi) && p->depuis == moi.depuis)
        QFile::remove(verrou);
}

QString message_fichier_deja_ouvert(const QString& chemin_fichier, const Proprietaire& autre) {
    const QDateTime local = autre.depuis.toLocalTime();
    return QString("Le fichier « %1 » est déjà ouvert par %2 sur %3 depuis le %4 à %5.")
        .arg(QFileInfo(chemin_fichier).fileName(), autre.utilisateur, autre.poste, local.toString("dd/MM/yyyy"),
             local.toString("HH:mm"));
}
