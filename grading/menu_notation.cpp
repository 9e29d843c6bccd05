/*
 * Wires the grading page into the main window. The page is created once and, while visible,
 * reloads from the file after undo or redo. The Noter action opens it only once the class dialog
 * and then the rotation dialog are both accepted. Any refusal goes back to the home window.
 */
#include "grading/menu_notation.h"

#include "grading/choisir_classe.h"
#include "grading/notation_TP.h"
#include "grading/noter_TP.h"
#include "shell/Ecran_principal.h"

notation_TP* brancher_notation(Ecran_principal* ecran) {
    auto* page = new notation_TP(ecran);
    ecran->ajouter_page(page, QSize(975, 563), false);
    // Après Annuler ou Rétablir, la grille reprend les notes du fichier ; l'élève et le TP choisis restent.
    QObject::connect(ecran, &Ecran_principal::fichier_restaure, page, [page] {
        if (page->isVisible()) {
            page->charger_TP();
            page->charger_notes();
        }
    });
    QObject::connect(ecran->ui.actionNoter, &QAction::triggered, page, [ecran, page] { noter_les_TP(ecran, page); });
    return page;
}

void noter_les_TP(Ecran_principal* ecran, notation_TP* page) {
    bool choisi = false;
    {
        choisir_classe classe(ecran);
        if (classe.exec() == QDialog::Accepted) {
            noter_TP rotation(ecran);
            choisi = rotation.exec() == QDialog::Accepted;
        }
    }
    if (!choisi) {
        ecran->afficher_fenetre(ecran->accueil());
        return;
    }
    page->afficher();
    ecran->afficher_fenetre(page);
}
