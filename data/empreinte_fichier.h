#pragma once
// Empreinte d'un fichier de suivi tel que ce programme l'a lu ou écrit : avant d'enregistrer par-dessus, on
// vérifie qu'un autre poste ne l'a pas remplacé entre-temps.
#include <QString>
#include <cstddef>

// Condensat rapide des octets (non cryptographique, à la manière de XXH64), calculé par morceaux. Il est
// gardé dans les copies de récupération : il ne dépend ni de la version de Qt ni de la machine.
class Condenseur {
public:
    void ajouter(const void* octets, std::size_t taille);
    quint64 resultat() const;

private:
    quint64 v[4] = {0x60ea27eeadc0b5d6ULL, 0xc2b2ae3d27d4eb4fULL, 0ULL, 0x61c8864e7a143579ULL};
    quint64 total = 0;
    unsigned char reste[32] = {};
    std::size_t nb_reste = 0;
};
quint64 condensat_rapide(const void* octets, std::size_t taille);

struct EmpreinteFichier {
    bool existe = false; // faux : rien de connu, l'enregistrement n'a rien à vérifier
    qint64 taille = 0;
    quint64 condensat = 0;
};

// Empreinte d'un fichier qui vient d'être lu ou écrit en entier : ses octets sont ceux de la mémoire.
EmpreinteFichier empreinte_des_octets(const void* octets, std::size_t taille);

// Empreinte du fichier tel qu'il est sur le disque ; `existe` faux s'il est absent ou illisible.
EmpreinteFichier empreinte_du_disque(const QString& chemin);

enum class EtatSurDisque { inchange, disparu, modifie };
// Relit le fichier et le compare à ce qui a été lu ou écrit. Ce sont les octets qui décident : une date changée
// sur des octets identiques ne perd rien à être écrasée, et une date inchangée peut cacher une modification
// (dates à la seconde, voire à deux secondes, sur les dossiers partagés).
EtatSurDisque comparer_au_disque(const QString& chemin, const EmpreinteFichier& connue);
