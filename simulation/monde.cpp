/*
 * Drives two real file sessions through random teacher actions and checks them against the Modele
 * after each one. For every action, jouer seeds an Aleas from the action and dispatches through
 * jouer_action to a command, a gesture or a disk breakdown. A command first opens a Transcription
 * and builds a Prediction, which lists the expected questions and moves the model forward. Only
 * then is the real SessionFichier called, and its questions reach QuestionsSimulees, which must
 * find them at the front of that transcription. Afterwards recovery-copy tics may run, open time
 * stamps are closed, and verifier compares each program, the work folder, the recovery folder and
 * the versions folder with the model. octets_de and precalculs let the prediction compute rule
 * effects on copies of real bytes found by fingerprint.
 */
#include "simulation/monde.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <cstring>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "data/copies_anciennes.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"
#include "grading/regles_parametres.h"
#include "simulation/empreinte_etat.h"
#include "simulation/voisin.h"

using Sorte = Attendu::Sorte;

namespace {
// Wall-clock milliseconds; gives the prediction its moment and closes the time windows of locks
// and copies at the end of an action.
qint64 maintenant_ms() {
    return QDateTime::currentMSecsSinceEpoch();
}

// Label used in fault messages and as the text of evenement, where only the sort is compared.
QString sorte_lisible(Sorte s) {
    switch (s) {
    case Sorte::question: return "question";
    case Sorte::choix: return "choix";
    case Sorte::information: return "information";
    case Sorte::boite: return "boîte Enregistrer sous";
    case Sorte::saisie_rangee: return "saisie de la page rangée";
    case Sorte::pret: return "préparation à l'enregistrement";
    }
    return {};
}

// Only the first accepted text is shown, even when several would match.
QString lisible(const Attendu& a) {
    QString t = sorte_lisible(a.sorte);
    if (!a.textes.isEmpty())
        t += " « " + a.textes.first() + " »";
    return t;
}

// Journal texts over 70 characters become their first 67 plus an ellipsis, so a 100-character
// question is logged as 68 characters.
QString court(const QString& texte) {
    return texte.size() > 70 ? texte.left(67) + "…" : texte;
}

// Les seuils tels que la page des paramètres les range : la cellule tapée, les autres telles qu'affichées.
bool ranger_seuils(TFichierSuivi& f, const SaisieM* s) {
    // Only the number of parameter lines is used here; if they cannot be read, the record is left
    // untouched and false is returned, which the session takes as a refused entry.
    QStringList lignes;
    std::vector<int> groupes;
    QString erreur;
    if (!lignes_des_parametres(dossier_programme, lignes, groupes, &erreur))
        return false;
    // Every cell is written: the typed text for the entered (j, k) cell, and the displayed text
    // for all others. With s null, every cell keeps its displayed value, which makes the defaults
    // explicit.
    return enregistrer_seuils(
        f, int(lignes.size()),
        [&](int j, int k) { return s && j == s->j && k == s->k ? s->texte : texte_seuil(f, j, k); }, &erreur);
}

// Identity of a file on disk: inode, size, and modification and status-change times in
// nanoseconds. octets() gives its raw bytes, so any change in one of the four fields makes a cache
// entry stale.
struct CleFichier {
    qint64 inode = 0, taille = 0, modif = 0, change = 0;
    QByteArray octets() const { return QByteArray(reinterpret_cast<const char*>(this), sizeof *this); }
};
// A file that stat cannot reach gives no key. Times are folded as seconds × 1e9 + nanoseconds, so
// 2 s and 5 ns give 2000000005.
std::optional<CleFichier> cle_de(const QString& chemin) {
    struct stat st {};
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0)
        return std::nullopt;
    return CleFichier{qint64(st.st_ino), qint64(st.st_size),
                      qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                      qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}
} // namespace

// Only an effective root user is affected. It removes CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and
// CAP_FOWNER from the effective set, so permission bits such as the 0555 of the read-only
// breakdown really apply to it.
void renoncer_aux_droits_de_root() {
    if (::geteuid() != 0)
        return;
    __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct donnees[2]{};
    if (::syscall(SYS_capget, &entete, donnees) != 0)
        return;
    // Capabilities are split across two 32-bit words: cap / 32 picks the word and cap % 32 the
    // bit, so CAP_DAC_OVERRIDE (1) is bit 1 of word 0.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        donnees[cap / 32].effective &= ~(1u << (cap % 32));
    ::syscall(SYS_capset, &entete, donnees);
}

// ---- Questions ----

const Attendu* QuestionsSimulees::prendre(Sorte sorte, const QString& texte) {
    // The first fault sticks. From then on every question gets nullptr, and the callers fall back
    // to Non, the last button or Annuler.
    if (!faute.isEmpty())
        return nullptr;
    // No transcription open, or nothing left in it, means the program asked something the
    // prediction did not foresee.
    if (!attendus || attendus->empty()) {
        faute = QString("%1 inattendue : « %2 »").arg(sorte_lisible(sorte), texte);
        return nullptr;
    }
    const Attendu& a = attendus->front();
    bool accord = a.sorte == sorte;
    // An information must contain every listed fragment. A question or choice must equal one of
    // the listed texts. For the other sorts only the sort must agree.
    if (accord && sorte == Sorte::information) {
        for (const QString& morceau : a.textes)
            accord = accord && texte.contains(morceau);
    } else if (accord && (sorte == Sorte::question || sorte == Sorte::choix)) {
        accord = a.textes.contains(texte);
    }
    if (!accord) {
        faute = QString("%1 « %2 » au lieu de %3").arg(sorte_lisible(sorte), texte, lisible(a));
        return nullptr;
    }
    // The expectation is copied into courant before pop_front, because popping would invalidate a
    // reference into the deque. The returned pointer stays valid until the next call.
    courant = a;
    attendus->pop_front();
    return &courant;
}

