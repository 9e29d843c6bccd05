// Session du fichier de suivi menée sans fenêtre, par séquences entières : ouvrir, modifier, enregistrer,
// "Enregistrer sous" annulé, un collègue qui enregistre, un arrêt imprévu, la relance, une copie gardée, la
// réouverture, deux programmes. Chaque séquence dit ce qui est sur le disque, dans les copies de récupération,
// qui tient le verrou, et l'état du programme.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>

#include "data/copies_anciennes.h"
#include "data/fichiers.h"
#include "data/session_fichier.h"
#include "outils/outils.h"
#include "outils/outils_protections.h"

namespace {
// Réponses données d'avance, questions relevées sous une forme courte.
class Reponses : public QuestionsSession {
public:
    // Queued answers, consumed front first by prendre, one per question.
    std::deque<QString> file;
    QString dossier; // où sont les noms de fichier donnés à la boîte "Enregistrer sous"
    // Every question asked, in its short form, and every informer message, in order; sequences
    // compares this list with the expected questions.
    QStringList textes;
    // One entry per question asked while the queue was empty; sequences requires none.
    QStringList erreurs;

    // Only the answer "oui" confirms; "non", "annuler" or anything else refuses.
    bool confirmer(const QString& texte, Ton) override { return prendre(abreger(texte)) == "oui"; }
    void informer(const QString& texte, Ton) override { textes << texte; }
    // An answer "bouton X" picks the index of X among the buttons, or -1 when X is not one of
    // them. Any other answer picks the last button.
    int choisir(const QString& texte, const QStringList& boutons, Ton) override {
        const QString r = prendre(abreger(texte));
        return r.startsWith("bouton ") ? int(boutons.indexOf(r.mid(7))) : int(boutons.size()) - 1;
    }
    // "annuler" cancels the dialog with an empty path; any other answer is a file name placed in
    // dossier.
    QString fichier_a_enregistrer() override {
        const QString r = prendre("boîte Enregistrer sous");
        return r == "annuler" ? QString() : dossier + "/" + r;
    }

private:
    // With an empty queue the question is logged as an error and answered "annuler", so the
    // session keeps going: confirmer refuses, choisir takes the last button and
    // fichier_a_enregistrer cancels.
    QString prendre(const QString& texte) {
        textes << texte;
        if (file.empty()) {
            erreurs << "sans réponse : " + texte;
            return "annuler";
        }
        const QString r = file.front();
        file.pop_front();
        return r;
    }
    // Maps the session's known messages to the short forms used in the expected questions,
    // inserting the file name found between « and ». For example, "Des modifications de « A.SCO »
    // ..." becomes "récupérer A.SCO ?". Other texts pass unchanged, such as "Ecraser B.SCO ?".
    static QString abreger(const QString& texte) {
        // Keeps the text after the first "« " up to the next " »".
        const auto nom = [&texte] { return texte.section("« ", 1).section(" »", 0, 0); };
        if (texte == "Voulez vous enregistrer les modifications apportées au fichier ?")
            return "enregistrer ?";
        if (texte == "Supprimer définitivement ces modifications ?")
            return "supprimer ?";
        if (texte.startsWith("Des modifications de « "))
            return "récupérer " + nom() + " ?";
        if (texte.contains("a été modifié par un autre poste depuis son ouverture"))
            return "conflit " + nom() + " ?";
        if (texte.contains(" est déjà ouvert par "))
            return "déjà ouvert " + nom();
        return texte;
    }
};

// Un programme : son processus (vivant tant qu'il tourne), son enregistrement et sa session.
struct Programme {
    // Its pid goes into this program's owner record, so the lock and the recovery copies name a
    // process that really runs while the program lives.
    ProgrammeVoisin processus;
    std::unique_ptr<TFichierSuivi> f = nouvel_enregistrement();
    // modifie, chemin and titre are handed to the session with the record; etat_de reads them back
    // here to see what the session did.
    bool modifie = false;
    QString chemin, titre;
    std::unique_ptr<SessionFichier> session;

    // Ce qu'une page garde sans l'avoir rangé : un nom tapé, ou "refus" (une valeur que les règles refusent).
    QString saisie;
    // Object under which the page's pending entry is registered with the session.
    QObject page;

