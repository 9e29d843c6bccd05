#pragma once
// Meilleur temps de plusieurs essais : le moins perturbé par le reste de la machine.
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <utility>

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

// Deux travaux à comparer, menés tour à tour : la charge de la machine pèse autant sur l'un que sur l'autre.
inline std::pair<double, double> meilleurs_temps_ms(const std::function<void()>& a, const std::function<void()>& b,
                                                    int essais = 61) {
    double meilleur_a = 1e300, meilleur_b = 1e300;
    for (int i = 0; i < essais; ++i) {
        meilleur_a = std::min(meilleur_a, meilleur_temps_ms(a, 1));
        meilleur_b = std::min(meilleur_b, meilleur_temps_ms(b, 1));
    }
    return {meilleur_a, meilleur_b};
}
