#pragma once
// Pages du référentiel ajoutées à la fenêtre principale ; l'édition choisit les entrées de menu qui y mènent.
class Ecran_principal;
class referentiel;
class referentiel_certification;
class savoirs_seid;
class Tableau_compet_savoirs;
class Tableau_compet_activites;
class correspondance_competences;
class competences_EP22_evaluees;

struct PagesReferentiel {
    referentiel* activites;
    referentiel_certification* certification;
    savoirs_seid* savoirs;
    Tableau_compet_savoirs* compet_savoirs;
    Tableau_compet_activites* compet_activites;
    correspondance_competences* correspondance;
    competences_EP22_evaluees* EP22;
};

PagesReferentiel brancher_referentiel(Ecran_principal* ecran);
