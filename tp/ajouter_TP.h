#pragma once
#include <QWidget>
#include <functional>

#include "tp/regles_TP.h"
#include "ui_ajouter_TP.h"

// Éditeur d'un TP : l'emplacement `TP_courant` du semestre `semestre_courant` de `fichier`, modifié en place
// (compétences et barèmes dès leur saisie, le reste à "Valider"). Rempli depuis le fichier à chaque affichage.
class ajouter_TP : public QWidget {
    Q_OBJECT
public:
    explicit ajouter_TP(QWidget* parent = nullptr);
    Ui::ajouter_TP ui;

    // Les repères des lignes : la ligne k de `tableau`, le repère k et `questions[k]` décrivent la même ligne.
    LignesTP lignes;
    int ratio_courant = 20;

    TDefinitionTP& TP_edite() const;
    // Ligne choisie dans la grille (1..), 0 quand aucune ne l'est.
    int ligne_choisie() const { return ligne_choisie_; }
    Numerotation numerotation() const;

    // Points d'accroche des compétences clés, appelés par valider() quand ils sont posés :
    // la fenêtre des propriétés avant l'enregistrement d'un TP qui a des lignes, puis l'écriture des poids
    // en dernière étape de l'enregistrement.
    std::function<void()> montrer_proprietes;
    std::function<void(TDefinitionTP&)> ecrire_competences_cles;

    void afficher();
    void rafraichir_grille();
    void ajouter_titre();
    void ajouter_question();
    void inserer_question();
    void supprimer_question();
    void valider();
    void annuler();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void preparer_groupes();
    void preparer_ratio();
    void choisir_mode(bool automatique);
    void choisir_ligne(int ligne);
    void cellule_modifiee(QTableWidgetItem* item);
    void entree_en_manuel();
    void fermer();

    int ligne_choisie_ = 0;
};

extern ajouter_TP* fenetre_ajouter_TP;
