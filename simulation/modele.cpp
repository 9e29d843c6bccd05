/*
 * Predicts, without running the program, the state of the shared folder and the dialogs the
 * program should show. `Modele` holds file names mapped to content fingerprints, kept versions,
 * locks, recovery copies and the set of running instances; `Prediction` plays one instance's
 * commands against it. Each expected dialog is appended to `t` as an `Attendu`, with its answer
 * drawn from `r`. The undo history is `P.pile` of `EtatM`: `P.index` marks the current entry, and
 * `P.propre` marks the entry matching the disk, or -1. Every change enters through `pousser`, and
 * commands that leave the file first go through `ranger` and `demander_enregistrement`.
 */
#include "simulation/modele.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "data/copies_anciennes.h"

namespace {
EtatM etat_de(quint64 empreinte) {
    // Only the fingerprint is set; title, name and fusion stay at their defaults.
    EtatM e;
    e.empreinte = empreinte;
    return e;
}

const QString question_enregistrement =
    QStringLiteral("Voulez vous enregistrer les modifications apportées au fichier ?");
} // namespace

QString nom_de(const QString& chemin) {
    // Files are keyed by name alone. `contenu` checks separately that the path lies in the model
    // folder.
    return QFileInfo(chemin).fileName();
}

// Lists each distinct text the message could show for an instant between t0 and t1, one per
// minute. For t0 = 30 000 ms and t1 = 150 000 ms, minutes 0, 1 and 2 are formatted. Texts equal
// after conversion to local time appear once. When t1 < t0, t1 is clamped to t0, which gives a
// single text.
QStringList textes_du_moment(qint64 t0, qint64 t1, const std::function<QString(QString, QString)>& forme) {
    QStringList textes;
    if (t1 < t0)
        t1 = t0;
    for (qint64 minute = t0 / 60000; minute <= t1 / 60000; ++minute) {
        // The first minute uses t0 itself, not a time before it.
        const QDateTime d = QDateTime::fromMSecsSinceEpoch(std::max(t0, minute * 60000), Qt::UTC).toLocalTime();
        const QString texte = forme(d.toString("dd/MM/yyyy"), d.toString("HH:mm"));
        if (!textes.contains(texte))
            textes << texte;
    }
    return textes;
}

bool Modele::existe(const QString& chemin_fichier) const {
    return contenu(chemin_fichier).has_value();
}

std::optional<quint64> Modele::contenu(const QString& chemin_fichier) const {
    // Absent when the folder is missing, when the path is outside the model folder, or when no
    // file has that name.
    if (!dossier_existe || QFileInfo(chemin_fichier).absolutePath() != dossier)
        return std::nullopt;
    const auto f = fichiers.find(nom_de(chemin_fichier));
    return f == fichiers.end() ? std::nullopt : std::optional(f->second);
}

CopieM* Modele::copie(const QString& chemin_copie) {
    for (CopieM& c : copies)
        if (c.chemin == chemin_copie)
            return &c;
    return nullptr;
}

void Modele::retirer_copie(const QString& chemin_copie) {
    std::erase_if(copies, [&](const CopieM& c) { return c.chemin == chemin_copie; });
}

void Prediction::question(const QStringList& textes, bool reponse) {
    // The answer is stored as 1 for yes and 0 for no.
    t.push_back({Attendu::Sorte::question, textes, reponse ? 1 : 0, {}});
}

void Prediction::information(const QStringList& morceaux) {
    t.push_back({Attendu::Sorte::information, morceaux, 0, {}});
}

