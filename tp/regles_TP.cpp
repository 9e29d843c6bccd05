/*
 * Rules on the TP slots of a semester and on the lines inside a TP, with no widgets involved.
 * Slots are 1-based; dernier_TP gives the highest occupied one, new TPs go after it, and insertion
 * or removal moves the definitions that lie between. The four globals are shared between the list
 * page and the editor: they say whether the current TP is new, copied or edited, and tampon_TP
 * holds its previous state for annuler_TP. Line functions work on a LignesTP of repere strings
 * with title and question counters. They renumber a trial copy and return a refusal message, empty
 * on success, before tp or l is changed.
 */
#include "tp/regles_TP.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/edition.h"
#include "data/routines.h"

bool nouveau_TP = false;
bool TP_copie = false;
bool edition_TP = false;
TDefinitionTP tampon_TP;

namespace {
const QString lettres_titres = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString lettres_questions = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

void copier_TP(TDefinitionTP& cible, const TDefinitionTP& source) {
    // Overwrites the whole definition byte for byte, including every question and text field.
    std::memcpy(static_cast<void*>(&cible), &source, sizeof(TDefinitionTP));
}

void vider_ligne(TQuestionTP& q) {
    q.competence = -1;
    q.repere.vider();
    q.bareme.vider();
}
} // namespace

int nombre_TP(const TFichierSuivi& f, int semestre) {
    int n = 0;
    for (const TDefinitionTP& tp : f.TP[semestre])
        if (!tp.intitule.vide())
            ++n;
    return n;
}

int dernier_TP(const TFichierSuivi& f, int semestre) {
    // Scans from the top, so holes below the last TP do not count; returns 0 for an empty
    // semester.
    for (int k = max_TP_semestre; k >= 1; --k)
        if (!f.TP[semestre][k].intitule.vide())
            return k;
    return 0;
}

QString texte_poids(double poids) {
    // Rounds to an integer padded to two characters, so 3.6 gives " 4".
    return QString::asprintf("%2.0f", poids);
}

int colonnes_de_la_liste_TP() {
    // At most 31 competence columns, hence at most 33 columns in all.
    return 2 + std::min(int(edition().competences.size()), 31);
}

QStringList colonnes_liste_TP(const TDefinitionTP& tp, int k) {
    const int n = colonnes_de_la_liste_TP();
    QStringList c(n);
    c[0] = QString::number(k);
    c[1] = tp.intitule.texte();
    c[2] = tp.CI.texte();
    for (int i = 1; i + 1 < n; ++i)
        if (tp.points_competences[i] != pas_de_valeur && std::isfinite(tp.points_competences[i]))
            c[i + 1] = texte_poids(tp.points_competences[i]);
    return c;
}

int nouvel_emplacement_TP(TFichierSuivi& f, int semestre) {
    const int n = dernier_TP(f, semestre);
    // 0 means there is no free slot after the last TP.
    if (n >= max_TP_semestre)
        return 0;
    // Un emplacement libre peut garder des lignes d'un ancien fichier : le nouveau TP part de rien.
    vider_TP(f, semestre, n + 1);
    return n + 1;
}

bool inserer_TP(TFichierSuivi& f, int semestre, int r) {
    const int n = dernier_TP(f, semestre);
    if (n >= max_TP_semestre)
        return false;
    auto& tps = f.TP[semestre];
    // Copies from the top down, so each slot is copied before it is overwritten: with n=4 and r=2,
    // slot 4 goes to 5, 3 to 4, 2 to 3, then slot 2 is emptied.
    for (int k = n; k >= r; --k)
        copier_TP(tps[k + 1], tps[k]);
    vider_TP(f, semestre, r);
    return true;
}

void retirer_emplacement_TP(TFichierSuivi& f, int semestre, int k) {
    const int n = dernier_TP(f, semestre);
    auto& tps = f.TP[semestre];
    vider_TP(f, semestre, k);
    // When k is at or past the last TP there is nothing to shift. Otherwise, with n=5 and k=2,
    // slots 3 to 5 move to 2 to 4 and slot 5 is emptied.
    if (n <= k)
        return;
    for (int j = k; j < n; ++j)
        copier_TP(tps[j], tps[j + 1]);
    vider_TP(f, semestre, n);
}

void supprimer_TP(TFichierSuivi& f, int semestre, int r) {
    if (f.TP[semestre][r].intitule.vide())
        return;
    // The title is copied first because the shift below overwrites slot r.
    const chaine<50> titre = f.TP[semestre][r].intitule;
    retirer_emplacement_TP(f, semestre, r);
    // Rotations refer to TPs by title, so only the entries naming the deleted title are blanked,
    // and the entries for the shifted TPs stay valid.
    for (auto& groupe : f.rotations[semestre])
        for (TRotation& rotation : groupe)
            for (TTPRotation& entree : rotation.TP_rotation)
                if (entree.nom_TP == titre)
                    entree.nom_TP.vider();
}

