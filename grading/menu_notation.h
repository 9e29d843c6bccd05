#pragma once
// Branchement de la notation dans la fenêtre principale : "Noter les TP d'une rotation".
class Ecran_principal;
class notation_TP;

// Ajoute la page de notation et relie l'article du menu ; rend la page.
notation_TP* brancher_notation(Ecran_principal* ecran);
// Les deux questions (classe, puis rotation) puis la page de notation, ou le retour à l'accueil.
void noter_les_TP(Ecran_principal* ecran, notation_TP* page);