void Prediction::pousser(quint64 empreinte, const QString& titre, const QString& nom, int fusion) {
    // Rien de changé : aucune action.
    if (empreinte == P.courant().empreinte && titre == P.courant().titre)
        return;
    // Une nouvelle action efface ce qui pouvait être rétabli ; l'état enregistré en faisait peut-être partie.
    P.pile.resize(std::size_t(P.index) + 1);
    // If the saved entry was among those discarded, no entry matches the disk any more.
    if (P.propre > P.index)
        P.propre = -1;
    const EtatM& dessus = P.courant();
    // Merges only when: not at the first entry; a fusion key is set; the key and name match the
    // top; and the top is not the saved entry. The last condition keeps the saved entry intact.
    if (P.index > 0 && fusion != -1 && dessus.fusion == fusion && dessus.nom == nom && P.index != P.propre) {
        // Les frappes d'une même case ne font qu'une action ; revenue à l'état d'avant, l'action disparaît.
        const EtatM& avant = P.pile[std::size_t(P.index) - 1];
        if (empreinte == avant.empreinte && titre == avant.titre) {
            P.pile.pop_back();
            --P.index;
        } else {
            P.pile.back() = {empreinte, titre, nom, fusion};
        }
        return;
    }
    P.pile.push_back({empreinte, titre, nom, fusion});
    ++P.index;
}

// The argument is not used. With no pending entry the call succeeds. A refused entry returns
// false, and callers stop. Otherwise the stored entry becomes an action, with the entry's visit as
// fusion key.
bool Prediction::ranger(bool) {
    if (!P.saisie)
        return true;
    if (P.saisie->refusee)
        return false;
    t.push_back({Attendu::Sorte::saisie_rangee, {}, 0, {}});
    const SaisieM s = *P.saisie;
    P.saisie.reset();
    pousser(pc.apres_saisie(P.courant().empreinte, s), P.courant().titre, "Modifier les paramètres", s.visite);
    return true;
}

void Prediction::pret() {
    // `pousser` drops this action when `apres_pret` leaves the fingerprint unchanged.
    t.push_back({Attendu::Sorte::pret, {}, 0, {}});
    pousser(pc.apres_pret(P.courant().empreinte), P.courant().titre, "Modifier les paramètres", -1);
}

bool Prediction::avant_menu() {
    return ranger(false);
}

void Prediction::action(quint64 empreinte, const QString& titre, const QString& nom, int fusion) {
    pousser(empreinte, titre, nom, fusion);
}

// Returns false when a pending entry is refused, or when the answer is yes and saving under a name
// does not complete. An unmodified file asks nothing.
bool Prediction::demander_enregistrement() {
    if (!ranger(true))
        return false;
    if (!P.modifie())
        return true;
    const bool oui = r.oui();
    question({question_enregistrement}, oui);
    return !oui || enregistrer_sous() == Issue::fait;
}

void Prediction::supprimer_copie() {
    // Removes this instance's own copy and the copy it resumed, if any.
    m.retirer_copie(P.chemin_copie);
    if (!P.reprise.isEmpty())
        m.retirer_copie(P.reprise);
    P.reprise.clear();
}

bool Prediction::ecrasement_accepte(const QString& chemin) {
    // Seul le fichier ouvert a une version connue ; disparu, il est écrit de nouveau sans question.
    if (!P.base || chemin != P.chemin)
        return true;
    // A file missing from disk, or unchanged since it was opened or saved, is overwritten without
    // asking. Otherwise the answer is yes one time in three.
    const std::optional<quint64> disque = m.contenu(chemin);
    if (!disque || *disque == *P.base)
        return true;
    const bool oui = r.chance(1, 3);
    question({QString("Le fichier « %1 » a été modifié par un autre poste depuis son ouverture. L'écraser ?")
                  .arg(nom_de(chemin))},
             oui);
    return oui;
}

