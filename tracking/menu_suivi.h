#pragma once
// Branchement des vues de suivi dans la fenêtre principale : pages et commandes du menu.
#include <vector>

class Ecran_principal;
class suivi_classe;
class notes_classe;
class fiche_eleve;
class graphique_eleve;
class suivi_E321;
class synthese_classe;

struct PagesSuivi {
    suivi_classe* classe;
    notes_classe* notes;
    fiche_eleve* fiche;
    graphique_eleve* graphique;
    std::vector<suivi_E321*> epreuves; // dans l'ordre de la table des épreuves
    synthese_classe* synthese = nullptr;
};

PagesSuivi brancher_suivi(Ecran_principal* ecran);
// Choix de la classe puis vue de l'épreuve de ce numéro (`epreuve_choisie`), ou retour à l'accueil.
void suivre_epreuve(Ecran_principal* ecran, const std::vector<suivi_E321*>& epreuves, int numero);
