#pragma once
// Meilleur temps de plusieurs essais : le moins perturbé par le reste de la machine.
#include <QElapsedTimer>
#include <algorithm>
#include <functional>

inline double meilleur_temps_ms(const std::function<void()>& travail, int essais = 7) {
    double meilleur = 1e300;
    for (int i = 0; i < essais; ++i) {
        QElapsedTimer t;
        t.start();
        travail();
        meilleur = std::min(meilleur, t.nsecsElapsed() / 1e6);
    }
    return meilleur;
}
