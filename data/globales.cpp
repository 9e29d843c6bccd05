/*
 * Defines the shared records and the current selections declared in globales.h; every index starts
 * at 1 except epreuve_choisie at 0.
 */
#include "data/globales.h"

TFichierSuivi fichier;
TFichierSuivi sauvegarde;
TFichierSuivi fichier_import;

QString dossier_programme;
QString version;
QString nom_fichier_suivi;
QString titre_fichier;
// Set directly by modification_faite and modification_en_attente when no Historique is current.
bool fichier_modifie = false;
bool fiche_modifiee = false;
int semestre_courant = 1;
int classe_courante = 1;
int TP_courant = 1;
int groupe_courant = 1;
int rotation_courante = 1;
QString nom_groupe_courant;
int semestre_rotation = 1;
int rotation_editee = 1;
QString eleve_selectionne;
int epreuve_choisie = 0;
int groupe_choisi = 1;
QString nom_groupe_choisi;
