#include "classes/menu_classes.h"

#include "classes/choisir_classe_import_eleve.h"
#include "classes/choisir_eleve_export.h"
#include "classes/saisie_classes.h"
#include "data/globales.h"
#include "shell/Ecran_principal.h"
#include "shell/dialogues.h"

saisie_classes* brancher_classes(Ecran_principal* ecran) {
    auto* page = new saisie_classes(ecran);
    ecran->ajouter_page(page, QSize(842, 636), false);
    QObject::connect(ecran->ui.actionSaisie_eleves, &QAction::triggered, page, [ecran, page] {
        page->afficher();
        ecran->afficher_fenetre(page);
    });
    QObject::connect(ecran->ui.actionExporter_eleve, &QAction::triggered, ecran, [ecran] {
        if (titre_fichier.isEmpty()) {
            dialogues::informer(
                "Pour exporter les compétences d'un élève, vous devez avoir ouvert un fichier de suivi");
            return;
        }
        choisir_eleve_export fenetre(ecran);
        fenetre.exec();
        ecran->afficher_fenetre(ecran->accueil());
    });
    QObject::connect(ecran->ui.actionImporter_eleve, &QAction::triggered, ecran, [ecran] {
        if (titre_fichier.isEmpty()) {
            dialogues::informer(
                "Pour importer les compétences d'un élève, vous devez avoir ouvert un fichier de suivi");
            return;
        }
        choisir_classe_import_eleve fenetre(ecran);
        fenetre.exec();
        ecran->afficher_fenetre(ecran->accueil());
    });
    return page;
}
