#pragma once
#include <QWidget>

#include "ui_referentiel.h"

// Référentiel des activités professionnelles : arbre des fonctions, compétences associées, description
// et conditions d'exercice de l'activité choisie.
class referentiel : public QWidget {
    Q_OBJECT
public:
    explicit referentiel(QWidget* parent = nullptr);
    Ui::referentiel ui;

private:
    void choisir_noeud();
};
