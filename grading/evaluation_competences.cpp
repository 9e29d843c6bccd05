/*
 * Grades a TP. Pupil, TP and result slot are found by name in the tracking file, entered marks are
 * stored, and from them come a mark out of 20, per-competence marks and their mean, a text report
 * and letter grades. Indices start at 1: pupils 1..30, TPs 1..28, result slots 1..56 per semester,
 * questions 1..50, competences 1..31, and 0 means not found. An absent pupil has "ABS" in every
 * question note, but only question 1 is tested. The bilan functions add competence values over
 * semesters.
 */
#include "grading/evaluation_competences.h"

#include <cmath>

#include "data/routines.h"

namespace {
const QString absent = "ABS";

// Unreadable or non-finite text counts as 0, for example an empty note.
double nombre_ou_zero(const QString& texte) {
    double v = 0;
    return convertir_nombre(texte, v) ? v : 0.0;
}
} // namespace

int trouver_eleve(const TFichierSuivi& f, int c, const QString& nom) {
    // The search runs from 30 down, so with duplicate names the highest slot wins.
    for (int s = 30; s >= 1; --s)
        if (f.classes[c][s].nom == nom)
            return s;
    return 0;
}

int trouver_TP(const TFichierSuivi& f, int m, const QString& titre) {
    for (int k = 1; k <= 28; ++k)
        if (f.TP[m][k].intitule == titre)
            return k;
    return 0;
}

int trouver_resultat(const TFichierSuivi& f, int c, int s, int m, const QString& titre) {
    // Un titre vide désignerait une place libre, pas un résultat.
    if (s == 0 || titre.isEmpty())
        return 0;
    for (int d = 1; d <= 56; ++d)
        if (f.classes[c][s].resultats[m][d].nom_TP == titre)
            return d;
    return 0;
}

// The slot already holding this title comes first, else the first free slot. It returns 0 when the
// pupil is unknown or all 56 slots are taken, which preparer_resultat reports as plus_de_place.
int place_resultat(const TFichierSuivi& f, int c, int s, int m, const QString& titre) {
    if (const int d = trouver_resultat(f, c, s, m, titre))
        return d;
    if (s == 0 || titre.isEmpty())
        return 0;
    for (int d = 1; d <= 56; ++d)
        if (f.classes[c][s].resultats[m][d].nom_TP.vide())
            return d;
    return 0;
}

// valeur is left untouched on failure, and a parse giving an infinite or NaN value is refused.
bool convertir_nombre(const QString& texte, double& valeur) {
    bool ok = false;
    const double v = texte.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    valeur = v;
    return true;
}

const QString message_note_au_dessus_du_bareme = QStringLiteral("La note ne peut pas être supérieure au barème.");

ControleNote controler_note(const QString& note, const QString& bareme) {
    // Only digits and '.' pass, so minus signs, commas and spaces are refused; an empty note
    // passes and is accepted.
    for (const QChar ch : note)
        if ((ch < '0' || ch > '9') && ch != '.')
            return ControleNote::caracteres_interdits;
    double n = 0, b = 0;
    // The barème is compared only when both texts parse; an unreadable barème lets any digits
    // through.
    if (convertir_nombre(note, n) && convertir_nombre(bareme, b) && n > b)
        return ControleNote::au_dessus_du_bareme;
    return ControleNote::acceptee;
}

namespace {
// Les valeurs énormes d'un fichier abîmé font déborder les sommes : un quotient non fini n'est pas écrit.
void poser_si_fini(double& cible, double valeur) {
    if (std::isfinite(valeur))
        cible = valeur;
}
} // namespace

