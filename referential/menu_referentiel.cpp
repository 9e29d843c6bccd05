#include "referential/menu_referentiel.h"

#include "referential/competences_EP22_evaluees.h"
#include "referential/correspondance_competences.h"
#include "referential/referentiel.h"
#include "referential/referentiel_certification.h"
#include "referential/savoirs_seid.h"
#include "referential/tableaux_croises.h"
#include "shell/Ecran_principal.h"

PagesReferentiel brancher_referentiel(Ecran_principal* ecran) {
    PagesReferentiel p{new referentiel(ecran),
                       new referentiel_certification(ecran),
                       new savoirs_seid(ecran),
                       new Tableau_compet_savoirs(ecran),
                       new Tableau_compet_activites(ecran),
                       new correspondance_competences(ecran),
                       new competences_EP22_evaluees(ecran)};
    for (QWidget* page : std::initializer_list<QWidget*>{p.activites, p.certification, p.savoirs, p.compet_savoirs,
                                                         p.compet_activites, p.correspondance, p.EP22})
        ecran->ajouter_page(page, QSize(1024, 768), true);
    // Annuler et Rétablir n'y font rien : la page a ses propres "Valider" et "Annuler". Les cases cochées sont
    // rangées à "Valider", ou avant toute commande qui lit le fichier ou le ferme.
    Ecran_principal::page_de_saisie(p.EP22);
    ecran->session().inscrire_saisie(p.EP22, [page = p.EP22](bool) { return page->ranger_le_choix(); });
    return p;
}
