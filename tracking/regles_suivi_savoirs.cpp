/*
 * Colours the knowledge-tree lines for a class. marquer_savoirs maps each recorded entry of a
 * class and group onto tree nodes by exact byte match. couleur_savoir picks a line's background
 * from that mark, or else from the required level. legende_savoirs lists the same colours in the
 * same per-class variants.
 */
#include "tracking/regles_suivi_savoirs.h"

#include "referential/arbre_savoirs.h"

namespace {
const QColor jaune(0xFF, 0xFF, 0x80);
const QColor orange(0xFF, 0xA8, 0x51);
const QColor rouge(0xFF, 0x35, 0x35);
} // namespace

std::vector<int> marquer_savoirs(const TFichierSuivi& f, int classe, int groupe) {
    const auto& arbre = arbre_savoirs();
    const int n = int(arbre.size());
    std::vector<int> marques(n, 0);
    // Toutes les entrées sont lues : un fichier venu d'ailleurs peut avoir des trous.
    for (const TSavoirSuivi& s : f.savoirs_suivis[classe][groupe]) {
        if (s.texte.vide())
            continue;
        const QByteArray texte(s.texte.octets, s.texte.taille());
        for (int i = 0; i < n; ++i) {
            if (arbre[i].octets != texte)
                continue;
            marques[i] = s.nombre;
            if (!arbre[i].a_des_enfants)
                continue;
            for (int j = i + 1; j < n && arbre[j].niveau > arbre[i].niveau && arbre[j].niveau != 0; ++j)
                marques[j] = s.nombre;
        }
    }
    return marques;
}

QColor couleur_savoir(int classe, int position, int code, int marque) {
    // A non-zero mark wins over any level. Class 1, or position 0, always stays white.
    if (marque != 0)
        return couleur_savoir_traite;
    if (classe < 2 || position == 0)
        return Qt::white;
    switch (niveau_requis(code, position)) {
    // Level 3 is yellow in class 2 and orange in class 3. Level 4 is one step hotter: orange, then
    // red.
    case 3: return classe == 2 ? jaune : orange;
    case 4: return classe == 2 ? orange : rouge;
    default: return Qt::white;
    }
}

std::vector<LigneLegende> legende_savoirs(int classe) {
    if (classe < 2)
        return {{"Savoirs traités :", couleur_savoir_traite}};
    return {{"Savoirs traités :", couleur_savoir_traite},
            {"Non traités, niveau taxonomique 3 :", classe == 2 ? jaune : orange},
            {"Non traités, niveau taxonomique 4 :", classe == 2 ? orange : rouge}};
}
