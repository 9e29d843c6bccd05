#pragma once
// Aides des tests des classes : élèves nommés avec des résultats reconnaissables.
#include <QString>
#include <QStringList>

#include "data/fichier_suivi.h"

// Place l'élève à la première place libre de la classe c et rend cette place.
int ajouter_eleve(TFichierSuivi& f, int c, const QString& nom);

// Résultat du TP `titre` à la place d du semestre m : note, moyenne et une compétence.
void noter(TFichierSuivi& f, int c, int s, int m, int d, const QString& titre, double note);

// Classe c de n élèves nommés prefixe + numéro ; l'élève s a la note s + m/10 au semestre m, place 1.
void remplir_classe(TFichierSuivi& f, int c, int n, const QString& prefixe);

// Rotation 1 des deux groupes du semestre m : nom, TP, dates et un binôme.
void remplir_rotation(TFichierSuivi& f, int m);
