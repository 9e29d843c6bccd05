#pragma once
#include <QWidget>
#include <vector>

#include "tracking/regles_suivi.h"
#include "ui_suivi_classe.h"

class entete_suivi;

// Suivi des compétences d'une classe : le statut de chaque élève dans chaque compétence.
class suivi_classe : public QWidget {
    Q_OBJECT
public:
    explicit suivi_classe(QWidget* parent = nullptr);
    Ui::suivi_classe ui;

    // Remplit la grille depuis `fichier` pour `classe_courante`.
    void remplir();
    void imprimer();
    // Fiche et graphique de chaque élève de la classe, en une seule impression.
    void imprimer_fiches();
    // La même fiche et le même graphique, un PDF par élève dans un dossier choisi ; rend le nombre écrit.
    int exporter_fiches();
    // Classeur de la grille, dans les documents ; chemin écrit, vide en cas d'échec.
    QString exporter();
    // Double-clic : la fiche de l'élève de la ligne, s'il a au moins un statut.
    void ouvrir_fiche(int ligne, int colonne);
    // Texte d'aide pour la case d'en-tête (bande 0 : épreuve, bande 1 : compétence) ou la colonne des numéros.
    void survoler(int colonne, int bande);

signals:
    void fiche_demandee();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    entete_suivi* entete;
    std::vector<LigneStatuts> lignes;
    QStringList descriptions;
    AideSuivi aide_affichee; // évite de recharger le même texte à chaque mouvement
};
