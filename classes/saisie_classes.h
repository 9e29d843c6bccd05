#pragma once
#include <QWidget>
#include <array>

#include "classes/regles_classes.h"
#include "ui_saisie_classes.h"

class QListWidget;
class QLineEdit;
class QPushButton;

// Saisie des élèves des trois classes et passage d'une classe à la suivante en fin d'année.
// Les noms n'atteignent le fichier qu'à "Valider" ; les déplacements d'élèves y sont faits tout de suite.
// Chaque ligne de liste garde la place de son élève dans la classe (donnée Qt::UserRole).
class saisie_classes : public QWidget {
    Q_OBJECT
public:
    explicit saisie_classes(QWidget* parent = nullptr);
    Ui::saisie_classes ui;

    // Remplit la fenêtre depuis le fichier ouvert et prend la copie d'annulation.
    void afficher();

    // Commandes de la classe c (1 = seconde, 2 = première, 3 = terminale).
    void ajouter(int c);
    void supprimer(int c);
    void modifier(int c);
    void terminer_modification(int c);
    void trier(int c);
    void importer(int c);
    // Noms d'une liste CSV de l'établissement, ajoutés comme des noms saisis à la classe choisie.
    void importer_liste_csv();
    void cocher_tout(int c, bool coche);
    void transferer(int c);
    void supprimer_terminale();
    void valider();
    void annuler();

    liste_classe liste(int c) const;

private:
    struct controles {
        QListWidget* liste;
        QLineEdit* saisie;
        QPushButton *ajouter, *supprimer, *modifier, *ok, *trier, *tout_cocher, *tout_decocher, *importer;
    };
    controles& ctl(int c) { return controles_[c - 1]; }
    void remplir_liste(int c, const liste_classe& l);
    void ajouter_ligne(int c, const QString& nom, bool coche, int place);
    void fin_modification(int c);
    void fermer();

    std::array<controles, 3> controles_;
    std::array<int, 3> rang_modifie{-1, -1, -1};
    // Ce que "Valider" fait de la saisie, pour le nom de l'action à annuler.
    bool transfert_fait = false;
    bool terminale_videe = false;
};
