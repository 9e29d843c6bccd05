#include "grading/menu_parametres.h"

#include "grading/parametres.h"
#include "shell/Ecran_principal.h"

parametres* brancher_parametres(Ecran_principal* ecran) {
    auto* page = new parametres(ecran);
    ecran->ajouter_page(page, QSize(1024, 768), true);
    // La grille garde ce qui s'y tape jusqu'au clic suivant ou à la sortie de la page.
    Ecran_principal::page_de_saisie(page);
    QObject::connect(ecran->ui.actionParametres, &QAction::triggered, page,
                     [ecran, page] { ecran->afficher_fenetre(page); });
    // Remplie sous les yeux de l'utilisateur, la page reprend sa place à l'écran (sa grille change de hauteur).
    const auto remplir = [ecran, page] {
        page->remplir();
        if (page->isVisible())
            ecran->afficher_fenetre(page);
    };
    QObject::connect(ecran, &Ecran_principal::fichier_ouvert, page, remplir);
    QObject::connect(ecran, &Ecran_principal::fichier_ferme, page, remplir);
    ecran->valider_avant_enregistrement = [page] {
        // Une saisie en cours dans les paramètres est gardée avant de relire la grille.
        if (page->isVisible() && !page->enregistrer_parametres())
            return false;
        return page->remplir() && page->enregistrer_parametres();
    };
    return page;
}
