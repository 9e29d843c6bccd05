#pragma once
// Dessins de la synthèse de la classe avec QPainter : les barres de la fenêtre et les pages imprimées passent par
// les mêmes fonctions.
#include <QRectF>
#include <QString>
#include <vector>

#include "tracking/regles_synthese.h"

class QPainter;
class QPrinter;

// Barre empilée d'une répartition, de gauche à droite dans l'ordre des rangs : chaque segment à la couleur du
// statut dans la grille de la classe, son nombre d'élèves écrit dessus dans la police du peintre quand il y tient,
// un trait blanc entre deux segments (ED et NA ont le même rouge). Le cadre gris borde aussi la place blanche des
// élèves non évalués.
void dessiner_barre_repartition(QPainter& p, const QRectF& r, const Repartition& rep, int effectif);
// Progression d'une compétence : une petite barre verticale par semestre, de gauche à droite, l'acquis en bas,
// aux mêmes couleurs.
void dessiner_mini_progression(QPainter& p, const QRectF& r, const std::vector<Repartition>& semestres, int effectif);

// Pages paysage : le tableau des répartitions avec leurs barres, puis celui de la progression (élèves de chaque
// statut à la fin de chaque semestre), sur autant de pages qu'il faut, chacune avec le titre, les informations et
// la date `imprime_le`, et "- n -" en bas. Rend le nombre de pages, 0 si l'imprimante refuse de s'ouvrir.
int dessiner_synthese(QPrinter& imprimante, const PageSynthese& page, const QString& imprime_le);
// Boîte d'impression puis impression datée du jour, un échec annoncé ; faux si l'utilisateur renonce.
bool imprimer_synthese(const PageSynthese& page);
