#pragma once
#include <QDialog>

#include "sheets/choix_arbre_fiche.h"
#include "ui_choisir_savoirs.h"

// Choix dans l'arbre des savoirs ; chaque "Ajouter" ajoute une ligne au bloc de la fiche.
class choisir_savoirs : public QDialog {
    Q_OBJECT
public:
    choisir_savoirs(AjoutLigne ajout, QWidget* parent = nullptr);
    Ui::choisir_savoirs ui;
};
