/*
 * Turns a class's tracking data into FeuilleClasseur sheets for export. Each feuille_ function
 * fills a sheet's name, title, header rows and data rows, plus notes or a chart for some of them.
 * The cell contents come from the same fill functions and colours the window uses
 * (remplir_suivi_classe, remplir_notes_classe, cases_entete_fiche and others). The local case_
 * helpers set bold text, background, ink and vertical text on a cell. The nom_classeur_ functions
 * build workbook names from the level name, a context and an ISO date.
 */
#include "tracking/export_suivi.h"

#include "referential/arbre_savoirs.h"
#include "tracking/dessin_fiche_eleve.h"
#include "tracking/regles_suivi.h"
#include "tracking/regles_suivi_savoirs.h"

namespace {
CaseClasseur case_statut(const QString& statut) {
    CaseClasseur x{statut};
    // A recognised status takes its colour; any other text gets an invalid QColor.
    x.fond = couleur_statut(statut).value_or(QColor());
    x.gras = true;
    return x;
}

CaseClasseur case_texte(const QString& texte, bool gras = false, QColor fond = QColor()) {
    CaseClasseur x{texte};
    x.gras = gras;
    x.fond = fond;
    return x;
}

// Texte couché comme dans l'en-tête de la fenêtre.
CaseClasseur case_couchee(const QString& texte, QColor fond = QColor()) {
    CaseClasseur x = case_texte(texte, true, fond);
    x.vertical = true;
    return x;
}

// A note cell is bold when it is red or when toujours_gras is set (used for the average column),
// and red notes get red ink.
CaseClasseur case_note(const CaseNote& n, bool toujours_gras) {
    CaseClasseur x = case_nombre(n.texte);
    x.gras = n.rouge || toujours_gras;
    if (n.rouge)
        x.encre = Qt::red;
    return x;
}

QString date(QDate jour) {
    // yyyy-MM-dd form.
    return jour.toString(Qt::ISODate);
}
} // namespace

QString nom_niveau(int classe) {
    static const char* const niveaux[] = {"seconde", "première", "terminale"};
    // The class is clamped to 1..3, so 0 or less gives "seconde" and 4 or more gives "terminale".
    return QString::fromUtf8(niveaux[std::clamp(classe, 1, 3) - 1]);
}

FeuilleClasseur feuille_suivi_classe(const TFichierSuivi& f, int c, const QString& titre) {
    FeuilleClasseur feuille{"Suivi " + nom_niveau(c), titre, {}, {}, {}};
    const auto& table = table_competences();
    // Two header rows. The top row has two empty cells above the fiche and student columns, then
    // each competence's test, coloured by its bande. The second row has the codes, coloured by
    // their groupe.
    QList<CaseClasseur> epreuves{{}, {}},
        codes{case_couchee(titre_colonne_fiche), case_texte(titre_colonne_eleve, true)};
    for (const ColonneCompetence& k : table) {
        epreuves << case_couchee(k.epreuve, k.bande);
        codes << case_couchee(k.code, k.groupe);
    }
    feuille.entetes = {epreuves, codes};
    for (const LigneStatuts& l : remplir_suivi_classe(f, c)) {
        QList<CaseClasseur> ligne{case_nombre(QString::number(l.place)), case_texte(l.nom, true)};
        for (const QString& s : l.statuts)
            ligne << case_statut(s);
        feuille.lignes << ligne;
    }
    return feuille;
}

FeuilleClasseur feuille_notes_classe(const TFichierSuivi& f, int c, int m, const QString& titre) {
    FeuilleClasseur feuille{QString("Notes semestre %1").arg(m), titre, {}, {}, {}};
    const TableauNotes t = remplir_notes_classe(f, c, m);
    // titres begins with three empty cells above the leading columns of numeros; each TP then adds
    // a title cell and a number cell.
    QList<CaseClasseur> titres{{}, {}, {}}, numeros;
    for (const QString& x : titres_notes)
        numeros << case_texte(x, true);
    for (const TPColonne& tp : t.TPs) {
        titres << case_couchee(tp.titre, fond_titre_TP);
        numeros << case_couchee("TP" + QString::number(tp.numero), fond_numero_TP);
    }
    feuille.entetes = {titres, numeros};
    for (const LigneNotes& l : t.lignes) {
        QList<CaseClasseur> ligne{case_nombre(QString::number(l.place)), case_texte(l.nom, true),
                                  case_note(l.moyenne, true)};
        for (const CaseNote& n : l.notes)
            ligne << case_note(n, false);
        feuille.lignes << ligne;
    }
    return feuille;
}

