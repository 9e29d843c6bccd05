#pragma once
// Aides des tests des vues de suivi : valeurs de compétences et seuils posés directement.
#include <QString>

#include "data/fichier_suivi.h"

// Place d du semestre m de l'élève s : liée au TP `titre`, valeur v dans la compétence i.
void poser_valeur(TFichierSuivi& f, int c, int s, int m, int d, const QString& titre, int i, double v);
// Seuils N1, N2, N3 de la compétence i.
void poser_seuils(TFichierSuivi& f, int i, int N1, int N2, int N3);
// Note du TP à la place d, liée au TP `titre`.
void poser_note_TP(TFichierSuivi& f, int c, int s, int m, int d, const QString& titre, double note);
