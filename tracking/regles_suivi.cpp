/*
 * Turns the tracking record into what the tracking views show: competency columns and colours,
 * help-panel contents, TP mark tables, student sheets, bar charts and CCF exam grids. The
 * per-class functions scan places 1 to 30 and skip any place with an empty name. Statuses come
 * from bilan_eleve with an exclusion set chosen per view. Anything that depends on the edition in
 * service reads edition() at call time, and table_competences caches its table for the last
 * edition seen. Competency index k runs from 1 to at most 31, matching the record's arrays.
 */
#include "tracking/regles_suivi.h"

#include <cmath>

#include "data/edition.h"

namespace {
// Compétences de l'édition, dans les 31 cases des tableaux de l'enregistrement.
int competences_vues() {
    return std::min<int>(31, int(edition().competences.size()));
}

bool a_une_valeur(const bilans_competences& b) {
    for (const bilan_competence& x : b)
        if (x.nombre_evaluations > 0)
            return true;
    return false;
}
} // namespace

const std::vector<ColonneCompetence>& table_competences() {
    // Refaite quand l'édition en service change (les tests passent de l'une à l'autre).
    static const Edition* faite_pour = nullptr;
    static std::vector<ColonneCompetence> table;
    // Editions are compared by address, so a different Edition object rebuilds the table even if
    // its content is identical. The returned reference always points at the same static vector,
    // whose contents are replaced on a rebuild.
    if (faite_pour != &edition()) {
        faite_pour = &edition();
        table.clear();
        for (const Competence& c : edition().competences)
            table.push_back({c.libelle, c.epreuve, QColor(QRgb(couleur_epreuve(c.epreuve))),
                             QColor(QRgb(couleur_famille(c.code / 10)))});
    }
    return table;
}

std::optional<QColor> couleur_statut(const QString& texte) {
    // The edition's acquired letter is tested before the fixed letters, so it wins if it equals
    // one of them.
    if (texte == edition().lettre_acquis)
        return QColor(0x00, 0xC6, 0x63);
    if (texte == "EC")
        return QColor(0xFF, 0xFF, 0x80);
    if (texte == "ED" || texte == "NA")
        return QColor(0xFF, 0x00, 0x00);
    return std::nullopt;
}

QString fichier_definition_epreuve(const QString& epreuve) {
    if (epreuve == "E21" || epreuve == "E22")
        return "definition_epreuves/E2.rtf";
    return "definition_epreuves/" + epreuve + ".rtf";
}

AideSuivi aide_suivi_classe(int colonne, int bande, const QStringList& descriptions) {
    // Colonne des numéros : les lignes des élèves et la case "Fiche" de l'en-tête, pas la bande des épreuves.
    if (colonne == 0 && bande != 0)
        return {AideSuivi::texte, aide_fiche_eleve};
    if (bande < 0)
        return {AideSuivi::vide, {}};
    const int k = colonne - 1; // numéro de la compétence de la colonne
    const auto& competences = edition().competences;
    if (colonne < 2 || k > int(competences.size()) || k > 31)
        return {AideSuivi::vide, {}};
    const Competence& c = competences[k - 1];
    if (bande == 1) {
        // RTF editions point at a file per competency code. Other editions show the k-th line of
        // `descriptions`.
        if (edition().descriptions_rtf)
            return {AideSuivi::fichier_rtf, fichier_description_competence(c.code)};
        // Une ligne qui manque à la liste ne montre rien.
        return {AideSuivi::texte, descriptions.value(k - 1).trimmed()};
    }
    // Une compétence d'aucune épreuve n'a pas de définition : le panneau garde ce qu'il montrait.
    if (c.epreuve.isEmpty())
        return {AideSuivi::inchange, {}};
    return {AideSuivi::fichier_rtf, fichier_definition_epreuve(c.epreuve)};
}

QString texte_une_decimale(double valeur) {
    if (!std::isfinite(valeur))
        return QString();
    // Au-delà, les dixièmes ne tiennent plus dans un entier : une valeur pareille ne vient que d'un
    // fichier abîmé, écrite telle quelle.
    if (std::abs(valeur) >= 1e15)
        return QString::number(valeur, 'f', 1);
    // Arrondi sur l'écriture décimale (12 décimales suffisent aux notes) plutôt que sur le binaire,
    // pour que 12.25 et 0.15 montent comme sur le papier.
    const QString ecrit = QString::number(std::abs(valeur), 'f', 12);
    const int point = ecrit.indexOf('.');
    qlonglong dixiemes = (ecrit.left(point) + ecrit.at(point + 1)).toLongLong();
    if (ecrit.at(point + 2) >= QChar('5'))
        ++dixiemes;
    // A negative value that rounds to zero is written without a minus; for example, -0.04 gives
    // "0.0".
    const QString signe = valeur < 0 && dixiemes != 0 ? "-" : "";
    return signe + QString::number(dixiemes / 10) + '.' + QString::number(dixiemes % 10);
}

