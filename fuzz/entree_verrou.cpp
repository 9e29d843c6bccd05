// Verrou d'un fichier ouvert : écrit par un autre programme, peut-être d'un autre poste, ou à moitié.
#include "data/verrou_fichier.h"
#include "fuzz/commun.h"
#include "fuzz/entrees.h"

int entree_verrou(const uint8_t* donnees, size_t taille) {
    initialiser_fuzz();
    static const QString fichier = chemin_travail("classe.SCO");
    static const QString verrou = chemin_verrou(fichier);
    ecrire_octets(verrou, donnees, taille);
    if (const std::optional<Proprietaire> p = lire_verrou(verrou)) {
        // Ce qui se fait du verrou lu : le message montré, et s'il est à ce programme.
        (void)message_fichier_deja_ouvert(fichier, *p);
        (void)proprietaire_vivant(*p);
        (void)texte_verrou(*p);
    }
    return 0;
}
