#pragma once
#include <QWidget>

#include "ui_savoirs_seid.h"

class QFrame;

// Visualiseur des savoirs : exigences, niveau taxonomique par option et compétences associées.
class savoirs_seid : public QWidget {
    Q_OBJECT
public:
    explicit savoirs_seid(QWidget* parent = nullptr);
    Ui::savoirs_seid ui;

    // Barre du niveau 1 … 4.
    QFrame* barre(int niveau) const;
    static const QColor couleur_atteinte;
    static const QColor couleur_au_dela;

private:
    void choisir_noeud();
    void dessiner_barres();
};
