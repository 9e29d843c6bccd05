#pragma once
#include <QDialog>
#include <array>

#include "ui_choisir_eleve_export.h"

class QListWidget;

// Choix de l'élève dont les compétences partent dans un fichier .ELC.
class choisir_eleve_export : public QDialog {
    Q_OBJECT
public:
    explicit choisir_eleve_export(QWidget* parent = nullptr);
    Ui::choisir_eleve_export ui;

    // Classe choisie (1..3) et place de l'élève dans cette classe, ou -1 tant que rien n'est choisi.
    int liste_export = -1;
    int rang_export = -1;

    // Enregistre l'élève choisi ; la fenêtre reste ouverte si l'utilisateur renonce ou si l'écriture échoue.
    void valider();

private:
    void choisir(int liste);
    std::array<QListWidget*, 3> listes;
};
