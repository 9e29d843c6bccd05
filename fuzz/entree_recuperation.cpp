// Copie de récupération : laissée par un programme arrêté net, sur un disque plein, ou fabriquée.
#include <memory>

#include "data/recuperation.h"
#include "fuzz/commun.h"
#include "fuzz/entrees.h"

int entree_recuperation(const uint8_t* donnees, size_t taille) {
    initialiser_fuzz();
    static const QString chemin = chemin_travail("copie.recup");
    static const std::unique_ptr<TFichierSuivi> cible = std::make_unique<TFichierSuivi>();
    ecrire_octets(chemin, donnees, taille);
    if (const std::optional<EnteteRecuperation> e = lire_entete_recuperation(chemin)) {
        const CopieRecuperation c{chemin, *e};
        (void)message_recuperation(c);
        (void)copie_a_proposer(c);
    }
    QString erreur;
    (void)lire_copie_recuperation(chemin, *cible, &erreur);
    return 0;
}