FeuilleClasseur feuille_fiche_eleve(const TFichierSuivi& f, int c, const QString& nom, const QString& titre) {
    FeuilleClasseur feuille{"Fiche élève", titre, {}, {}, {}};
    const FicheEleve fiche = remplir_fiche_eleve(f, c, nom);
    // A place of 0 means the student was not found: the sheet keeps only its name and title.
    if (fiche.place == 0)
        return feuille;
    // L'en-tête que la fenêtre montre et qui s'imprime : bilan sur quatre lignes, puis les codes.
    const QList<QList<CaseEntete>> cases = cases_entete_fiche(fiche);
    // One header row per band of bandes_fiche. cases is indexed [column][band], and value(b) gives
    // an empty cell when a column has fewer bands.
    for (int b = 0; b < bandes_fiche.size(); ++b) {
        QList<CaseClasseur> ligne;
        for (int k = 0; k < cases.size(); ++k) {
            const CaseEntete& h = cases[k].value(b);
            // Les nombres du bilan (évaluations, validations, moyennes) restent des nombres.
            CaseClasseur x = b >= 1 && b <= 3 && k >= 2 ? case_nombre(h.texte) : CaseClasseur{h.texte};
            x.fond = h.fond;
            x.gras = h.gras;
            x.vertical = h.vertical;
            ligne << x;
        }
        feuille.entetes << ligne;
    }
    // Result rows are numbered from 1 in the order of fiche.lignes.
    int numero = 0;
    for (const LigneResultat& l : fiche.lignes) {
        QList<CaseClasseur> ligne{case_nombre(QString::number(++numero)), case_texte(l.nom_TP)};
        for (const QString& v : l.valeurs)
            ligne << case_nombre(v);
        feuille.lignes << ligne;
    }
    return feuille;
}

// A single header row: number, student, then the test's own headings.
FeuilleClasseur feuille_suivi_epreuve(const TFichierSuivi& f, int c, const EpreuveCCF& e, const QString& titre) {
    FeuilleClasseur feuille{e.nom, titre, {}, {}, {}};
    QList<CaseClasseur> entetes{case_texte(titre_colonne_numero, true), case_texte(titre_colonne_eleve, true)};
    for (const QString& x : e.entetes)
        entetes << case_texte(x, true);
    feuille.entetes = {entetes};
    for (const LigneStatuts& l : remplir_suivi_epreuve(f, c, e)) {
        CaseClasseur place = case_nombre(QString::number(l.place));
        // Here the place is bold and the status cells are not, unlike the class sheet.
        place.gras = true;
        QList<CaseClasseur> ligne{place, case_texte(l.nom, true)};
        for (const QString& s : l.statuts) {
            CaseClasseur x = case_statut(s);
            x.gras = false;
            ligne << x;
        }
        feuille.lignes << ligne;
    }
    return feuille;
}

FeuilleClasseur feuille_suivi_savoirs(const TFichierSuivi& f, int c, int groupe, const QString& nom_groupe,
                                      const QString& titre) {
    // The legend is written in the header rows: a "Légende :" row, then one row per entry with the
    // text followed by a cell of its colour.
    FeuilleClasseur feuille{"Savoirs", titre, {}, {}, {}};
    CaseClasseur legende = case_texte("Légende :", true);
    legende.a_gauche = true;
    feuille.entetes << QList<CaseClasseur>{legende};
    // Comme à l'écran, la case de couleur suit le texte de la légende.
    for (const LigneLegende& l : legende_savoirs(c)) {
        CaseClasseur x = case_texte(l.texte);
        x.a_gauche = true;
        feuille.entetes << QList<CaseClasseur>{x, case_texte("", false, l.couleur)};
    }
    const int position = position_option(nom_groupe);
    const std::vector<int> marques = marquer_savoirs(f, c, groupe);
    const auto& arbre = arbre_savoirs();
    for (size_t i = 0; i < arbre.size(); ++i) {
        const NoeudSavoir& n = arbre[i];
        // marques is indexed like the tree; a node beyond its end counts as 0.
        const QColor fond = couleur_savoir(c, position, n.code, i < marques.size() ? marques[i] : 0);
        // A white result is stored as no fill. Nodes with children are bold, top-level nodes get
        // blue ink, and each level indents by 2.
        CaseClasseur x = case_texte(n.texte, n.a_des_enfants, fond == QColor(Qt::white) ? QColor() : fond);
        if (n.niveau == 0)
            x.encre = Qt::blue;
        x.a_gauche = true;
        x.retrait = 2 * n.niveau;
        feuille.lignes << QList<CaseClasseur>{x};
    }
    return feuille;
}

