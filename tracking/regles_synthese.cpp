#include "tracking/regles_synthese.h"

#include "data/edition.h"
#include "tracking/regles_suivi.h"

QStringList libelles_statuts_synthese() {
    return {edition().lettre_acquis, "EC", "ED", "NA", "Non évaluée"};
}

namespace {
int rang_parmi(const QString& statut, const QStringList& libelles) {
    const int rang = int(libelles.indexOf(statut));
    // Le libellé "Non évaluée" n'est pas un statut de la grille : seule la case vide y mène.
    return rang < 0 || rang == rang_non_evaluee ? rang_non_evaluee : rang;
}

SyntheseClasse synthese_vide() {
    SyntheseClasse s;
    s.competences.resize(table_competences().size());
    return s;
}

// Un élève de plus dans la synthèse, avec ses statuts de la grille.
void compter(SyntheseClasse& s, const QStringList& statuts, const QStringList& libelles) {
    ++s.effectif;
    for (int k = 0; k < int(s.competences.size()); ++k)
        ++s.competences[k][rang_parmi(statuts.value(k), libelles)];
}
} // namespace

int rang_statut(const QString& statut) {
    return rang_parmi(statut, libelles_statuts_synthese());
}

QColor couleur_rang(int rang) {
    const QString libelle = rang == rang_non_evaluee ? QString() : libelles_statuts_synthese().value(rang);
    return couleur_statut(libelle).value_or(QColor(Qt::white));
}

SyntheseClasse repartition_classe(const TFichierSuivi& f, int c, int jusqu_au_semestre) {
    const QStringList libelles = libelles_statuts_synthese();
    SyntheseClasse s = synthese_vide();
    for (const TEleve& e : f.classes[c])
        if (!e.nom.vide())
            compter(s, statuts_suivi_classe(f, e, jusqu_au_semestre), libelles);
    return s;
}

int dernier_semestre_note(const TFichierSuivi& f, int c) {
    int dernier = 0;
    for (const TEleve& e : f.classes[c]) {
        if (e.nom.vide())
            continue;
        for (int m = 6; m > dernier; --m)
            for (const TResultatTP& r : e.resultats[m])
                if (!r.nom_TP.vide()) {
                    dernier = m;
                    break;
                }
    }
    return dernier;
}

std::vector<SyntheseClasse> progression_classe(const TFichierSuivi& f, int c) {
    const QStringList libelles = libelles_statuts_synthese();
    const int n = dernier_semestre_note(f, c);
    std::vector<SyntheseClasse> semestres(size_t(n), synthese_vide());
    for (const TEleve& e : f.classes[c]) {
        if (e.nom.vide())
            continue;
        const std::vector<QStringList> statuts = statuts_par_semestre(f, e, n);
        for (int m = 0; m < n; ++m)
            compter(semestres[size_t(m)], statuts[size_t(m)], libelles);
    }
    return semestres;
}

PageSynthese preparer_synthese(const TFichierSuivi& f, int c) {
    static const char* const niveaux[] = {"seconde", "première", "terminale"};
    c = std::clamp(c, 1, 3);
    PageSynthese page;
    page.progression = progression_classe(f, c);
    // Après le dernier semestre noté, aucun élève de la classe n'a de résultat : la synthèse du jour est celle de la
    // fin de ce semestre, déjà comptée.
    page.synthese = page.progression.empty() ? repartition_classe(f, c) : page.progression.back();
    page.titre = QString("Synthèse de la classe de %1").arg(niveaux[c - 1]);
    const int effectif = page.synthese.effectif;
    page.informations = QString("%1 élève%2").arg(effectif).arg(effectif > 1 ? "s" : "");
    if (!f.annee_scolaire.vide())
        page.informations += " — année scolaire " + f.annee_scolaire.texte();
    const auto& competences = edition().competences;
    for (int k = 0; k < int(page.synthese.competences.size()); ++k) {
        const Competence& x = competences[k];
        page.codes << table_competences()[k].code;
        // L'intitulé de la table de l'édition, sans le code qui le précède.
        page.intitules << (x.titre.startsWith(x.libelle) ? x.titre.mid(x.libelle.size()).trimmed() : x.titre);
    }
    return page;
}

std::vector<Repartition> progression_competence(const PageSynthese& page, int k) {
    std::vector<Repartition> semestres;
    for (const SyntheseClasse& s : page.progression)
        semestres.push_back(k >= 0 && k < int(s.competences.size()) ? s.competences[k] : Repartition{});
    return semestres;
}

int part_en_pour_cent(int eleves, int effectif) {
    // En entiers : 1 sur 8 fait 12,5 % et monte à 13 %, sans dépendre de l'écriture binaire du quotient.
    return effectif > 0 ? (200 * eleves + effectif) / (2 * effectif) : 0;
}

QString texte_part(int eleves, int effectif) {
    return effectif > 0 ? QString::number(part_en_pour_cent(eleves, effectif)) + " %" : QString();
}

QString texte_effectif(int eleves, int effectif) {
    if (effectif <= 0)
        return QString::number(eleves);
    return QString("%1 (%2)").arg(eleves).arg(texte_part(eleves, effectif));
}