QStringList calculer_resultat_TP(TFichierSuivi& f, int c, int m, const QString& eleve, const QString& titre) {
    QStringList erreurs;
    const int s = trouver_eleve(f, c, eleve);
    const int k = trouver_TP(f, m, titre);
    // An unknown TP changes nothing and reports nothing.
    if (k == 0)
        return erreurs;
    const TDefinitionTP& tp = f.TP[m][k];

    // Points et notes cumulés par numéro de compétence : un code sans numéro compte dans la note du TP
    // mais n'alimente aucune compétence.
    double points[32] = {}, notes[32] = {};
    double total_points = 0;
    // Only questions with a mark label and a readable barème count. Example: barèmes 4 and 6, the
    // first coded for competence 3, give total 10 and points[3] = 4.
    for (int q = 1; q <= 50; ++q) {
        const TQuestionTP& question = tp.questions[q];
        double b = 0;
        if (question.repere.vide() || question.bareme.vide() || !convertir_nombre(question.bareme, b))
            continue;
        total_points += b;
        if (const int i = numero_competence(question.competence, 0); question.competence != -1 && i >= 1 && i <= 31)
            points[i] += b;
    }

    // An unknown pupil gives s = 0, which trouver_resultat turns into d = 0.
    const int d = trouver_resultat(f, c, s, m, titre);
    if (d == 0)
        return erreurs;
    TResultatTP& r = f.classes[c][s].resultats[m][d];
    const bool est_absent = r.questions[1].note == absent;

    double total_notes = 0;
    for (int q = 1; q <= 50; ++q) {
        const TQuestionTP& question = tp.questions[q];
        const QString note = r.questions[q].note;
        if (!question.bareme.vide() && note.isEmpty())
            erreurs << eleve + " - " + titre + " - Question : " + question.repere.texte() + " - note vide";
        double n = 0;
        if (note.isEmpty() || note == absent || !convertir_nombre(note, n))
            continue;
        total_notes += n;
        if (const int i = numero_competence(question.competence, 0); question.competence != -1 && i >= 1 && i <= 31)
            notes[i] += n;
    }

    // Example: 7 out of 10 gives 14/20. A zero total of marks leaves the previous note_TP in place
    // rather than writing 0.
    if (est_absent)
        r.note_TP = valeur_absent;
    else if (total_points != 0 && total_notes != 0)
        poser_si_fini(r.note_TP, total_notes / total_points * 20);

    // A competence is written only when this TP gave it points and the TP definition does not mark
    // it pas_de_valeur.
    for (int i = 1; i <= 31; ++i)
        if (points[i] != 0 && tp.points_competences[i] != pas_de_valeur) {
            if (est_absent)
                r.competences[i] = valeur_absent;
            else
                poser_si_fini(r.competences[i], notes[i] / points[i] * 20);
        }

    // The mean takes every stored competence that is finite and not pas_de_valeur, including those
    // from other calculations: 10 and 16 give 13. A zero sum leaves the old mean.
    if (!est_absent) {
        int nombre = 0;
        double somme = 0;
        for (double v : r.competences)
            if (v != pas_de_valeur && std::isfinite(v)) {
                ++nombre;
                somme += v;
            }
        if (nombre != 0 && somme != 0)
            poser_si_fini(r.moyenne_competences, somme / nombre);
    }
    return erreurs;
}

// With barème 10: below 2 gives E, below 4 D, below 6 C, below 8 B, else A, so exactly 2 gives D.
QString lettre_note(const QString& note, const QString& bareme) {
    const double n = nombre_ou_zero(note), b = nombre_ou_zero(bareme);
    // Bandes de 20 % du barème, comparées sans division pour que les bords tombent juste.
    if (n < 0 || n > b)
        return {};
    if (5 * n < b)
        return "E";
    if (5 * n < 2 * b)
        return "D";
    if (5 * n < 3 * b)
        return "C";
    if (5 * n < 4 * b)
        return "B";
    return "A";
}

// The inverse of lettre_note: A gives the full barème and E gives 0. With barème 20, "C" has rank
// 2 and gives 20*2/4 = "10.00".
QString note_lettre(const QString& lettre, const QString& bareme) {
    static const QString lettres = "ABCDE";
    const int rang = lettre.size() == 1 ? int(lettres.indexOf(lettre)) : -1;
    if (rang < 0)
        return {};
    return QString::number(nombre_ou_zero(bareme) * (4 - rang) / 4.0, 'f', 2);
}

