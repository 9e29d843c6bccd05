/*
 * Dialog asked before grading, choosing the class, the semester and the group. The class combo
 * rebuilds the group list whenever it changes. The OK button writes the choice into the shared
 * current class, semester and group, then accepts only when that semester has a named rotation.
 */
#include "grading/choisir_classe.h"

#include "data/globales.h"
#include "grading/choix_notation.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"

choisir_classe::choisir_classe(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    setFixedSize(257, 155);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    colorer_fond(this, QColor(0xDF, 0xDF, 0xFF));
    ui.ComboBox1->setCurrentIndex(0);
    ui.ComboBox2->setCurrentIndex(0);
    remplir_groupes();
    connect(ui.ComboBox1, &QComboBox::currentIndexChanged, this, &choisir_classe::remplir_groupes);
    connect(ui.Button1, &QPushButton::clicked, this, &choisir_classe::valider);
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Classes are numbered from 1, hence index + 1.
void choisir_classe::remplir_groupes() {
    ui.ComboBox3->clear();
    ui.ComboBox3->addItems(groupes_proposes(fichier, ui.ComboBox1->currentIndex() + 1));
    ui.ComboBox3->setCurrentIndex(0);
}

void choisir_classe::valider() {
    const int classe = ui.ComboBox1->currentIndex() + 1;
    classe_courante = classe;
    if (ui.ComboBox2->currentIndex() >= 0)
        semestre_courant = 2 * classe - 1 + ui.ComboBox2->currentIndex();
    groupe_courant = ui.ComboBox3->currentIndex() + 1;
    nom_groupe_courant = ui.ComboBox3->currentText();
    // The globals are already set when the dialog rejects, so they keep the refused choice.
    if (semestre_a_des_rotations(fichier, semestre_courant)) {
        accept();
        return;
    }
    dialogues::informer("Aucune rotation de TP pour ce semestre.");
    reject();
}
