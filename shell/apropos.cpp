#include "shell/apropos.h"

#include "data/routines.h"

namespace {
const char16_t* const lignes_brouillees[] = {
#include "shell/apropos_lignes.inc"
};
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    setFixedSize(239, 160);
}

void TAboutBox::showEvent(QShowEvent* e) {
    QStringList lignes;
    for (const char16_t* l : lignes_brouillees)
        lignes << decoder_texte(QString::fromUtf16(l));
    ui.SecretPanel1->definir_lignes(lignes);
    ui.SecretPanel1->demarrer();
    QDialog::showEvent(e);
}

void TAboutBox::hideEvent(QHideEvent* e) {
    ui.SecretPanel1->arreter();
    QDialog::hideEvent(e);
}
