#pragma once
#include <QSize>

class QWidget;

// Les fenêtres sont dessinées à la main pour 1024 × 768 ; un portable d'école en laisse souvent moins. Une
// fenêtre prend la taille de son contenu, bornée par la place que l'écran lui laisse : ce qui ne tient pas se
// resserre dans ses grilles, listes et textes (qui défilent), les boutons se rapprochent et restent visibles.

// Une page, barre de menu comprise, ne dépasse jamais ce qu'un portable d'école de 1366 × 768 laisse sous le titre
// de la fenêtre et au-dessus de la barre des tâches.
constexpr QSize plus_grande_fenetre(1366, 690);

// Place que l'écran de la fenêtre lui laisse : sa zone disponible (sans barre des tâches), moins le cadre que le
// gestionnaire de fenêtres ajoute autour.
QSize place_disponible(const QWidget* fenetre);

// Taille du contenu d'un conteneur placé à la main : ses contrôles, dans leur position de dessin, et à droite et en
// bas la marge qu'ils laissent à gauche et en haut.
QSize taille_contenu(QWidget* conteneur);

// Ramène chaque contrôle à sa position de dessin, puis resserre ce qu'il faut pour que le contenu tienne dans
// `cible`. Rend la taille que prend alors le contenu (plus grande que `cible` quand même resserré il ne tient pas).
QSize resserrer(QWidget* conteneur, QSize cible);

// Fenêtre de dialogue de taille fixe : elle prend la taille de son contenu bornée par la place de l'écran.
void ajuster_a_l_ecran(QWidget* fenetre, QSize taille_dessin);
