#include "rotations/planning.h"

#include <algorithm>

#include "rotations/regles_rotations.h"
#include "shell/document_word.h"

QString nom_document_planning(const QString& rotation, const QString& libelle) {
    return ("Planning " + rotation + " groupe " + libelle).trimmed();
}

QString ecrire_planning(const TFichierSuivi& f, int m, int r, int g, int nombre_dates, const QString& titre_groupe,
                        const QString& modele, const QString& chemin) {
    document_word doc;
    if (!doc.ouvrir(modele))
        return doc.erreur();
    const TRotation& rot = f.rotations[m][g][r];
    // Autant de dates que de binômes : jamais plus de six colonnes.
    const int D = std::clamp(nombre_dates, 0, binomes_par_groupe);

    // Tableau 1 : le nom de la rotation, puis le titre de chaque TP après son numéro.
    bool ok = doc.fixer_texte(1, 1, 1, f.rotations[m][1][r].nom_rotation.texte());
    for (int i = 1; ok && i <= binomes_par_groupe; ++i)
        ok = doc.ajouter_texte(1, i + 3, 1, rot.TP_rotation[i].nom_TP.texte());
    // Tableau 2 : le groupe, les dates en colonnes, un binôme par ligne et le TP de chacun à chaque date.
    ok = ok && doc.fixer_texte(2, 1, 1, titre_groupe);
    for (int i = 1; ok && i <= D; ++i)
        ok = doc.ajouter_texte(2, 5, i + 1, rot.TP_rotation[i].date.texte());
    for (int p = 1; ok && p <= binomes_par_groupe; ++p)
        ok = doc.ajouter_texte(2, p + 5, 1, rot.binomes[p].eleve_1.texte()) &&
             doc.ajouter_texte(2, p + 5, 1, "\r" + rot.binomes[p].eleve_2.texte());
    for (int c = 1; ok && c <= D; ++c)
        for (int p = 1; ok && p <= D; ++p)
            ok = doc.ajouter_texte(2, p + 5, c + 1, "TP" + QString::number(TP_du_planning(p, c, D)));
    if (!ok || !doc.enregistrer(chemin))
        return doc.erreur();
    return {};
}
