#pragma once
// Page des paramètres ajoutée à la fenêtre principale : commande "Paramètres", relecture à chaque fichier
// ouvert ou fermé, saisie rangée avant chaque enregistrement.
class Ecran_principal;
class parametres;

parametres* brancher_parametres(Ecran_principal* ecran);
