#pragma once
#include <QWidget>

#include "tracking/dessin_synthese.h"
#include "ui_synthese_classe.h"

class entete_suivi;

// Synthèse de la classe pour le conseil de classe : pour chaque compétence, combien d'élèves ont chaque statut
// de la grille de la classe (barre empilée et nombres), et comment ces nombres ont évolué de semestre en semestre.
class synthese_classe : public QWidget {
    Q_OBJECT
public:
    explicit synthese_classe(QWidget* parent = nullptr);
    Ui::synthese_classe ui;

    // Remplit depuis `fichier` pour `classe_courante`.
    void remplir();
    void imprimer();
    // Classeur des nombres et de leur graphique, dans les documents ; chemin écrit, vide en cas d'échec.
    QString exporter();
    const PageSynthese& page() const { return donnees; }

    // Colonnes de la grille des répartitions.
    enum Colonne {
        colonne_code,
        colonne_intitule,
        colonne_barre,
        colonne_statuts,
        colonne_progression = colonne_statuts + nombre_statuts_synthese
    };

private:
    // Progression de la compétence de cette ligne, sous la grille.
    void montrer_progression(int ligne);

    entete_suivi* entete;
    entete_suivi* entete_progression;
    PageSynthese donnees;
};
