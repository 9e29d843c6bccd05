#pragma once
// « Exporter les fiches (PDF) » de la vue de la classe : un PDF par élève, dans un dossier choisi.
#include <QString>

#include "data/fichier_suivi.h"

// Demande le dossier, puis écrit la fiche de chaque élève nommé de la classe c dans « Nom Prénom.pdf »
// (noms_fichiers_fiches), avec une barre de progression qu'« Annuler » arrête après la fiche en cours. Des fichiers
// du dossier qui portent déjà ces noms ne sont remplacés qu'après une question (une pour toutes) : « Non » les
// garde et écrit ces fiches sous un nom libre. Le bilan dit combien de fiches sont écrites et où ; la première
// écriture qui échoue arrête l'export et se dit. Rend le nombre de fiches écrites.
int exporter_fiches_classe(const TFichierSuivi& f, int c, const QString& liste_competences);