    // `avance_horloge` : secondes dont l'horloge de l'ordinateur a été avancée depuis le lancement.
    explicit Programme(QuestionsSession& q, qint64 avance_horloge = 0) {
        // Builds the owner record: the pid of the ProgrammeVoisin process, tics read by
        // debut_en_tics for that pid, and depuis moved back by avance_horloge. With 3 * 3600,
        // depuis lies three hours before the local clock, as after a forward clock change.
        Proprietaire moi = ce_programme();
        moi.pid = processus.pid();
        moi.tics = debut_en_tics(moi.pid);
        moi.depuis = moi.depuis.addSecs(-avance_horloge);
        session = std::make_unique<SessionFichier>(EnregistrementOuvert{*f, modifie, chemin, titre}, q, moi);
        // The rows show this called before a save, before the quit question and before a recovery
        // copy. "refus" blocks the action by returning false. A pending name is stored in
        // classes[1][2] and logged as an undoable "Saisie" action, which the "annuler" step
        // reverts.
        session->inscrire_saisie(&page, [this](bool) {
            if (saisie == "refus")
                return false;
            if (!saisie.isEmpty()) {
                f->classes[1][2].nom = saisie;
                saisie.clear();
                session->historique().modification_faite("Saisie");
            }
            return true;
        });
        session->copie().demarrer(3600 * 1000);
    }
    qint64 pid() { return processus.pid(); }
};
} // namespace

