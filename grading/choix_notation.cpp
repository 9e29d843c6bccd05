/*
 * Read-only queries on the tracking file that decide what can be graded. Rotations are indexed by
 * semester, then group 1 or 2, then 1..5.
 */
#include "grading/choix_notation.h"

#include "data/routines.h"

QStringList groupes_proposes(const TFichierSuivi& f, int c) {
    // Class 1 always gets "1" and "2"; any other class takes its names from nom_groupe.
    if (c == 1)
        return {"1", "2"};
    return {nom_groupe(f, 1), nom_groupe(f, 2)};
}

bool semestre_a_des_rotations(const TFichierSuivi& f, int m) {
    for (int r = 1; r <= 5; ++r)
        if (!f.rotations[m][1][r].nom_rotation.vide() || !f.rotations[m][2][r].nom_rotation.vide())
            return true;
    return false;
}

QList<RotationNommee> rotations_a_noter(const TFichierSuivi& f, int m) {
    QList<RotationNommee> l;
    // Only group 1 names are read here, so a rotation named only in group 2 makes
    // semestre_a_des_rotations true but never appears in this list.
    for (int r = 1; r <= 5; ++r)
        if (const auto& nom = f.rotations[m][1][r].nom_rotation; !nom.vide())
            l.append({r, nom.texte()});
    return l;
}

QStringList eleves_de_la_rotation(const TFichierSuivi& f, int m, int g, int r) {
    QStringList l;
    for (const TBinome& b : f.rotations[m][g][r].binomes)
        for (const auto* nom : {&b.eleve_1, &b.eleve_2})
            if (!nom->vide())
                l << nom->texte();
    return l;
}

QStringList TP_de_la_rotation(const TFichierSuivi& f, int m, int g, int r) {
    QStringList l;
    for (const TTPRotation& t : f.rotations[m][g][r].TP_rotation)
        if (!t.nom_TP.vide())
            l << t.nom_TP.texte();
    return l;
}
