#pragma once
#include <QWidget>

#include "data/fiche_activite.h"

// Feuille A4 blanche à la résolution de l'écran : le cadre de l'éditeur, ou la fiche terminée quand une
// fiche lui est donnée (aperçu).
class PageFiche : public QWidget {
    Q_OBJECT
public:
    explicit PageFiche(QWidget* parent = nullptr);
    void montrer_fiche(const TFicheActivite* f);
    // Rectangle en points de l'écran d'une zone donnée en millimètres.
    QRect zone(double x1, double y1, double x2, double y2) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const TFicheActivite* fiche_ = nullptr;
};