// An expectation left over when the command ends is a fault too. Detaching the transcription makes
// any later question count as unexpected.
void QuestionsSimulees::finir() {
    if (faute.isEmpty() && attendus && !attendus->empty())
        faute = "attendu, jamais venu : " + lisible(attendus->front());
    attendus = nullptr;
}

// Used for the saisie_rangee and pret calls from the world's hooks, so their order relative to the
// questions is checked as well.
void QuestionsSimulees::evenement(Sorte sorte) {
    prendre(sorte, sorte_lisible(sorte));
}

bool QuestionsSimulees::confirmer(const QString& texte, Ton) {
    const Attendu* a = prendre(Sorte::question, texte);
    // Only an expectation with reponse 1 says Oui; a fault gives Non.
    const bool oui = a && a->reponse == 1;
    journal << QString("« %1 » %2").arg(court(texte), oui ? "Oui" : "Non");
    return oui;
}

void QuestionsSimulees::informer(const QString& texte, Ton) {
    prendre(Sorte::information, texte);
    journal << QString("message « %1 »").arg(court(texte));
}

int QuestionsSimulees::choisir(const QString& texte, const QStringList& boutons, Ton) {
    const Attendu* a = prendre(Sorte::choix, texte);
    // An out-of-range answer or a fault picks the last button: with 3 buttons and reponse 5, rank
    // 2 is returned.
    const int rang = a && a->reponse < boutons.size() ? a->reponse : int(boutons.size()) - 1;
    journal << QString("« %1 » %2").arg(court(texte), boutons.value(rang));
    return rang;
}

QString QuestionsSimulees::fichier_a_enregistrer() {
    const Attendu* a = prendre(Sorte::boite, "boîte Enregistrer sous");
    // An empty path stands for Annuler in the dialog.
    const QString chemin = a ? a->chemin : QString();
    journal << "Enregistrer sous : " + (chemin.isEmpty() ? QStringLiteral("Annuler") : QFileInfo(chemin).fileName());
    return chemin;
}

// ---- Programmes réels ----

struct Monde::Reel {
    // The real side of one program: the neighbour process pid identifies the lock owner, and the
    // instance numbers it. f, modifie, chemin and titre are bound by reference into the session.
    // page is the object whose pending entry the session stores through ranger_saisie. saisie
    // mirrors the entry the model keeps in ProgrammeM::saisie.
    pid_t pid = 0;
    int instance = 0;
    std::unique_ptr<TFichierSuivi> f;
    bool modifie = false;
    QString chemin, titre;
    std::unique_ptr<SessionFichier> session;
    QObject page;
    std::optional<SaisieM> saisie;
};

// Sets up the work folder, points dossier_recuperation and dossier_copies at the recovery and
// versions folders, and writes the two starting files. Their fingerprints go into m.fichiers; a
// failed write aborts the run.
Monde::Monde(const QString& r)
    : racine(r), dossier(r + "/travail"), dossier_recup(r + "/récupération"), dossier_versions(r + "/versions"),
      travail(std::make_unique_for_overwrite<TFichierSuivi>()) {
    QDir().mkpath(dossier);
    dossier_recuperation = dossier_recup;
    dossier_copies = dossier_versions;
    imports = preparer_imports(r + "/imports");
    m.dossier = dossier;
    m.dossier_recuperation = dossier_recup;
    m.dossier_copies = dossier_versions;
    m.empreinte_vide = empreinte_etat(enregistrement_vide());
    m.utilisateur = nom_utilisateur();
    m.poste = nom_poste();
    // Deux fichiers de départ : l'un rempli, l'autre presque vide.
    for (const auto& [nom, graine] : {std::pair{QString("A.SCO"), 1}, std::pair{QString("B.SCO"), 2}}) {
        // travail is reset to the empty record on every turn, so B.SCO does not inherit what A.SCO
        // was filled with.
        std::memcpy(static_cast<void*>(travail.get()), &enregistrement_vide(), sizeof(TFichierSuivi));
        if (graine == 1)
            remplir_fichier_depart(*travail, quint64(graine), imports);
        else
            travail->classes[1][1].nom = "Dans B, Élève";
        QString erreur;
        if (!ecrire_fichier_suivi(dossier + "/" + nom, *travail, &erreur))
            qFatal("%s", qPrintable(erreur));
        m.fichiers[nom] = empreinte_etat(*travail);
    }
}

// Running programs are stopped first. The work folder is given back write permission, because a
// read-only folder could not be emptied by removeRecursively.
Monde::~Monde() {
    for (int i = 0; i < 2; ++i)
        if (reels[std::size_t(i)])
            arreter_programme(i);
    ::chmod(QFile::encodeName(dossier).constData(), 0755);
    QDir(racine).removeRecursively();
    dossier_recuperation.clear();
    dossier_copies.clear();
}

