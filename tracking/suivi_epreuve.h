#pragma once
#include <QWidget>

#include "tracking/regles_suivi.h"
#include "ui_suivi_epreuve.h"

// Vue d'une épreuve CCF : sa définition et le statut de chaque élève dans ses compétences.
// Une seule fenêtre pour toutes les épreuves : la ligne de la table des épreuves dit ce qui change.
class suivi_epreuve : public QWidget {
    Q_OBJECT
public:
    suivi_epreuve(const EpreuveCCF& epreuve, QWidget* parent = nullptr);
    Ui::suivi_epreuve ui;
    const EpreuveCCF& epreuve;

    // Remplit la grille depuis `fichier` pour `classe_courante`.
    void remplir();
};
