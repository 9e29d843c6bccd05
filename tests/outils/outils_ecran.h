#pragma once
// Aides des tests de mise à l'écran : contrôles hors de leur cadre ou de l'écran, textes coupés, contrôles sans nom
// pour un lecteur d'écran.
#include <QStringList>

class QWidget;

// Chaque contrôle visible de la fenêtre (cadres compris) : dans son cadre, dans la zone disponible de l'écran, et
// le texte de ses boutons et libellés en entier. Rend un défaut par ligne, précédé de `nom`.
QStringList defauts_de_place(const QWidget* fenetre, const QString& nom);

// Chaque contrôle qui prend ou prendra le focus (grisé compris) de la fenêtre ou de la page a un nom accessible.
// Rend un défaut par contrôle, précédé de `nom`.
QStringList controles_sans_nom(const QWidget* fenetre, const QString& nom);

// La tabulation suit l'ordre de lecture : d'un contrôle au suivant, elle descend ou passe à droite (ligne suivante,
// colonne ou cadre voisin), jamais à la fois plus haut et plus à gauche. Rend un défaut par pas à rebours.
QStringList ordre_de_tabulation(const QWidget* fenetre, const QString& nom);