QStringList rapport_resultat_TP(const TFichierSuivi& f, int c, int m, const QString& eleve, const QString& titre,
                                QStringList* erreurs) {
    QStringList lignes;
    const int k = trouver_TP(f, m, titre);
    if (k == 0)
        return lignes;
    const TDefinitionTP& tp = f.TP[m][k];
    double total_points = 0;
    for (const TQuestionTP& q : tp.questions) {
        double b = 0;
        if (!q.repere.vide() && !q.bareme.vide() && convertir_nombre(q.bareme, b))
            total_points += b;
    }
    const int s = trouver_eleve(f, c, eleve);
    const int d = trouver_resultat(f, c, s, m, titre);
    if (d == 0)
        return lignes;
    const TResultatTP& r = f.classes[c][s].resultats[m][d];

    lignes << titre;
    // An absent pupil keeps the title and "ABSENT", and the lines of ABS questions are left out.
    const bool est_absent = r.questions[1].note == absent;
    if (est_absent)
        lignes << "ABSENT";
    double total_notes = 0;
    for (int q = 1; q <= 50; ++q) {
        const TQuestionTP& question = tp.questions[q];
        const QString note = r.questions[q].note;
        double n = 0;
        // Marks are summed before the barème test, like in calculer_resultat_TP, so the printed
        // mark agrees with the stored one.
        if (!note.isEmpty() && note != absent && convertir_nombre(note, n))
            total_notes += n;
        if (question.bareme.vide())
            continue;
        if (note.isEmpty() && erreurs)
            *erreurs << eleve + " - " + titre + " - Question : " + question.repere.texte() + " - note vide";
        if (note != absent)
            lignes << question.repere.texte() + " : " + (note.isEmpty() ? "pas de note" : note) + "/" +
                          question.bareme.texte();
    }
    if (!est_absent) {
        if (total_points != 0 && total_notes != 0)
            lignes << "Note : " + QString("%1").arg(total_notes / total_points * 20, 2, 'f', 1) + "/20";
        else
            lignes << "Note : -/20";
    }
    lignes << QString();
    return lignes;
}

QStringList valider_notation(TFichierSuivi& f, int c, int m, int g, const QStringList& eleves, const QStringList& TPs,
                             bool compter_savoirs) {
    QStringList erreurs;
    if (eleves.isEmpty() || TPs.isEmpty())
        return erreurs;
    for (const QString& eleve : eleves)
        for (const QString& titre : TPs)
            erreurs += calculer_resultat_TP(f, c, m, eleve, titre);
    // Knowledge texts are added once per TP title for class c and group g, however many pupils are
    // listed.
    if (compter_savoirs)
        for (const QString& titre : TPs)
            if (const int k = trouver_TP(f, m, titre))
                for (const auto& texte : f.TP[m][k].textes_reserves)
                    if (!texte.vide())
                        ajouter_savoir(f, c, g, texte);
    return erreurs;
}

namespace {
// Résultat où écrire les notes de cet élève pour ce TP, son titre posé ; sinon la raison de ne rien écrire.
Ecriture preparer_resultat(TFichierSuivi& f, int c, int m, const QString& eleve, const QString& titre,
                           TResultatTP*& r) {
    const int s = trouver_eleve(f, c, eleve);
    if (s == 0)
        return Ecriture::eleve_inconnu;
    const int d = place_resultat(f, c, s, m, titre);
    if (d == 0)
        return Ecriture::plus_de_place;
    r = &f.classes[c][s].resultats[m][d];
    // Writing the title claims a free slot, so trouver_resultat finds it on the next calculation.
    r->nom_TP = titre;
    return Ecriture::faite;
}
} // namespace

