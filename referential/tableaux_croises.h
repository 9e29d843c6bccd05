#pragma once
// Tableaux croisés du référentiel : compétences contre savoirs, compétences contre activités.
#include <QWidget>

#include "ui_Tableau_compet_activites.h"
#include "ui_Tableau_compet_savoirs.h"

class QPainter;

// Chaque tableau se dessine à partir des tables d'association ; la taille rendue est celle de l'image.
QSize dessiner_compet_savoirs(QPainter& p);
QSize dessiner_compet_activites(QPainter& p);

// Page d'un tableau croisé : l'image dessinée défile dans sa boîte.
class Tableau_compet_savoirs : public QWidget {
    Q_OBJECT
public:
    explicit Tableau_compet_savoirs(QWidget* parent = nullptr);
    Ui::Tableau_compet_savoirs ui;
};

class Tableau_compet_activites : public QWidget {
    Q_OBJECT
public:
    explicit Tableau_compet_activites(QWidget* parent = nullptr);
    Ui::Tableau_compet_activites ui;
};
