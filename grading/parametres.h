#pragma once
#include <QStringList>
#include <QWidget>

#include "ui_parametres.h"

// Seuils N1, N2, N3 de chaque compétence, rangés dans le fichier de suivi ouvert.
class parametres : public QWidget {
    Q_OBJECT
public:
    explicit parametres(QWidget* parent = nullptr);
    Ui::parametres ui;

    // Relit liste_competences.txt et remplit la grille depuis le fichier ; faux si la liste manque.
    bool remplir();
    // Range la grille dans les seuils ; faux (avec un message si `signaler`) si une cellule n'est pas un entier.
    bool enregistrer_parametres(bool signaler = true);
    // Range la grille si un seuil y a changé depuis qu'elle a été remplie ou rangée : une action à annuler, une
    // seule pour toute une visite de la page. Faux si un seuil tapé est refusé.
    bool ranger_la_grille(bool signaler = true);
    // Bouton de colonne : j = 1 (N1), 2 (N2), 3 (N3).
    void appliquer_colonne(int j);
    // Ratio par défaut ou nom de groupe changé : tout le dialogue est rangé d'un coup.
    void changer_ratio();
    void enregistrer_tout();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void remplir_ratio_et_groupes();
    QStringList textes_des_seuils() const;
    // Seuils tels que montrés ou rangés en dernier : un fichier neuf montre les valeurs par défaut sans les écrire
    // tant que rien n'est tapé.
    QStringList seuils_ranges;
    QStringList lignes;
    QString ratio_affiche;       // remis par un "Non" à la question du ratio
    bool ratio_confirme = false; // question posée une fois par affichage
    int visite = 0;              // les seuils tapés pendant une visite de la page font une seule action
};
