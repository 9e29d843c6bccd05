/*
 * Activity chooser: fills its tree with the activities and wires its four buttons through
 * brancher_choix_arbre, which passes `ajout` on.
 */
#include "sheets/choisir_activite.h"

#include "referential/referentiel_SEN.h"
#include "referential/volets.h"

choisir_activite::choisir_activite(AjoutLigne ajout, QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    remplir_arbre(ui.TreeView1, arbre_activites_SEN());
    brancher_choix_arbre(this, ui.TreeView1, ui.Button1, ui.Button2, ui.Button3, ui.Button4, std::move(ajout));
}
