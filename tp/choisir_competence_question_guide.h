#pragma once
// Choix de la compétence d'une ligne de TP parmi celles que proposent ses activités.
#include <QDialog>
#include <QStringList>

#include "data/fichier_suivi.h"
#include "ui_choisir_competence_question_guide.h"

class choisir_competence_question_guide : public QDialog {
    Q_OBJECT
public:
    choisir_competence_question_guide(TDefinitionTP& tp, int ligne, const QStringList& activites, QString& description,
                                      QWidget* parent = nullptr);
    Ui::choisir_competence_question_guide ui;

    void associer(); // "Associer la compétence"

private:
    TDefinitionTP& tp;
    int ligne;
    QString& description;
};
