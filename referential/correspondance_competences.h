#pragma once
#include <QWidget>

#include "ui_correspondance_competences.h"

class QPainter;
class QPrinter;

// Correspondance entre les compétences du BEP SEN et celles du Bac Pro SEN, et son impression.
class correspondance_competences : public QWidget {
    Q_OBJECT
public:
    explicit correspondance_competences(QWidget* parent = nullptr);
    Ui::correspondance_competences ui;

private:
    void imprimer();
};

inline const QString titre_correspondance =
    "Tableau de correspondance entre les compétences du BEP SEN et du BAC PRO SEN";
// Imprime le tableau : titre sur la première page, numéro "- n -" au pied de chaque page.
// Faux si l'imprimante refuse de s'ouvrir.
bool imprimer_correspondance(QPrinter& imprimante);
