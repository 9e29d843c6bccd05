/*
 * Lets the user pick a class and one of two groups; "OK" stores the 1-based class, group and the
 * group's displayed name in globals. Cancelling leaves the name empty, since the constructor
 * clears it.
 */
#include "tracking/choisir_classe_suivi_savoirs.h"

#include "data/globales.h"
#include "data/routines.h"
#include "shell/apparence.h"

choisir_classe_suivi_savoirs::choisir_classe_suivi_savoirs(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    setFixedSize(455, 98);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    colorer_fond(this, QColor(0xDF, 0xDF, 0xFF));
    nom_groupe_choisi.clear();
    ui.ListBox1->setCurrentRow(0);
    ui.ListBox2->addItems({nom_groupe(fichier, 1), nom_groupe(fichier, 2)});
    ui.ListBox2->setCurrentRow(0);
    connect(ui.Button1, &QPushButton::clicked, this, &choisir_classe_suivi_savoirs::valider);
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void choisir_classe_suivi_savoirs::valider() {
    // currentRow() is -1 when nothing is selected, so max() falls back to the first row, which is
    // stored as 1.
    classe_courante = std::max(0, ui.ListBox1->currentRow()) + 1;
    groupe_choisi = std::max(0, ui.ListBox2->currentRow()) + 1;
    nom_groupe_choisi = ui.ListBox2->item(groupe_choisi - 1)->text();
    accept();
}
