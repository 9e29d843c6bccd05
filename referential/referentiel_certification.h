#pragma once
#include <QWidget>

#include "ui_referentiel_certification.h"

// Référentiel de certification : arbre des compétences et opérationnalisation de la compétence choisie.
class referentiel_certification : public QWidget {
    Q_OBJECT
public:
    explicit referentiel_certification(QWidget* parent = nullptr);
    Ui::referentiel_certification ui;

private:
    void choisir_noeud();
};
