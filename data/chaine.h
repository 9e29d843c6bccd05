#pragma once
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/cp1252.h"

// Chaîne de capacité fixe N des fichiers : un octet de longueur puis N octets Windows-1252.
template <int N> struct chaine {
    static_assert(N >= 1 && N <= 255);
    uint8_t longueur;
    char octets[N];

    // Une longueur lue dans un fichier peut dépasser N : on ne lit jamais hors du champ.
    int taille() const { return std::min<int>(longueur, N); }
    bool vide() const { return taille() == 0; }
    QString texte() const { return depuis_cp1252(octets, taille()); }
    operator QString() const { return texte(); }

    // Un texte plus long que N est tronqué à N caractères.
    void affecter(const QString& t) { affecter_octets(vers_cp1252(t)); }
    chaine& operator=(const QString& t) {
        affecter(t);
        return *this;
    }
    void affecter_octets(const QByteArray& b) {
        longueur = static_cast<uint8_t>(std::min<qsizetype>(b.size(), N));
        std::memcpy(octets, b.constData(), longueur);
    }
    void vider() { longueur = 0; }

    // Comparaison exacte des octets stockés (sensible à la casse).
    template <int M> bool egale(const chaine<M>& autre) const {
        return taille() == autre.taille() && std::memcmp(octets, autre.octets, taille()) == 0;
    }
    bool egale(const QString& t) const {
        const QByteArray b = vers_cp1252(t);
        return b.size() == taille() && std::memcmp(octets, b.constData(), taille()) == 0;
    }
    template <int M> bool operator==(const chaine<M>& autre) const { return egale(autre); }
    bool operator==(const QString& t) const { return egale(t); }
};

// Accès hors d'un tableau depuis le démarrage : toujours 0 dans un programme juste (les tests le vérifient).
inline long acces_hors_limites = 0;

// Tableau numéroté à partir de 1, comme toutes les données du fichier de suivi.
// Un indice hors limites, venu d'un fichier abîmé ou d'une faute du programme, ne touche jamais la mémoire
// voisine, y compris en version optimisée : il désigne une case à part, hors de l'enregistrement, et il est compté.
// Ni plantage qui perdrait le travail en cours, ni écriture sur les données d'un autre élève.
template <class T, int N> struct tableau {
    T el[N];
    static constexpr int taille = N;
    T& operator[](int i) {
        if (i < 1 || i > N) [[unlikely]]
            return hors_limites();
        return el[i - 1];
    }
    const T& operator[](int i) const {
        if (i < 1 || i > N) [[unlikely]]
            return hors_limites();
        return el[i - 1];
    }
    T* begin() { return el; }
    T* end() { return el + N; }
    const T* begin() const { return el; }
    const T* end() const { return el + N; }

    static T& hors_limites() {
        ++acces_hors_limites;
        static T case_a_part;
        return case_a_part;
    }
};

// Booléen sur un octet : tout octet non nul lu dans un fichier vaut vrai.
struct booleen {
    uint8_t octet;
    operator bool() const { return octet != 0; }
    booleen& operator=(bool b) {
        octet = b ? 1 : 0;
        return *this;
    }
};