class TestSessionFichier : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dossier;
    // One answer queue shared by both programs, so rows list the answers for P1 and P2 in the
    // order asked.
    Reponses reponses;
    // Index 0 is P1 and index 1 is P2; an entry is null before launch and after quitter or arrêt.
    std::unique_ptr<Programme> programmes[2];
    // Pids of programs killed by the "arrêt" step, so that a lock left behind by one of them reads
    // "arrêté".
    QList<qint64> arretes;

    QString chemin(const QString& nom) const { return dossier->filePath(nom); }
    // Writes a fresh record with a fixed first student and eleve in classes[1][2], the slot every
    // row watches. A write failure stops the run, since the later checks would compare nothing.
    void ecrire(const QString& nom, const QString& eleve) {
        auto f = nouvel_enregistrement();
        f->classes[1][1].nom = "Martin, Léa";
        f->classes[1][2].nom = eleve;
        QString erreur;
        if (!ecrire_fichier_suivi(chemin(nom), *f, &erreur))
            qFatal("%s", qPrintable(erreur));
    }
    // Élève de la case modifiée par les séquences, dans un fichier ou une copie ; "absent" sinon.
    QString eleve_du_fichier(const QString& c) const {
        auto f = nouvel_enregistrement();
        QString erreur;
        // A file that cannot be read yields "absent", which differs from the empty name of an
        // untouched A.SCO.
        return lire_fichier_suivi(c, *f, &erreur) ? f->classes[1][2].nom.texte() : QString("absent");
    }
    // Reads each .recup copy in the recovery folder and reports its watched name, or "abîmée" when
    // unreadable. Sorting makes the result independent of directory order.
    QStringList eleves_des_copies() const {
        QStringList eleves;
        const QDir d(dossier_recuperation);
        for (const QString& nom : d.entryList({"*.recup"}, QDir::Files)) {
            auto f = nouvel_enregistrement();
            QString erreur;
            eleves << (lire_copie_recuperation(d.filePath(nom), *f, &erreur) ? f->classes[1][2].nom.texte() : "abîmée");
        }
        eleves.sort();
        return eleves;
    }
    // Returns "aucun" with no lock file and "illisible" when the file exists but cannot be read.
    // It returns "P1" or "P2" when the pid belongs to a running program, "arrêté" for a killed
    // one, and "inconnu" otherwise.
    QString tenant_du_verrou(const QString& c) {
        const std::optional<Proprietaire> p = lire_verrou(chemin_verrou(c));
        if (!p)
            return QFile::exists(chemin_verrou(c)) ? "illisible" : "aucun";
        for (int i = 0; i < 2; ++i)
            if (programmes[i] && programmes[i]->pid() == p->pid)
                return QString("P%1").arg(i + 1);
        return arretes.contains(p->pid) ? "arrêté" : "inconnu";
    }
    // Chemin (nom seul, "-" sans nom), "*" si modifié, et l'élève de la case modifiée en mémoire.
    static QString etat_de(Programme& p) {
        // For example, A.SCO opened and changed to Bernard gives "A.SCO* Bernard", and nothing
        // open with an empty name gives "- " with its trailing space.
        QString e = p.chemin.isEmpty() ? "-" : QFileInfo(p.chemin).fileName();
        if (p.modifie)
            e += "*";
        if (p.session->lecture_seule())
            e += " (lecture seule)";
        return e + " " + p.f->classes[1][2].nom.texte();
    }

    void arreter(int i) {
        // Arrêt imprévu : ni verrou rendu ni copie effacée ; le processus n'est plus.
        programmes[i]->session->copie().attendre();
        // Recorded before the program object is destroyed, because its pid is no longer reachable
        // afterwards.
        arretes << programmes[i]->pid();
        programmes[i]->session.reset();
        // From here the pid no longer runs, so a later program can tell that the lock and the copy
        // belong to a dead owner.
        programmes[i]->processus.arreter();
        programmes[i].reset();
    }

    // A "P2 " prefix targets the second program. The first word is the verb and the rest is its
    // argument, so "P2 ouvrir A.SCO" opens A.SCO in P2.
    void executer(QString etape) {
        int i = 0;
        if (etape.startsWith("P2 ")) {
            i = 1;
            etape = etape.mid(3);
        }
        const QString verbe = etape.section(' ', 0, 0), argument = etape.section(' ', 1);
        if (verbe == "lancer" || verbe == "lancer_avant_reglage") {
            // Avant le réglage : la première mise à l'heure du portable l'avance de trois heures.
            programmes[i] = std::make_unique<Programme>(reponses, verbe == "lancer" ? 0 : 3 * 3600);
            // With no argument the program launches without a file; a given name is resolved
            // inside the temporary folder.
            programmes[i]->session->lancer(argument.isEmpty() ? QString() : chemin(argument));
            programmes[i]->session->copie().attendre();
            return;
        }
        if (verbe == "collègue") { // un autre ordinateur enregistre le fichier
            // Rewrites A.SCO behind the running program's back with another name in the watched
            // slot, as another computer saving it would.
            ecrire("A.SCO", argument);
            return;
        }
        if (verbe == "dater") { // horloge d'un serveur en avance d'un an
            QFile f(chemin("A.SCO"));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Sets the modification time a year ahead; the matching row still expects recovery to
            // be offered.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addYears(1), QFileDevice::FileModificationTime));
            return;
        }
        // Every verb below needs a running program; lancer, collègue and dater were handled above.
        QVERIFY2(programmes[i], qPrintable("aucun programme pour " + etape));
        Programme& p = *programmes[i];
        SessionFichier& s = *p.session;
        if (verbe == "ouvrir") {
            // The open goes ahead only if the save question, when asked, lets it continue.
            if (s.demander_enregistrement())
                s.ouvrir(chemin(argument));
        } else if (verbe == "modifier") {
            // Changes memory directly and marks the record modified without any undo entry, unlike
            // "saisir".
            p.f->classes[1][2].nom = argument;
            p.modifie = true;
        } else if (verbe == "saisir") { // tapé dans une page, pas encore rangé
            // Kept in the program until the session calls the registered entry callback.
            p.saisie = argument;
        } else if (verbe == "copier") {
            // Forces a recovery copy now, at this exact point of the sequence.
            s.copie().copier_maintenant();
        } else if (verbe == "enregistrer") {
            s.enregistrer();
        } else if (verbe == "enregistrer_sous") {
            s.enregistrer_sous();
        } else if (verbe == "annuler") {
            // The session's undo stack; the rows use it to undo or redo a resume as one action.
            s.historique().pile()->undo();
        } else if (verbe == "rétablir") {
            s.historique().pile()->redo();
        } else if (verbe == "tout_fermer") {
            s.tout_fermer();
        } else if (verbe == "quitter") {
            // Comme la fenêtre : la question d'enregistrement, puis la sortie si rien ne l'arrête.
            if (!s.demander_enregistrement())
                return;
            // After a completed quit the program is removed, so etat is expected to be empty.
            s.quitter();
            programmes[i].reset();
        } else if (verbe == "arrêt") {
            // arreter already removed the program, so there is no copy to wait for.
            arreter(i);
            return;
        } else {
            QFAIL(qPrintable("étape inconnue : " + etape));
        }
        // Lets any copy work finish before the next step or the final checks.
        if (programmes[i])
            programmes[i]->session->copie().attendre();
    }