void annuler_TP(TFichierSuivi& f, int semestre, int k, bool nouveau, bool copie, bool edition,
                const TDefinitionTP& tampon) {
    // A copied TP is emptied, a new TP also gives its slot back, and an edited TP gets its saved
    // definition restored.
    if (copie)
        vider_TP(f, semestre, k);
    if (nouveau)
        retirer_emplacement_TP(f, semestre, k);
    if (edition)
        copier_TP(f.TP[semestre][k], tampon);
}

bool intitule_pris(const TFichierSuivi& f, int semestre, int k, const QString& titre) {
    chaine<50> cle;
    // The title is trimmed as enregistrer_TP stores it, and slot k is skipped, so a TP keeps its
    // own name when it is edited.
    cle.affecter(titre.trimmed());
    for (int j = 1; j <= max_TP_semestre; ++j)
        if (j != k && !f.TP[semestre][j].intitule.vide() && f.TP[semestre][j].intitule == cle)
            return true;
    return false;
}

void enregistrer_TP(TFichierSuivi& f, int semestre, int k, const SaisieTP& s) {
    TDefinitionTP& tp = f.TP[semestre][k];
    tp.ratio = s.ratio;
    tp.intitule = s.intitule.trimmed();
    tp.numero = k;
    tp.groupe = s.groupe;
    for (TQuestionTP& q : tp.questions)
        q.repere.vider();
    // Reperes fill questions 1 onward; at most max_lignes_TP are stored, and questions 0 and past
    // the list keep an empty repere.
    for (int i = 0; i < s.reperes.size() && i < max_lignes_TP; ++i)
        tp.questions[i + 1].repere = s.reperes[i];
    for (auto& t : tp.textes_reserves)
        t.vider();
    for (auto& t : tp.activites)
        t.vider();
    // At most 20 activities, stored in slots 1 to 20.
    for (int i = 0; i < s.activites.size() && i < 20; ++i)
        tp.activites[i + 1] = s.activites[i];
}

// ---- Lignes d'un TP ----

QString repere_titre(int t, Style style, QString* refus) {
    if (style == Style::lettres) {
        // For example t=3 gives "C"; 27 and above are refused.
        if (t >= 1 && t <= 26)
            return lettres_titres.at(t - 1);
        if (refus)
            *refus = QStringLiteral("Un TP ne peut pas avoir plus de 26 titres numérotés A, B, C !");
        return {};
    }
    // Un titre "10" aurait deux caractères et passerait pour une question.
    if (t >= 1 && t <= 9)
        return QString::number(t);
    if (refus)
        *refus = QStringLiteral("Un TP ne peut pas avoir plus de 9 titres numérotés 1, 2, 3 !");
    return {};
}

QString repere_question(const QString& titre, int q, Style style, QString* refus) {
    // Digit questions have no upper bound: title "2" with q=12 gives "212".
    if (style == Style::chiffres)
        return titre + QString::number(q);
    if (q >= 1 && q <= 26)
        return titre + lettres_questions.at(q - 1);
    if (refus)
        *refus = QStringLiteral("Un titre ne peut pas avoir plus de 26 questions numérotées a, b, c !");
    return {};
}

LignesTP lire_lignes(const TDefinitionTP& tp) {
    LignesTP l;
    for (const TQuestionTP& q : tp.questions)
        if (!q.repere.vide()) {
            l.reperes << q.repere.texte();
            if (est_titre(l.reperes.last()))
                ++l.compteur_titres;
        }
    return l;
}

QString renumeroter(LignesTP& l, const Numerotation& n) {
    // The work is done on a copy, and l is replaced only when every repere has been renumbered
    // without a refusal.
    LignesTP r = l;
    r.compteur_titres = 0;
    r.compteur_questions = 0;
    QString refus;
    QString titre;
    for (QString& repere : r.reperes) {
        if (est_titre(repere)) {
            ++r.compteur_titres;
            r.compteur_questions = 0;
            titre = repere_titre(r.compteur_titres, n.titres, &refus);
            repere = titre;
        } else if (repere.size() <= 3) {
            // Une question avant tout titre n'aurait pas de repère sensé.
            if (r.compteur_titres == 0)
                return QStringLiteral("Le premier titre ne peut pas être supprimé tant que des questions le suivent !");
            ++r.compteur_questions;
            repere = repere_question(titre, r.compteur_questions, n.questions, &refus);
        }
        // Both helpers write into the same refus, so the first refusal stops the loop with l
        // untouched.
        if (!refus.isEmpty())
            return refus;
    }
    l = r;
    return {};
}

