#pragma once
// Ce que partagent les cibles de fuzzing : un enregistrement valide construit une fois, un dossier de travail
// en mémoire, l'écriture des octets d'une entrée dans un fichier et le recouvrement de champs d'un
// enregistrement par les octets d'une entrée.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/fichier_suivi.h"

// Application Qt hors écran, édition choisie, dossier de travail : une fois, au premier appel.
void initialiser_fuzz();
// Fichier `nom` du dossier de travail (en mémoire quand /dev/shm existe), propre à ce processus.
QString chemin_travail(const QString& nom);
// Écrit les octets dans le fichier ; arrête tout en cas d'échec (ce n'est pas une faute de l'entrée).
void ecrire_octets(const QString& chemin, const void* octets, size_t taille);
// Une entrée sur n, choisie par ses octets pour se rejouer à l'identique : pour ce qui coûte des millisecondes et
// ne dépend pas des champs, ou pas d'eux seuls.
bool une_sur(uint32_t n, const uint8_t* donnees, size_t taille);
// Un indice hors d'un tableau du fichier de suivi est une faute, même sans accès mémoire fautif.
void verifier_limites(const char* ou);

// L'enregistrement valide de référence : trois classes d'élèves notés, des TP de chaque semestre avec leurs
// questions, des rotations, des seuils, des savoirs suivis. Jamais modifié après sa construction.
const TFichierSuivi& enregistrement_reference();
// Copie de la référence que les cibles recouvrent et que les règles modifient ; chaque cible la rend intacte.
TFichierSuivi& enregistrement_travail();
// Recouvre par les octets de l'entrée des zones d'un enregistrement de `taille` octets : position, longueur,
// octets, tant qu'il en reste.
class Recouvrement;
class Lecteur;
void recouvrir_octets(Recouvrement& r, Lecteur& l, size_t taille);
// Places de la classe `c` de l'enregistrement de travail qui peuvent différer d'une place vide, d'après la
// référence et ce que le recouvrement a touché. Au-delà de `pleine`, une place ne peut différer du vide que par son
// nom ; au-delà de `nommee`, pas du tout : les règles qui déplacent des élèves n'y recopient que du vide.
struct PlacesClasse {
    int pleine = 0;
    int nommee = 0;
};
PlacesClasse places_classe(const Recouvrement& r, int c);
// Les morceaux d'un élève (position dans TEleve, longueur) qui peuvent différer du vide dans une place de classe de
// l'enregistrement de travail : le nom, et chaque résultat de TP rempli dans la référence ou touché par le
// recouvrement. Les règles de classe ne font que déplacer, échanger ou vider des élèves entiers, ou vider des
// résultats : un morceau vide à toutes les places le reste, il n'y a rien à y rendre.
std::vector<std::pair<size_t, size_t>> morceaux_eleve_non_vides(const Recouvrement& r);
// Par semestre (1 à 6), combien de résultats d'un élève de l'enregistrement de travail peuvent ne pas être vides.
std::array<int, 7> resultats_non_vides(const Recouvrement& r);
// Son TP (semestre 1, emplacement 1) et son premier élève de première année.
constexpr int semestre_TP_reference = 1, emplacement_TP_reference = 1;
constexpr int classe_eleve_reference = 1, place_eleve_reference = 1;

// Lecture des octets d'une entrée, sans jamais lire au-delà : passé la fin, des zéros.
class Lecteur {
public:
    Lecteur(const uint8_t* donnees, size_t taille) : d_(donnees), n_(taille) {}
    bool fini() const { return i_ >= n_; }
    size_t restant() const { return fini() ? 0 : n_ - i_; }
    uint8_t octet() { return fini() ? 0 : d_[i_++]; }
    uint16_t mot() { return uint16_t(octet() | octet() << 8); }
    uint32_t entier() { return uint32_t(mot()) | uint32_t(mot()) << 16; }
    // Entier de 1 à n.
    int rang(int n) { return 1 + int(octet() % uint8_t(n)); }
    // Jusqu'à `max` octets.
    QByteArray octets(size_t max) {
        const size_t n = std::min(max, restant());
        QByteArray b(reinterpret_cast<const char*>(d_ + i_), qsizetype(n));
        i_ += n;
        return b;
    }
    // Un double choisi parmi les valeurs qui fâchent, ou pris tel quel dans l'entrée.
    double nombre();

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

// Recouvrement d'une zone d'octets qui vaut `reference` au départ : chaque écriture, et chaque zone que les règles
// vont modifier, est notée ; `restaurer` y recopie la référence. Ainsi l'enregistrement valide sert à toutes les
// entrées sans être recopié en entier, ni sauvegardé avant chaque règle.
class Recouvrement {
public:
    Recouvrement(void* zone, const void* reference, size_t taille);
    ~Recouvrement() { restaurer(); }
    Recouvrement(const Recouvrement&) = delete;
    Recouvrement& operator=(const Recouvrement&) = delete;
    void ecrire(size_t position, const void* octets, size_t n);
    template <class T> void poser(T& champ, const T& valeur) {
        ecrire(size_t(reinterpret_cast<uint8_t*>(&champ) - base_), &valeur, sizeof(T));
    }
    // Marque une zone que les règles vont modifier : elle sera rendue telle que dans la référence.
    void garder(const void* champ, size_t n);
    // Une zone déjà écrite ou marquée recoupe-t-elle celle-ci ?
    bool touche(const void* champ, size_t n) const;
    const std::vector<std::pair<size_t, size_t>>& zones() const { return zones_; }
    void restaurer();

private:
    uint8_t* base_;
    const uint8_t* reference_;
    size_t taille_;
    std::vector<std::pair<size_t, size_t>> zones_; // position, longueur
};
