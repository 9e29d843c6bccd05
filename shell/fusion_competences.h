#pragma once
// Fusion des résultats d'un autre fichier de suivi : même élève = même nom, même TP = même intitulé.
#include <QStringList>

#include "data/fichier_suivi.h"

struct FusionCompetences {
    QStringList rapport;  // lignes du compte rendu (`liste_TP_importes`)
    bool modifie = false; // un résultat ou une ligne de savoirs a été ajouté
};

// Ajoute à chaque élève de `f` les résultats de l'élève de même nom de `import` qu'il n'a pas encore,
// semestre par semestre, à la suite de sa dernière place occupée ; puis compte les savoirs importés.
// Les résultats qu'un semestre plein n'a pas pu recevoir sont nommés à la fin du compte rendu.
FusionCompetences fusionner_competences(TFichierSuivi& f, const TFichierSuivi& import);
