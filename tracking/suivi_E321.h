#pragma once
#include <QWidget>

#include "tracking/regles_suivi.h"
#include "ui_suivi_E321.h"

// Vue d'une épreuve CCF : sa définition et le statut de chaque élève dans ses compétences.
// Une seule fenêtre pour toutes les épreuves, nommée comme la première : la ligne de la table des
// épreuves dit ce qui change, jusqu'au nom de chaque instance (suivi_322, suivi_EP22…).
class suivi_E321 : public QWidget {
    Q_OBJECT
public:
    suivi_E321(const EpreuveCCF& epreuve, QWidget* parent = nullptr);
    Ui::suivi_E321 ui;
    const EpreuveCCF& epreuve;

    // Remplit la grille depuis `fichier` pour `classe_courante`.
    void remplir();
    // Classeur de la grille, dans les documents ; chemin écrit, vide en cas d'échec.
    QString exporter();
};
