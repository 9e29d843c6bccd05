#pragma once
#include <QDialog>

#include "sheets/choix_arbre_fiche.h"
#include "ui_choisir_competence.h"

// Choix dans l'arbre des compétences de certification ; chaque "Ajouter" ajoute une ligne au bloc de la fiche.
class choisir_competence : public QDialog {
    Q_OBJECT
public:
    choisir_competence(AjoutLigne ajout, QWidget* parent = nullptr);
    Ui::choisir_competence ui;
};