Ecriture enregistrer_notes(TFichierSuivi& f, int c, int m, const QString& eleve, const QString& titre,
                           const QList<NoteSaisie>& lignes) {
    TResultatTP* r = nullptr;
    const Ecriture e = preparer_resultat(f, c, m, eleve, titre, r);
    if (e != Ecriture::faite)
        return e;
    // At most 50 lines are copied; questions beyond the given lines keep their old repère and
    // note.
    for (int q = 1; q <= std::min<int>(int(lignes.size()), 50); ++q) {
        r->questions[q].repere = lignes[q - 1].repere;
        r->questions[q].note = lignes[q - 1].note;
    }
    return e;
}

// An out-of-range index is reported as forbidden characters. Unchanged text is accepted without a
// check. A mark above the barème clears the note but still returns its status so the caller can
// warn, and forbidden characters leave the note as it was.
ControleNote saisir_note(QList<NoteSaisie>& lignes, qsizetype i, const QString& texte) {
    if (i < 0 || i >= lignes.size())
        return ControleNote::caracteres_interdits;
    NoteSaisie& l = lignes[i];
    if (texte == l.note)
        return ControleNote::acceptee;
    const ControleNote controle = controler_note(texte, l.bareme);
    if (controle != ControleNote::caracteres_interdits)
        l.note = controle == ControleNote::acceptee ? texte : QString();
    return controle;
}

Ecriture marquer_absent(TFichierSuivi& f, int c, int m, const QString& eleve, const QString& titre) {
    TResultatTP* r = nullptr;
    const Ecriture e = preparer_resultat(f, c, m, eleve, titre, r);
    if (e != Ecriture::faite)
        return e;
    for (TNoteQuestion& q : r->questions)
        q.note = absent;
    return e;
}

QString message_plus_de_place(const QString& eleve) {
    return "L'élève " + eleve +
           " a déjà 56 TP notés dans ce semestre : il n'y a plus de place pour ce TP, rien n'a été enregistré.";
}

// Each list holds values left out of a count; the pupil sheet keeps 0 as a real mark.
const QList<double> exclues_suivi_classe{valeur_absent, pas_de_valeur, 0.0};
const QList<double> exclues_fiche_eleve{valeur_absent, pas_de_valeur};
const QList<double> exclues_epreuves{valeur_absent, pas_de_valeur, 0.0};

// Each named result adds, for competences 1..31 not excluded, one evaluation, its value to the
// sum, and one validation when it reaches seuils[3]. Example: threshold 12 with values 10 and 14
// gives 2 evaluations, 1 validation and a sum of 24.
void ajouter_semestre(bilans_competences& bilans, const TFichierSuivi& f, const TEleve& eleve,
                      const QList<double>& exclues, int m) {
    const auto& N3 = f.parametres_suivi.seuils[3];
    for (const TResultatTP& r : eleve.resultats[m]) {
        if (r.nom_TP.vide())
            continue;
        for (int i = 1; i <= 31; ++i) {
            const double x = r.competences[i];
            if (exclues.contains(x))
                continue;
            bilan_competence& b = bilans[i];
            ++b.nombre_evaluations;
            if (x >= double(N3[i]))
                ++b.nombre_validations;
            b.somme_valeurs += x;
        }
    }
}

bilans_competences bilan_eleve(const TFichierSuivi& f, const TEleve& eleve, const QList<double>& exclues,
                               int jusqu_au_semestre) {
    bilans_competences bilans{};
    // Semesters 1 up to the smaller of jusqu_au_semestre and 6; 0 or less leaves every bilan
    // empty.
    for (int m = 1; m <= std::min(jusqu_au_semestre, 6); ++m)
        ajouter_semestre(bilans, f, eleve, exclues, m);
    return bilans;
}

QString statut_bilan(const TFichierSuivi& f, int i, const bilan_competence& b) {
    const auto& seuils = f.parametres_suivi.seuils;
    // seuils[2][i] is passed before seuils[1][i], in the order statut_competence takes them.
    return statut_competence(b.nombre_evaluations, b.nombre_validations, seuils[2][i], seuils[1][i], b.somme_valeurs);
}
