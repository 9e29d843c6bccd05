#include "data/verrou_fichier.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <cerrno>

#include "data/fichiers.h"

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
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

QString identifiant_machine() {
    static const QString identifiant = [] {
        QFile f("/etc/machine-id");
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(256)).trimmed() : QString();
    }();
    return identifiant;
}

bool sur_ce_poste(const Proprietaire& p) {
    const QString ici = identifiant_machine();
    return p.poste == nom_poste() && (p.machine.isEmpty() || ici.isEmpty() || p.machine == ici);
}

QString identifiant_demarrage() {
#ifdef Q_OS_LINUX
    static const QString identifiant = [] {
        QFile f("/proc/sys/kernel/random/boot_id");
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(64)).trimmed() : QString();
    }();
    return identifiant;
#else
    return {};
#endif
}

namespace {
struct EtatProcessus {
    qint64 tics = -1;
    bool zombie = false; // terminé, pas encore recueilli par son parent
};

#ifdef Q_OS_LINUX
// D'après /proc/<pid>/stat ; vide s'il ne se lit pas.
std::optional<EtatProcessus> etat_processus(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray ligne = stat.readAll();
    // Le nom du programme, entre parenthèses, peut contenir espaces et parenthèses : on part de la dernière.
    const qsizetype fin_nom = ligne.lastIndexOf(')');
    if (fin_nom < 0)
        return std::nullopt;
    const QList<QByteArray> champs = ligne.mid(fin_nom + 2).split(' ');
    if (champs.size() < 20)
        return std::nullopt;
    bool ok = false;
    const qint64 tics = champs[19].toLongLong(&ok);
    if (!ok || tics < 0)
        return std::nullopt;
    return EtatProcessus{tics, champs[0] == "Z" || champs[0] == "X"};
}

// Début du processus à l'heure murale, pour les verrous des versions précédentes qui n'ont que cette heure-là :
// /proc/stat le situe par rapport à l'heure de démarrage, que tout réglage de l'horloge déplace.
QDateTime debut_mural(qint64 tics) {
    const long par_seconde = sysconf(_SC_CLK_TCK);
    QFile systeme("/proc/stat");
    if (par_seconde <= 0 || !systeme.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& l : systeme.readAll().split('\n'))
        if (l.startsWith("btime ")) {
            bool ok = false;
            const qint64 demarrage = l.mid(6).trimmed().toLongLong(&ok);
            if (ok)
                return QDateTime::fromMSecsSinceEpoch(demarrage * 1000 + tics * 1000 / par_seconde, Qt::UTC);
        }
    return {};
}
#else
std::optional<EtatProcessus> etat_processus(qint64) {
    return std::nullopt;
}
#endif

bool processus_existe(qint64 pid) {
#ifdef Q_OS_UNIX
    return pid > 0 && pid == qint64(pid_t(pid)) && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#else
    Q_UNUSED(pid);
    return true; // rien pour en juger : il est respecté
#endif
}

// Le processus de ce démarrage qui a commencé à ces tics-là : un numéro repris par un autre processus a d'autres
// tics, et l'heure murale n'entre pas en jeu.
bool processus_vivant(qint64 pid, qint64 tics) {
    if (!processus_existe(pid))
        return false;
    // Caché par /proc (hidepid, autre utilisateur) : rien ne permet d'en juger, il est respecté.
    const std::optional<EtatProcessus> e = etat_processus(pid);
    return !e || (!e->zombie && e->tics == tics);
}

// Jugement des verrous et copies qui n'ont ni démarrage ni tics : le processus `pid` tourne encore et a pu écrire
// à l'instant `depuis`.
bool processus_vivant_depuis(qint64 pid, const QDateTime& depuis) {
    if (!processus_existe(pid))
        return false;
#ifdef Q_OS_LINUX
    const std::optional<EtatProcessus> e = etat_processus(pid);
    if (e && e->zombie)
        return false;
    // L'heure de démarrage se déduit à une seconde près : on laisse deux secondes de marge.
    const QDateTime debut = e ? debut_mural(e->tics) : QDateTime();
    if (debut.isValid() && depuis.isValid() && debut > depuis.addSecs(2))
        return false;
#else
    Q_UNUSED(depuis);
#endif
    return true;
}
} // namespace

qint64 debut_en_tics(qint64 pid) {
    const std::optional<EtatProcessus> e = etat_processus(pid);
    return e ? e->tics : -1;
}

Proprietaire ce_programme() {
    const qint64 pid = QCoreApplication::applicationPid();
    return {nom_utilisateur(),       nom_poste(),       pid, QDateTime::currentDateTimeUtc(), identifiant_machine(),
            identifiant_demarrage(), debut_en_tics(pid)};
}

Vie vie_proprietaire(const Proprietaire& p) {
    if (!sur_ce_poste(p))
        return Vie::ailleurs;
    const QString ici = identifiant_demarrage();
    if (p.demarrage.isEmpty() || p.tics < 0 || ici.isEmpty())
        return processus_vivant_depuis(p.pid, p.depuis) ? Vie::vivant : Vie::arrete;
    if (p.demarrage != ici)
        return Vie::autre_demarrage;
    return processus_vivant(p.pid, p.tics) ? Vie::vivant : Vie::arrete;
}