Monde::Reel* Monde::lancer_programme(int i, Aleas& r) {
    // Cached fingerprints are dropped, since a new record appears.
    empreintes_reelles = {};
    auto p = std::make_unique<Reel>();
    p->pid = lancer_voisin();
    // Instance numbers only grow, so a restarted program never reuses a number. pids maps each one
    // to the pid that its lock file must name.
    p->instance = ++instances;
    pids[p->instance] = p->pid;
    p->f = std::make_unique_for_overwrite<TFichierSuivi>();
    std::memcpy(static_cast<void*>(p->f.get()), &enregistrement_vide(), sizeof(TFichierSuivi));
    const Proprietaire moi = proprietaire_voisin(p->pid);
    p->session =
        std::make_unique<SessionFichier>(EnregistrementOuvert{*p->f, p->modifie, p->chemin, p->titre}, questions, moi);
    // The session stores pending page entries through ranger_saisie and prepares for saving
    // through pret, which keeps the real program and the model on the same rules.
    p->session->inscrire_saisie(&p->page, [this, i](bool) { return ranger_saisie(i); });
    p->session->pret_a_enregistrer = [this, i] { return pret(i); };
    // Comme au démarrage de la fenêtre : la copie en marche avant les propositions. Les tics viennent du monde.
    p->session->copie().demarrer(24 * 3600 * 1000);
    Reel* reel = p.get();
    reels[std::size_t(i)] = std::move(p);
    // Parfois un fichier donné au lancement (double clic sur un .SCO).
    const QString donne = r.chance(1, 4) ? chemin_au_hasard(r) : QString();
    description_ += donne.isEmpty() ? QString("lancé") : "lancé avec " + QFileInfo(donne).fileName();
    Transcription t;
    questions.commencer(&t);
    // The prediction is built before the real launch, so the expected questions are queued when
    // the session asks them. The wait lets a copy started by the launch finish before the
    // transcription is closed.
    prediction(i, t, r).lancer(reel->instance, reel->session->copie().chemin(), donne);
    reel->session->lancer(donne);
    reel->session->copie().attendre();
    questions.finir();
    if (!questions.erreur().isEmpty())
        faute(questions.erreur());
    return reel;
}

// Waits for any copy in progress, destroys the session, then kills the neighbour process and drops
// the real program.
void Monde::arreter_programme(int i) {
    empreintes_reelles = {};
    Reel& p = *reels[std::size_t(i)];
    p.session->copie().attendre();
    p.session.reset();
    tuer_voisin(p.pid);
    reels[std::size_t(i)].reset();
}

void Monde::finir_programme(int i) {
    // Sortie normale : après quitter(), le processus s'en va.
    arreter_programme(i);
}

QString Monde::chemin_au_hasard(Aleas& r) const {
    // A.SCO holds two of the four entries of the list.
    static const QStringList noms{"A.SCO", "A.SCO", "B.SCO", "C.SCO"};
    return dossier + "/" + r.parmi(noms);
}

// A program with no pending entry passes. A refused entry stays pending and blocks the command. An
// accepted one reports saisie_rangee and is recorded with its visit number, so keystrokes of the
// same page visit merge into one action.
bool Monde::ranger_saisie(int i) {
    Reel& p = *reels[std::size_t(i)];
    if (!p.saisie)
        return true;
    if (!ranger_seuils(*p.f, &*p.saisie))
        return false;
    questions.evenement(Sorte::saisie_rangee);
    const int visite = p.saisie->visite;
    p.saisie.reset();
    p.session->historique().modification_faite("Modifier les paramètres", visite);
    return true;
}

bool Monde::pret(int i) {
    // Comme la fenêtre : les seuils par défaut rendus explicites, une action comme une autre.
    Reel& p = *reels[std::size_t(i)];
    // The event is reported before the rule runs, so it is expected even when the rule then fails.
    questions.evenement(Sorte::pret);
    if (!ranger_seuils(*p.f, nullptr))
        return false;
    p.session->historique().modification_faite("Modifier les paramètres");
    return true;
}

// Finds the bytes behind a fingerprint. It looks in the cache first, then at each running
// program's record, then at the .SCO files, then at the .recup copies, and finally at the empty
// record. nullptr means none of them matches.
const TFichierSuivi* Monde::octets_de(quint64 empreinte) {
    if (const auto e = etats_lus.find(empreinte); e != etats_lus.end())
        return e->second.get();
    for (std::size_t i = 0; i < 2; ++i) {
        const Reel* p = reels[i].get();
        if (!p)
            continue;
        // L'empreinte d'un enregistrement se calcule une fois tant qu'il n'a pas changé.
        if (!empreintes_reelles[i])
            empreintes_reelles[i] = empreinte_etat(*p->f);
        if (*empreintes_reelles[i] == empreinte)
            return p->f.get();
    }
    // One static buffer is reused for every file read.
    static const auto f = std::make_unique_for_overwrite<TFichierSuivi>();
    QString erreur;
    // The buffer is copied out because the next read overwrites it. The cache is emptied as a
    // whole once it holds more than 8 entries.
    const auto garder = [&]() -> const TFichierSuivi* {
        if (etats_lus.size() > 8)
            etats_lus.clear();
        auto copie = std::make_unique_for_overwrite<TFichierSuivi>();
        std::memcpy(static_cast<void*>(copie.get()), f.get(), sizeof(TFichierSuivi));
        return (etats_lus[empreinte] = std::move(copie)).get();
    };
    for (const QString& nom : QDir(dossier).entryList({"*.SCO"}, QDir::Files))
        if (lire_fichier_suivi(dossier + "/" + nom, *f, &erreur) && empreinte_etat(*f) == empreinte)
            return garder();
    for (const QString& nom : QDir(dossier_recup).entryList({"*.recup"}, QDir::Files))
        if (lire_copie_recuperation(dossier_recup + "/" + nom, *f, &erreur) && empreinte_etat(*f) == empreinte)
            return garder();
    if (empreinte == m.empreinte_vide)
        return &enregistrement_vide();
    return nullptr;
}

