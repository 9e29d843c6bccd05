/*
 * Creates the TP list page, sized to its columns, and the TP editor page in the main window,
 * registers the editor as a data-entry page, and connects the menu commands for the list and for
 * importing TPs.
 */
#include "tp/menu_TP.h"

#include "shell/Ecran_principal.h"
#include "tp/ajouter_TP.h"
#include "tp/importer_TP.h"
#include "tp/liste_TP.h"

liste_TP* brancher_TP(Ecran_principal* ecran) {
    auto* liste = new liste_TP(ecran);
    // Large de ses colonnes : plus large que 710 quand l'édition a plus de compétences.
    ecran->ajouter_page(liste, QSize(std::max(710, liste->width()), 699), true);
    auto* editeur = new ajouter_TP(ecran);
    ecran->ajouter_page(editeur, QSize(870, 576), false);
    Ecran_principal::page_de_saisie(editeur);
    QObject::connect(ecran->ui.actionListe_TP, &QAction::triggered, liste,
                     [ecran, liste] { ecran->afficher_fenetre(liste); });
    QObject::connect(ecran->ui.actionImporter_TP, &QAction::triggered, ecran, [] { importer_TP_autre_fichier(); });
    return liste;
}
