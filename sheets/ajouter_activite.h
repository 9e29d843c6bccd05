#pragma once
#include <QDialog>

#include "ui_ajouter_activite.h"

// Saisie d'un nouveau type de séquence.
class ajouter_activite : public QDialog {
    Q_OBJECT
public:
    explicit ajouter_activite(QWidget* parent = nullptr);
    Ui::ajouter_activite ui;
};
