#include "tracking/regles_synthese.h"

#include "data/edition.h"
#include "tracking/regles_suivi.h"

QStringList libelles_statuts_synthese() {
    return {edition().lettre_acquis, "EC", "ED", "NA", "Non évaluée"};
}

int rang_statut(const QString& statut) {
    const int rang = int(libelles_statuts_synthese().indexOf(statut));
    // Le libellé "Non évaluée" n'est pas un statut de la grille : seule la case vide y mène.
    return rang < 0 || rang == rang_non_evaluee ? rang_non_evaluee : rang;
}

QColor couleur_rang(int rang) {
    const QString libelle = rang == rang_non_evaluee ? QString() : libelles_statuts_synthese().value(rang);
    return couleur_statut(libelle).value_or(QColor(Qt::white));
}

SyntheseClasse repartition_classe(const TFichierSuivi& f, int c, int jusqu_au_semestre) {
    SyntheseClasse s;
    s.competences.resize(table_competences().size());
    for (const TEleve& e : f.classes[c]) {
        if (e.nom.vide())
            continue;
        ++s.effectif;
        const QStringList statuts = statuts_suivi_classe(f, e, jusqu_au_semestre);
        for (int k = 0; k < int(s.competences.size()); ++k)
            ++s.competences[k][rang_statut(statuts.value(k))];
    }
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
    std::vector<SyntheseClasse> semestres;
    for (int m = 1; m <= dernier_semestre_note(f, c); ++m)
        semestres.push_back(repartition_classe(f, c, m));
    return semestres;
}

PageSynthese preparer_synthese(const TFichierSuivi& f, int c) {
    static const char* const niveaux[] = {"seconde", "première", "terminale"};
    c = std::clamp(c, 1, 3);
    PageSynthese page;
    page.synthese = repartition_classe(f, c);
    page.progression = progression_classe(f, c);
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
