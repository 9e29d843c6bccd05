#pragma once
#include <QWidget>

#include "tracking/dessin_fiche_eleve.h"
#include "tracking/regles_suivi.h"
#include "ui_fiche_eleve.h"
#include "ui_graphique_eleve.h"

class entete_suivi;

// Fiche d'un élève : le bilan de chaque compétence, puis chacun de ses résultats.
class fiche_eleve : public QWidget {
    Q_OBJECT
public:
    explicit fiche_eleve(QWidget* parent = nullptr);
    Ui::fiche_eleve ui;

    // Remplit depuis `fichier` pour `eleve_selectionne` de `classe_courante` ; un nom introuvable
    // laisse la fiche telle qu'elle était.
    void remplir();
    void imprimer();
    // Classeur de la fiche, dans les documents ; chemin écrit, vide en cas d'échec.
    QString exporter();
    const FicheEleve& fiche() const { return fiche_; }

signals:
    void graphique_demande();
    void fermeture_demandee();

private:
    entete_suivi* entete;
    FicheEleve fiche_;
};

// Fiche individuelle de diagnostic : deux barres par compétence, légende et liste des compétences.
class graphique_eleve : public QWidget {
    Q_OBJECT
public:
    explicit graphique_eleve(QWidget* parent = nullptr);
    Ui::graphique_eleve ui;

    void afficher(const QString& nom, const Graphique& g);
    void imprimer();
    const Graphique& graphique() const { return graphique_; }

signals:
    void fermeture_demandee();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString nom;
    Graphique graphique_;
};
