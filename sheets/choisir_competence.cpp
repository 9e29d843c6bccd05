/*
 * Competence chooser: fills its tree with the competences and wires its four buttons through
 * brancher_choix_arbre, which passes `ajout` on.
 */
#include "sheets/choisir_competence.h"

#include "referential/referentiel_SEN.h"
#include "referential/volets.h"

choisir_competence::choisir_competence(AjoutLigne ajout, QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    remplir_arbre(ui.TreeView1, arbre_competences_SEN());
    brancher_choix_arbre(this, ui.TreeView1, ui.Button1, ui.Button2, ui.Button3, ui.Button4, std::move(ajout));
}
