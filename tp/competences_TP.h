#pragma once
// Compétences clés d'un TP : points par compétence, ratio, poids sur 20, description d'une compétence.
#include <QList>
#include <QString>
#include <QStringList>

#include "data/fichier_suivi.h"

struct CompetencesCles {
    QStringList evaluees;         // "CP41/15 points"
    QStringList non_evaluees;     // "CP23/ 2 points"
    QStringList bareme_20;        // "CP41/20"
    QList<QPair<int, int>> poids; // (code, poids sur 20) des compétences clés, par code croissant
};

// Les compétences dont les points atteignent `ratio` % de la mieux dotée sont les compétences clés.
CompetencesCles calculer_competences_cles(const TDefinitionTP& tp, int ratio);
// Range les poids dans `points_competences` (-1.0 pour toute compétence non évaluée).
void ranger_poids(TDefinitionTP& tp, const CompetencesCles& cles);
// Range les activités dans l'ordre donné ; au-delà de 20, elles sont ignorées.
void ranger_activites(TDefinitionTP& tp, const QStringList& activites);
// Activités non vides du TP, dans l'ordre.
QStringList activites_TP(const TDefinitionTP& tp);

// Les valeurs proposées par la liste des ratios.
const QStringList& valeurs_ratio();
// Ratio en vigueur à l'ouverture de l'éditeur ; `ratio_affiche` reste si aucun ratio connu ne
// s'applique.
int ratio_en_vigueur(const TFichierSuivi& f, const TDefinitionTP& tp, bool nouveau_TP, int ratio_affiche);
// Vrai si changer le ratio de ce TP doit être confirmé : des résultats d'élèves le nomment.
bool changement_ratio_a_confirmer(const TFichierSuivi& f, const QString& titre);
extern const QString question_changement_ratio;

// Première ligne du fichier de description de la compétence ; l'intitulé de l'arbre à défaut.
QString description_competence(int code);