bool Prediction::ecrire(const QString& chemin) {
    const QString nom = nom_de(chemin);
    // La version remplacée est gardée de côté, même si l'écriture échoue ensuite.
    if (const std::optional<quint64> ancien = m.contenu(chemin)) {
        std::vector<quint64>& v = m.versions[nom];
        v.push_back(*ancien);
        // Keeps the copies_gardees most recent versions, dropping the oldest.
        if (v.size() > std::size_t(copies_gardees))
            v.erase(v.begin());
    }
    // The write fails when the folder is missing or read-only, or when the path is outside it.
    if (!m.dossier_existe || m.dossier_lecture_seule || QFileInfo(chemin).absolutePath() != m.dossier) {
        information({"n'a pas pu être enregistré", nom});
        return false;
    }
    // On success the disk holds the current state, that state becomes the saved entry and the new
    // base, and the recovery copy is no longer needed.
    m.fichiers[nom] = P.courant().empreinte;
    P.propre = P.index;
    P.base = P.courant().empreinte;
    supprimer_copie();
    return true;
}

Prediction::Prise Prediction::prendre_verrou(const QString& chemin) {
    // Returns impossible when the folder is missing or read-only, held when another running
    // instance owns the lock, and otherwise (re)writes the lock for this instance.
    if (!m.dossier_existe || m.dossier_lecture_seule)
        return Prise::impossible;
    const QString nom = nom_de(chemin);
    const auto v = m.verrous.find(nom);
    // Celui d'un programme arrêté de ce poste est repris sans question.
    if (v != m.verrous.end() && v->second.instance != P.instance && m.vivants.contains(v->second.instance))
        return Prise::tenue;
    m.verrous[nom] = {P.instance, maintenant, 0};
    return Prise::prise;
}

void Prediction::rendre_le_verrou() {
    // Only this instance's own lock is removed, and only while the folder is writable; the path is
    // forgotten in every case.
    if (!P.verrou.isEmpty()) {
        const auto v = m.verrous.find(nom_de(P.verrou));
        if (m.dossier_existe && !m.dossier_lecture_seule && v != m.verrous.end() && v->second.instance == P.instance)
            m.verrous.erase(v);
    }
    P.verrou.clear();
}

void Prediction::changer_verrou(const QString& chemin) {
    if (chemin == P.verrou)
        return;
    rendre_le_verrou();
    // Enregistré sous le nom d'un fichier qu'un autre programme tient : son verrou reste le sien.
    if (prendre_verrou(chemin) == Prise::prise)
        P.verrou = chemin;
}

Prediction::Issue Prediction::enregistrer_sous() {
    // Draw over 0–7: 0 cancels (1 in 8), 1–3 picks A.SCO, 4–5 picks B.SCO, and 6–7 picks C.SCO.
    if (!ranger(true))
        return Issue::echoue;
    // Annuler, un fichier existant ou un nouveau : le premier enregistrement d'un fichier sans nom en crée un.
    const int tirage = r.entier(8);
    const QString chemin = tirage == 0 ? QString() : m.chemin(tirage <= 3 ? "A.SCO" : tirage <= 5 ? "B.SCO" : "C.SCO");
    t.push_back({Attendu::Sorte::boite, {}, 0, chemin});
    if (chemin.isEmpty())
        return Issue::annule;
    const QString nom = nom_de(chemin);
    if (m.existe(chemin)) {
        // Overwriting an existing name is accepted three times in four.
        const bool oui = r.chance(3, 4);
        question({"Ecraser " + nom + " ?"}, oui);
        if (!oui)
            return Issue::annule;
    }
    // `pret` comes before the disk check, so its action is part of what gets written.
    pret();
    // Refusing to overwrite a file changed elsewhere reopens the save box with a new draw.
    if (!ecrasement_accepte(chemin))
        return enregistrer_sous();
    // A failed write leaves the path, lock and title unchanged.
    if (!ecrire(chemin))
        return Issue::echoue;
    changer_verrou(chemin);
    P.lecture_seule = false;
    P.chemin = chemin;
    P.origine = chemin;
    // Tous les états portent désormais ce nom.
    for (EtatM& e : P.pile)
        e.titre = " - " + nom;
    return Issue::fait;
}

void Prediction::enregistrer() {
    if (!ranger(true))
        return;
    // A read-only or unnamed file is not saved and shows no save box.
    if (P.lecture_seule || P.chemin.isEmpty())
        return;
    pret();
    if (!ecrasement_accepte(P.chemin)) {
        enregistrer_sous();
        return;
    }
    ecrire(P.chemin);
}

