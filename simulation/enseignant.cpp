/*
 * Simulates teacher commands that change a tracking record, each driven by the random source
 * `Aleas`, for a model to replay and check. `faire_geste` dispatches a `Genre` to a routine that
 * draws its targets (semester 1–6, class 1–3, pupil, TP), calls the subsystem rule functions on
 * the record, and returns a `Geste` naming the change, or an empty `Geste` when nothing was
 * written. Several gestures fall back to another when a precondition is missing, such as no pupils
 * or no TP. `MemoireNotes` carries the last graded cell from one call to the next, so a
 * non-negative fusion key can merge successive keystrokes into one action.
 * `remplir_fichier_depart` and `preparer_imports` build a starting record and the import files
 * from a fixed seed.
 */
#include "simulation/enseignant.h"

#include <QDir>
#include <QFile>
#include <array>
#include <memory>

#include "classes/liste_csv.h"
#include "classes/regles_classes.h"
#include "classes/transfert_eleve.h"
#include "data/edition.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"
#include "grading/choix_notation.h"
#include "grading/evaluation_competences.h"
#include "grading/regles_parametres.h"
#include "rotations/regles_rotations.h"
#include "shell/fusion_competences.h"
#include "tp/choisir_TP_copier.h"
#include "tp/competences_TP.h"
#include "tp/echange_TP.h"
#include "tp/importer_TP.h"
#include "tp/regles_TP.h"

