#pragma once
#include <QDialog>

#include "ui_choisir_classe_import_eleve.h"

// Choix de la classe qui reçoit l'élève d'un fichier .ELC, puis importation.
class choisir_classe_import_eleve : public QDialog {
    Q_OBJECT
public:
    explicit choisir_classe_import_eleve(QWidget* parent = nullptr);
    Ui::choisir_classe_import_eleve ui;

    // Lit le fichier choisi et ajoute l'élève à la classe `classe_courante`.
    void importer();
};
