#pragma once
// Empreinte d'un état de l'enregistrement pour le modèle : un condensat de 64 bits indépendant de celui du
// programme (un défaut de l'un ne se cache pas derrière l'autre). Seuls les blocs qui diffèrent de l'enregistrement
// vide sont condensés : la comparaison coûte bien moins que le condensat, et une cohorte laisse vides la plupart.
#include <QString>
#include <optional>

#include "data/fichier_suivi.h"

quint64 empreinte_etat(const void* octets);
inline quint64 empreinte_etat(const TFichierSuivi& f) {
    return empreinte_etat(static_cast<const void*>(&f));
}
// Empreinte d'un fichier de la taille d'un enregistrement ; vide s'il manque ou n'a pas cette taille.
std::optional<quint64> empreinte_fichier_suivi(const QString& chemin);
