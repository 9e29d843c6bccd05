#pragma once
// Remplissage des arbres des boîtes de choix depuis les arbres fixes du référentiel.
#include <vector>

#include "tp/arbres.h"

class QTreeWidget;
class QTreeWidgetItem;

// Une rubrique porte le code -1 (Qt::UserRole), une feuille son code.
void remplir_arbre(QTreeWidget* arbre, const std::vector<RubriqueArbre>& rubriques);
// Élément de l'arbre dont le texte est exactement `texte`, ou nul.
QTreeWidgetItem* element_arbre(QTreeWidget* arbre, const QString& texte);