Precalculs Monde::precalculs() {
    // Chaque effet se calcule sur une copie de travail des octets de l'état ; introuvables, c'est une faute de la
    // simulation, pas du programme.
    const auto effet = [this](int genre, quint64 etat, const std::function<void(TFichierSuivi&)>& faire) {
        const auto cle = std::pair{genre, etat};
        // A page entry's result also depends on the SaisieM, so genre 0 is always recomputed
        // rather than taken from the memo.
        if (const auto e = memo.find(cle); e != memo.end() && genre != 0)
            return e->second;
        const TFichierSuivi* source = octets_de(etat);
        if (!source) {
            faute("simulation : état introuvable pour la prédiction");
            // The input fingerprint is returned unchanged so the prediction can go on; the fault
            // already marks the action as failed.
            return etat;
        }
        // Every effect works on travail, never on the source bytes, which may be a running
        // program's own record.
        std::memcpy(static_cast<void*>(travail.get()), source, sizeof(TFichierSuivi));
        faire(*travail);
        const quint64 resultat = memo[cle] = empreinte_etat(*travail);
        // Un état prédit peut servir de départ à l'effet suivant (la préparation après la saisie, "Tout fermer"
        // après l'enregistrement) : ses octets restent à portée.
        if (!etats_lus.contains(resultat)) {
            if (etats_lus.size() > 8)
                etats_lus.clear();
            auto copie = std::make_unique_for_overwrite<TFichierSuivi>();
            std::memcpy(static_cast<void*>(copie.get()), travail.get(), sizeof(TFichierSuivi));
            etats_lus[resultat] = std::move(copie);
        }
        return resultat;
    };
    Precalculs pc;
    pc.apres_saisie = [effet](quint64 etat, const SaisieM& s) {
        return effet(0, etat, [&s](TFichierSuivi& f) { ranger_seuils(f, &s); });
    };
    pc.apres_pret = [effet](quint64 etat) {
        return effet(1, etat, [](TFichierSuivi& f) { ranger_seuils(f, nullptr); });
    };
    pc.vide = [effet](quint64 etat) {
        return effet(2, etat, [](TFichierSuivi& f) { vider_enregistrement(f, false); });
    };
    return pc;
}

// Each Prediction gets fresh effect functions and the time of its creation.
Prediction Monde::prediction(int i, Transcription& t, Aleas& r) {
    return Prediction(m, i, t, r, precalculs(), maintenant_ms());
}

// Only the first fault of an action is kept, because later ones usually follow from it.
void Monde::faute(const QString& texte) {
    if (violation_.isEmpty())
        violation_ = texte;
}

// ---- Actions ----

bool Monde::jouer(const Action& a) {
    // The action's seed drives every random answer and choice, so replaying the same action
    // repeats the same run.
    Aleas r(a.graine);
    violation_.clear();
    description_ = QString("P%1 %2").arg(a.programme + 1).arg(nom_genre(a.genre));
    questions.journal.clear();
    empreintes_reelles = {};
    jouer_action(a, r);
    // Une copie de récupération lancée par la commande (reprise d'une copie) s'écrit à côté : le monde l'attend,
    // comme l'enseignant qui continue laisse au fil le temps de finir.
    for (const auto& p : reels)
        if (p)
            p->session->copie().attendre();
    // Commands and copies may have changed records, so fingerprints are recomputed on demand.
    empreintes_reelles = {};
    // Le temps passe : la copie de récupération de chaque programme qui tourne est prise, une fois sur deux.
    if (violation_.isEmpty() && r.oui())
        for (int i = 0; i < 2; ++i)
            if (reels[std::size_t(i)])
                tic(i, r);
    QCoreApplication::processEvents();
    // Ce qui a été posé pendant l'action (verrous, copies) l'a été avant maintenant.
    const qint64 fin = maintenant_ms();
    for (CopieM& c : m.copies)
        if (c.t1 == 0)
            c.t1 = fin;
    for (auto& [nom, v] : m.verrous)
        if (v.t1 == 0)
            v.t1 = fin;
    if (!questions.journal.isEmpty())
        description_ += " — " + questions.journal.join(" ; ");
    if (violation_.isEmpty())
        verifier();
    return violation_.isEmpty();
}

// The wait forces a clock later than the previous copy; if dernier_moment and now are both 1000,
// it sleeps in 200 µs steps until 1001.
void Monde::tic(int i, Aleas& r) {
    // Deux copies n'ont jamais le même moment : leur ordre de proposition est celui de leur écriture.
    while (maintenant_ms() <= dernier_moment)
        QThread::usleep(200);
    Transcription t;
    questions.commencer(&t);
    // Predicted before the real copy so the model already holds the copy that the check will look
    // for.
    prediction(i, t, r).copier();
    Reel& p = *reels[std::size_t(i)];
    p.session->copie().copier_maintenant();
    p.session->copie().attendre();
    empreintes_reelles = {};
    dernier_moment = maintenant_ms();
    questions.finir();
    if (!questions.erreur().isEmpty())
        faute("copie de récupération : " + questions.erreur());
}