namespace {
// Des noms comme en ont les classes : accents, tirets, lettres hors de Windows-1252, noms longs.
const QStringList noms_eleves{
    "Martin, Léa",     "Bernard, Hugo",    "Dubois, Chloé",  "Nguyễn, Thảo",  "Petit, Noah",
    "Durand, Inès",    "Leroy, Mathéo",    "Moreau, Zoé",    "Adébáyọ̀, Kémi", "Lefèvre-Ñúñez, Anaïs",
    "Girard, Lucas",   "Bonnet, Jade",     "Roux, Éléonore", "Faure, Yanis",  "André, Manon",
    "Mercier, Théo",   "Blanc, Lina",      "Guérin, Nathan", "Boyer, Emma",   "Garnier, Maël",
    "Chevalier, Léna", "Françoise, Œdipe", "Muller, Paul",   "Henry, Rose",   "Rousseau, Axel"};

// Maps a semester to its class, two semesters per class: 1 and 2 give 1, 3 and 4 give 2, 5 and 6
// give 3. For example, m = 4 gives (4 + 1) / 2 = 2.
int classe_du(int m) {
    return (m + 1) / 2;
}

QStringList eleves(const TFichierSuivi& f, int c) {
    return noms_classe(f, c);
}

// Titles of the non-empty TP slots 1..max_TP_semestre of semester m, in slot order. Empty slots
// are skipped, so list positions do not match slot numbers.
QStringList titres(const TFichierSuivi& f, int m) {
    QStringList t;
    for (int k = 1; k <= max_TP_semestre; ++k)
        if (!f.TP[m][k].intitule.vide())
            t << f.TP[m][k].intitule.texte();
    return t;
}

// TP notables : au moins une ligne avec un barème.
QStringList titres_notables(const TFichierSuivi& f, int m) {
    QStringList t;
    for (int k = 1; k <= max_TP_semestre; ++k) {
        const TDefinitionTP& tp = f.TP[m][k];
        if (tp.intitule.vide())
            continue;
        // The break makes each TP appear once, however many of its questions carry a scale.
        for (const TQuestionTP& q : tp.questions)
            if (!q.repere.vide() && !q.bareme.vide()) {
                t << tp.intitule.texte();
                break;
            }
    }
    return t;
}

QString nom_nouveau_TP(const TFichierSuivi& f, int m, Aleas& r) {
    // Draws a subject and a number from 1 to 99 until `intitule_pris` reports the title free in
    // semester m. That gives 990 possible titles.
    static const QStringList sujets{"Soudure", "Câblage",      "Mesures", "Radioprotection", "Pompe",
                                    "Vanne",   "Habilitation", "Réseau",  "Capteurs",        "Échafaudage"};
    for (;;) {
        const QString titre = r.parmi(sujets) + " " + QString::number(r.entre(1, 99));
        if (!intitule_pris(f, m, 0, titre))
            return titre;
    }
}

// Element 0 holds class 1, so every caller indexes the array with c - 1.
std::array<liste_classe, 3> listes(const TFichierSuivi& f) {
    return {lire_classe(f, 1, false), lire_classe(f, 2, false), lire_classe(f, 3, false)};
}

QString annee(const TFichierSuivi& f) {
    // An empty school year on the record falls back to a fixed default, so `valider_classes`
    // always receives a non-empty year.
    return f.annee_scolaire.vide() ? QStringLiteral("2024-2025") : f.annee_scolaire.texte();
}

// Les lignes d'un TP tel que l'éditeur les écrit : repères numérotés, compétence et barème de chaque question.
void ecrire_lignes(TDefinitionTP& tp, Aleas& r, QStringList* reperes) {
    // Builds 1–2 title blocks, each followed by 1–4 questions, through `LignesTP` and
    // `Numerotation`. It then copies them into slots 1..max_lignes_TP of `tp`. Slots past the
    // generated list are cleared: no label, no scale, competence -1. Title lines get no scale and
    // competence -1. Question lines get a scale among 2, 4, 5, 10 and 20, plus a random competence
    // code from the edition, or -1 when the edition has none. The labels also go back through
    // `reperes`, which must not be null, for `valider_TP`.
    LignesTP l;
    const Numerotation n;
    for (int t = 0, titres_TP = r.entre(1, 2); t < titres_TP; ++t) {
        ajouter_titre(l, n);
        for (int q = 0, nq = r.entre(1, 4); q < nq; ++q)
            ajouter_question(l, n);
    }
    const std::vector<Competence>& competences = edition().competences;
    for (int k = 1; k <= max_lignes_TP; ++k) {
        TQuestionTP& q = tp.questions[k];
        // Slots are 1-based and labels 0-based. With three labels, slots 1–3 take labels 0–2 and
        // every slot from 4 on is cleared.
        if (k > l.reperes.size()) {
            q.repere.vider();
            q.bareme.vider();
            q.competence = -1;
            continue;
        }
        q.repere = l.reperes[k - 1];
        const bool question = !est_titre(l.reperes[k - 1]);
        q.bareme = question ? QString::number(r.parmi(QList<int>{2, 4, 5, 10, 20})) : QString();
        q.competence =
            question && !competences.empty() ? competences[std::size_t(r.entier(int(competences.size())))].code : -1;
    }
    *reperes = l.reperes;
}

void valider_TP(TFichierSuivi& f, int m, int k, const QString& titre, const QStringList& reperes, Aleas& r) {
    // Fills the entry as the TP form would: a group from 1 to 3, a ratio from `valeurs_ratio`, the
    // given labels, and half the time one activity.
    SaisieTP s;
    s.intitule = titre;
    s.groupe = r.entre(1, 3);
    s.ratio = r.parmi(valeurs_ratio());
    s.reperes = reperes;
    s.activites = r.oui() ? QStringList{"Préparer le chantier"} : QStringList{};
    enregistrer_TP(f, m, k, s);
    // This must come after `enregistrer_TP`: the key-competence weights are computed from the
    // stored TP, with the ratio converted back to an integer.
    TDefinitionTP& tp = f.TP[m][k];
    ranger_poids(tp, calculer_competences_cles(tp, s.ratio.toInt()));
}

Geste saisie_classes(TFichierSuivi& f, const std::array<liste_classe, 3>& l, const QString& nom,
                     const QString& description, const QString& annee_scolaire) {
    // Validates all three lists at once, even when only one changed. The returned `Geste` has
    // fusion -1, so it never merges with another action.
    valider_classes(f, annee_scolaire, l);
    return {nom, -1, {}, description};
}

Geste ajouter_eleves(TFichierSuivi& f, Aleas& r) {
    const int c = r.entre(1, 3);
    auto l = listes(f);
    QStringList ajoutes;
    // Tries 1 to 6 random names on one class. Only the names that `ajouter_nom` reports as added
    // are counted, so a name refused by the list rule is left out.
    for (int k = 0, n = r.entre(1, 6); k < n; ++k) {
        const QString nom = r.parmi(noms_eleves);
        if (ajouter_nom(l[std::size_t(c - 1)], nom) == resultat_ajout::ajoute)
            ajoutes << nom_saisi(nom);
    }
    // With nothing added, nothing is validated and the record stays as it was.
    if (ajoutes.isEmpty())
        return {};
    return saisie_classes(f, l, "Valider les classes",
                          QString("ajoute en classe %1 : %2").arg(c).arg(ajoutes.join(" ; ")), annee(f));
}

Geste noter(Genre g, TFichierSuivi& f, Aleas& r, MemoireNotes& memoire) {
    // Une fois sur deux, la même case que la dernière note : ses frappes ne font qu'une action.
    MemoireNotes n = memoire;
    // A new cell is drawn for an absence, when no cell is remembered (ligne < 0), or on the losing
    // half of the coin toss.
    if (g != Genre::note || n.ligne < 0 || !r.oui()) {
        n.m = r.entre(1, 6);
        n.c = classe_du(n.m);
        const QStringList e = eleves(f, n.c), t = titres_notables(f, n.m);
        // Without pupils, the gesture turns into adding pupils. Without a gradable TP, it turns
        // into adding a TP, with empty import paths.
        if (e.isEmpty())
            return ajouter_eleves(f, r);
        if (t.isEmpty())
            return faire_geste(Genre::ajouter_TP, f, r, {}, memoire);
        n.eleve = r.parmi(e);
        n.titre = r.parmi(t);
        // -1 makes the line be drawn further down, once the gradable lines are known.
        n.ligne = -1;
    }
    // A remembered pupil or TP may have been removed or renamed since; a lookup result of 0 means
    // not found, and nothing is done.
    if (trouver_eleve(f, n.c, n.eleve) == 0 || trouver_TP(f, n.m, n.titre) == 0)
        return {};
    if (g == Genre::absent) {
        if (marquer_absent(f, n.c, n.m, n.eleve, n.titre) != Ecriture::faite)
            return {};
        return {"Mettre l'élève absent", -1, {}, n.eleve + " absent au TP « " + n.titre + " »"};
    }
    // Les lignes comme la page de notation les charge, avec les notes déjà posées.
    QList<NoteSaisie> notes;
    // s is the pupil's place and d the pupil's result for this TP. d is 0 when no result exists
    // yet, and then every note stays empty.
    const int s = trouver_eleve(f, n.c, n.eleve), d = trouver_resultat(f, n.c, s, n.m, n.titre);
    for (const TDefinitionTP& tp : f.TP[n.m])
        if (tp.intitule == n.titre)
            for (const TQuestionTP& q : tp.questions)
                if (!q.repere.vide())
                    notes.append({q.repere.texte(), QString(), q.bareme.texte()});
    // Only the first 50 lines can take a stored note. Stored questions are 1-based, hence i + 1.
    for (int i = 0; i < notes.size(); ++i)
        if (d && i < 50)
            notes[i].note = f.classes[n.c][s].resultats[n.m][d].questions[i + 1].note.texte();
    // Only lines with a scale can be graded, so title lines are never picked.
    QList<int> notables;
    for (int i = 0; i < std::min<int>(int(notes.size()), 50); ++i)
        if (!notes[i].bareme.isEmpty())
            notables << i;
    if (notables.isEmpty())
        return {};
    // A remembered line is kept only if it is still gradable in the reloaded TP.
    if (n.ligne < 0 || !notables.contains(n.ligne))
        n.ligne = r.parmi(notables);
    // The memory is updated before the entry is tried, so a refused or failed entry still leaves
    // the cell remembered for the next call.
    memoire = n;
    // The candidates include empty, decimal and non-numeric texts. Any text that `saisir_note`
    // rejects for forbidden characters ends the gesture with no change.
    const QString texte = r.parmi(QStringList{"", "0", "1", "2", "2.5", "4", "5", "10", "12", "20", "x"});
    if (saisir_note(notes, n.ligne, texte) == ControleNote::caracteres_interdits)
        return {};
    if (enregistrer_notes(f, n.c, n.m, n.eleve, n.titre, notes) != Ecriture::faite)
        return {};
    return {"Saisir une note",
            int(qHash(n.eleve + '\n' + n.titre + '\n' + QString::number(n.ligne)) & 0x7fffffff),
            {},
            QString("note « %1 » à %2, TP « %3 », ligne %4").arg(texte, n.eleve, n.titre).arg(n.ligne + 1)};
}
} // namespace

