/*
 * Creates the rotation list and its editor as pages of the main screen and wires them together.
 * The menu action shows the list, the list's editer signal shows the editor, and a save in the
 * editor or a refresh of the main screen reloads the list.
 */
#include "rotations/menu_rotations.h"

#include "rotations/rotation_TP.h"
#include "rotations/saisir_rotation.h"
#include "shell/Ecran_principal.h"

rotation_TP* brancher_rotations(Ecran_principal* ecran) {
    auto* liste = new rotation_TP(ecran);
    auto* editeur = new saisir_rotation(ecran);
    ecran->ajouter_page(liste, QSize(978, 264), true);
    // L'éditeur se termine par ses propres boutons : le menu principal n'y est pas.
    ecran->ajouter_page(editeur, QSize(985, 633), false);
    Ecran_principal::page_de_saisie(editeur);
    // The session is given the editor's ranger_la_saisie, which saves pending changes and returns
    // false only when the rotation still has no name.
    ecran->session().inscrire_saisie(editeur, [editeur](bool commande) { return editeur->ranger_la_saisie(commande); });
    QObject::connect(ecran->ui.actionRotations, &QAction::triggered, liste,
                     [ecran, liste] { ecran->afficher_fenetre(liste); });
    QObject::connect(liste, &rotation_TP::editer, editeur, [ecran, editeur] { ecran->afficher_fenetre(editeur); });
    QObject::connect(editeur, &saisir_rotation::rotation_enregistree, liste, &rotation_TP::rafraichir);
    // La liste suit le fichier ouvert.
    QObject::connect(ecran, &Ecran_principal::rafraichissement, liste, &rotation_TP::rafraichir);
    return liste;
}
