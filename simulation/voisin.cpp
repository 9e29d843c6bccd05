#include "simulation/voisin.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Lancé par vfork puis exec : un fork laisserait toute la mémoire du simulateur partagée en copie sur écriture, et
// chaque page d'un enregistrement de 28,9 Mo touchée ensuite coûterait une copie.
pid_t lancer_voisin() {
    const pid_t parent = ::getpid();
    const pid_t p = ::vfork();
    if (p == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() == parent)
            ::execl("/bin/sleep", "sleep", "86400", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (p < 0)
        qFatal("vfork impossible");
    return p;
}

void tuer_voisin(pid_t p) {
    ::kill(p, SIGKILL);
    ::waitpid(p, nullptr, 0);
}

Proprietaire proprietaire_voisin(pid_t p) {
    Proprietaire moi = ce_programme();
    moi.pid = p;
    moi.tics = debut_en_tics(p);
    moi.depuis = QDateTime::currentDateTimeUtc();
    return moi;
}
