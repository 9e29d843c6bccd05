/*
 * Tests that each file-writing operation survives a crash at any disk write. The parent,
 * essayer_points_de_crash, starts this same program as a child with "--crash operation k folder".
 * The child, jouer_point_de_crash, builds a post with two tracked files and sets up the operation.
 * It writes what a restart must find into "attendus", then hooks avant_ecriture_disque so that
 * each write counts as a point and point k kills it. Run 0 only records the point names. The
 * parent replays each point and checks the folder through verifier_apres_arret with a relaunched
 * session.
 */
#include "simulation/points_de_crash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <atomic>
#include <memory>
#include <unistd.h>

#include "data/copies_anciennes.h"
#include "data/fichiers.h"
#include "data/routines.h"
#include "data/session_fichier.h"
#include "simulation/empreinte_etat.h"
#include "simulation/enseignant.h"
#include "simulation/voisin.h"

namespace {
// Réponses d'un enseignant qui veut tout garder : reprendre les modifications retrouvées, ouvrir quand même un
// fichier tenu par un programme arrêté, écraser le fichier choisi.
class Reponses : public QuestionsSession {
public:
    QString cible; // boîte "Enregistrer sous"
    QStringList textes;
    bool confirmer(const QString& texte, Ton) override {
        textes << texte;
        // Refuses the save-before-quit question and permanent deletion, and accepts every other
        // confirmation, such as taking back recovered changes.
        return !texte.startsWith("Voulez vous enregistrer") && !texte.startsWith("Supprimer définitivement");
    }
    void informer(const QString& texte, Ton) override { textes << texte; }
    // Answers index 1 to every choice question, whatever the buttons offered.
    int choisir(const QString& texte, const QStringList&, Ton) override {
        textes << texte;
        return 1; // "Ouvrir quand même"
    }
    QString fichier_a_enregistrer() override { return cible; }
};

struct Poste {
    QString dossier, travail, recuperation, versions;
    explicit Poste(const QString& d)
        : dossier(d), travail(d + "/travail"), recuperation(d + "/récupération"), versions(d + "/versions") {
        // Points the shared recovery and version folder variables at this post's folders; both
        // entry points build their Poste before any Programme.
        dossier_recuperation = recuperation;
        dossier_copies = versions;
    }
    QString chemin(const QString& nom) const { return travail + "/" + nom; }
};

// Un programme : son enregistrement et sa session.
struct Programme {
    std::unique_ptr<TFichierSuivi> f = std::make_unique_for_overwrite<TFichierSuivi>();
    bool modifie = false;
    QString chemin, titre;
    std::unique_ptr<SessionFichier> s;
    Programme(QuestionsSession& q, const Proprietaire& moi) {
        // make_unique_for_overwrite leaves the record uninitialised, so the empty record's bytes
        // are copied over it before the session reads it.
        std::memcpy(static_cast<void*>(f.get()), &enregistrement_vide(), sizeof(TFichierSuivi));
        s = std::make_unique<SessionFichier>(EnregistrementOuvert{*f, modifie, chemin, titre}, q, moi);
        // The automatic copy gets a one-day period in milliseconds, longer than any run, so copies
        // here come only from copier().
        s->copie().demarrer(24 * 3600 * 1000);
    }
    // L'enseignant donne un nom à un élève : une modification qui ne se confond avec aucune autre.
    void modifier(int n) {
        // Each n writes a different name into the same pupil slot, so modifier(1) and modifier(2)
        // give different state hashes.
        f->classes[3][30].nom = QString("Élève %1").arg(n);
        s->historique().modification_faite("Valider les classes");
    }
    void copier() {
        // Waiting after the copy request ensures the recovery copy is on disk before the next step
        // or the crash.
        s->copie().copier_maintenant();
        s->copie().attendre();
    }
    quint64 etat() const { return empreinte_etat(*f); }
};

// Counts hook calls from 1 upward; atomic because the hook may be called from more than one
// thread.
std::atomic<int> points_vus{0};
// Zero never matches a count, because counts start at 1, so run 0 never stops early.
int point_d_arret = 0;
QStringList* noms_des_points = nullptr;

void compter_point(const char* operation) {
    const int n = ++points_vus;
    if (n == point_d_arret)
        ::_exit(3);
    if (noms_des_points)
        *noms_des_points << QString::fromUtf8(operation);
}

QString hex(quint64 e) {
    return QString::number(e, 16);
}

void ecrire_texte(const QString& chemin, const QString& texte) {
    QFile f(chemin);
    // Any open or write failure stops the whole run, because a broken setup would make every later
    // check meaningless.
    if (!f.open(QIODevice::WriteOnly) || f.write(texte.toUtf8()) < 0)
        qFatal("écriture de %s", qPrintable(chemin));
}

// Ce que la relance doit retrouver, écrit par l'enfant avant l'opération.
struct Attendus {
    QString cible;               // fichier que l'opération écrit (ou ouvre)
    QList<quint64> cible_permis; // contenus permis pour lui
    bool cible_absente_permise = false;
    QList<quint64> travail; // au moins l'un d'eux doit se retrouver (fichier ou copie reprise)
    // File name to hash; names are stored without folder, relative to the post's working folder.
    QMap<QString, quint64> inchanges;
    QString texte() const {
        QString t = "cible " + cible + "\n";
        for (quint64 e : cible_permis)
            t += "permis " + hex(e) + "\n";
        if (cible_absente_permise)
            t += "absente\n";
        for (quint64 e : travail)
            t += "travail " + hex(e) + "\n";
        for (auto i = inchanges.begin(); i != inchanges.end(); ++i)
            t += "inchange " + i.key() + " " + hex(i.value()) + "\n";
        return t;
    }
    // A missing file gives an empty Attendus rather than an error.
    static Attendus lire(const QString& chemin) {
        Attendus a;
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            return a;
        for (const QString& ligne : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            // Fields are split on single spaces, so target and unchanged-file names must contain
            // none; A.SCO, B.SCO and C.SCO qualify.
            const QStringList m = ligne.split(' ');
            if (m[0] == "cible")
                a.cible = m.value(1);
            else if (m[0] == "permis")
                a.cible_permis << m.value(1).toULongLong(nullptr, 16);
            else if (m[0] == "absente")
                a.cible_absente_permise = true;
            else if (m[0] == "travail")
                a.travail << m.value(1).toULongLong(nullptr, 16);
            else if (m[0] == "inchange")
                a.inchanges[m.value(1)] = m.value(2).toULongLong(nullptr, 16);
        }
        return a;
    }
};

void preparer_fichiers(const Poste& p) {
    QDir().mkpath(p.travail);
    const auto f = std::make_unique_for_overwrite<TFichierSuivi>();
    // Seeds 1 and 2 give A and B different contents, so a write landing in the wrong file is
    // detected.
    for (const auto& [nom, graine] : {std::pair{QString("A.SCO"), 1}, std::pair{QString("B.SCO"), 2}}) {
        std::memcpy(static_cast<void*>(f.get()), &enregistrement_vide(), sizeof(TFichierSuivi));
        remplir_fichier_depart(*f, quint64(graine), {});
        QString erreur;
        if (!ecrire_fichier_suivi(p.chemin(nom), *f, &erreur))
            qFatal("%s", qPrintable(erreur));
    }
}

quint64 contenu(const QString& chemin) {
    // An absent or unreadable file hashes as 0.
    return empreinte_fichier_suivi(chemin).value_or(0);
}
} // namespace