private slots:
    void init() {
        // Each test gets a new temporary folder. The global recovery and copy folders point into
        // it, so no test sees another test's files.
        dossier = std::make_unique<QTemporaryDir>();
        dossier_recuperation = chemin("récupération");
        dossier_copies = chemin("copies");
        reponses.file.clear();
        reponses.dossier = dossier->path();
        reponses.textes.clear();
        reponses.erreurs.clear();
        arretes.clear();
        // A.SCO starts with an empty watched name, so disque "" means A.SCO was never overwritten.
        // B.SCO holds "Dans B", which no row may change.
        ecrire("A.SCO", "");
        ecrire("B.SCO", "Dans B");
    }
    void cleanup() {
        // Programs are destroyed while the folder globals still point into the temporary folder;
        // the globals are cleared afterwards.
        for (auto& p : programmes)
            p.reset();
        dossier_recuperation.clear();
        dossier_copies.clear();
    }

    // Each row lists the steps, the answers in the order they are consumed and the expected short
    // questions. It then gives the final disk content, copies, lock holder and state of P1.
    void sequences_data() {
        QTest::addColumn<QStringList>("etapes");
        QTest::addColumn<QStringList>("reponses");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QString>("disque");     // élève de A.SCO sur le disque
        QTest::addColumn<QStringList>("copies"); // élèves des copies de récupération
        QTest::addColumn<QString>("verrou");     // qui tient le verrou de A.SCO
        QTest::addColumn<QString>("etat");       // état du premier programme, s'il tourne

        // After debut, A.SCO is open and changed to Bernard, and a recovery copy of it exists.
        const QStringList debut{"lancer", "ouvrir A.SCO", "modifier Bernard", "copier"};
        // A plain save writes Bernard to disk and removes the recovery copy without asking
        // anything.
        QTest::newRow("ouvrir, modifier, enregistrer") << debut + QStringList{"enregistrer"} << QStringList{}
                                                       << QStringList{} << "Bernard" << QStringList{} << "P1"
                                                       << "A.SCO Bernard";
        // Yes to saving opens the Save As box, and cancelling it stops the close. A.SCO stays
        // unchanged on disk, the copy remains and P1 is still modified.
        QTest::newRow("Oui, Enregistrer sous annulé : Tout fermer s'arrête")
            << debut + QStringList{"tout_fermer"} << QStringList{"oui", "annuler"}
            << QStringList{"enregistrer ?", "boîte Enregistrer sous"} << "" << QStringList{"Bernard"} << "P1"
            << "A.SCO* Bernard";
        // "Ecraser B.SCO ?" is not abbreviated, and refusing the overwrite stops the opening of
        // B.SCO.
        QTest::newRow("Oui, Non à l'écrasement : l'ouverture s'arrête")
            << debut + QStringList{"ouvrir B.SCO"} << QStringList{"oui", "B.SCO", "non"}
            << QStringList{"enregistrer ?", "boîte Enregistrer sous", "Ecraser B.SCO ?"} << "" << QStringList{"Bernard"}
            << "P1"
            << "A.SCO* Bernard";
        QTest::newRow("Oui, Enregistrer sous annulé : la sortie s'arrête")
            << debut + QStringList{"quitter"} << QStringList{"oui", "annuler"}
            << QStringList{"enregistrer ?", "boîte Enregistrer sous"} << "" << QStringList{"Bernard"} << "P1"
            << "A.SCO* Bernard";
        // No discards the changes: the copy is removed, the lock is freed and P1 is left with no
        // file and an empty name.
        QTest::newRow("Non : Tout fermer vide tout") << debut + QStringList{"tout_fermer"} << QStringList{"non"}
                                                     << QStringList{"enregistrer ?"} << "" << QStringList{} << "aucun"
                                                     << "- ";
        // The colleague's Durand is on disk. Refusing the conflict falls back to Save As, which is
        // cancelled, so Durand stays.
        QTest::newRow("enregistré par un collègue, Non puis annulé : rien d'écrit")
            << debut + QStringList{"collègue Durand", "enregistrer"} << QStringList{"non", "annuler"}
            << QStringList{"conflit A.SCO ?", "boîte Enregistrer sous"} << "Durand" << QStringList{"Bernard"} << "P1"
            << "A.SCO* Bernard";
        // Accepting the conflict overwrites Durand with Bernard.
        QTest::newRow("enregistré par un collègue, Oui : écrasé")
            << debut + QStringList{"collègue Durand", "enregistrer"} << QStringList{"oui"}
            << QStringList{"conflit A.SCO ?"} << "Bernard" << QStringList{} << "P1"
            << "A.SCO Bernard";
        // After a crash the relaunch offers the copy. Once it is resumed, P1 is modified with
        // Bernard, the disk is untouched and the copy stays until a save.
        QTest::newRow("arrêt, relance : reprise")
            << debut + QStringList{"arrêt", "lancer"} << QStringList{"oui"} << QStringList{"récupérer A.SCO ?"} << ""
            << QStringList{"Bernard"} << "P1"
            << "A.SCO* Bernard";
        QTest::newRow("arrêt, relance, reprise enregistrée : plus de copie")
            << debut + QStringList{"arrêt", "lancer", "enregistrer"} << QStringList{"oui"}
            << QStringList{"récupérer A.SCO ?"} << "Bernard" << QStringList{} << "P1"
            << "A.SCO Bernard";
        // Undoing the resume brings back the disk content "" unmodified and removes the copy.
        QTest::newRow("arrêt, relance, reprise annulée : le fichier du disque, plus de copie")
            << debut + QStringList{"arrêt", "lancer", "annuler"} << QStringList{"oui"}
            << QStringList{"récupérer A.SCO ?"} << "" << QStringList{} << "P1"
            << "A.SCO ";
        // Undo then redo restores Bernard over Durand, and the copier step writes the copy again.
        QTest::newRow("arrêt, collègue enregistre, reprise annulée puis rétablie")
            << debut + QStringList{"arrêt", "collègue Durand", "lancer", "annuler", "rétablir", "copier"}
            << QStringList{"oui"} << QStringList{"récupérer A.SCO ?"} << "Durand" << QStringList{"Bernard"} << "P1"
            << "A.SCO* Bernard";
        // Refusing the resume then confirming the deletion removes the copy. P1 has no file, and
        // the lock file still names the killed process.
        QTest::newRow("arrêt, relance, supprimée")
            << debut + QStringList{"arrêt", "lancer"} << QStringList{"non", "oui"}
            << QStringList{"récupérer A.SCO ?", "supprimer ?"} << "" << QStringList{} << "arrêté"
            << "- ";
        // A copy kept by answering no twice is offered again when its file is opened.
        QTest::newRow("copie gardée : proposée de nouveau à l'ouverture de son fichier")
            << debut + QStringList{"arrêt", "lancer", "ouvrir A.SCO"} << QStringList{"non", "non", "oui"}
            << QStringList{"récupérer A.SCO ?", "supprimer ?", "récupérer A.SCO ?"} << "" << QStringList{"Bernard"}
            << "P1"
            << "A.SCO* Bernard";
        QTest::newRow("copie gardée deux fois, proposée encore au lancement suivant")
            << debut + QStringList{"arrêt", "lancer", "ouvrir A.SCO", "quitter", "lancer"}
            << QStringList{"non", "non", "non", "non", "oui"}
            << QStringList{"récupérer A.SCO ?", "supprimer ?", "récupérer A.SCO ?", "supprimer ?", "récupérer A.SCO ?"}
            << "" << QStringList{"Bernard"} << "P1"
            << "A.SCO* Bernard";
        // A copy just kept at launch is not offered again for the file named at that same launch,
        // which opens unmodified.
        QTest::newRow("copie gardée au lancement : pas reproposée par le fichier donné au même lancement")
            << debut + QStringList{"arrêt", "lancer A.SCO"} << QStringList{"non", "non"}
            << QStringList{"récupérer A.SCO ?", "supprimer ?"} << "" << QStringList{"Bernard"} << "P1"
            << "A.SCO ";
        // Resuming at launch wins over the file named for the launch.
        QTest::newRow("même fichier donné au lancement : la reprise n'est pas remplacée")
            << debut + QStringList{"arrêt", "lancer A.SCO"} << QStringList{"oui"} << QStringList{"récupérer A.SCO ?"}
            << "" << QStringList{"Bernard"} << "P1"
            << "A.SCO* Bernard";
        QTest::newRow("arrêt, fichier daté dans le futur : proposée quand même")
            << debut + QStringList{"arrêt", "dater", "lancer"} << QStringList{"oui"} << QStringList{"récupérer A.SCO ?"}
            << "" << QStringList{"Bernard"} << "P1"
            << "A.SCO* Bernard";
        // The resumed record is still checked against the colleague's save, so saving raises the
        // conflict.
        QTest::newRow("arrêt, collègue enregistre : proposée, l'enregistrement demande")
            << debut + QStringList{"arrêt", "collègue Durand", "lancer", "enregistrer"}
            << QStringList{"oui", "non", "annuler"}
            << QStringList{"récupérer A.SCO ?", "conflit A.SCO ?", "boîte Enregistrer sous"} << "Durand"
            << QStringList{"Bernard"} << "P1"
            << "A.SCO* Bernard";
        // The copy of an unnamed record is offered as "sans nom", and Save As to the existing
        // A.SCO asks to overwrite it.
        QTest::newRow("sans nom : reprise, puis Enregistrer sous")
            << QStringList{"lancer", "modifier Bernard", "copier", "arrêt", "lancer", "enregistrer_sous"}
            << QStringList{"oui", "A.SCO", "oui"}
            << QStringList{"récupérer sans nom ?", "boîte Enregistrer sous", "Ecraser A.SCO ?"} << "Bernard"
            << QStringList{} << "P1"
            << "A.SCO Bernard";
        // The pending entry is stored before the save. Undoing it afterwards empties the name
        // again in memory and marks the record modified.
        QTest::newRow("saisie d'une page rangée avant l'enregistrement, une action à annuler")
            << QStringList{"lancer", "ouvrir A.SCO", "saisir Bernard", "enregistrer", "annuler"} << QStringList{}
            << QStringList{} << "Bernard" << QStringList{} << "P1"
            << "A.SCO* ";
        // The entry is stored before the quit question, so the save goes through Save As and
        // writes Bernard before P1 exits.
        QTest::newRow("saisie d'une page rangée avant la question de la sortie")
            << QStringList{"lancer", "ouvrir A.SCO", "saisir Bernard", "quitter"} << QStringList{"oui", "A.SCO", "oui"}
            << QStringList{"enregistrer ?", "boîte Enregistrer sous", "Ecraser A.SCO ?"} << "Bernard" << QStringList{}
            << "aucun"
            << "";
        // The refused entry blocks quit, close and save without any question, so the disk and the
        // state stay as opened.
        QTest::newRow("saisie refusée : la sortie s'arrête sans question")
            << QStringList{"lancer", "ouvrir A.SCO", "saisir refus", "quitter", "tout_fermer", "enregistrer"}
            << QStringList{} << QStringList{} << "" << QStringList{} << "P1"
            << "A.SCO ";
        QTest::newRow("saisie d'une page rangée avant la copie de récupération")
            << QStringList{"lancer", "ouvrir A.SCO", "saisir Bernard", "copier", "arrêt", "lancer"}
            << QStringList{"oui"} << QStringList{"récupérer A.SCO ?"} << "" << QStringList{"Bernard"} << "P1"
            << "A.SCO* Bernard";
        // Refusing to save the resumed A.SCO when B.SCO opens keeps A's copy, which is offered
        // again when A.SCO is reopened.
        QTest::newRow("copie reprise au lancement d'un autre fichier, Non : elle reste, proposée de nouveau")
            << debut + QStringList{"arrêt", "lancer B.SCO", "ouvrir A.SCO"} << QStringList{"oui", "non", "oui"}
            << QStringList{"récupérer A.SCO ?", "enregistrer ?", "récupérer A.SCO ?"} << "" << QStringList{"Bernard"}
            << "P1"
            << "A.SCO* Bernard";
        QTest::newRow("copie reprise au lancement d'un autre fichier, Non : B ouvert, la copie d'A attend")
            << debut + QStringList{"arrêt", "lancer B.SCO"} << QStringList{"oui", "non"}
            << QStringList{"récupérer A.SCO ?", "enregistrer ?"} << "" << QStringList{"Bernard"} << "aucun"
            << "B.SCO Dans B";
        QTest::newRow("sans nom : reprise, puis Non et ouverture d'un fichier : pas modifié")
            << QStringList{"lancer", "modifier Bernard", "copier", "arrêt", "lancer", "ouvrir B.SCO"}
            << QStringList{"oui", "non"} << QStringList{"récupérer sans nom ?", "enregistrer ?"} << ""
            << QStringList{} << "aucun"
            << "B.SCO Dans B";
        // P2 opens A.SCO read only. Its save writes nothing, and P1 keeps the lock and its copy.
        QTest::newRow("deux programmes : le second en lecture seule")
            << debut + QStringList{"P2 lancer", "P2 ouvrir A.SCO", "P2 modifier Petit", "P2 enregistrer"}
            << QStringList{"bouton Lecture seule"} << QStringList{"déjà ouvert A.SCO"} << "" << QStringList{"Bernard"}
            << "P1"
            << "A.SCO* Bernard";
        // Le premier ne semble pas arrêté pour autant : sa copie n'est pas proposée au second.
        QTest::newRow("deux programmes : le premier lancé avant un réglage de l'horloge")
            << QStringList{"lancer_avant_reglage", "ouvrir A.SCO", "modifier Bernard", "copier", "P2 lancer",
                           "P2 ouvrir A.SCO"}
            << QStringList{"bouton Lecture seule"} << QStringList{"déjà ouvert A.SCO"} << "" << QStringList{"Bernard"}
            << "P1"
            << "A.SCO* Bernard";
        // With P1 killed, both P2's launch and its opening offer P1's copy. After two refusals
        // each time, P2 takes the lock without the "déjà ouvert" question.
        QTest::newRow("deux programmes : le premier arrêté, le second reprend le verrou sans question")
            << debut + QStringList{"arrêt", "P2 lancer", "P2 ouvrir A.SCO"} << QStringList{"non", "non", "non", "non"}
            << QStringList{"récupérer A.SCO ?", "supprimer ?", "récupérer A.SCO ?", "supprimer ?"} << ""
            << QStringList{"Bernard"} << "P2"
            << "";
    }
    // Lancé depuis le dossier du fichier avec un chemin relatif : la copie de récupération nomme le fichier
    // entier, qu'une relance depuis un autre dossier retrouve.
    void chemin_relatif_au_lancement() {
        // The current folder is changed only around lancer, so the relative "A.SCO" is resolved
        // from the temporary folder while later steps run from the original one.
        const QString avant = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dossier->path()));
        programmes[0] = std::make_unique<Programme>(reponses);
        programmes[0]->session->lancer("A.SCO");
        QVERIFY(QDir::setCurrent(avant));
        executer("modifier Bernard");
        executer("copier");
        const QStringList copies = QDir(dossier_recuperation).entryList({"*.recup"}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        // Both the copy header and the program's chemin must hold the full path of A.SCO.
        const auto entete = lire_entete_recuperation(QDir(dossier_recuperation).filePath(copies.first()));
        QVERIFY(entete);
        QCOMPARE(entete->fichier, chemin("A.SCO"));
        QCOMPARE(programmes[0]->chemin, chemin("A.SCO"));
    }

    // All answers are queued before the first step, then the steps run in order.
    void sequences() {
        QFETCH(QStringList, etapes);
        QFETCH(QStringList, reponses);
        QFETCH(QStringList, questions);
        QFETCH(QString, disque);
        QFETCH(QStringList, copies);
        QFETCH(QString, verrou);
        QFETCH(QString, etat);
        for (const QString& r : reponses)
            this->reponses.file.push_back(r);
        for (const QString& etape : etapes) {
            executer(etape);
            // A failed QVERIFY or QFAIL inside executer only returns from executer, so the loop
            // has to stop here.
            if (QTest::currentTestFailed())
                return;
        }
        // No question may go unanswered, and every queued answer must be used.
        QVERIFY2(this->reponses.erreurs.isEmpty(), qPrintable(this->reponses.erreurs.join('\n')));
        QCOMPARE(int(this->reponses.file.size()), 0);
        QCOMPARE(this->reponses.textes, questions);
        QCOMPARE(eleve_du_fichier(chemin("A.SCO")), disque);
        // B.SCO is checked in every row because no sequence may write it.
        QCOMPARE(eleve_du_fichier(chemin("B.SCO")), QString("Dans B"));
        QCOMPARE(eleves_des_copies(), copies);
        QCOMPARE(tenant_du_verrou(chemin("A.SCO")), verrou);
        // An empty etat means that P1 has quit or crashed.
        QCOMPARE(programmes[0] ? etat_de(*programmes[0]) : QString(), etat);
    }
};

QTEST_SUIVI_MAIN(TestSessionFichier)
#include "test_session_fichier.moc"