QString ajouter_titre(LignesTP& l, const Numerotation& n) {
    // With manual numbering, no line is added and no message is returned.
    if (!n.automatique)
        return {};
    if (l.reperes.size() >= max_lignes_TP)
        return QStringLiteral("Un TP ne peut pas avoir plus de 50 lignes !");
    QString refus;
    const QString repere = repere_titre(l.compteur_titres + 1, n.titres, &refus);
    if (!refus.isEmpty())
        return refus;
    ++l.compteur_titres;
    l.compteur_questions = 0;
    l.reperes << repere;
    return {};
}

QString ajouter_question(LignesTP& l, const Numerotation& n) {
    if (l.reperes.size() >= max_lignes_TP)
        return QStringLiteral("Un TP ne peut pas avoir plus de 50 lignes !");
    if (l.compteur_titres == 0)
        return QStringLiteral("Ajoutez d'abord un titre !");
    QString refus;
    // The current title's repere is rebuilt from the counter; with two titles and three questions
    // in letter style this gives "B" + "d" = "Bd".
    const QString titre = repere_titre(l.compteur_titres, n.titres, &refus);
    const QString repere = repere_question(titre, l.compteur_questions + 1, n.questions, &refus);
    if (!refus.isEmpty())
        return refus;
    ++l.compteur_questions;
    l.reperes << repere;
    return {};
}

QString inserer_ligne(TDefinitionTP& tp, LignesTP& l, int r, const Numerotation& n) {
    if (!n.automatique)
        return QStringLiteral("Le nom de l'item doit être saisi avant l'insertion !");
    const int nb = int(l.reperes.size());
    if (nb == 0 || r < 2 || r > nb)
        return {};
    if (nb >= max_lignes_TP)
        return QStringLiteral("Un TP ne peut pas avoir plus de 50 lignes !");
    LignesTP essai = l;
    // The trial copy gets an empty repere at index r-1 and is renumbered; tp and l change only
    // when this succeeds.
    essai.reperes.insert(r - 1, QString());
    if (QString refus = renumeroter(essai, n); !refus.isEmpty())
        return refus;
    // Questions r to nb move down one slot from the top, then slot r is emptied for the new line.
    for (int k = nb; k >= r; --k)
        tp.questions[k + 1] = tp.questions[k];
    vider_ligne(tp.questions[r]);
    l = essai;
    return {};
}

QString supprimer_ligne(TDefinitionTP& tp, LignesTP& l, int r, const Numerotation& n) {
    const int nb = int(l.reperes.size());
    if (r < 1 || r > nb)
        return {};
    LignesTP essai = l;
    essai.reperes.removeAt(r - 1);
    if (n.automatique) {
        // Un TP sans titre n'a aucune ligne.
        const bool reste_un_titre = std::any_of(essai.reperes.cbegin(), essai.reperes.cend(), est_titre);
        if (!reste_un_titre)
            essai.reperes.clear();
        if (QString refus = renumeroter(essai, n); !refus.isEmpty())
            return refus;
        // Empty reperes, including the whole list when no title was left, are dropped after
        // renumbering.
        essai.reperes.removeAll(QString());
    } else {
        // With manual numbering, the reperes keep their text and only the title count is updated.
        essai.compteur_titres = int(std::count_if(essai.reperes.cbegin(), essai.reperes.cend(), est_titre));
    }
    for (int k = r; k < nb; ++k)
        tp.questions[k] = tp.questions[k + 1];
    // Slots past the new line count are emptied; after removing one of 5 lines, slot 5 is emptied.
    for (int k = int(essai.reperes.size()) + 1; k <= nb; ++k)
        vider_ligne(tp.questions[k]);
    l = essai;
    return {};
}

void retirer_lignes_sans_repere(TDefinitionTP& tp, LignesTP& l) {
    const int nb = std::min<int>(int(l.reperes.size()), max_lignes_TP);
    int gardees = 0;
    // Compacts in place: reperes "A", "", "A1" keep question 1, move question 3 to slot 2 and
    // empty slot 3.
    for (int k = 1; k <= nb; ++k)
        if (!l.reperes[k - 1].isEmpty()) {
            if (k != ++gardees)
                tp.questions[gardees] = tp.questions[k];
        }
    for (int k = gardees + 1; k <= nb; ++k)
        vider_ligne(tp.questions[k]);
    l.reperes.removeAll(QString());
}

int ligne_sans_repere(const QStringList& colonne) {
    // Returns the 1-based index of the first blank repere followed by a non-blank one; blanks only
    // at the end give 0, for example "A", " ", "A1" gives 2.
    for (int i = 0; i < colonne.size(); ++i)
        if (colonne[i].trimmed().isEmpty())
            for (int j = i + 1; j < colonne.size(); ++j)
                if (!colonne[j].trimmed().isEmpty())
                    return i + 1;
    return 0;
}
