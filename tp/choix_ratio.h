#pragma once
// Changement du ratio des compétences clés dans l'éditeur de TP.
#include <QString>

#include "data/fichier_suivi.h"

// Vrai si le nouveau ratio s'applique : sans question quand aucun élève n'a été noté sur ce TP,
// sinon selon la réponse à l'avertissement. Faux : l'éditeur remet le ratio de l'ouverture.
bool accepter_changement_ratio(const TFichierSuivi& f, const QString& titre);