void Monde::jouer_action(const Action& a, Aleas& r) {
    // Disk breakdowns go elsewhere; a kill (arret) counts as one but acts on a program, so it
    // stays here.
    if (est_une_panne(a.genre) && a.genre != Genre::arret) {
        jouer_panne(a, r);
        return;
    }
    const int i = a.programme;
    // Une action pour un programme qui ne tourne pas le lance.
    if (!reels[std::size_t(i)]) {
        description_ = QString("P%1 ").arg(i + 1);
        lancer_programme(i, r);
        return;
    }
    Reel& p = *reels[std::size_t(i)];
    SessionFichier& s = *p.session;
    Transcription t;
    questions.commencer(&t);
    // The prediction runs before the real command, with the same Aleas, so its expected questions
    // are ready when the session asks.
    Prediction pr = prediction(i, t, r);
    switch (a.genre) {
    case Genre::ouvrir: {
        const QString chemin = chemin_au_hasard(r);
        description_ += " " + QFileInfo(chemin).fileName();
        pr.ouvrir(chemin);
        // The real file is opened only if the save question lets it go on; the prediction's ouvrir
        // covers both steps.
        if (s.demander_enregistrement())
            s.ouvrir(chemin);
        break;
    }
    case Genre::enregistrer:
        // "Enregistrer" n'est offert qu'avec un nom et hors lecture seule ; sinon l'enseignant enregistre sous.
        if (p.chemin.isEmpty() || s.lecture_seule()) {
            description_ += " (sous)";
            pr.enregistrer_sous();
            s.enregistrer_sous();
        } else {
            pr.enregistrer();
            s.enregistrer();
        }
        break;
    case Genre::enregistrer_sous:
        pr.enregistrer_sous();
        s.enregistrer_sous();
        break;
    case Genre::tout_fermer:
        pr.tout_fermer();
        s.tout_fermer();
        break;
    case Genre::quitter:
    case Genre::relancer: {
        // The closing confirmation also goes through questions, so it has to match an expectation
        // in the transcription.
        const bool sortie = pr.quitter();
        if (s.demander_enregistrement() &&
            questions.confirmer("Fermer l'application ?", QuestionsSession::Ton::question)) {
            s.quitter();
            finir_programme(i);
        }
        questions.finir();
        if (!questions.erreur().isEmpty())
            return faute(questions.erreur());
        // The predicted exit must match the real one: a predicted exit with the program still
        // running is a fault, and so is the reverse.
        if (sortie != !reels[std::size_t(i)])
            return faute("la sortie ne s'est pas passée comme prévu");
        if (a.genre == Genre::relancer && !reels[std::size_t(i)]) {
            description_ += ", relancé : ";
            lancer_programme(i, r);
        }
        return;
    }
    case Genre::annuler:
    case Genre::retablir: {
        // Three times in four one step, otherwise r.entre(2, 6). Each step first stores the
        // pending entries, and a refused step does no undo or redo, although the loop goes on.
        const int fois = r.chance(3, 4) ? 1 : r.entre(2, 6);
        description_ += QString(" ×%1").arg(fois);
        if (a.genre == Genre::annuler)
            pr.annuler(fois);
        else
            pr.retablir(fois);
        for (int k = 0; k < fois; ++k)
            if (s.ranger_saisies())
                a.genre == Genre::annuler ? s.historique().pile()->undo() : s.historique().pile()->redo();
        break;
    }
    case Genre::aller_retour:
        // aller_retour opens its own transcriptions, so this one is closed empty first.
        questions.finir();
        aller_retour(i);
        return;
    case Genre::saisie_page: {
        ProgrammeM& P = m.p[std::size_t(i)];
        SaisieM saisie;
        // La même visite de la page une fois sur deux : ses frappes ne font qu'une action.
        saisie.visite = P.saisie || r.oui() ? P.visites : ++P.visites;
        saisie.j = r.entre(1, 3);
        saisie.k = r.entre(1, 5);
        saisie.refusee = r.chance(1, 5);
        // A refused entry is typed as "1,5", any other as an integer drawn from 0 to 20. Nothing
        // runs yet: the entry is only stored by both sides until a menu or command stores it.
        saisie.texte = saisie.refusee ? QStringLiteral("1,5") : QString::number(r.entre(0, 20));
        description_ +=
            QString(" : seuil N%1 de la ligne %2 tapé « %3 »").arg(saisie.j).arg(saisie.k).arg(saisie.texte);
        P.saisie = saisie;
        p.saisie = saisie;
        break;
    }
    case Genre::arret:
        description_ = QString("P%1 arrêté net (processus tué)").arg(i + 1);
        pr.arret();
        arreter_programme(i);
        break;
    default:
        // Gestures open their own transcription, so this one is closed empty.
        questions.finir();
        jouer_geste(i, a.genre, r);
        return;
    }
    questions.finir();
    if (!questions.erreur().isEmpty())
        faute(questions.erreur());
}