// If the lock is already held for this path, or has just been taken, access is write. If the lock
// cannot be taken, access is still write, without a lock. A lock held by another instance leads to
// a three-way choice over every minute the lock time could show: read-only, take the lock over, or
// cancel.
Prediction::Acces Prediction::verrouiller(const QString& chemin, bool* pris) {
    *pris = false;
    if (chemin == P.verrou)
        return Acces::ecriture;
    const QString nom = nom_de(chemin);
    switch (prendre_verrou(chemin)) {
    case Prise::prise: *pris = true; return Acces::ecriture;
    case Prise::impossible: return Acces::ecriture;
    case Prise::tenue: break;
    }
    const VerrouM v = m.verrous[nom];
    const int choix = r.entier(3);
    t.push_back({Attendu::Sorte::choix,
                 textes_du_moment(v.t0, v.t1,
                                  [&](const QString& date, const QString& heure) {
                                      return QString("Le fichier « %1 » est déjà ouvert par %2 sur %3 depuis le %4 "
                                                     "à %5.")
                                          .arg(nom, m.utilisateur, m.poste, date, heure);
                                  }),
                 choix,
                 {}});
    switch (choix) {
    case 0: return Acces::lecture_seule;
    case 1:
        m.verrous[nom] = {P.instance, maintenant, 0};
        *pris = true;
        return Acces::ecriture;
    default: return Acces::annule;
    }
}

bool Prediction::a_proposer(const CopieM& c) const {
    // A copy whose content is back to its base holds no change. An unnamed copy is offered unless
    // it is back to its base. A named copy is offered when its file is missing, or when it holds a
    // change that differs from the disk.
    const bool revenue = c.base && *c.base == c.contenu;
    if (c.fichier.isEmpty())
        return !revenue;
    const std::optional<quint64> disque = m.contenu(c.fichier);
    return !disque || (!revenue && *disque != c.contenu);
}

std::vector<CopieM> Prediction::copies_a_offrir(const QString& fichier, const QStringList& deja) {
    std::vector<CopieM> offertes;
    // Iterates over a copy of the list because `retirer_copie` removes entries during the loop.
    // Skipped: copies of running instances, the copy already resumed, copies already proposed, and
    // copies of other files when a file is given.
    for (const CopieM& c : std::vector<CopieM>(m.copies)) {
        if (m.vivants.contains(c.instance) || c.chemin == P.reprise || deja.contains(c.chemin) ||
            (!fichier.isEmpty() && c.fichier != fichier))
            continue;
        // Sans modification à rendre, elle est effacée sans question.
        if (!a_proposer(c)) {
            m.retirer_copie(c.chemin);
            continue;
        }
        offertes.push_back(c);
    }
    // Newest first; the stable sort keeps copies with the same start time in their stored order.
    std::stable_sort(offertes.begin(), offertes.end(), [](const CopieM& a, const CopieM& b) { return a.t0 > b.t0; });
    return offertes;
}

Prediction::Proposition Prediction::proposer(const CopieM& c) {
    const QString nom = c.fichier.isEmpty() ? QStringLiteral("sans nom") : nom_de(c.fichier);
    // Recovery is accepted two times in three. A refusal is followed by a delete question,
    // answered yes half the time.
    const bool reprendre = r.chance(2, 3);
    question(textes_du_moment(c.t0, c.t1,
                              [&](const QString& date, const QString& heure) {
                                  return QString("Des modifications de « %1 » non enregistrées le %2 à %3 ont été "
                                                 "retrouvées après un arrêt imprévu. Les récupérer ?")
                                      .arg(nom, date, heure);
                              }),
             reprendre);
    if (reprendre)
        return Proposition::reprise;
    const bool supprimer = r.oui();
    question({"Supprimer définitivement ces modifications ?"}, supprimer);
    if (!supprimer)
        return Proposition::gardee;
    m.retirer_copie(c.chemin);
    return Proposition::supprimee;
}

