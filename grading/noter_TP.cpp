/*
 * Asks which rotation of the current semester to grade. Each list item shows a rotation's name and
 * keeps its rotation number. The button stores that number in rotation_courante and accepts the
 * dialog only when the current group has pupils in that rotation. Otherwise a message is shown and
 * the dialog stays open.
 */
#include "grading/noter_TP.h"

#include "data/globales.h"
#include "grading/choix_notation.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"

noter_TP::noter_TP(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    setFixedSize(184, 285);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    colorer_fond(this, QColor(0xDF, 0xDF, 0xFF));
    ui.GroupBox1->setTitle(" Semestre " + QString::number(semestre_courant) + " ");
    ui.ListBox1->setAccessibleName("Rotations du semestre " + QString::number(semestre_courant));
    static const char* const classes[] = {"Classe de 2nd", "Classe de 1ère", "Classe de terminale"};
    // classe_courante is 1-based. A value outside 1..3 leaves the label as designed rather than
    // indexing past the array.
    if (classe_courante >= 1 && classe_courante <= 3)
        ui.Label1->setText(classes[classe_courante - 1]);
    // Chaque ligne garde le numéro de sa rotation : une rotation sans nom ne décale pas les suivantes.
    for (const RotationNommee& r : rotations_a_noter(fichier, semestre_courant)) {
        auto* item = new QListWidgetItem(r.nom, ui.ListBox1);
        item->setData(Qt::UserRole, r.numero);
    }
    connect(ui.Button1, &QPushButton::clicked, this, &noter_TP::valider);
}

void noter_TP::valider() {
    const QListWidgetItem* item = ui.ListBox1->currentItem();
    // A current item that is not selected counts as no choice, so a click with nothing highlighted
    // does nothing.
    if (!item || !item->isSelected())
        return;
    const int r = item->data(Qt::UserRole).toInt();
    if (eleves_de_la_rotation(fichier, semestre_courant, groupe_courant, r).isEmpty()) {
        dialogues::informer("Pas d'élèves pour ce groupe, veillez modifier la rotation");
        return;
    }
    // rotation_courante changes only after the pupil check, so a refused rotation leaves the
    // previous value in place.
    rotation_courante = r;
    accept();
}
