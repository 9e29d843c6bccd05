/*
 * Picks the edition in service: DORE until choisir_edition is called. choisir_edition keeps only a
 * pointer, so the Edition it receives must outlive every later use. Menus, colours and EP2.2
 * answers are derived from that edition's tables.
 */
#include "data/edition.h"

namespace {
const Edition* edition_en_service = nullptr;

// Case k (1 … 22) du choix de l'EP2.2 → numéro de la compétence qu'elle coche ; 0 : aucune.
constexpr int competence_case_EP22[23] = {0,  0, 0, 3,  6,  7, 14, 11, 12, 12, 12, 16,
                                          14, 7, 9, 14, 18, 9, 15, 31, 24, 26, 3};
} // namespace

const Edition& edition() {
    return edition_en_service ? *edition_en_service : edition_dore();
}

void choisir_edition(const Edition& e) {
    edition_en_service = &e;
}

ElementMenu menu_CCF(const std::vector<EpreuveCCF>& epreuves) {
    ElementMenu m{"menuCCF", "Suivi des compétences CCF", {}};
    for (const EpreuveCCF& e : epreuves)
        m.elements.push_back({e.action, e.menu, {}});
    return m;
}

uint32_t couleur_epreuve(const QString& epreuve) {
    for (const CouleurEpreuve& c : edition().couleurs_epreuves)
        if (c.epreuve == epreuve)
            return c.rgb;
    return 0xFFFFFF;
}

uint32_t couleur_famille(int famille) {
    const auto& familles = edition().couleurs_familles;
    // famille starts at 1. DORE has five colours, so 0 or 6 give white.
    return famille >= 1 && famille <= int(familles.size()) ? familles[famille - 1] : 0xFFFFFF;
}

QString fichier_description_competence(int code) {
    return "Competences/C" + QString::number(code) + ".rtf";
}

bool competence_evaluee_EP22(const chaine<31>& choix, int numero) {
    const QString cases = choix.texte();
    // Stops at case 22 or at the text's end. Cases 1 and 2 map to 0 and never match, because
    // numero must be at least 1. For example "0001" checks only case 4, which leads to competence
    // 6.
    for (int k = 1; k <= 22 && k <= cases.size(); ++k)
        if (numero >= 1 && cases[k - 1] == '1' && competence_case_EP22[k] == numero)
            return true;
    return false;
}
