/*
 * Dialog listing the given sequence types, where Button1 accepts and Button2 rejects. The chosen
 * row stays readable through the public ui.
 */
#include "sheets/supprimer_activite.h"

supprimer_activite::supprimer_activite(const QStringList& types, QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    ui.ListBox1->addItems(types);
    connect(ui.Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}
