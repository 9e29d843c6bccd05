#pragma once
// Pages de la liste et de l'éditeur des TP ajoutées à la fenêtre principale, avec leurs commandes du menu.
class Ecran_principal;
class liste_TP;

liste_TP* brancher_TP(Ecran_principal* ecran);
