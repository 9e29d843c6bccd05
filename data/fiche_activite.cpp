#include "data/fiche_activite.h"

#include <cstring>

#include "data/fichiers.h"

TFicheActivite fiche_activite;

void vider_fiche(TFicheActivite& f) {
    // Les octets au-delà de la longueur sont mis à zéro aussi : le fichier écrit ne dépend que de la fiche.
    std::memset(&f, 0, sizeof f);
}

bool lire_fichier_fiche(const QString& chemin, TFicheActivite& f, QString* erreur) {
    return lire_enregistrement(chemin, &f, sizeof f, QStringLiteral("fichier de fiche d'activité"), erreur);
}

bool ecrire_fichier_fiche(const QString& chemin, const TFicheActivite& f, QString* erreur) {
    return ecrire_enregistrement(chemin, &f, sizeof f, erreur);
}