// Each name here has its own branch in jouer_point_de_crash; any other name stops the child with
// qFatal.
QStringList operations_ecrivantes() {
    return {"enregistrer",
            "enregistrer_sous_nouveau",
            "enregistrer_sous_existant",
            "copie_ecrite",
            "copie_reprise",
            "copie_effacee_annuler",
            "quitter",
            "verrou_pris",
            "verrou_repris",
            "verrou_force"};
}

void jouer_point_de_crash(const QString& operation, int k, const QString& dossier) {
    const Poste poste(dossier);
    preparer_fichiers(poste);
    Reponses q;
    Programme p(q, ce_programme());
    const QString A = poste.chemin("A.SCO"), B = poste.chemin("B.SCO"), C = poste.chemin("C.SCO");
    Attendus a;
    a.cible = "A.SCO";
    // Hashes are taken before any operation, as the reference for files that must not change.
    a.inchanges["B.SCO"] = contenu(B);
    const quint64 ancien = contenu(A);
    std::function<void()> faire;
    const auto ouvrir_modifier = [&] {
        p.s->ouvrir(A);
        p.modifier(1);
        p.copier();
    };
    if (operation == "enregistrer" || operation == "enregistrer_sous_nouveau" ||
        operation == "enregistrer_sous_existant") {
        ouvrir_modifier();
        // Vingt versions déjà gardées : l'enregistrement efface la plus ancienne.
        QDir().mkpath(poste.versions);
        for (int s = 0; s < copies_gardees; ++s)
            ecrire_texte(poste.versions + QString("/A 2020-01-01 00.00.%1.SCO").arg(s, 2, 10, QChar('0')), "ancienne");
        a.travail = {p.etat()};
        if (operation == "enregistrer") {
            // A plain save may leave A as either the old file or the new state, but never a mix.
            a.cible_permis = {ancien, p.etat()};
            faire = [&] { p.s->enregistrer(); };
        } else if (operation == "enregistrer_sous_nouveau") {
            a.cible = "C.SCO";
            a.cible_permis = {p.etat()};
            // A save to a new name may crash before C exists; A must then remain untouched.
            a.cible_absente_permise = true;
            a.inchanges["A.SCO"] = ancien;
            q.cible = C;
            faire = [&] { p.s->enregistrer_sous(); };
        } else {
            a.cible = "B.SCO";
            // Overwriting B allows old B or the new state; B therefore leaves the unchanged list.
            a.cible_permis = {contenu(B), p.etat()};
            a.inchanges.remove("B.SCO");
            a.inchanges["A.SCO"] = ancien;
            q.cible = B;
            faire = [&] { p.s->enregistrer_sous(); };
        }
    } else if (operation == "copie_ecrite") {
        ouvrir_modifier();
        const quint64 premier = p.etat();
        p.modifier(2);
        a.cible_permis = {ancien};
        // The first copy already holds the first change, so after a crash either state counts as
        // the teacher's work.
        a.travail = {premier, p.etat()};
        faire = [&] { p.copier(); };
    } else if (operation == "copie_reprise") {
        // Un premier programme, arrêté net avec ses modifications dans sa copie et son verrou sur A.
        const pid_t voisin = lancer_voisin();
        {
            // The first session belongs to a separate neighbour process, so once it is killed its
            // lock and copy belong to a dead owner and the launch must take them over.
            Programme premier(q, proprietaire_voisin(voisin));
            premier.s->ouvrir(A);
            premier.modifier(3);
            premier.copier();
            a.travail = {premier.etat()};
        }
        tuer_voisin(voisin);
        a.cible_permis = {ancien};
        faire = [&] {
            p.s->lancer();
            p.s->copie().attendre();
        };
    } else if (operation == "copie_effacee_annuler") {
        ouvrir_modifier();
        a.cible_permis = {ancien};
        a.travail = {ancien};
        // Undoing the only change returns to the file's content, so the copy becomes useless and
        // the expected work is the old content.
        faire = [&] { p.s->historique().pile()->undo(); };
    } else if (operation == "quitter") {
        // Enregistré, puis modifié encore : "Non" à la question, le programme se ferme.
        ouvrir_modifier();
        q.cible = A;
        p.s->enregistrer();
        const quint64 enregistre = p.etat();
        p.modifier(4);
        p.copier();
        // The refused save means A must keep the content saved just before.
        a.cible_permis = {enregistre};
        a.travail = {enregistre};
        faire = [&] {
            if (p.s->demander_enregistrement())
                p.s->quitter();
        };
    } else if (operation == "verrou_pris" || operation == "verrou_repris" || operation == "verrou_force") {
        // Repris : le verrou d'un programme arrêté ; forcé : celui d'un programme qui tourne, "Ouvrir quand même".
        if (operation != "verrou_pris") {
            const pid_t voisin = lancer_voisin();
            // The lock file is written by hand with the neighbour's owner text; for verrou_repris
            // the neighbour dies, leaving a stale lock, while for verrou_force it stays alive and
            // the choice answer 1 forces opening.
            const QByteArray texte = texte_verrou(proprietaire_voisin(voisin));
            QFile f(chemin_verrou(A));
            if (!f.open(QIODevice::WriteOnly) || f.write(texte) != texte.size())
                qFatal("verrou");
            f.close();
            if (operation == "verrou_repris")
                tuer_voisin(voisin);
        }
        a.cible_permis = {ancien};
        a.travail = {ancien};
        faire = [&] { p.s->ouvrir(A); };
    } else {
        qFatal("opération inconnue : %s", qPrintable(operation));
    }
    // Written before the hook is installed, so this write is never a crash point and the file
    // exists whatever point stops the child.
    ecrire_texte(dossier + "/attendus", a.texte());
    QStringList noms;
    // Only run 0 collects names; with k>0 the child may die before it could write them.
    noms_des_points = k == 0 ? &noms : nullptr;
    point_d_arret = k;
    // The hook is active only around the operation itself, so setup writes above are never
    // counted.
    avant_ecriture_disque = compter_point;
    faire();
    avant_ecriture_disque = nullptr;
    if (k == 0)
        ecrire_texte(dossier + "/points", noms.join('\n'));
    // Fin de l'opération : arrêté net aussitôt, rien n'est rendu ni effacé.
    ::_exit(0);
}