bool est_un_geste(Genre g) {
    // Relies on every record-changing gesture being declared contiguously in `Genre`, from note
    // through importer_TP_fichier. A new gesture must be placed inside that range to count.
    return g >= Genre::note && g <= Genre::importer_TP_fichier;
}

// Returns a `Geste` with an empty name whenever the record was not changed, including after every
// refusal from a rule function.
Geste faire_geste(Genre g, TFichierSuivi& f, Aleas& r, const FichiersImport& imports, MemoireNotes& memoire) {
    switch (g) {
    case Genre::note:
    case Genre::absent: return noter(g, f, r, memoire);
    case Genre::valider_notation: {
        const int m = r.entre(1, 6), c = classe_du(m), groupe = r.entre(1, 2);
        QStringList e = eleves(f, c), t = titres(f, m);
        if (e.isEmpty() || t.isEmpty())
            return {};
        // Drops random entries until at most 3 pupils and 2 TP remain; the remaining entries keep
        // their order.
        while (e.size() > 3)
            e.removeAt(r.entier(int(e.size())));
        while (t.size() > 2)
            t.removeAt(r.entier(int(t.size())));
        valider_notation(f, c, m, groupe, e, t, true);
        return {
            "Valider la notation", -1, {}, QString("notation validée au semestre %1 : %2").arg(m).arg(e.join(", "))};
    }
    case Genre::ajouter_eleves: return ajouter_eleves(f, r);
    case Genre::renommer_eleve: {
        const int c = r.entre(1, 3);
        auto l = listes(f);
        liste_classe& lc = l[std::size_t(c - 1)];
        QList<int> rangs;
        // Only pupils with no graded TP may be renamed. `places` maps a list row to the pupil's
        // place in the record.
        for (int i = 0; i < lc.noms.size(); ++i)
            if (!eleve_a_des_TP_notes(f, c, lc.places[i]))
                rangs << i;
        if (rangs.isEmpty())
            return ajouter_eleves(f, r);
        const int rang = r.parmi(rangs);
        // The optional " B" suffix gives each name a second spelling. `nom_saisi` shapes the name
        // as typed input.
        const QString nom = nom_saisi(r.parmi(noms_eleves) + (r.oui() ? " B" : ""));
        // A name already in the class (case-sensitive) aborts the rename, including renaming a
        // pupil to the same name.
        if (lc.noms.contains(nom, Qt::CaseSensitive))
            return {};
        const QString ancien = lc.noms[rang];
        lc.noms[rang] = nom;
        return saisie_classes(f, l, "Valider les classes", ancien + " renommé " + nom, annee(f));
    }
    case Genre::supprimer_eleve: {
        const int c = r.entre(1, 3);
        liste_classe l = lire_classe(f, c, false);
        if (l.noms.isEmpty())
            return ajouter_eleves(f, r);
        const int rang = r.entier(int(l.noms.size()));
        const QString nom = l.noms[rang];
        // The deletion changes both the record and `l`. The other lists are read only afterwards,
        // so they reflect it; class c is then replaced by the edited list.
        supprimer_ligne_eleve(f, c, l, rang);
        auto toutes = listes(f);
        toutes[std::size_t(c - 1)] = l;
        return saisie_classes(f, toutes, "Valider les classes", nom + " supprimé", annee(f));
    }
    case Genre::transferer_eleves: {
        // The source is class 1 or 2 and the target is the class above.
        const int c = r.entre(1, 2);
        liste_classe source = lire_classe(f, c, false), cible = lire_classe(f, c + 1, false);
        for (int i = 0; i < source.coches.size(); ++i)
            source.coches[i] = r.oui();
        // The checks short-circuit before `transferer_eleves`, the only step here that changes the
        // record. The gesture stops when nobody is ticked, the target would exceed
        // eleves_par_classe, no places fit, or the transfer fails.
        if (!source.coches.contains(true) || eleves_apres_transfert(source, cible) > eleves_par_classe ||
            !places_pour_transfert(source, cible) || !transferer_eleves(f, c, source, cible))
            return {};
        auto l = listes(f);
        l[std::size_t(c - 1)] = source;
        l[std::size_t(c)] = cible;
        return saisie_classes(f, l, "Transférer les élèves", QString("élèves cochés de la classe %1 transférés").arg(c),
                              annee(f));
    }
    case Genre::annee_suivante: {
        // Fin d'année : la terminale part, la première et la seconde montent.
        liste_classe terminale = lire_classe(f, 3, true);
        supprimer_eleves_coches(f, terminale);
        // Class 2 moves up before class 1, so the top class has already received class 2 when
        // class 1 is moved into the freed class 2.
        for (int c = 2; c >= 1; --c) {
            liste_classe source = lire_classe(f, c, true), cible = lire_classe(f, c + 1, false);
            if (!source.noms.isEmpty() && places_pour_transfert(source, cible))
                transferer_eleves(f, c, source, cible);
        }
        return saisie_classes(f, listes(f), "Passer à l'année suivante", "passage à l'année suivante", "2025-2026");
    }
    case Genre::ajouter_TP: {
        const int m = r.entre(1, 6);
        const int k = nouvel_emplacement_TP(f, m);
        // 0 means the semester has no free slot.
        if (k == 0)
            return {};
        QStringList reperes;
        // The lines are written into the slot before the title is drawn, and `valider_TP` then
        // stores them under that title.
        ecrire_lignes(f.TP[m][k], r, &reperes);
        const QString titre = nom_nouveau_TP(f, m, r);
        valider_TP(f, m, k, titre, reperes, r);
        return {"Ajouter un TP", -1, {}, QString("TP « %1 » ajouté au semestre %2").arg(titre).arg(m)};
    }
    case Genre::modifier_TP: {
        // `dernier_TP` returning 0 means the semester has no TP, so the gesture becomes an
        // addition. A drawn slot from 1 to n may still be empty, and then nothing happens.
        const int m = r.entre(1, 6), n = dernier_TP(f, m);
        if (n == 0)
            return faire_geste(Genre::ajouter_TP, f, r, imports, memoire);
        const int k = r.entre(1, n);
        if (f.TP[m][k].intitule.vide())
            return {};
        QStringList reperes;
        ecrire_lignes(f.TP[m][k], r, &reperes);
        // Half the time the title is kept; otherwise a fresh unused title is drawn.
        const QString titre = r.oui() ? f.TP[m][k].intitule.texte() : nom_nouveau_TP(f, m, r);
        valider_TP(f, m, k, titre, reperes, r);
        return {"Modifier un TP", -1, {}, QString("TP %1 du semestre %2 modifié (« %3 »)").arg(k).arg(m).arg(titre)};
    }
    case Genre::copier_TP: {
        const int m = r.entre(1, 6), n = dernier_TP(f, m);
        if (n == 0)
            return faire_geste(Genre::ajouter_TP, f, r, imports, memoire);
        const int source = r.entre(1, n);
        if (f.TP[m][source].intitule.vide())
            return {};
        const int k = nouvel_emplacement_TP(f, m);
        if (k == 0)
            return {};
        copier_TP(f, m, source, k);
        const QString titre = nom_nouveau_TP(f, m, r);
        // The copy gets a new unused title, and its labels are read back from the copied slot so
        // `valider_TP` recomputes its weights.
        valider_TP(f, m, k, titre, lire_lignes(f.TP[m][k]).reperes, r);
        return {"Copier un TP", -1, {}, QString("TP %1 copié en « %2 » au semestre %3").arg(source).arg(titre).arg(m)};
    }
    case Genre::supprimer_TP: {
        const int m = r.entre(1, 6), n = dernier_TP(f, m);
        if (n == 0)
            return {};
        const int k = r.entre(1, n);
        if (f.TP[m][k].intitule.vide())
            return {};
        const QString titre = f.TP[m][k].intitule.texte();
        supprimer_TP(f, m, k);
        return {"Supprimer un TP", -1, {}, QString("TP « %1 » du semestre %2 supprimé").arg(titre).arg(m)};
    }
    case Genre::rotation: {
        const int m = r.entre(1, 6);
        const QList<RotationListee> existantes = rotations_du_semestre(f, m);
        const int libre = rotation_libre(f, m);
        // Picks an existing rotation when there is one and either no free number exists or the
        // coin says so; otherwise it picks the free number. 0 for both means nothing can be
        // edited.
        const int rot = !existantes.isEmpty() && (libre == 0 || r.oui()) ? r.parmi(existantes).numero : libre;
        if (rot == 0)
            return {};
        SaisieRotation s = lire_rotation(f, m, rot);
        s.nom = "Rotation " + QString::number(r.entre(1, 9));
        QStringList libres = eleves_libres(f, m, s);
        // Each empty pair slot among 2 * binomes_par_groupe is filled half the time with up to two
        // pupils. The pupils are taken out of `libres`, so none is placed twice.
        for (int b = 0; b < 2 * binomes_par_groupe && !libres.isEmpty(); ++b)
            if (s.binomes[std::size_t(b)].isEmpty() && r.oui())
                for (int k = 0; k < 2 && !libres.isEmpty(); ++k)
                    s.binomes[std::size_t(b)] << libres.takeAt(r.entier(int(libres.size())));
        QStringList TP = TP_libres(f, m, s);
        // Each of the two groups gets up to two TP, each with a date. TP are taken out of the
        // pool, so none is given to both groups.
        for (int g2 = 0; g2 < 2; ++g2)
            for (int k = 0; k < 2 && !TP.isEmpty(); ++k) {
                s.TP[std::size_t(g2)] << TP.takeAt(r.entier(int(TP.size())));
                s.dates[std::size_t(g2)] << QString("%1/10/2024").arg(r.entre(10, 28));
            }
        enregistrer_rotation(f, m, rot, s);
        return {
            "Enregistrer la rotation", -1, {}, QString("rotation %1 du semestre %2 « %3 »").arg(rot).arg(m).arg(s.nom)};
    }
    case Genre::supprimer_rotation: {
        const int m = r.entre(1, 6);
        const QList<RotationListee> existantes = rotations_du_semestre(f, m);
        if (existantes.isEmpty())
            return {};
        const RotationListee rot = r.parmi(existantes);
        supprimer_rotation(f, m, rot.numero);
        return {
            "Supprimer la rotation", -1, {}, QString("rotation « %1 » du semestre %2 supprimée").arg(rot.nom).arg(m)};
    }
    case Genre::parametres: {
        // Comme "Valider" des paramètres : ratio et noms là où l'édition les propose, puis les seuils.
        const Edition& e = edition();
        // A new ratio and group names are drawn only where the edition offers them; otherwise the
        // record's current values are resubmitted.
        const int ratio = e.ratio_defaut_propose && !e.ratios_proposes.isEmpty() ? r.parmi(e.ratios_proposes).toInt()
                                                                                 : f.parametres_suivi.ratio_defaut;
        const QString nom_1 =
            e.groupes_nommes ? r.parmi(choix_nom_groupe(f, 1)) : f.parametres_suivi.nom_groupe_1.texte();
        const QString nom_2 =
            e.groupes_nommes ? r.parmi(choix_nom_groupe(f, 2)) : f.parametres_suivi.nom_groupe_2.texte();
        enregistrer_ratio_et_groupes(f, ratio, nom_1, nom_2);
        QStringList lignes;
        std::vector<int> groupes;
        QString erreur;
        // Thresholds are saved only if the parameter lines can be read. One cell (j0 in 1–3, k0
        // among the lines) gets a value from 0 to 20, and every other cell resubmits its current
        // text through `texte_seuil`.
        if (lignes_des_parametres(dossier_programme, lignes, groupes, &erreur)) {
            const int j0 = r.entre(1, 3), k0 = r.entre(1, int(lignes.size()));
            const QString valeur = QString::number(r.entre(0, 20));
            enregistrer_seuils(
                f, int(lignes.size()), [&](int j, int k) { return j == j0 && k == k0 ? valeur : texte_seuil(f, j, k); },
                &erreur);
        }
        return {"Modifier les paramètres", -1, {}, "paramètres modifiés"};
    }
    case Genre::importer_TPC: {
        const int m = r.entre(1, 6);
        QString erreur;
        if (importer_TPC(f, m, imports.tpc, nullptr, &erreur) != ImportTPC::importe)
            return {};
        return {"Importer un TP", -1, {}, QString("TP importé du .TPC au semestre %1").arg(m)};
    }
    case Genre::importer_ELC: {
        const int c = r.entre(1, 3);
        const auto eleve = std::make_unique<TEleve>();
        QString erreur;
        if (!lire_fichier_eleve(imports.elc, *eleve, &erreur) ||
            ajouter_eleve_importe(f, c, *eleve) != resultat_import_eleve::reussi)
            return {};
        return {"Importer les compétences d'un élève", -1, {}, QString("élève importé du .ELC en classe %1").arg(c)};
    }
    case Genre::importer_liste: {
        QByteArray contenu;
        QString erreur;
        if (!lire_fichier_liste(imports.csv, contenu, erreur))
            return {};
        // A list that fails to read or parse ends the gesture.
        const lecture_liste lu = lire_liste_eleves(contenu);
        if (!lu.erreur.isEmpty())
            return {};
        const int c = r.entre(1, 3);
        auto l = listes(f);
        QStringList choisis;
        // Each imported name is kept with probability one half. The gesture counts only if
        // `ajouter_noms_importes` reports at least one addition.
        for (const QString& nom : lu.noms)
            if (r.oui())
                choisis << nom;
        const bilan_import_liste b = ajouter_noms_importes(l[std::size_t(c - 1)], choisis);
        if (b.ajoutes == 0)
            return {};
        return saisie_classes(f, l, "Valider les classes",
                              QString("%1 élèves importés de la liste en classe %2").arg(b.ajoutes).arg(c), annee(f));
    }
    case Genre::importer_competences: {
        const auto import = std::make_unique<TFichierSuivi>();
        QString erreur;
        if (!lire_fichier_suivi(imports.autre, *import, &erreur))
            return {};
        // The record is flagged as merging before the competences are merged. The `Geste` carries
        // the title the file takes, built from the imported file's name.
        f.fusion = true;
        fusionner_competences(f, *import);
        return {"Importer des compétences", -1, " - Fichier importation - " + QFileInfo(imports.autre).fileName(),
                "compétences importées du fichier d'un collègue"};
    }
    case Genre::importer_TP_fichier: {
        const auto import = std::make_unique<TFichierSuivi>();
        QString erreur;
        if (!lire_fichier_suivi(imports.autre, *import, &erreur))
            return {};
        f.fusion = false;
        EtatImportTP etat = etat_import_TP(f);
        QStringList pris;
        // Each title of the colleague's file is tried with a one-in-three chance, into the same
        // semester. Only titles that `deposer_TP` reports as added are listed, and the import is
        // validated only if at least one was.
        for (int s = 1; s <= 6; ++s)
            for (const QString& t : titres(*import, s))
                if (r.chance(1, 3) && deposer_TP(etat, s, t, s) == DepotTP::ajoute)
                    pris << t;
        if (pris.isEmpty())
            return {};
        valider_import_TP(f, *import, etat);
        return {"Importer des TP", -1, {}, "TP repris du fichier d'un collègue : " + pris.join(", ")};
    }
    default: return {};
    }
}

