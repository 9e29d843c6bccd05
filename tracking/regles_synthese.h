#pragma once
// Synthèse de la classe pour le conseil de classe : combien d'élèves ont chaque statut dans chaque compétence,
// aujourd'hui et à la fin de chaque semestre passé. Les statuts sont ceux de la grille de la classe
// (statuts_suivi_classe), seulement comptés.
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "data/fichier_suivi.h"

// Rangs des statuts dans la synthèse, dans l'ordre des segments des barres : l'acquis de l'édition, "EC", "ED",
// "NA", puis les élèves sans statut dans la compétence.
constexpr int nombre_statuts_synthese = 5;
constexpr int rang_non_evaluee = 4;
// Libellés des rangs : lettre de l'acquis de l'édition ("AC", "VA"), "EC", "ED", "NA", "Non évaluée".
QStringList libelles_statuts_synthese();
// Rang d'un statut de la grille ; une case vide est non évaluée.
int rang_statut(const QString& statut);
// Couleur d'un rang : celle du statut dans la grille, blanc pour non évaluée, comme une case vide.
QColor couleur_rang(int rang);

using Repartition = std::array<int, nombre_statuts_synthese>; // élèves de chaque rang

struct SyntheseClasse {
    int effectif = 0;                     // élèves nommés de la classe
    std::vector<Repartition> competences; // une par compétence de l'édition, dans l'ordre des numéros
};
// Répartition des élèves de la classe c d'après leurs valeurs des semestres 1 … m.
SyntheseClasse repartition_classe(const TFichierSuivi& f, int c, int jusqu_au_semestre = 6);

// Dernier semestre où un élève de la classe c a un résultat ; 0 si aucun n'en a.
int dernier_semestre_note(const TFichierSuivi& f, int c);
// La synthèse à la fin de chaque semestre 1 … dernier_semestre_note : le dernier élément est la synthèse du jour.
std::vector<SyntheseClasse> progression_classe(const TFichierSuivi& f, int c);

// Ce que montrent la fenêtre et la page imprimée.
struct PageSynthese {
    QString titre;                // "Synthèse de la classe de terminale"
    QString informations;         // effectif, année scolaire
    QStringList codes, intitules; // une ligne par compétence
    SyntheseClasse synthese;
    std::vector<SyntheseClasse> progression; // fin des semestres 1 … n
};
// La synthèse de la classe c telle que la fenêtre la montre : titre, effectif et année scolaire, codes et intitulés
// des compétences de l'édition, répartitions du jour et de la fin de chaque semestre.
PageSynthese preparer_synthese(const TFichierSuivi& f, int c);
// Répartitions d'une compétence, semestre après semestre.
std::vector<Repartition> progression_competence(const PageSynthese& page, int k);

// Part de la classe en pour cent, arrondie au plus proche (une moitié vers le haut) ; 0 sans élève.
int part_en_pour_cent(int eleves, int effectif);
// La même écrite : "40 %" ; vide sans élève.
QString texte_part(int eleves, int effectif);
// Nombre d'élèves et part de la classe : "12 (40 %)".
QString texte_effectif(int eleves, int effectif);