namespace {
// Après un arrêt : une relance qui reprend ce qui lui est proposé et ouvre le fichier de l'opération.
void verifier_apres_arret(const QString& dossier, BilanPoints& b, int k) {
    const Poste poste(dossier);
    const Attendus a = Attendus::lire(dossier + "/attendus");
    const QString ici = QString("arrêt au point %1").arg(k);
    const auto perte = [&](const QString& t) { b.pertes << ici + " : " + t; };
    // Les fichiers : l'ancien ou le nouveau, entier.
    const std::optional<quint64> cible = empreinte_fichier_suivi(poste.chemin(a.cible));
    // Exists: its hash must be one of the permitted contents. Absent: absence must be allowed. For
    // example, a crash halfway through "enregistrer" must leave A equal to ancien or to the new
    // state.
    if (QFileInfo::exists(poste.chemin(a.cible)) ? !cible || !a.cible_permis.contains(*cible)
                                                 : !a.cible_absente_permise)
        perte(a.cible + " n'est ni l'ancien fichier ni le nouveau");
    for (auto i = a.inchanges.begin(); i != a.inchanges.end(); ++i)
        if (empreinte_fichier_suivi(poste.chemin(i.key())) != i.value())
            perte(i.key() + " a changé");
    // Les copies de récupération : entières.
    for (const QString& nom : QDir(poste.recuperation).entryList(QDir::Files | QDir::Hidden)) {
        const auto f = std::make_unique_for_overwrite<TFichierSuivi>();
        QString erreur;
        if (!nom.endsWith(".recup"))
            b.restes << ici + " : " + nom;
        else if (!lire_copie_recuperation(poste.recuperation + "/" + nom, *f, &erreur))
            perte("copie de récupération abîmée : " + nom);
    }
    for (const QString& dossier_vu : {poste.travail, poste.versions})
        for (const QString& nom : QDir(dossier_vu).entryList(QDir::Files | QDir::Hidden)) {
            // Tracked files and lock files are expected; anything else, such as a temporary file,
            // is reported as a leftover.
            if (nom.endsWith(".SCO") || QRegularExpression("^\\.~lock\\..*#$").match(nom).hasMatch())
                continue;
            b.restes << ici + " : " + nom;
            // Une marque de reprise laissée par un programme arrêté en pleine reprise empêche toute reprise du
            // verrou pendant dix secondes : la relance se fait comme dix secondes plus tard.
            if (nom.contains(".reprise-") && QFileInfo::exists(chemin_verrou(poste.chemin(a.cible)))) {
                b.attentes << ici + " : " + nom;
                QFile marque(dossier_vu + "/" + nom);
                // Opening read-write allows the modification time to be set eleven seconds back,
                // just past the ten-second window, instead of waiting.
                if (marque.open(QIODevice::ReadWrite))
                    marque.setFileTime(QDateTime::currentDateTime().addSecs(-11), QFileDevice::FileModificationTime);
            }
        }
    // La relance : ce qui est proposé est repris, puis le fichier de l'opération s'ouvre, son verrou repris.
    const pid_t voisin = lancer_voisin();
    {
        Reponses q;
        // The relaunch runs as a live neighbour process, killed once the session has quit.
        Programme p(q, proprietaire_voisin(voisin));
        p.s->lancer();
        p.s->copie().attendre();
        // The work counts as found if the relaunched session holds an expected state or the target
        // file on disk already has one.
        bool retrouve = a.travail.contains(p.etat()) || (cible && a.travail.contains(*cible));
        // When the launch did not open the target itself, opening it lets a recovery copy for that
        // file be offered and taken.
        if (QFileInfo::exists(poste.chemin(a.cible)) && p.chemin != poste.chemin(a.cible)) {
            p.s->ouvrir(poste.chemin(a.cible));
            p.s->copie().attendre();
            retrouve = retrouve || a.travail.contains(p.etat());
        }
        if (!retrouve)
            perte("le travail de l'enseignant ne se retrouve ni dans le fichier ni dans une copie");
        // This question only appears when a lock is judged held by a running program; here every
        // earlier owner is dead.
        for (const QString& t : q.textes)
            if (t.contains("est déjà ouvert par"))
                perte("verrou d'un programme arrêté jugé vivant : « " + t + " »");
        // After opening, the session's lock must be on the target, proving the stale lock was
        // taken over.
        if (QFileInfo::exists(poste.chemin(a.cible)) && p.s->verrou() != poste.chemin(a.cible))
            perte("le verrou de " + a.cible + " n'a pas pu être repris");
        p.s->quitter();
    }
    tuer_voisin(voisin);
}
} // namespace

