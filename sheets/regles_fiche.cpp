/*
 * Converts between the editor's SaisieFiche and the stored TFicheActivite, and credits a sheet's
 * savoirs to the class follow-up file. The blocs_fiche table gives each block's input name, kept
 * line count and character limit. remplir_fiche clears the sheet before copying, so every case the
 * entry does not reach ends up empty. saisie_depuis_fiche goes the other way and drops empty
 * cases.
 */
#include "sheets/regles_fiche.h"

#include <algorithm>

#include "data/routines.h"

const QStringList niveaux_fiche = {"Seconde", "Première", "Terminale"};

const std::array<DescriptionBloc, nombre_blocs>& blocs_fiche() {
    // One entry per Bloc in enum order, because description indexes this array by the enum value.
    // The third field is the number of lines kept (7 or 11), the fourth the characters allowed
    // while typing.
    static const std::array<DescriptionBloc, nombre_blocs> blocs = {{
        {Bloc::prerequis, "prerequis", 7, 322},
        {Bloc::en_ayant, "en_ayant", 7, 322},
        {Bloc::on_demande, "on_demande", 7, 322},
        {Bloc::criteres_evaluation, "criteres_evaluation", 11, 506},
        {Bloc::evaluation, "evaluation", 7, 462},
        {Bloc::taches, "taches", 11, 506},
        {Bloc::savoirs, "savoirs", 11, 506},
        {Bloc::competences, "competences", 11, 506},
    }};
    return blocs;
}

const DescriptionBloc& description(Bloc b) {
    return blocs_fiche()[size_t(b)];
}

tableau<chaine<255>, 15>& lignes_du_bloc(TFicheActivite& f, Bloc b) {
    switch (b) {
    case Bloc::prerequis: return f.prerequis;
    case Bloc::en_ayant: return f.en_ayant;
    case Bloc::on_demande: return f.on_demande;
    case Bloc::criteres_evaluation: return f.criteres_evaluation;
    case Bloc::evaluation: return f.evaluation;
    case Bloc::taches: return f.taches;
    case Bloc::savoirs: return f.savoirs;
    case Bloc::competences: return f.competences;
    }
    // Reached only for a value outside the enumerators.
    return f.competences;
}

const tableau<chaine<255>, 15>& lignes_du_bloc(const TFicheActivite& f, Bloc b) {
    // The const overload reuses the mutable one; nothing is written through the result here.
    return lignes_du_bloc(const_cast<TFicheActivite&>(f), b);
}

void remplir_fiche(TFicheActivite& f, const SaisieFiche& s) {
    vider_fiche(f);
    f.repere = s.repere;
    f.niveau = s.niveau;
    f.option = s.option;
    f.type_sequence = s.type_sequence;
    f.systeme = s.systeme;
    f.lieu = s.lieu;
    f.temps_prevu = s.temps_prevu;
    f.centre_interet = s.centre_interet;
    for (const DescriptionBloc& d : blocs_fiche()) {
        auto& cases = lignes_du_bloc(f, d.bloc);
        const QStringList& lignes = s.lignes(d.bloc);
        for (int k = 1; k <= 15; ++k) {
            if (k <= d.lignes && k <= lignes.size())
                cases[k] = lignes[k - 1];
            else
                cases[k].vider();
        }
    }
    // Each position is stored in one byte, so it is clamped: -1 becomes 0 and 300 becomes 255.
    f.position_option = uint8_t(std::clamp(s.position_option, 0, 255));
    f.position_type = uint8_t(std::clamp(s.position_type, 0, 255));
}

QStringList lignes_non_vides(const tableau<chaine<255>, 15>& cases) {
    QStringList lignes;
    for (const auto& c : cases)
        if (!c.vide())
            lignes << c.texte();
    return lignes;
}

SaisieFiche saisie_depuis_fiche(const TFicheActivite& f) {
    SaisieFiche s;
    s.repere = f.repere;
    s.niveau = f.niveau;
    s.option = f.option;
    s.type_sequence = f.type_sequence;
    s.systeme = f.systeme;
    s.lieu = f.lieu;
    s.temps_prevu = f.temps_prevu;
    s.centre_interet = f.centre_interet;
    s.position_option = f.position_option;
    s.position_type = f.position_type;
    for (const DescriptionBloc& d : blocs_fiche())
        s.lignes(d.bloc) = lignes_non_vides(lignes_du_bloc(f, d.bloc));
    return s;
}

int classe_du_niveau(const QString& niveau) {
    // indexOf returns -1 for an unknown text, which gives 0; "Première" gives 2.
    return int(niveaux_fiche.indexOf(niveau)) + 1;
}

QList<int> groupes_de_l_option(int position_option) {
    switch (position_option) {
    // Position 2 counts the savoirs in both groups; any other position yields an empty list, so
    // nothing is added.
    case 0: return {1};
    case 1: return {2};
    case 2: return {1, 2};
    default: return {};
    }
}

bool associer_savoirs(TFichierSuivi& f, const TFicheActivite& fiche) {
    const QList<int> groupes = groupes_de_l_option(fiche.position_option);
    const QStringList lignes = lignes_non_vides(fiche.savoirs);
    // La classe est celle du niveau de la fiche, pas celle qu'une autre fenêtre a choisie.
    const int classe = classe_du_niveau(fiche.niveau.texte());
    // Returns before adding anything when the level is none of the three.
    if (classe < 1 || classe > 3)
        return false;
    for (int g : groupes)
        for (const QString& ligne : lignes)
            ajouter_savoir(f, classe, g, ligne);
    // True only when at least one ajouter_savoir call was made, that is, a group and a non-empty
    // line both existed.
    return !groupes.isEmpty() && !lignes.isEmpty();
}
