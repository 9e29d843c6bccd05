#pragma once
// Ce que l'on note : groupes proposés, rotations du semestre, élèves et TP d'une rotation.
#include <QList>
#include <QString>
#include <QStringList>

#include "data/fichier_suivi.h"

// Groupes proposés pour la classe c : les noms enregistrés à partir de la première ("1", "2" à défaut),
// toujours "1" et "2" en seconde.
QStringList groupes_proposes(const TFichierSuivi& f, int c);
// Vrai si l'une des 5 rotations du semestre a un nom dans le groupe 1 ou dans le groupe 2.
bool semestre_a_des_rotations(const TFichierSuivi& f, int m);

struct RotationNommee {
    int numero; // 1..5 : la rotation elle-même, pas sa place dans la liste
    QString nom;
};
// Rotations du semestre nommées dans le groupe 1, dans l'ordre.
QList<RotationNommee> rotations_a_noter(const TFichierSuivi& f, int m);
// Élèves non vides des binômes (élève 1 puis élève 2 de chaque binôme) et TP non vides de la rotation.
QStringList eleves_de_la_rotation(const TFichierSuivi& f, int m, int g, int r);
QStringList TP_de_la_rotation(const TFichierSuivi& f, int m, int g, int r);
