#pragma once
// Échange d'un TP entre fichiers de suivi par un fichier .TPC (un TDefinitionTP, 11 376 octets).
#include <QString>

#include "data/fichier_suivi.h"

// Écrit le TP de l'emplacement `k` du semestre dans le fichier, qu'il remplace.
bool exporter_TP(const TFichierSuivi& f, int semestre, int k, const QString& chemin, QString* erreur);

enum class ImportTPC { importe, illisible, sans_intitule, meme_nom, semestre_plein };
// Ajoute le TP du fichier à l'emplacement qui suit le dernier TP du semestre ; `*emplacement` reçoit sa place.
// Refusé, sans rien changer, pour un fichier illisible ou de mauvaise taille (`erreur` dit
// pourquoi), un TP sans titre, un titre déjà pris dans le semestre, un semestre sans place après son dernier TP.
ImportTPC importer_TPC(TFichierSuivi& f, int semestre, const QString& chemin, int* emplacement, QString* erreur);

extern const QString refus_TPC_sans_intitule;
extern const QString refus_TPC_meme_nom;
extern const QString refus_TPC_semestre_plein;

// Commandes de la liste des TP sur le fichier ouvert et le semestre courant, avec leurs boîtes
// de dialogue. Exporter le TP de la ligne `r` (rien si la ligne est vide).
void commande_exporter_TP(int r);
// Vrai si un TP a été ajouté : la liste doit alors se rafraîchir.
bool commande_importer_TP();
