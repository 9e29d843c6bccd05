/*
 * Knowledge chooser: fills its tree with the knowledge items and wires its four buttons through
 * brancher_choix_arbre, which passes `ajout` on.
 */
#include "sheets/choisir_savoirs.h"

#include "referential/arbre_savoirs.h"
#include "referential/volets.h"

choisir_savoirs::choisir_savoirs(AjoutLigne ajout, QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    remplir_arbre(ui.TreeView1, arbre_savoirs());
    brancher_choix_arbre(this, ui.TreeView1, ui.Button1, ui.Button2, ui.Button3, ui.Button4, std::move(ajout));
}
