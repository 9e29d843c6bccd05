#pragma once
#include <QStringList>
#include <QWidget>

#include "ui_liste_TP.h"

// Liste des TP d'un semestre du fichier ouvert, avec le poids de chaque compétence ; point d'entrée de
// l'ajout, de la modification et de la suppression des TP. Remplie depuis le fichier à chaque affichage.
class liste_TP : public QWidget {
    Q_OBJECT
public:
    explicit liste_TP(QWidget* parent = nullptr);
    Ui::liste_TP ui;

    // Remplit la grille depuis les TP de `semestre_courant` ; la dernière ligne est choisie.
    void afficher_liste_TP();
    // Ligne choisie (= emplacement du TP), 0 quand aucune ne l'est.
    int ligne_choisie() const;
    // Description de la compétence dont l'en-tête est sous la souris : 2..16 la montrent, 1 (le bord de
    // "Intitulé") ne change rien, toute autre valeur l'efface.
    void survoler_colonne(int colonne);

    void choisir_semestre(int semestre);
    void ajouter();   // "+"
    void supprimer(); // "-"
    void voir_modifier();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void ouvrir_editeur();

    QStringList descriptions; // liste_competences.txt, une ligne par compétence
    int numero_survole = -1;
};

extern liste_TP* fenetre_liste_TP;
// Rafraîchit la liste des TP du programme (après un enregistrement de TP, une importation…).
void afficher_liste_TP();