int nombre_eleves(const TFichierSuivi& f, int c) {
    int n = 0;
    for (const TEleve& e : f.classes[c])
        n += e.nom.vide() ? 0 : 1;
    return n;
}

QStringList statuts_du_bilan(const TFichierSuivi& f, const bilans_competences& b) {
    QStringList statuts;
    // statut_bilan is called only for competencies with at least one evaluation; the others stay
    // empty. Competency k lands at index k - 1 of the list.
    for (int k = 1; k <= competences_vues(); ++k)
        statuts << (b[k].nombre_evaluations > 0 ? statut_bilan(f, k, b[k]) : QString());
    return statuts;
}

QStringList statuts_suivi_classe(const TFichierSuivi& f, const TEleve& e, int jusqu_au_semestre) {
    return statuts_du_bilan(f, bilan_eleve(f, e, exclues_suivi_classe, jusqu_au_semestre));
}

std::vector<QStringList> statuts_par_semestre(const TFichierSuivi& f, const TEleve& e, int n) {
    std::vector<QStringList> semestres;
    bilans_competences b{};
    // The bilan is accumulated in place, so each semester adds to the previous ones. Element m - 1
    // therefore reflects semesters 1 to m, with n capped at 6.
    for (int m = 1; m <= std::min(n, 6); ++m) {
        ajouter_semestre(b, f, e, exclues_suivi_classe, m);
        semestres.push_back(statuts_du_bilan(f, b));
    }
    return semestres;
}

std::vector<LigneStatuts> remplir_suivi_classe(const TFichierSuivi& f, int c) {
    std::vector<LigneStatuts> lignes;
    for (int s = 1; s <= 30; ++s) {
        const TEleve& e = f.classes[c][s];
        if (!e.nom.vide())
            lignes.push_back({s, e.nom.texte(), statuts_suivi_classe(f, e)});
    }
    return lignes;
}

QList<TPColonne> TP_du_semestre(const TFichierSuivi& f, int m) {
    QList<TPColonne> TPs;
    // Slots 1 to 28 are scanned and empty titles are skipped. numero keeps the slot, so a gap
    // shows in the headers, for example TP1 then TP3.
    for (int k = 1; k <= 28; ++k)
        if (!f.TP[m][k].intitule.vide())
            TPs.push_back({k, f.TP[m][k].intitule.texte()});
    return TPs;
}

TableauNotes remplir_notes_classe(const TFichierSuivi& f, int c, int m) {
    TableauNotes t;
    t.TPs = TP_du_semestre(f, m);
    for (int s = 1; s <= 30; ++s) {
        const TEleve& e = f.classes[c][s];
        if (e.nom.vide())
            continue;
        // notes is sized to the TP count, so every TP has a cell, left empty when the student has
        // no matching result. The average cell also starts empty.
        LigneNotes l{s, e.nom.texte(), {}, QList<CaseNote>(t.TPs.size())};
        int nombre = 0;
        double somme = 0;
        for (int j = 0; j < t.TPs.size(); ++j) {
            const auto& titre = f.TP[m][t.TPs[j].numero].intitule;
            // Chaque place de ce titre compte dans la moyenne ; la dernière donne la case.
            for (const TResultatTP& r : e.resultats[m]) {
                if (r.nom_TP.vide() || !r.nom_TP.egale(titre))
                    continue;
                if (r.note_TP == valeur_absent)
                    l.notes[j] = {"ABS", false};
                else if (r.note_TP != pas_de_valeur) {
                    ++nombre;
                    somme += r.note_TP;
                    l.notes[j] = {texte_une_decimale(r.note_TP), r.note_TP < 10};
                }
            }
        }
        // With no counted mark, the average stays empty. Marks of 8 and 13 give 10.5, written
        // "10.5" and not red.
        if (nombre > 0) {
            const double moyenne = somme / nombre;
            l.moyenne = {texte_une_decimale(moyenne), moyenne < 10};
        }
        t.lignes.push_back(l);
    }
    return t;
}

FicheEleve remplir_fiche_eleve(const TFichierSuivi& f, int c, const QString& nom) {
    return remplir_fiche_place(f, c, trouver_eleve(f, c, nom));
}

