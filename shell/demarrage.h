#pragma once
#include <QColor>

class QApplication;

// Couleurs par défaut des rubriques des référentiels, numérotées de 1 à 10.
extern QColor couleurs_referentiel[11];

// Nom de l'application, traductions françaises des boîtes standard de Qt, SIGXFSZ ignoré.
void preparer_application(QApplication& app);
// Vérifie la hauteur de l'écran (message et faux si elle est trop petite), puis pose les couleurs.
bool initialiser_ecran(int hauteur_ecran);
int hauteur_ecran_principal();