FeuilleClasseur feuille_synthese_classe(const PageSynthese& page, const QString& titre) {
    FeuilleClasseur feuille{"Synthèse", titre, {}, {}, {}};
    const QStringList libelles = libelles_statuts_synthese();
    QList<CaseClasseur> entetes{case_texte("Compétence", true), case_texte("Intitulé", true)};
    for (const QString& l : libelles)
        entetes << case_texte(l, true);
    for (const QString& l : libelles)
        entetes << case_texte(l + " (%)", true);
    feuille.entetes = {entetes};
    const int effectif = page.synthese.effectif;
    // Rows stop at the shorter of the codes and the distributions.
    for (int k = 0; k < page.codes.size() && k < int(page.synthese.competences.size()); ++k) {
        CaseClasseur intitule = case_texte(page.intitules.value(k));
        intitule.a_gauche = true;
        QList<CaseClasseur> ligne{case_texte(page.codes[k], true), intitule};
        const Repartition& rep = page.synthese.competences[k];
        // Each distribution gives its counts, then each count as a percentage of effectif, in the
        // same status order as the headers.
        for (int n : rep)
            ligne << case_nombre(QString::number(n));
        for (int n : rep)
            ligne << case_nombre(QString::number(part_en_pour_cent(n, effectif)));
        feuille.lignes << ligne;
    }
    feuille.notes << page.informations;
    GraphiqueClasseur g{"Répartition des élèves par compétence", 0, {}};
    // Each series points at a count column: 2 + rang skips the code and title columns.
    for (int rang = 0; rang < nombre_statuts_synthese; ++rang)
        g.series << SerieClasseur{2 + rang, couleur_rang(rang)};
    feuille.graphique = g;
    return feuille;
}

FeuilleClasseur feuille_progression_classe(const PageSynthese& page) {
    FeuilleClasseur feuille{
        "Progression", "Progression : élèves de chaque statut à la fin de chaque semestre", {}, {}, {}};
    const QStringList libelles = libelles_statuts_synthese();
    QList<CaseClasseur> semestres{case_texte("")}, statuts{case_texte("Compétence", true)};
    for (int m = 1; m <= int(page.progression.size()); ++m)
        for (int rang = 0; rang < nombre_statuts_synthese; ++rang) {
            // In the top row only the first status column of each semester carries the "Fin du
            // semestre m" label; the others stay empty.
            semestres << case_texte(rang == 0 ? QString("Fin du semestre %1").arg(m) : QString(), true);
            // "Non évaluée" reste sans fond, comme la case vide qu'elle compte.
            statuts << case_texte(libelles[rang], true, couleur_statut(libelles[rang]).value_or(QColor()));
        }
    feuille.entetes = {semestres, statuts};
    for (int k = 0; k < page.codes.size(); ++k) {
        QList<CaseClasseur> ligne{case_texte(page.codes[k], true)};
        // One count per status for each semester, in the same order as the header columns.
        for (const Repartition& rep : progression_competence(page, k))
            for (int n : rep)
                ligne << case_nombre(QString::number(n));
        feuille.lignes << ligne;
    }
    // With no semester the sheet keeps only the code of each row and gets an explanatory note.
    if (page.progression.empty())
        feuille.notes << "Aucun résultat dans cette classe : pas de progression.";
    return feuille;
}

// Each workbook name ends with the level name and the ISO date, as in "Suivi seconde yyyy-MM-dd".
QString nom_classeur_suivi_classe(int c, QDate jour) {
    return "Suivi " + nom_niveau(c) + " " + date(jour);
}

QString nom_classeur_notes(int c, int m, QDate jour) {
    return QString("Notes des TP %1 semestre %2 %3").arg(nom_niveau(c)).arg(m).arg(date(jour));
}

QString nom_classeur_fiche(const QString& nom, QDate jour) {
    return "Fiche élève " + nom + " " + date(jour);
}

QString nom_classeur_epreuve(const EpreuveCCF& e, int c, QDate jour) {
    return "Suivi " + e.nom + " " + nom_niveau(c) + " " + date(jour);
}

QString nom_classeur_synthese(int c, QDate jour) {
    return "Synthèse " + nom_niveau(c) + " " + date(jour);
}

QString nom_classeur_savoirs(int c, const QString& nom_groupe, QDate jour) {
    return "Suivi des savoirs " + nom_niveau(c) + " groupe " + nom_groupe + " " + date(jour);
}
