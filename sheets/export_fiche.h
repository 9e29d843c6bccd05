#pragma once
// Fiche écrite dans un document de traitement de texte à partir du modèle Modele_fiche.docx.
#include <QString>

#include "data/fiche_activite.h"

// Remplit le premier tableau du modèle avec la fiche et l'écrit dans le nouveau fichier `chemin`. Rend le
// message à montrer en cas d'échec, vide quand le document est écrit.
QString ecrire_fiche_word(const TFicheActivite& f, const QString& modele, const QString& chemin);
