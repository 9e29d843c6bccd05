#pragma once
// Les trois enregistrements et les valeurs communes à tout le programme.
#include <QString>

#include "data/fichier_suivi.h"

extern TFichierSuivi fichier;        // le fichier de suivi ouvert
extern TFichierSuivi sauvegarde;     // copie d'annulation de la saisie des classes
extern TFichierSuivi fichier_import; // autre fichier lu pour une importation

extern QString dossier_programme; // dossier de l'exécutable, terminé par "/"
extern QString version;
extern QString nom_fichier_suivi;
extern QString titre_fichier; // " - " et le nom du fichier ouvert, ou vide
extern bool fichier_modifie;
extern bool fiche_modifiee;
extern int semestre_courant;
extern int classe_courante;
extern int TP_courant;
extern int groupe_courant;
extern int rotation_courante;
extern QString nom_groupe_courant;
extern int semestre_rotation;
extern int rotation_editee;
extern QString eleve_selectionne;
extern int epreuve_choisie;
extern int groupe_choisi;
extern QString nom_groupe_choisi;
