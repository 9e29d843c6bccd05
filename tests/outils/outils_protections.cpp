/*
 * Builds the other processes that lock and recovery tests inspect: a live sleep process, the
 * number of one that has just ended, and an unreaped zombie. It also writes a lock file or a
 * recovery copy carrying a Proprietaire built for one of them. Any setup failure stops the run
 * with qFatal.
 */
#include "outils/outils_protections.h"

#include <QFile>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

ProgrammeVoisin::ProgrammeVoisin() {
    // sleep 600 keeps the process alive for up to ten minutes unless arreter kills it first.
    processus.start("sleep", {"600"});
    if (!processus.waitForStarted())
        qFatal("sleep n'a pas démarré");
}

ProgrammeVoisin::~ProgrammeVoisin() {
    arreter();
}

void ProgrammeVoisin::arreter() {
    // The state check makes arreter harmless to call twice, as the destructor does after an
    // explicit call.
    if (processus.state() == QProcess::NotRunning)
        return;
    processus.kill();
    processus.waitForFinished();
}

qint64 pid_termine() {
    ProgrammeVoisin p;
    // The pid is read while the process runs; after arreter it names a process that has ended.
    const qint64 pid = p.pid();
    p.arreter();
    return pid;
}

ProcessusZombie::ProcessusZombie() {
    const pid_t p = ::fork();
    if (p < 0)
        qFatal("fork");
    // The child exits at once without running any further code. Only the destructor's waitpid
    // finally reaps it.
    if (p == 0)
        ::_exit(0);
    pid_ = p;
    // Attendu sans être recueilli (WNOWAIT) : au retour, il est zombie.
    siginfo_t info{};
    if (::waitid(P_PID, id_t(p), &info, WEXITED | WNOWAIT) != 0)
        qFatal("waitid");
}

ProcessusZombie::~ProcessusZombie() {
    ::waitpid(pid_t(pid_), nullptr, 0);
}

Proprietaire autre_programme(qint64 pid, const QString& poste, const QDateTime& depuis, const QString& machine) {
    // Processus terminé : un début quelconque, pour que son verrou soit de la forme d'aujourd'hui.
    const qint64 tics = debut_en_tics(pid);
    return {"Marie Dupont", poste, pid, depuis, machine, identifiant_demarrage(), tics < 0 ? 0 : tics};
}

void poser_verrou(const QString& chemin_fichier, const Proprietaire& p) {
    QFile f(chemin_verrou(chemin_fichier));
    if (!f.open(QIODevice::WriteOnly) || f.write(texte_verrou(p)) <= 0)
        qFatal("verrou non écrit");
}

QString laisser_copie(const QString& dossier, const QString& chemin_fichier, const TFichierSuivi& f,
                      const Proprietaire& p, const QDateTime& moment, const EmpreinteFichier& base) {
    EnteteRecuperation e;
    e.fichier = chemin_fichier;
    e.moment = moment;
    e.proprietaire = p;
    e.base = base;
    // The file name joins the pid and the moment in milliseconds since the epoch: pid 42 at 5000
    // ms gives 42-5000.recup.
    const QString chemin = dossier + QString("/%1-%2.recup").arg(p.pid).arg(moment.toMSecsSinceEpoch());
    QString erreur;
    // The copy's body is the raw bytes of the TFichierSuivi object, sizeof f of them.
    const QByteArray octets(reinterpret_cast<const char*>(&f), sizeof f);
    if (!ecrire_copie_recuperation(chemin, composer_copie_recuperation(e, octets), &erreur))
        qFatal("%s", qPrintable(erreur));
    return chemin;
}