BilanPoints essayer_points_de_crash(const QString& programme, const QString& operation, const QString& racine,
                                    const std::function<void(const QString&)>& journal) {
    BilanPoints b;
    b.operation = operation;
    const auto jouer = [&](int k) {
        const QString dossier = racine + "/" + operation;
        QDir(dossier).removeRecursively();
        QDir().mkpath(dossier);
        QProcess enfant;
        enfant.setProcessChannelMode(QProcess::ForwardedChannels);
        enfant.start(programme, {"--crash", operation, QString::number(k), dossier});
        // The child gets 120000 ms; a hang counts as a loss and is not verified or counted as a
        // try.
        if (!enfant.waitForFinished(120000)) {
            enfant.kill();
            enfant.waitForFinished();
            b.pertes << QString("arrêt au point %1 : l'opération ne s'est pas terminée").arg(k);
            return dossier;
        }
        ++b.essais;
        verifier_apres_arret(dossier, b, k);
        return dossier;
    };
    // Sans arrêt d'abord : les points de l'opération, puis l'arrêt juste après la fin.
    const QString dossier = jouer(0);
    QFile points(dossier + "/points");
    if (points.open(QIODevice::ReadOnly))
        b.appels = QString::fromUtf8(points.readAll()).split('\n', Qt::SkipEmptyParts);
    // With five recorded points, runs k=1 to 5 follow, six runs in all; point k stops the child
    // just before its k-th write.
    for (int k = 1; k <= b.appels.size(); ++k) {
        jouer(k);
        if (journal)
            journal(QString("%1 : arrêt %2 sur %3").arg(operation).arg(k).arg(b.appels.size()));
    }
    // Each run starts from an emptied folder, and the last one is removed once all points are
    // done.
    QDir(racine + "/" + operation).removeRecursively();
    return b;
}