bool proprietaire_vivant(const Proprietaire& p) {
    return vie_proprietaire(p) != Vie::arrete;
}

QString chemin_verrou(const QString& chemin_fichier) {
    const QFileInfo info(chemin_fichier);
    return info.absoluteDir().filePath(".~lock." + info.fileName() + "#");
}

QByteArray texte_verrou(const Proprietaire& p) {
    return (p.utilisateur + '\n' + p.poste + '\n' + QString::number(p.pid) + '\n' +
            p.depuis.toUTC().toString(Qt::ISODateWithMs) + '\n' + p.machine + '\n' + p.demarrage + '\n' +
            (p.tics < 0 ? QString() : QString::number(p.tics)) + '\n')
        .toUtf8();
}

std::optional<Proprietaire> analyser_verrou(const QByteArray& texte) {
    const QStringList lignes = QString::fromUtf8(texte).split('\n');
    if (lignes.size() < 4)
        return std::nullopt;
    Proprietaire p;
    p.utilisateur = lignes[0].trimmed();
    p.poste = lignes[1].trimmed();
    bool ok = false;
    p.pid = lignes[2].trimmed().toLongLong(&ok);
    p.depuis = QDateTime::fromString(lignes[3].trimmed(), Qt::ISODateWithMs);
    if (lignes.size() > 4)
        p.machine = lignes[4].trimmed();
    // Le démarrage ne sert qu'avec les tics : l'un sans l'autre, le verrou est jugé comme ceux d'avant.
    if (lignes.size() > 6) {
        bool ok_tics = false;
        const qint64 tics = lignes[6].trimmed().toLongLong(&ok_tics);
        if (ok_tics && tics >= 0 && !lignes[5].trimmed().isEmpty()) {
            p.demarrage = lignes[5].trimmed();
            p.tics = tics;
        }
    }
    if (!ok || p.pid <= 0 || !p.depuis.isValid())
        return std::nullopt;
    return p;
}

namespace {
// Un verrou fait quelques dizaines d'octets ; on n'en lit jamais plus que de quoi le reconnaître.
std::optional<QByteArray> lire_octets(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.read(4096);
}

QString nom_a_part(const QString& verrou, const char* genre) {
    return verrou + QString(".%1-%2.%3")
                        .arg(QCoreApplication::applicationPid())
                        .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0'))
                        .arg(genre);
}

QByteArray nom_systeme(const QString& chemin) {
    return QFile::encodeName(chemin);
}

bool liens_impossibles(int numero_erreur) {
    return numero_erreur == EPERM || numero_erreur == ENOSYS || numero_erreur == EOPNOTSUPP || numero_erreur == EMLINK;
}

enum class Creation { faite, existe, impossible };

// Sans liens (clé USB en FAT, certains partages) : création exclusive directe, écrite d'un seul appel.
Creation creer_sans_lien(const QString& verrou, const QByteArray& texte) {
    QFile f(verrou);
    point_ecriture("créer le verrou");
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return QFileInfo::exists(verrou) ? Creation::existe : Creation::impossible;
    point_ecriture("écrire le verrou");
    if (f.write(texte) != texte.size() || !f.flush()) {
        f.close();
        effacer_fichier(verrou);
        return Creation::impossible;
    }
    return Creation::faite;
}

Creation creer_exclusif(const QString& verrou, const Proprietaire& moi) {
    const QByteArray texte = texte_verrou(moi);
    const QString provisoire = nom_a_part(verrou, "provisoire");
    {
        QFile f(provisoire);
        point_ecriture("créer le verrou provisoire");
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return Creation::impossible;
        point_ecriture("écrire le verrou provisoire");
        const bool ecrit = f.write(texte) == texte.size() && f.flush();
        f.close();
        if (!ecrit || f.error() != QFileDevice::NoError) {
            effacer_fichier(provisoire);
            return Creation::impossible;
        }
    }
    // Le verrou apparaît entier, ou pas du tout s'il existe déjà.
    point_ecriture("lier le verrou");
    const int lien = ::link(nom_systeme(provisoire).constData(), nom_systeme(verrou).constData());
    const int erreur = lien == 0 ? 0 : errno;
    // Sur NFS, une réponse perdue fait échouer un lien pourtant créé : le nombre de liens du provisoire le dit.
    struct stat st {};
    const bool lie =
        lien == 0 || (erreur != EEXIST && ::stat(nom_systeme(provisoire).constData(), &st) == 0 && st.st_nlink == 2);
    effacer_fichier(provisoire);
    if (lie)
        return Creation::faite;
    if (erreur == EEXIST)
        return Creation::existe;
    return liens_impossibles(erreur) ? creer_sans_lien(verrou, texte) : Creation::impossible;
}

enum class Reprise { faite, changee, attendre, impossible };

// Retire le verrou abandonné dont on a lu `lu`. Un seul programme à la fois le fait : celui qui crée la marque de
// reprise de ce verrou-là (son nom vient de son contenu). Tant que le verrou abandonné est là, personne d'autre ne
// peut en créer un, ni donc le remplacer : s'il a encore le contenu lu, c'est bien lui qu'on retire.
Reprise reprendre_abandonne(const QString& verrou, const QByteArray& lu) {
    const QString marque =
        verrou + ".reprise-" + QString::fromLatin1(QCryptographicHash::hash(lu, QCryptographicHash::Sha1).toHex(), 16);
    QFile m(marque);
    point_ecriture("créer la marque de reprise");
    if (!m.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QFileInfo info(marque);
        // Marque retirée entre-temps : la reprise de l'autre vient de finir (un dossier où l'on ne peut pas écrire
        // se verra à la création du verrou).
        if (!info.exists())
            return Reprise::changee;
        // Laissée par un programme arrêté en pleine reprise : elle ne bloque pas les suivants.
        if (info.lastModified().msecsTo(QDateTime::currentDateTime()) > 10 * 1000)
            effacer_fichier(marque);
        return Reprise::attendre;
    }
    m.close();
    Reprise r = Reprise::changee;
    if (lire_octets(verrou) == lu)
        r = effacer_fichier(verrou) ? Reprise::faite : Reprise::impossible;
    effacer_fichier(marque);
    return r;
}

// Le même numéro sur un autre démarrage (ce poste avant un redémarrage, un poste cloné) n'est pas ce programme.
bool est_a(const Proprietaire& p, const Proprietaire& moi) {
    return p.poste == moi.poste && p.pid == moi.pid && (p.machine.isEmpty() || p.machine == moi.machine) &&
           (p.demarrage.isEmpty() || p.demarrage == moi.demarrage) && (p.tics < 0 || p.tics == moi.tics);
}

// Un verrou illisible de moins d'une minute est peut-être celui d'un programme qui l'écrit encore (dossier
// sans liens) : il est respecté ; plus vieux, il est repris.
constexpr qint64 age_verrou_illisible_ms = 60 * 1000;
} // namespace