void Prediction::mettre_en_place(const QString& chemin, const QString& origine, const std::vector<EtatM>& pile,
                                 int propre) {
    P.chemin = chemin;
    P.origine = origine;
    P.pile = pile;
    P.index = 0;
    P.propre = propre;
    for (EtatM& e : P.pile)
        e.titre = origine.isEmpty() ? QString() : " - " + nom_de(origine);
}

bool Prediction::ouvrir_avec(const QString& chemin, const CopieM* donnee, const QStringList& deja) {
    bool pris = false;
    const Acces acces = verrouiller(chemin, &pris);
    if (acces == Acces::annule)
        return false;
    // Counts only a lock taken now for a path other than the one already held, so a failed open
    // can give it back.
    const bool verrou_pris = pris && chemin != P.verrou;
    std::optional<CopieM> reprise;
    if (donnee) {
        reprise = *donnee;
    } else {
        for (const CopieM& c : copies_a_offrir(chemin, deja))
            if (proposer(c) == Proposition::reprise) {
                reprise = c;
                break;
            }
    }
    const std::optional<quint64> disque = m.contenu(chemin);
    // With neither a recovery copy nor a file on disk, a lock taken by this call is released and
    // an error is shown.
    if (!reprise && !disque) {
        if (verrou_pris && m.verrous.contains(nom_de(chemin)) && m.verrous[nom_de(chemin)].instance == P.instance)
            m.verrous.erase(nom_de(chemin));
        information({"n'a pas pu être ouvert", nom_de(chemin)});
        return false;
    }
    // The lock is switched only once the open is certain to succeed.
    if (chemin != P.verrou) {
        rendre_le_verrou();
        if (verrou_pris)
            P.verrou = chemin;
    }
    supprimer_copie();
    P.lecture_seule = acces == Acces::lecture_seule;
    if (reprise) {
        P.base = reprise->base;
        P.reprise = reprise->chemin;
        // La copie reprise est la première action : Annuler rend le fichier tel qu'il est sur le disque.
        if (disque) {
            mettre_en_place(chemin, chemin, {etat_de(*disque)}, 0);
            pousser(reprise->contenu, P.courant().titre, "Reprendre la copie de récupération", -1);
        } else {
            // Without a disk file, the copy's content is the only entry and propre is -1, so the
            // file counts as modified.
            mettre_en_place(chemin, chemin, {etat_de(reprise->contenu)}, -1);
        }
        // Writes this instance's own copy at once; `copier` then removes the resumed copy.
        copier();
    } else {
        P.base = disque;
        mettre_en_place(chemin, chemin, {etat_de(*disque)}, 0);
    }
    return true;
}

// Resumes a copy as an unnamed file. `origine` keeps the copy's file name for the title, and
// propre -1 marks it modified.
bool Prediction::reprendre_sans_fichier(const CopieM& c) {
    rendre_le_verrou();
    supprimer_copie();
    P.reprise = c.chemin;
    P.base.reset();
    P.lecture_seule = false;
    mettre_en_place({}, c.fichier, {etat_de(c.contenu)}, -1);
    copier();
    return true;
}

void Prediction::ouvrir(const QString& chemin) {
    if (demander_enregistrement())
        ouvrir_avec(chemin, nullptr, {});
}

void Prediction::tout_fermer() {
    if (!demander_enregistrement())
        return;
    const quint64 vide = pc.vide(P.courant().empreinte);
    rendre_le_verrou();
    supprimer_copie();
    P.base.reset();
    P.lecture_seule = false;
    // The emptied state from `pc.vide` is entry 0 and also the saved entry, so it counts as
    // unmodified.
    mettre_en_place({}, {}, {etat_de(vide)}, 0);
}

