/*
 * A fixed-size about box that refills and starts its panel each time it is shown, and stops the
 * panel when hidden.
 */
#include "shell/apropos.h"

#include "data/edition.h"
#include "data/routines.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    setFixedSize(239, 160);
}

void TAboutBox::showEvent(QShowEvent* e) {
    QStringList lignes;
    for (const QString& l : edition().a_propos)
        lignes << decoder_texte(l);
    // The lines are rebuilt from the edition on every showing.
    ui.SecretPanel1->definir_lignes(lignes);
    ui.SecretPanel1->demarrer();
    QDialog::showEvent(e);
}

void TAboutBox::hideEvent(QHideEvent* e) {
    ui.SecretPanel1->arreter();
    QDialog::hideEvent(e);
}
