/*
 * Builds main screens for the tests and maps an edition to its file folder. A screen either has
 * only the settings, classes and TP menus connected, or is composed for a whole edition. Editions
 * are compared by address with edition_sen(), so any other edition takes the dore path.
 */
#include "outils/outils_editions.h"

#include <QCoreApplication>

#include "app/composition.h"
#include "classes/menu_classes.h"
#include "data/edition.h"
#include "data/globales.h"
#include "grading/menu_parametres.h"
#include "tp/menu_TP.h"

std::unique_ptr<Ecran_principal> ecran_de_base() {
    auto ecran = std::make_unique<Ecran_principal>();
    brancher_parametres(ecran.get());
    brancher_classes(ecran.get());
    brancher_TP(ecran.get());
    return ecran;
}

std::unique_ptr<Ecran_principal> ecran_compose(const Edition& e) {
    // The edition is chosen before the screen is built. utiliser_edition then chooses it again and
    // also points dossier_programme at its folder.
    choisir_edition(e);
    auto ecran = std::make_unique<Ecran_principal>();
    if (&e == &edition_sen())
        composer_sen(ecran.get());
    else
        composer_dore(ecran.get());
    utiliser_edition(e);
    return ecran;
}

QString dossier_fichiers(const Edition& e) {
    return &e == &edition_sen() ? DOSSIER_SEN : DOSSIER_DORE;
}

QString dossier_fichiers_sen() {
    return dossier_fichiers(edition_sen());
}

void utiliser_edition(const Edition& e) {
    choisir_edition(e);
    dossier_programme = dossier_fichiers(e);
}
