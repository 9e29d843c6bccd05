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

// Classe c variée, pour comparer les vues qui comptent les mêmes statuts : élèves aux places 1, 2, 4, 7 et 12 (des
// trous entre eux), un élève sans aucun résultat à la place 30, des résultats sans nom à la place 10. Seuils
// N1 = 8, N2 = 2, N3 = 12 ; dans chaque compétence de l'édition en service, chaque élève tombe sur un cas : aucune
// valeur, 12 seul (N3 pile : validée, en cours), 12 et 12 (N2 pile : acquise), 7.99 seul (en difficulté),
// 7.5 et 8.5 (moyenne N1 pile : en cours), 7 et 7 (non acquise), absent et 0 (rien ne compte). La première valeur
// est du semestre 1, la seconde du dernier semestre de la classe : la progression bouge.
void remplir_classe_variee(TFichierSuivi& f, int c);
