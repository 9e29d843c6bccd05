/*
 * Dialog for a new sequence type: Button1 accepts, Button2 rejects, and the caller reads Edit1.
 */
#include "sheets/ajouter_activite.h"

ajouter_activite::ajouter_activite(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    connect(ui.Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}