void remplir_fichier_depart(TFichierSuivi& f, quint64 graine, const FichiersImport& imports) {
    Aleas r(graine);
    MemoireNotes memoire;
    // A fixed sequence: three pupil additions, three TP, one rotation and three notes. Each
    // gesture may still fall back to another one, but the same seed always gives the same record.
    for (Genre g : {Genre::ajouter_eleves, Genre::ajouter_eleves, Genre::ajouter_eleves, Genre::ajouter_TP,
                    Genre::ajouter_TP, Genre::ajouter_TP, Genre::rotation, Genre::note, Genre::note, Genre::note})
        faire_geste(g, f, r, imports, memoire);
}

FichiersImport preparer_imports(const QString& dossier) {
    QDir().mkpath(dossier);
    // The paths are set before the files exist. The filling sequence uses no import gesture, so it
    // never reads them.
    FichiersImport i{dossier + "/TP_collègue.TPC", dossier + "/élève.ELC", dossier + "/liste.csv",
                     dossier + "/collègue.SCO"};
    const auto autre = std::make_unique<TFichierSuivi>();
    // The colleague's record starts as a byte copy of the empty record and is then filled with a
    // fixed seed, so the import files come out the same on every run.
    std::memcpy(static_cast<void*>(autre.get()), &enregistrement_vide(), sizeof(TFichierSuivi));
    remplir_fichier_depart(*autre, 0xC0FFEE, i);
    QString erreur;
    ecrire_fichier_suivi(i.autre, *autre, &erreur);
    // Exports the TP in slot 1 of the first semester that has one, and the pupil in place 1 of the
    // first class that has one.
    for (int m = 1; m <= 6; ++m)
        if (!autre->TP[m][1].intitule.vide()) {
            exporter_TP(*autre, m, 1, i.tpc, &erreur);
            break;
        }
    for (int c = 1; c <= 3; ++c)
        if (!autre->classes[c][1].nom.vide()) {
            exporter_eleve(*autre, c, 1, i.elc, &erreur);
            break;
        }
    QFile csv(i.csv);
    if (csv.open(QIODevice::WriteOnly))
        csv.write("Nom;Prénom\nCOLIN;Sacha\nDUPRÉ;Maëlle\nNGUYỄN;Văn\nMARTIN;Léa\n");
    return i;
}
