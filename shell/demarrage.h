#pragma once
#include <QColor>

class QApplication;

// Couleurs par défaut des rubriques des référentiels, numérotées de 1 à 10.
extern QColor couleurs_referentiel[11];

// Nom de l'application, traductions françaises des boîtes standard de Qt, SIGXFSZ ignoré.
void preparer_application(QApplication& app);
// Pose les couleurs. Tout écran convient : les fenêtres se mettent à sa taille.
void initialiser_ecran();
