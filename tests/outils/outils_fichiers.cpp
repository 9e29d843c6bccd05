/*
 * Runs a test callback in a forked child, under limits set only in that child, and brings back its
 * text through a pipe. The child applies, in this order, the alarm, SIGXFSZ handling, the
 * file-size limit and the optional root drop, then writes its UTF-8 result. The parent drains the
 * pipe, reaps the child and turns its exit status into a ResultatFils. Where POSIX is absent, both
 * functions report nothing available.
 */
#include "outils/outils_fichiers.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

bool processus_fils_disponibles() {
    return true;
}

ResultatFils dans_un_processus_fils(const std::function<QString()>& travail, const ConditionsFils& conditions) {
    int tube[2];
    if (pipe(tube) != 0)
        return {};
    const pid_t pid = fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        close(tube[0]);
        // A delay of zero cancels the alarm rather than firing it at once.
        alarm(unsigned(conditions.delai_s));
        // With SIGXFSZ ignored, a write past the size limit fails with an error instead of killing
        // the child.
        if (conditions.ignorer_SIGXFSZ)
            std::signal(SIGXFSZ, SIG_IGN);
        if (conditions.taille_fichier_max >= 0) {
            rlimit limite{};
            getrlimit(RLIMIT_FSIZE, &limite);
            // Only the soft limit changes; the hard limit read back is kept as it was.
            limite.rlim_cur = rlim_t(conditions.taille_fichier_max);
            // Exit codes 2, 3 and 4 mark setup or write failures, and any of them leaves termine
            // false.
            if (setrlimit(RLIMIT_FSIZE, &limite) != 0)
                _exit(2);
        }
        if (conditions.sans_droits_root && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        const QByteArray texte = travail().toUtf8();
        for (qsizetype ecrit = 0; ecrit < texte.size();) {
            const ssize_t n = write(tube[1], texte.constData() + ecrit, size_t(texte.size() - ecrit));
            if (n <= 0)
                _exit(4);
            ecrit += n;
        }
        _exit(0);
    }
    close(tube[1]);
    QByteArray recu;
    char tampon[4096];
    // The pipe is drained to end of file before waiting, since a child writing more than the pipe
    // holds would block and never exit. A read interrupted by EINTR is retried.
    for (ssize_t n; (n = read(tube[0], tampon, sizeof tampon)) != 0;)
        if (n > 0)
            recu.append(tampon, n);
        else if (errno != EINTR)
            break;
    close(tube[0]);
    int etat = 0;
    while (waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
    }
    ResultatFils r;
    // A killed child, for example by SIGALRM, gets termine false and its signal number. A failed
    // setup gets termine false with signal 0.
    r.termine = WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
    r.signal = WIFSIGNALED(etat) ? WTERMSIG(etat) : 0;
    r.texte = QString::fromUtf8(recu);
    return r;
}
#else
bool processus_fils_disponibles() {
    return false;
}
ResultatFils dans_un_processus_fils(const std::function<QString()>&, const ConditionsFils&) {
    return {};
}
#endif

QString chemin_montre(const QString& chemin) {
    return QDir::toNativeSeparators(QFileInfo(chemin).absoluteFilePath());
}
