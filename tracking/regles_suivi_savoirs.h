#pragma once
// Règles du suivi des savoirs : lignes traitées par une classe et couleurs des exigences.
#include <QColor>
#include <QString>
#include <vector>

#include "data/fichier_suivi.h"
#include "referential/arbre_savoirs.h"

// Marque de chaque nœud de l'arbre des savoirs (même ordre) pour la classe c et le groupe g :
// le nombre de fois où la ligne a été traitée, 0 si jamais. Une rubrique marque les lignes qu'elle contient.
std::vector<int> marquer_savoirs(const TFichierSuivi& f, int classe, int groupe);

inline const QColor couleur_savoir_traite(0x00, 0xD9, 0x6C);

// Fond d'une ligne : vert si traitée, sinon la couleur du niveau exigé (3 ou 4) en première et en
// terminale pour une option connue, blanc autrement.
QColor couleur_savoir(int classe, int position, int code, int marque);

// Lignes de la légende pour la classe : texte et couleur de sa case.
struct LigneLegende {
    QString texte;
    QColor couleur;
};
std::vector<LigneLegende> legende_savoirs(int classe);