std::optional<Proprietaire> lire_verrou(const QString& chemin_du_verrou) {
    const std::optional<QByteArray> texte = lire_octets(chemin_du_verrou);
    return texte ? analyser_verrou(*texte) : std::nullopt;
}

Verrouillage prendre_verrou(const QString& chemin_fichier, const Proprietaire& moi) {
    const QString verrou = chemin_verrou(chemin_fichier);
    for (int essai = 0; essai < 50; ++essai) {
        switch (creer_exclusif(verrou, moi)) {
        case Creation::faite: return {EtatVerrou::pris, {}};
        case Creation::impossible: return {EtatVerrou::impossible, {}};
        case Creation::existe: break;
        }
        const std::optional<QByteArray> lu = lire_octets(verrou);
        if (!lu)
            continue; // rendu entre-temps
        const std::optional<Proprietaire> autre = analyser_verrou(*lu);
        if (!autre) {
            const QDateTime date = QFileInfo(verrou).lastModified().toUTC();
            if (date.msecsTo(QDateTime::currentDateTimeUtc()) < age_verrou_illisible_ms)
                return {EtatVerrou::tenu, {"un autre utilisateur", "un poste inconnu", 0, date, {}, {}, -1}};
        } else if (!est_a(*autre, moi) && proprietaire_vivant(*autre)) {
            return {EtatVerrou::tenu, *autre};
        }
        // Verrou d'un programme de cet ordinateur qui ne tourne plus (ou illisible depuis longtemps) : repris sans
        // question, par un seul des programmes qui le tentent au même moment.
        switch (reprendre_abandonne(verrou, *lu)) {
        case Reprise::impossible: return {EtatVerrou::impossible, {}};
        case Reprise::attendre: QThread::msleep(20); break;
        case Reprise::faite:
        case Reprise::changee: break;
        }
    }
    return {EtatVerrou::impossible, {}};
}

bool forcer_verrou(const QString& chemin_fichier, const Proprietaire& moi) {
    const QString verrou = chemin_verrou(chemin_fichier);
    effacer_fichier(verrou);
    return creer_exclusif(verrou, moi) == Creation::faite;
}

void rendre_verrou(const QString& chemin_fichier, const Proprietaire& moi) {
    const QString verrou = chemin_verrou(chemin_fichier);
    const std::optional<Proprietaire> p = lire_verrou(verrou);
    if (p && est_a(*p, moi) && p->depuis == moi.depuis)
        effacer_fichier(verrou);
}

QString message_fichier_deja_ouvert(const QString& chemin_fichier, const Proprietaire& autre) {
    const QDateTime local = autre.depuis.toLocalTime();
    return QString("Le fichier « %1 » est déjà ouvert par %2 sur %3 depuis le %4 à %5.")
        .arg(QFileInfo(chemin_fichier).fileName(), autre.utilisateur, autre.poste, local.toString("dd/MM/yyyy"),
             local.toString("HH:mm"));
}
