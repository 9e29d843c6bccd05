#pragma once
// Comportement commun des choix dans un arbre du référentiel pour la fiche : "Ajouter" passe le texte du nœud
// choisi à l'éditeur ; la fenêtre reste ouverte pour en ajouter d'autres.
#include <QString>
#include <functional>

class QDialog;
class QPushButton;
class QTreeWidget;

// Ajoute une ligne au bloc de l'éditeur ; faux quand le bloc est plein (le message est déjà dit).
using AjoutLigne = std::function<bool(const QString&)>;

void brancher_choix_arbre(QDialog* fenetre, QTreeWidget* arbre, QPushButton* ajouter, QPushButton* tout_ouvrir,
                          QPushButton* tout_reduire, QPushButton* fermer, AjoutLigne ajout);
