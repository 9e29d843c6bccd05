/*
 * Creates the class entry page, registers it with the main screen and wires three menu actions.
 * The entry action refreshes the page and then shows it. The export and import actions run their
 * dialogs modally through ouvrir_transfert.
 */
#include "classes/menu_classes.h"

#include "classes/choisir_classe_import_eleve.h"
#include "classes/choisir_eleve_export.h"
#include "classes/saisie_classes.h"
#include "data/globales.h"
#include "shell/Ecran_principal.h"
#include "shell/dialogues.h"

namespace {
// Les deux transferts d'élève demandent un fichier ouvert, puis reviennent à l'accueil.
template <class Fenetre> void ouvrir_transfert(Ecran_principal* ecran, const QString& sans_fichier) {
    // An empty titre_fichier counts as no tracking file open, and the dialog is then not created.
    if (titre_fichier.isEmpty()) {
        dialogues::informer(sans_fichier);
        return;
    }
    Fenetre fenetre(ecran);
    fenetre.exec();
    // Runs once exec returns, whether the dialog was accepted or rejected.
    ecran->afficher_fenetre(ecran->accueil());
}
} // namespace

saisie_classes* brancher_classes(Ecran_principal* ecran) {
    auto* page = new saisie_classes(ecran);
    ecran->ajouter_page(page, QSize(842, 636), false);
    Ecran_principal::page_de_saisie(page);
    // The page is the context object, so the connection ends if the page is destroyed.
    QObject::connect(ecran->ui.actionSaisie_eleves, &QAction::triggered, page, [ecran, page] {
        page->afficher();
        ecran->afficher_fenetre(page);
    });
    QObject::connect(ecran->ui.actionExporter_eleve, &QAction::triggered, ecran, [ecran] {
        ouvrir_transfert<choisir_eleve_export>(
            ecran, "Pour exporter les compétences d'un élève, vous devez avoir ouvert un fichier de suivi");
    });
    QObject::connect(ecran->ui.actionImporter_eleve, &QAction::triggered, ecran, [ecran] {
        ouvrir_transfert<choisir_classe_import_eleve>(
            ecran, "Pour importer les compétences d'un élève, vous devez avoir ouvert un fichier de suivi");
    });
    return page;
}
