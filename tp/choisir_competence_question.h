#pragma once
// Choix de la compétence d'une ligne de TP : arbre complet.
#include <QDialog>
#include <QStringList>

#include "data/fichier_suivi.h"
#include "ui_choisir_competence_question.h"

extern const QString refus_competence;

// Pose sur la ligne `ligne` du TP la compétence choisie ; `description` est la liste de
// description de l'éditeur (une ligne), remplacée par l'intitulé choisi.
class choisir_competence_question : public QDialog {
    Q_OBJECT
public:
    choisir_competence_question(TDefinitionTP& tp, int ligne, QString& description, QWidget* parent = nullptr);
    Ui::choisir_competence_question ui;

    void associer(); // "Associer la compétence"

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDefinitionTP& tp;
    int ligne;
    QString& description;
};

// Ouvre le choix complet, ou le choix guidé quand le TP a des activités ; vrai si la ligne a changé.
bool choisir_competence_ligne(TDefinitionTP& tp, int ligne, const QStringList& activites, QString& description,
                              QWidget* parent);
