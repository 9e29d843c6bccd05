/*
 * Shows the full competence tree in a fixed-size dialog. On "Associer", it writes the chosen
 * leaf's code into line `ligne` of the TP and the leaf's text into the caller's `description`.
 * choisir_competence_ligne picks this dialog or the guided one and reports whether the line's code
 * changed.
 */
#include "tp/choisir_competence_question.h"

#include "shell/dialogues.h"
#include "tp/choisir_competence_question_guide.h"
#include "tp/choix_arbre.h"

const QString refus_competence = QStringLiteral("Vous devez choisir une compétence bien définie !");

choisir_competence_question::choisir_competence_question(TDefinitionTP& tp, int ligne, QString& description,
                                                         QWidget* parent)
    : QDialog(parent), tp(tp), ligne(ligne), description(description) {
    ui.setupUi(this);
    setFixedSize(size());
    remplir_arbre(ui.TreeView1, arbre_competences());
    connect(ui.Button1, &QPushButton::clicked, this, &choisir_competence_question::associer);
    connect(ui.Button2, &QPushButton::clicked, ui.TreeView1, &QTreeWidget::expandAll);
    connect(ui.Button3, &QPushButton::clicked, ui.TreeView1, &QTreeWidget::collapseAll);
}

void choisir_competence_question::showEvent(QShowEvent* e) {
    ui.TreeView1->expandAll();
    QDialog::showEvent(e);
}

void choisir_competence_question::associer() {
    const QTreeWidgetItem* element = ui.TreeView1->currentItem();
    if (!element)
        return;
    // Rubrics have children and carry -1 in Qt::UserRole, so only a leaf with a code of 0 or more
    // gets past this test.
    if (element->childCount() > 0 || element->data(0, Qt::UserRole).toInt() < 0) {
        dialogues::informer(refus_competence);
        return;
    }
    // Choosing the same text again still closes the dialog without touching the TP, and a line
    // outside 1..50 is never written.
    if (description != element->text(0) && ligne >= 1 && ligne <= 50) {
        description = element->text(0);
        tp.questions[ligne].competence = element->data(0, Qt::UserRole).toInt();
    }
    accept();
}

bool choisir_competence_ligne(TDefinitionTP& tp, int ligne, const QStringList& activites, QString& description,
                              QWidget* parent) {
    if (ligne < 1 || ligne > 50)
        return false;
    const int avant = tp.questions[ligne].competence;
    if (activites.isEmpty()) {
        choisir_competence_question choix(tp, ligne, description, parent);
        choix.exec();
    } else {
        choisir_competence_question_guide choix(tp, ligne, activites, description, parent);
        choix.exec();
    }
    // The code saved before the dialog is the reference, so a reselected competence or a closed
    // dialog returns false.
    return tp.questions[ligne].competence != avant;
}
