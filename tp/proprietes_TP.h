#pragma once
// Fenêtre des propriétés d'un TP : compétences évaluées, non évaluées, barème ramené à 20.
#include <QDialog>

#include "tp/competences_TP.h"
#include "ui_proprietes_TP.h"

class proprietes_TP : public QDialog {
    Q_OBJECT
public:
    explicit proprietes_TP(QWidget* parent = nullptr);
    Ui::proprietes_TP ui;

    void afficher(const CompetencesCles& cles);
};

// "Voir" de l'éditeur : calcule les compétences clés du TP au ratio donné et les montre.
CompetencesCles voir_proprietes_TP(const TDefinitionTP& tp, int ratio, QWidget* parent);
