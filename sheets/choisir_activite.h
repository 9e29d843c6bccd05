#pragma once
#include <QDialog>

#include "sheets/choix_arbre_fiche.h"
#include "ui_choisir_activite.h"

// Choix dans l'arbre des activités ; chaque "Ajouter" ajoute une ligne au bloc de la fiche.
class choisir_activite : public QDialog {
    Q_OBJECT
public:
    choisir_activite(AjoutLigne ajout, QWidget* parent = nullptr);
    Ui::choisir_activite ui;
};
