#pragma once
// Choix des activités (tâches du référentiel) associées à un TP.
#include <QDialog>
#include <QStringList>

#include "ui_choisir_activites_TP.h"

enum class AjoutActivite { ajoutee, deja_presente, rubrique, liste_pleine };
// Ajoute la tâche à la liste triée des activités du TP (20 au plus).
AjoutActivite ajouter_activite(QStringList& activites, const QString& texte, bool est_rubrique);
// Ordre alphabétique de la liste des activités de l'éditeur.
void trier_activites(QStringList& activites);
extern const QString refus_activite;
extern const QString refus_activites_pleines;

// Reste ouverte pour ajouter plusieurs tâches à `activites` ; la croix de la fenêtre la ferme.
// Créée une fois par l'éditeur, elle garde d'une ouverture à l'autre les rubriques ouvertes.
class choisir_activites_TP : public QDialog {
    Q_OBJECT
public:
    explicit choisir_activites_TP(QWidget* parent = nullptr);
    choisir_activites_TP(QStringList& activites, QWidget* parent = nullptr);
    Ui::choisir_activites_TP ui;

    void utiliser(QStringList& liste) { activites = &liste; }
    void associer(); // "Associer l'activité"

private:
    QStringList* activites = nullptr;
};
