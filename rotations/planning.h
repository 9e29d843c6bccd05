#pragma once
// Planning d'un groupe d'une rotation, écrit dans un document de traitement de texte à partir du modèle.
#include <QString>

#include "data/fichier_suivi.h"

// Nom du document, sans extension : "Planning <rotation> groupe <libellé>".
QString nom_document_planning(const QString& rotation, const QString& libelle);

// Remplit le modèle avec le planning du groupe g de la rotation r du semestre m, telle qu'elle est enregistrée,
// sur `nombre_dates` dates, et l'écrit dans le nouveau fichier `chemin`. Rend le message à montrer en cas
// d'échec, vide quand le document est écrit.
QString ecrire_planning(const TFichierSuivi& f, int m, int r, int g, int nombre_dates, const QString& titre_groupe,
                        const QString& modele, const QString& chemin);