FicheEleve remplir_fiche_place(const TFichierSuivi& f, int c, int s) {
    FicheEleve fiche;
    // A place outside 1 to 30, or an empty one, returns the default sheet: place 0, no lines and
    // no statuses.
    if (s < 1 || s > 30 || f.classes[c][s].nom.vide())
        return fiche;
    fiche.place = s;
    const TEleve& e = f.classes[c][fiche.place];
    for (const auto& semestre : e.resultats)
        for (const TResultatTP& r : semestre) {
            if (r.nom_TP.vide())
                continue;
            LigneResultat l{r.nom_TP.texte(), {}};
            for (int i = 1; i <= competences_vues(); ++i) {
                const double v = r.competences[i];
                // An absent value is written "abs", a missing value stays empty, and any other
                // value gets one decimal.
                l.valeurs << (v == valeur_absent ? "abs" : v == pas_de_valeur ? QString() : texte_une_decimale(v));
            }
            fiche.lignes.push_back(l);
        }
    fiche.bilans = bilan_eleve(f, e, exclues_fiche_eleve);
    for (int i = 1; i <= competences_vues(); ++i) {
        const bilan_competence& b = fiche.bilans[i];
        const bool evaluee = b.nombre_evaluations > 0;
        fiche.statuts << (evaluee ? statut_bilan(f, i, b) : QString());
        fiche.evaluations << (evaluee ? QString::number(b.nombre_evaluations) : QString());
        fiche.validations << (evaluee ? QString::number(b.nombre_validations) : QString());
        // The average is computed only when there is at least one evaluation, so the divisor is
        // never zero.
        fiche.moyennes << (evaluee ? texte_une_decimale(b.somme_valeurs / b.nombre_evaluations) : QString());
    }
    // Les compétences au-delà de celles de l'édition sont comptées dans l'enregistrement ; l'échelle suit toutes.
    for (const bilan_competence& b : fiche.bilans)
        fiche.plus_grand_nombre = std::max<int>(fiche.plus_grand_nombre, b.nombre_evaluations);
    return fiche;
}

Graphique remplir_graphique(const FicheEleve& fiche) {
    Graphique g;
    // Sans aucune évaluation, l'échelle n'a pas de sens : les barres restent à plat.
    if (fiche.plus_grand_nombre > 0)
        g.echelle = int(std::nearbyint(300.0 / fiche.plus_grand_nombre)); // moitiés vers le pair
    QColor precedente = Qt::black;
    const auto& table = table_competences();
    // Bars stop at the smaller of the edition's competency count (at most 31) and the table size.
    for (int k = 1; k <= competences_vues() && k <= int(table.size()); ++k) {
        const bilan_competence& b = fiche.bilans[k];
        BarresCompetence barres;
        barres.hauteur_1 = g.echelle * b.nombre_evaluations;
        barres.hauteur_2 = g.echelle * b.nombre_validations;
        barres.couleur_1 = QColor(0x00, 0xFF, 0xFF);
        barres.statut = fiche.statuts.value(k - 1);
        // An unknown status, including an empty one, reuses the previous bar's colour; the first
        // fallback is black.
        barres.couleur_2 = couleur_statut(barres.statut).value_or(precedente);
        precedente = barres.couleur_2;
        barres.etiquette_1 = QString::number(b.nombre_evaluations);
        barres.etiquette_2 = QString::number(b.nombre_validations);
        // Hyphens are removed, so "CP1-1" becomes "CP11" under the pair.
        barres.libelle = QString(table[k - 1].code).remove('-');
        g.barres.push_back(barres);
    }
    return g;
}

const std::vector<EpreuveCCF>& epreuves_CCF() {
    return edition().epreuves;
}

const EpreuveCCF* epreuve_choisie_CCF(int numero) {
    // Returns the first exam whose numero matches.
    for (const EpreuveCCF& e : epreuves_CCF())
        if (e.numero == numero)
            return &e;
    return nullptr;
}

std::vector<LigneStatuts> remplir_suivi_epreuve(const TFichierSuivi& f, int c, const EpreuveCCF& e) {
    std::vector<LigneStatuts> lignes;
    for (int s = 1; s <= 30; ++s) {
        const TEleve& eleve = f.classes[c][s];
        if (eleve.nom.vide())
            continue;
        const bilans_competences b = bilan_eleve(f, eleve, exclues_epreuves);
        LigneStatuts l{s, eleve.nom.texte(), {}};
        const bool compte = a_une_valeur(b);
        for (int k : e.competences) {
            // The EP2.2 check comes first, so an excluded competency shows "x" even for a student
            // with no counted value. An index k outside 1 to 31 gives an empty status.
            if (e.choix_EP22 && !competence_evaluee_EP22(f.parametres_suivi.competences_EP22, k))
                l.statuts << "x";
            else
                l.statuts << (compte && k >= 1 && k <= 31 ? statut_bilan(f, k, b[k]) : QString());
        }
        lignes.push_back(l);
    }
    return lignes;
}
