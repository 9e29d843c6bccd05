#pragma once
// Tirages de la simulation : une graine de 64 bits donne toujours la même suite (splitmix64), sur toute machine.
#include <QStringList>
#include <cstdint>

class Aleas {
public:
    explicit Aleas(quint64 graine) : etat(graine) {}
    quint64 suivant() {
        quint64 z = (etat += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Entier de [0, n[ ; 0 si n <= 0.
    int entier(int n) { return n <= 0 ? 0 : int(suivant() % quint64(n)); }
    int entre(int a, int b) { return a + entier(b - a + 1); }
    // Vrai une fois sur `sur` en moyenne, `fois` fois.
    bool chance(int fois, int sur) { return entier(sur) < fois; }
    bool oui() { return chance(1, 2); }
    template <class T> const T& parmi(const QList<T>& l) { return l.at(entier(int(l.size()))); }

private:
    quint64 etat;
};
