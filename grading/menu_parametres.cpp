#include "grading/menu_parametres.h"

#include <cstring>
#include <memory>

#include "data/globales.h"
#include "data/historique.h"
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
    // Un seuil tapé sans autre clic est rangé avant toute commande qui lit le fichier ou le ferme.
    // Page quittée, ce qui y reste (une valeur refusée en partant) se remplace au prochain affichage.
    ecran->session().inscrire_saisie(
        page, [page](bool signaler) { return !page->isVisible() || page->ranger_la_grille(signaler); });
    ecran->valider_avant_enregistrement = [page] {
        // Avant d'écrire, la liste relue et la grille rangée : un seuil laissé à -1 s'écrit avec sa valeur par
        // défaut. Une modification comme une autre, qu'Annuler défait ; pendant la saisie d'un éditeur (fermeture
        // du programme), elle reste avec ses changements, que son "Valider" prendra ou que son "Annuler" défera.
        const auto avant = std::make_unique<TParametres>(fichier.parametres_suivi);
        if (!page->remplir() || !page->enregistrer_parametres())
            return false;
        if (!modification_en_cours() && std::memcmp(avant.get(), &fichier.parametres_suivi, sizeof(TParametres)) != 0)
            modification_faite("Modifier les paramètres");
        return true;
    };
    return page;
}