void Monde::jouer_geste(int i, Genre g, Aleas& r) {
    Reel& p = *reels[std::size_t(i)];
    SessionFichier& s = *p.session;
    // Les menus des TP, des rotations et de la notation sont fermés tant qu'une importation de compétences
    // attend d'être enregistrée.
    const bool menus_TP = g == Genre::note || g == Genre::absent || g == Genre::valider_notation ||
                          g == Genre::ajouter_TP || g == Genre::modifier_TP || g == Genre::copier_TP ||
                          g == Genre::supprimer_TP || g == Genre::rotation || g == Genre::supprimer_rotation ||
                          g == Genre::importer_TPC;
    if (menus_TP && p.f->fusion) {
        description_ += " (menu fermé pendant une importation)";
        return;
    }
    const bool importe_fichier = g == Genre::importer_competences || g == Genre::importer_TP_fichier;
    if (importe_fichier && p.titre.isEmpty()) {
        description_ += " (aucun fichier ouvert)";
        return;
    }
    Transcription t;
    questions.commencer(&t);
    Prediction pr = prediction(i, t, r);
    // Ouvrir le menu range d'abord ce que la page garde ; l'importation d'un fichier demande aussi l'enregistrement.
    const bool prevu = importe_fichier ? pr.demander_enregistrement() : pr.avant_menu();
    const bool fait = importe_fichier ? s.demander_enregistrement() : s.ranger_saisies(false);
    questions.finir();
    if (!questions.erreur().isEmpty())
        return faute(questions.erreur());
    if (prevu != fait)
        return faute(QString("la commande devait %1 avoir lieu").arg(prevu ? "" : "ne pas"));
    if (!fait) {
        description_ += " (refusée : saisie de la page)";
        return;
    }
    // The gesture edits the real record directly. Its fingerprint then becomes the new model
    // state, with a throwaway transcription.
    const Geste geste = faire_geste(g, *p.f, r, imports, memoires[std::size_t(i)]);
    if (geste.nom.isEmpty()) {
        description_ += " (rien à faire)";
        return;
    }
    description_ += " : " + geste.description;
    const QString titre = geste.titre.isEmpty() ? p.titre : geste.titre;
    Transcription rien;
    // The model records the action before the real history does, both under the same name and
    // fusion value.
    Prediction(m, i, rien, r, precalculs(), maintenant_ms())
        .action(empreinte_etat(*p.f), titre, geste.nom, geste.fusion);
    p.titre = titre;
    s.historique().modification_faite(geste.nom, geste.fusion);
}

void Monde::aller_retour(int i) {
    Reel& p = *reels[std::size_t(i)];
    SessionFichier& s = *p.session;
    Transcription t;
    // A fixed seed 0, independent of the action.
    Aleas r(0);
    questions.commencer(&t);
    // 1 << 20 (1,048,576) steps, meant to be more than any history holds, so the prediction goes
    // to the first state.
    constexpr int tout = 1 << 20;
    prediction(i, t, r).annuler(tout);
    const bool range = s.ranger_saisies();
    // The transcription is closed before the walk, so any question raised by an undo is reported
    // as unexpected.
    questions.finir();
    if (!questions.erreur().isEmpty())
        return faute(questions.erreur());
    if (!range)
        return;
    // Chaque état de la pile, en descendant jusqu'à l'ouverture puis en remontant jusqu'au bout.
    const ProgrammeM& P = m.p[std::size_t(i)];
    // Compares the real record and title with the model's state at that index; the model pile
    // itself is not changed by the walk.
    const auto comparer = [&](int index, const char* sens) {
        const EtatM& e = P.pile[std::size_t(index)];
        if (empreinte_etat(*p.f) != e.empreinte || p.titre != e.titre)
            faute(QString("%1 jusqu'à l'état %2 (« %3 ») : l'enregistrement n'est pas celui de cet état")
                      .arg(sens)
                      .arg(index)
                      .arg(e.nom));
    };
    const int depart = s.historique().pile()->index();
    // Undo one step at a time from the real index down to 0; state k-1 is expected after leaving
    // state k.
    for (int k = depart; k > 0 && violation_.isEmpty(); --k) {
        s.historique().pile()->undo();
        comparer(k - 1, "Annuler");
    }
    const int haut = int(P.pile.size()) - 1;
    Transcription t2;
    questions.commencer(&t2);
    prediction(i, t2, r).retablir(tout);
    // Redo up to the top of the model pile, checking each state k+1 in turn.
    for (int k = 0; k < haut && violation_.isEmpty(); ++k) {
        s.historique().pile()->redo();
        comparer(k + 1, "Rétablir");
    }
    questions.finir();
    description_ += QString(" : %1 états en arrière, %2 en avant").arg(depart).arg(haut);
}

