/*
 * Lists only the entries that liste_guidee derives from the TP's activities. "Associer" turns the
 * chosen text into a code with code_libelle, then stores that code in line `ligne` and the text in
 * `description`. Button2 cancels.
 */
#include "tp/choisir_competence_question_guide.h"

#include "tp/arbres.h"

choisir_competence_question_guide::choisir_competence_question_guide(TDefinitionTP& tp, int ligne,
                                                                     const QStringList& activites, QString& description,
                                                                     QWidget* parent)
    : QDialog(parent), tp(tp), ligne(ligne), description(description) {
    ui.setupUi(this);
    setFixedSize(size());
    ui.ListBox1->addItems(liste_guidee(activites));
    connect(ui.Button1, &QPushButton::clicked, this, &choisir_competence_question_guide::associer);
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void choisir_competence_question_guide::associer() {
    const QListWidgetItem* element = ui.ListBox1->currentItem();
    if (!element || !element->isSelected())
        return;
    const int code = code_libelle(element->text());
    // A text whose code is not positive is not stored, but the dialog still closes.
    if (description != element->text() && code > 0 && ligne >= 1 && ligne <= 50) {
        description = element->text();
        tp.questions[ligne].competence = code;
    }
    accept();
}
