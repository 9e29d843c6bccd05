#pragma once
#include <QDialog>

#include "ui_choisir_CI_fiche.h"

// Choix du centre d'intérêt parmi les lignes de liste_CI.rtf du dossier du programme ; la description du
// centre de la ligne n est CI/CI<n>.rtf.
class choisir_CI_fiche : public QDialog {
    Q_OBJECT
public:
    explicit choisir_CI_fiche(QWidget* parent = nullptr);
    Ui::choisir_CI_fiche ui;
    // Ligne choisie par "Ajouter" ; vide si la fenêtre est fermée sans choix.
    QString choix() const { return choix_; }

private:
    QString choix_;
};

// Lignes non vides du texte d'un fichier RTF ; aucune si le fichier ne peut pas être lu.
QStringList lignes_fichier_rtf(const QString& chemin);
// Description du centre d'intérêt de la ligne n (1, 2, …) de la liste, relative au dossier du programme.
QString fichier_description_CI(int n);
