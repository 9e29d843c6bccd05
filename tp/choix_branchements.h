#pragma once
// Branchement des choix de compétences, d'activités, de copie et d'échange de TP dans la liste des TP
// et dans l'éditeur de TP.
#include <QString>

class ajouter_TP;
class liste_TP;

// Éditeur : clic sur la colonne des compétences, "Supprimer" de la compétence, activités, ratio,
// "Voir", compétences clés à "Valider", "Copier un TP".
void brancher_competences(ajouter_TP* editeur);
// Liste : "Organiser", "Exporter un TP (TPC)", "Importer un TP (.TPC)".
void brancher_echanges(liste_TP* liste);

// Ce que fait un clic sur la ligne `ligne` (1..) et la colonne `colonne` de la grille de l'éditeur.
void clic_grille_editeur(ajouter_TP* editeur, int ligne, int colonne);
// Changement de ratio choisi dans l'éditeur.
void ratio_choisi(ajouter_TP* editeur, const QString& texte);