void Monde::jouer_panne(const Action& a, Aleas& r) {
    // Nothing can be written when the folder has gone or is read-only; the breakdowns check this
    // against the model, not the disk.
    const bool ecrivable = m.dossier_existe && !m.dossier_lecture_seule;
    switch (a.genre) {
    case Genre::collegue: {
        // Sur un autre poste, le fichier est remplacé d'un coup (écrit à côté, puis renommé).
        const QString nom = r.chance(3, 4) ? "A.SCO" : "B.SCO";
        description_ = "un collègue enregistre " + nom + " sur un autre poste";
        if (!ecrivable) {
            description_ += " (impossible : dossier absent ou en lecture seule)";
            return;
        }
        QString erreur;
        // An unreadable file is replaced by the empty record before the change.
        if (!lire_fichier_suivi(dossier + "/" + nom, *travail, &erreur))
            std::memcpy(static_cast<void*>(travail.get()), &enregistrement_vide(), sizeof(TFichierSuivi));
        travail->classes[3][30].nom = "Collègue " + QString::number(r.entre(1, 1000000));
        // The new file is written outside the work folder and renamed over the target. The swap is
        // atomic and gives a new inode, which invalidates the cache key of that path. Locks stay
        // as they were.
        const QString provisoire = racine + "/collègue.tmp";
        if (!ecrire_fichier_suivi(provisoire, *travail, &erreur) ||
            ::rename(QFile::encodeName(provisoire).constData(), QFile::encodeName(dossier + "/" + nom).constData()) !=
                0)
            return faute("simulation : le collègue n'a pas pu écrire");
        m.fichiers[nom] = empreinte_etat(*travail);
        return;
    }
    case Genre::supprimer_fichier: {
        const QString nom = r.chance(3, 4) ? "A.SCO" : r.oui() ? "B.SCO" : "C.SCO";
        description_ = nom + " déplacé hors du dossier";
        // C.SCO and deleted files may be missing; the model decides whether there is anything to
        // move.
        if (!ecrivable || !m.fichiers.contains(nom)) {
            description_ += " (rien à déplacer)";
            return;
        }
        QFile::remove(dossier + "/" + nom);
        m.fichiers.erase(nom);
        return;
    }
    case Genre::supprimer_dossier:
        description_ = "le dossier des fichiers disparaît (clé retirée)";
        ::chmod(QFile::encodeName(dossier).constData(), 0755);
        QDir(dossier).removeRecursively();
        m.dossier_existe = false;
        m.dossier_lecture_seule = false;
        m.fichiers.clear();
        m.verrous.clear();
        return;
    case Genre::retablir_dossier:
        description_ = "le dossier des fichiers revient";
        // The folder comes back empty; earlier files do not return.
        if (!m.dossier_existe) {
            QDir().mkpath(dossier);
            m.dossier_existe = true;
        }
        return;
    case Genre::dossier_lecture_seule:
        description_ = "le dossier des fichiers passe en lecture seule";
        // Has no effect while the folder is absent.
        if (m.dossier_existe) {
            ::chmod(QFile::encodeName(dossier).constData(), 0555);
            m.dossier_lecture_seule = true;
        }
        return;
    case Genre::dossier_ecriture:
        description_ = "le dossier des fichiers redevient modifiable";
        if (m.dossier_existe) {
            ::chmod(QFile::encodeName(dossier).constData(), 0755);
            m.dossier_lecture_seule = false;
        }
        return;
    default: return;
    }
}

// ---- Vérifications ----

std::optional<quint64> Monde::empreinte_cachee(const QString& chemin, bool copie) {
    // Cached per path and reused while inode, size and both times are unchanged. A missing file or
    // a failed read gives nullopt and is not cached.
    const std::optional<CleFichier> cle = cle_de(chemin);
    if (!cle)
        return std::nullopt;
    const auto c = cache.find(chemin);
    if (c != cache.end() && c->second.first == cle->octets())
        return c->second.second;
    std::optional<quint64> e;
    if (copie) {
        QString erreur;
        if (lire_copie_recuperation(chemin, *travail, &erreur))
            e = empreinte_etat(*travail);
    } else {
        e = empreinte_fichier_suivi(chemin);
    }
    if (e)
        cache[chemin] = {cle->octets(), *e};
    return e;
}

void Monde::verifier() {
    // Any out-of-bounds access recorded makes the action fail first.
    if (acces_hors_limites != 0)
        faute(QString("%1 accès hors des tableaux de l'enregistrement").arg(acces_hors_limites));
    // Checks run programs first, then the work folder, recovery and versions, stopping at the
    // first fault.
    for (int i = 0; i < 2 && violation_.isEmpty(); ++i)
        verifier_programme(i);
    if (violation_.isEmpty())
        verifier_dossier_travail();
    if (violation_.isEmpty())
        verifier_recuperation();
    if (violation_.isEmpty())
        verifier_versions();
}

void Monde::verifier_programme(int i) {
    const ProgrammeM& P = m.p[std::size_t(i)];
    const Reel* p = reels[std::size_t(i)].get();
    const QString qui = QString("P%1 : ").arg(i + 1);
    // Running state must match first; a stopped program has nothing more to compare.
    if (P.tourne != (p != nullptr))
        return faute(qui + (P.tourne ? "devait tourner" : "ne devait plus tourner"));
    if (!p)
        return;
    SessionFichier& s = *p->session;
    QUndoStack& pile = *s.historique().pile();
    if (empreinte_etat(*p->f) != P.courant().empreinte)
        return faute(qui + QString("l'enregistrement n'est pas celui attendu (état %1 de la pile, « %2 »)")
                               .arg(P.index)
                               .arg(P.courant().nom));
    if (p->titre != P.courant().titre)
        return faute(qui + QString("titre « %1 » au lieu de « %2 »").arg(p->titre, P.courant().titre));
    if (p->modifie != P.modifie())
        return faute(qui + (P.modifie() ? "marqué non modifié alors qu'il diffère de ce qui a été enregistré"
                                        : "marqué modifié alors qu'il est l'état enregistré"));
    if (p->chemin != P.chemin)
        return faute(qui + QString("fichier « %1 » au lieu de « %2 »").arg(p->chemin, P.chemin));
    if (s.lecture_seule() != P.lecture_seule)
        return faute(qui + (P.lecture_seule ? "devait être en lecture seule" : "ne devait pas être en lecture seule"));
    if (s.verrou() != P.verrou)
        return faute(qui + QString("croit tenir le verrou de « %1 » au lieu de « %2 »").arg(s.verrou(), P.verrou));
    // The model pile includes the starting state, so 4 model states at index 2 must match a real
    // stack of 3 commands at index 2. propre -1 matches a cleanIndex of -1.
    if (pile.count() != int(P.pile.size()) - 1 || pile.index() != P.index || pile.cleanIndex() != P.propre)
        return faute(qui + QString("historique de %1 actions (à l'action %2, enregistré à %3) au lieu de %4 (%5, %6)")
                               .arg(pile.count())
                               .arg(pile.index())
                               .arg(pile.cleanIndex())
                               .arg(P.pile.size() - 1)
                               .arg(P.index)
                               .arg(P.propre));
}