bool Prediction::quitter() {
    if (!demander_enregistrement())
        return false;
    // Closing is confirmed four times in five.
    const bool oui = r.chance(4, 5);
    question({"Fermer l'application ?"}, oui);
    if (!oui)
        return false;
    rendre_le_verrou();
    supprimer_copie();
    P.tourne = false;
    m.vivants.erase(P.instance);
    return true;
}

void Prediction::arret() {
    // Rien n'est rendu ni effacé : son verrou et sa copie restent, d'un programme qui ne tourne plus.
    P.tourne = false;
    m.vivants.erase(P.instance);
}

void Prediction::lancer(int instance, const QString& chemin_copie, const QString& fichier_donne) {
    // The instance starts from the empty record and is registered as running before the copies are
    // offered, so its own copies are not offered to it.
    P = ProgrammeM{};
    P.tourne = true;
    P.instance = instance;
    P.chemin_copie = chemin_copie;
    P.pile = {etat_de(m.empreinte_vide)};
    m.vivants.insert(instance);
    QStringList proposees;
    std::optional<CopieM> reprise;
    // Une copie reprise juste avant ne se perd pas sans question : "Non" la remet dans sa copie.
    const auto laisser_la_reprise = [&] {
        if (!demander_enregistrement())
            return false;
        // If the previously resumed copy is still modified and was not saved, its current state is
        // written back under that copy's path and the instance's own copy is removed.
        if (reprise && P.modifie()) {
            CopieM rendue = *reprise;
            rendue.contenu = P.courant().empreinte;
            m.retirer_copie(rendue.chemin);
            m.copies.push_back(rendue);
            if (P.chemin_copie != rendue.chemin)
                m.retirer_copie(P.chemin_copie);
            if (P.reprise == rendue.chemin)
                P.reprise.clear();
        }
        reprise.reset();
        return true;
    };
    for (const CopieM& c : copies_a_offrir({}, {})) {
        proposees << c.chemin;
        if (proposer(c) != Proposition::reprise)
            continue;
        if (!laisser_la_reprise())
            return;
        // A copy whose file still exists opens that file with the copy; otherwise the copy is
        // resumed as an unnamed file.
        const bool ouvert =
            !c.fichier.isEmpty() && m.existe(c.fichier) ? ouvrir_avec(c.fichier, &c, {}) : reprendre_sans_fichier(c);
        if (ouvert && P.modifie())
            reprise = c;
    }
    // The given file is opened unless the resumed copy already holds unsaved changes to that same
    // file. Copies already proposed are not offered again.
    if (!fichier_donne.isEmpty() && !(P.modifie() && fichier_donne == P.origine) && laisser_la_reprise())
        ouvrir_avec(fichier_donne, nullptr, proposees);
}

void Prediction::annuler(int fois) {
    if (!ranger(true))
        return;
    // Stops at the first entry.
    for (int k = 0; k < fois && P.index > 0; ++k) {
        --P.index;
        // Revenu à l'état du disque : la copie n'a plus rien à garder.
        if (!P.modifie())
            supprimer_copie();
    }
}

void Prediction::retablir(int fois) {
    if (!ranger(true))
        return;
    // Stops at the last entry.
    for (int k = 0; k < fois && P.index + 1 < int(P.pile.size()); ++k) {
        ++P.index;
        if (!P.modifie())
            supprimer_copie();
    }
}

// Writes a recovery copy only when the state differs from the disk and the stored copy's content
// differs from it. The copy replaces the instance's previous one, and the resumed copy is removed
// because the new copy now holds its changes.
void Prediction::copier() {
    ranger(false);
    if (!P.modifie())
        return;
    if (const CopieM* c = m.copie(P.chemin_copie); c && c->contenu == P.courant().empreinte)
        return;
    m.retirer_copie(P.chemin_copie);
    m.copies.push_back({P.chemin_copie, P.instance, P.origine, P.courant().empreinte, P.base, maintenant, 0});
    if (!P.reprise.isEmpty())
        m.retirer_copie(P.reprise);
    P.reprise.clear();
}