void Monde::verifier_dossier_travail() {
    const QFileInfo d(dossier);
    if (d.exists() != m.dossier_existe)
        return faute(m.dossier_existe ? "le dossier des fichiers a disparu" : "le dossier des fichiers est revenu");
    if (!m.dossier_existe)
        return;
    // Hidden and system entries are listed too, so every stray name is caught, including lock
    // files.
    const QStringList noms =
        QDir(dossier).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    std::set<QString> vus;
    for (const QString& nom : noms) {
        const QString chemin = dossier + "/" + nom;
        static const QRegularExpression forme_verrou("^\\.~lock\\.(.*)#$");
        // A lock file ".~lock.NAME#" must match a model lock on NAME, and its owner must be the
        // pid of the instance that took it.
        if (const auto v = forme_verrou.match(nom); v.hasMatch()) {
            const QString fichier = v.captured(1);
            const auto attendu = m.verrous.find(fichier);
            if (attendu == m.verrous.end())
                return faute("verrou inattendu : " + nom);
            const std::optional<Proprietaire> p = lire_verrou(chemin);
            if (!p || p->pid != pids[attendu->second.instance])
                return faute("le verrou de " + fichier + " n'est pas du programme attendu");
            vus.insert(nom);
            continue;
        }
        const auto f = m.fichiers.find(nom);
        if (f == m.fichiers.end())
            return faute("fichier inattendu dans le dossier : " + nom);
        const std::optional<quint64> e = empreinte_cachee(chemin, false);
        if (!e || *e != f->second)
            return faute(nom + " sur le disque n'est pas la dernière version enregistrée");
        vus.insert(nom);
    }
    // Then every model file and every model lock must have been seen on disk.
    for (const auto& [nom, e] : m.fichiers)
        if (!vus.contains(nom))
            return faute(nom + " manque sur le disque");
    for (const auto& [nom, v] : m.verrous)
        if (!vus.contains(".~lock." + nom + "#"))
            return faute("le verrou de " + nom + " manque");
}

void Monde::verifier_recuperation() {
    const QStringList noms =
        QDir(dossier_recup).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Each recovery entry must be a model copy whose content fingerprint and recorded file name
    // match.
    for (const QString& nom : noms) {
        const QString chemin = dossier_recup + "/" + nom;
        const CopieM* c = m.copie(chemin);
        if (!c)
            return faute("copie de récupération inattendue : " + nom);
        const std::optional<quint64> e = empreinte_cachee(chemin, true);
        if (!e || *e != c->contenu)
            return faute("la copie de récupération " + nom + " ne rend pas l'état attendu");
        const std::optional<EnteteRecuperation> h = lire_entete_recuperation(chemin);
        if (!h || h->fichier != c->fichier)
            return faute("la copie de récupération " + nom + " ne nomme pas le fichier attendu");
    }
    // A missing copy is reported with whether its writer is still alive.
    for (const CopieM& c : m.copies)
        if (!noms.contains(QFileInfo(c.chemin).fileName()))
            return faute("copie de récupération manquante : " + QFileInfo(c.chemin).fileName() +
                         (m.vivants.contains(c.instance) ? "" : " (d'un programme arrêté)"));
}

void Monde::verifier_versions() {
    // Les versions gardées de chaque fichier, dans l'ordre où elles ont été faites.
    static const QRegularExpression forme(
        "^(.*) (\\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.\\d{2})(?: \\((\\d+)\\))?(\\.SCO)$");
    std::map<QString, std::vector<std::pair<std::pair<QString, int>, QString>>> trouvees;
    const QStringList noms =
        QDir(dossier_versions).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& nom : noms) {
        const auto v = forme.match(nom);
        if (!v.hasMatch())
            return faute("fichier inattendu parmi les versions précédentes : " + nom);
        trouvees[v.captured(1) + v.captured(4)].push_back(
            {{v.captured(2), v.captured(3).isEmpty() ? 1 : v.captured(3).toInt()}, dossier_versions + "/" + nom});
    }
    std::set<QString> tous;
    for (const auto& [nom, v] : trouvees)
        tous.insert(nom);
    for (const auto& [nom, v] : m.versions)
        tous.insert(nom);
    for (const QString& nom : tous) {
        // Every name seen on disk or in the model is compared, so a missing or extra version makes
        // the counts differ.
        auto liste = trouvees[nom];
        std::sort(liste.begin(), liste.end());
        const std::vector<quint64>& attendues = m.versions[nom];
        if (liste.size() != attendues.size())
            return faute(QString("%1 versions précédentes de %2 gardées au lieu de %3")
                             .arg(liste.size())
                             .arg(nom)
                             .arg(attendues.size()));
        // After sorting, the k-th file must have the k-th expected fingerprint, oldest first.
        for (std::size_t k = 0; k < liste.size(); ++k) {
            const std::optional<quint64> e = empreinte_cachee(liste[k].second, false);
            if (!e || *e != attendues[k])
                return faute(QString("la version précédente %1 de %2 n'est pas celle attendue").arg(k + 1).arg(nom));
        }
    }
}
