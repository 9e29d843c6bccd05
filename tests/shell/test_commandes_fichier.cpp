// Commandes du menu Fichier et sortie du programme, pilotées sur la vraie fenêtre principale.
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>

#include "data/copie_secours.h"
#include "data/edition.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/recuperation.h"
#include "data/routines.h"
#include "data/verrou_fichier.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_fichiers.h"
#include "shell/Ecran_principal.h"

namespace {
// Title shown with no file open; once a file is opened or saved, the checks below expect " - " and
// the file name after it.
const QString titre = "Bac Pro Techniques d'Interventions sur Installations Nucléaires - Outil de suivi V1.0";
// Asked before a command drops unsaved changes; the tests script an answer for it only after
// setting fichier_modifie.
const QString question_enregistrer = "Voulez vous enregistrer les modifications apportées au fichier ?";

// A missing or unreadable file reads as empty, so before/after comparisons still run instead of
// failing on open.
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Each test gets a new main window and a new temporary folder from init(). cleanup() destroys the
// window and resets the globals fichier_modifie and dossier_recuperation. The window and the tests
// share these globals, so they would otherwise carry into the next test.
class TestCommandesFichier : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> fenetre;
    std::unique_ptr<QTemporaryDir> dossier;

    // Builds paths inside the current test's folder, so init() must already have created dossier.
    QString chemin(const QString& nom) const { return dossier->filePath(nom); }
    // Un fichier de suivi avec un élève, écrit sur le disque.
    QString fichier_avec_eleve(const QString& nom, const QString& eleve, bool fusion = false) {
        // Writes a fresh record with one student at class 1, position 1, and the fusion flag
        // given. A write failure stops the whole run with qFatal, since no test here can go on
        // without its file.
        auto f = nouvel_enregistrement();
        f->classes[1][1].nom = eleve;
        f->fusion = fusion;
        QString erreur;
        if (!ecrire_fichier_suivi(chemin(nom), *f, &erreur))
            qFatal("%s", qPrintable(erreur));
        return chemin(nom);
    }
    void ouvrir(const QString& fichier_sco) {
        // Only the file dialog gets an answer, so callers open with no pending changes; the
        // scenario is checked before it goes out of scope.
        dialogues::Scenario s;
        s.fichier(fichier_sco);
        fenetre->ui.actionOuvrir->trigger();
        VERIFIER_SCENARIO(s);
    }
    bool menus_TP_actifs() const {
        // The four TP actions are expected to be enabled or disabled together. A mismatch aborts
        // the run rather than returning either value.
        const auto& ui = fenetre->ui;
        const bool actif = ui.actionListe_TP->isEnabled();
        for (QAction* a : {ui.actionRotations, ui.actionNoter, ui.actionMoyennes_TP})
            if (a->isEnabled() != actif)
                qFatal("menus TP incohérents");
        return actif;
    }

private slots:
    void init() {
        // Cleared before the window is built, so each test starts with no pending changes.
        fichier_modifie = false;
        dossier = std::make_unique<QTemporaryDir>();
        fenetre = ecran_de_base();
    }
    void cleanup() {
        // The window is destroyed before the shared globals are reset.
        fenetre.reset();
        fichier_modifie = false;
        dossier_recuperation.clear();
    }

    void fenetre_au_demarrage() {
        QCOMPARE(fenetre->windowTitle(), titre);
        // La fenêtre de 1024 × 768 du dessin, dans la hauteur que laisse un portable d'école.
        QCOMPARE(fenetre->size(), QSize(1024, 690));
        QVERIFY(!fenetre->ui.actionEnregistrer->isEnabled());
        QVERIFY(menus_TP_actifs());
        QStringList menus;
        for (QAction* a : fenetre->menuBar()->actions())
            menus << QString(a->text()).remove('&');
        QCOMPARE(menus, QStringList({"Fichier", "Edition", "Saisie des élèves", "Evaluation par compétences", "Aide",
                                     "MAJ", "A propos", "Quitter"}));
        QStringList evaluation;
        for (QAction* a : fenetre->findChild<QMenu*>("menuEvaluation")->actions())
            evaluation << QString(a->text()).remove('&');
        QCOMPARE(evaluation,
                 QStringList({"Paramètres", "Ajouter, modifier des TP par semestre",
                              "Importer des TP(s) d 'un autre fichier de suivi", "Rotation, ajouter, modifier",
                              "Noter les TP d'une rotation", "Suivi des compétences d'une classe",
                              "Synthèse de la classe", "Suivi des compétences CCF", "Moyennes des TP par semestre"}));
        // dossier_programme ends with a slash, so file names are appended to it directly.
        // aide_et_mise_a_jour relies on this when it swaps in the temporary folder.
        QCOMPARE(dossier_programme, QCoreApplication::applicationDirPath() + "/");
        QCOMPARE(fenetre->ui.Label1->text(),
                 QString("Bac Pro Techniques d'Interventions sur Installations Nucléaires"));
    }

    void enregistrer_sous_un_fichier_neuf() {
        dialogues::Scenario s;
        // The dialog answers a name without extension. The checks show ".SCO" is added and the
        // saved file becomes the current one, with Enregistrer enabled.
        s.fichier(chemin("cohorte"));
        fichier_modifie = true;
        fenetre->ui.actionEnregistrer_sous->trigger();
        VERIFIER_SCENARIO(s);
        QVERIFY(s.textes.isEmpty());
        const QByteArray octets = contenu(chemin("cohorte.SCO"));
        // A saved file has this size even when nearly empty; a file of another size is refused at
        // opening, as fichier_de_mauvaise_taille_refuse_a_l_ouverture shows.
        QCOMPARE(octets.size(), 28921032);
        QVERIFY(!fichier_modifie);
        QVERIFY(fenetre->ui.actionEnregistrer->isEnabled());
        QCOMPARE(fenetre->windowTitle(), titre + " - cohorte.SCO");
        QCOMPARE(nom_fichier_suivi, chemin("cohorte.SCO"));
        // Les seuils sont écrits explicitement pour les 15 compétences de la liste.
        auto relu = nouvel_enregistrement();
        QString erreur;
        QVERIFY(lire_fichier_suivi(chemin("cohorte.SCO"), *relu, &erreur));
        // Indexes 1 to 31 are read back. Indexes 1 to 15 hold 8, 2 and 12 in the first three rows;
        // every other index holds -1.
        for (int k = 1; k <= 31; ++k) {
            QCOMPARE(relu->parametres_suivi.seuils[1][k], k <= 15 ? 8 : -1);
            QCOMPARE(relu->parametres_suivi.seuils[2][k], k <= 15 ? 2 : -1);
            QCOMPARE(relu->parametres_suivi.seuils[3][k], k <= 15 ? 12 : -1);
        }
    }

    void ouvrir_puis_enregistrer() {
        // Enregistrer on an opened file writes back to its own path with no dialog: the scenario
        // has no answer and collects no text.
        const QString sco = fichier_avec_eleve("classe.SCO", "Martin, Léa");
        ouvrir(sco);
        QCOMPARE(fichier.classes[1][1].nom.texte(), QString("Martin, Léa"));
        QCOMPARE(fenetre->windowTitle(), titre + " - classe.SCO");
        QVERIFY(fenetre->ui.actionEnregistrer->isEnabled());
        fichier.classes[1][2].nom = "Bernard, Hugo";
        fichier_modifie = true;
        {
            dialogues::Scenario s;
            fenetre->ui.actionEnregistrer->trigger();
            VERIFIER_SCENARIO(s);
            QVERIFY(s.textes.isEmpty());
        }
        QVERIFY(!fichier_modifie);
        auto relu = nouvel_enregistrement();
        QString erreur;
        QVERIFY(lire_fichier_suivi(sco, *relu, &erreur));
        QCOMPARE(relu->classes[1][2].nom.texte(), QString("Bernard, Hugo"));
        QCOMPARE(fenetre->windowTitle(), titre + " - classe.SCO");
    }

    void fusion_desactive_les_menus_TP() {
        // A file with the fusion flag set disables the TP menus. Opening a normal file enables
        // them again, and so does Tout fermer after a fused file.
        ouvrir(fichier_avec_eleve("fusion.SCO", "A", true));
        QVERIFY(!menus_TP_actifs());
        ouvrir(fichier_avec_eleve("normal.SCO", "B", false));
        QVERIFY(menus_TP_actifs());
        ouvrir(fichier_avec_eleve("fusion2.SCO", "C", true));
        dialogues::Scenario s;
        fenetre->ui.actionTout_fermer->trigger();
        VERIFIER_SCENARIO(s);
        QVERIFY(menus_TP_actifs());
    }

    void ecraser_refuse_n_ecrit_rien() {
        const QString sco = fichier_avec_eleve("existant.SCO", "Ancien, Élève");
        const QByteArray avant = contenu(sco);
        // The window from init() has no file open, so Enregistrer stays disabled after the
        // overwrite is refused.
        fichier.classes[1][1].nom = "Nouveau";
        fichier_modifie = true;
        dialogues::Scenario s;
        s.fichier(sco).non();
        fenetre->ui.actionEnregistrer_sous->trigger();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Ecraser existant.SCO ?"});
        QVERIFY(contenu(sco) == avant);
        QVERIFY(fichier_modifie);
        QVERIFY(!fenetre->ui.actionEnregistrer->isEnabled());
    }

    void fichier_de_mauvaise_taille_refuse_a_l_ouverture() {
        ouvrir(fichier_avec_eleve("bon.SCO", "Martin, Léa"));
        fichier_modifie = true;
        {
            QFile abime(chemin("abime.SCO"));
            QVERIFY(abime.open(QIODevice::WriteOnly));
            abime.write(QByteArray(1000, 'x'));
        }
        dialogues::Scenario s;
        // Answers in order: Non to the save question, the damaged file in the dialog, then OK to
        // the error. The open file, its changes and the title all stay.
        s.non().fichier(chemin("abime.SCO")).ok();
        fenetre->ui.actionOuvrir->trigger();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes.size(), 2);
        QCOMPARE(s.textes[0], question_enregistrer);
        QVERIFY2(s.textes[1].startsWith(QString("Le fichier « %1 » n'est pas un fichier de suivi valide")
                                            .arg(chemin_montre(chemin("abime.SCO")))),
                 qPrintable(s.textes[1]));
        QCOMPARE(fichier.classes[1][1].nom.texte(), QString("Martin, Léa"));
        QVERIFY(fichier_modifie);
        QCOMPARE(fenetre->windowTitle(), titre + " - bon.SCO");
    }

    void enregistrement_impossible_signale() {
        ouvrir(fichier_avec_eleve("disparu.SCO", "Martin, Léa"));
        fichier_modifie = true;
        // Points the current name into a folder that does not exist, so the write fails with the
        // message about the missing folder.
        nom_fichier_suivi = chemin("dossier_disparu/disparu.SCO");
        dialogues::Scenario s;
        s.ok();
        fenetre->ui.actionEnregistrer->trigger();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes.size(), 1);
        QCOMPARE(s.textes[0], QString("Le fichier « %1 » n'a pas pu être enregistré : son dossier n'existe pas.")
                                  .arg(chemin_montre(nom_fichier_suivi)));
        QVERIFY(fichier_modifie);
    }

    void tout_fermer() {
        ouvrir(fichier_avec_eleve("ouvert.SCO", "Martin, Léa"));
        fichier_modifie = true;
        dialogues::Scenario s;
        // Non to the save question discards the changes. The record is emptied, and the file name,
        // title and Enregistrer state are reset.
        s.non();
        fenetre->ui.actionTout_fermer->trigger();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{question_enregistrer});
        QVERIFY(fichier.classes[1][1].nom.vide());
        QVERIFY(!fichier_modifie);
        QCOMPARE(fenetre->windowTitle(), titre);
        QVERIFY(!fenetre->ui.actionEnregistrer->isEnabled());
        QVERIFY(nom_fichier_suivi.isEmpty() && titre_fichier.isEmpty());
    }

    // "Oui" à la question d'enregistrement, puis l'enregistrement n'a pas lieu (boîte annulée, "Non" à
    // l'écrasement, écriture impossible) : la commande s'arrête là, sur toutes les commandes qui posent la
    // question. Rien n'est ouvert, vidé ni fermé ; la copie de récupération et le verrou restent.
    void oui_puis_pas_d_enregistrement_data() {
        QTest::addColumn<QString>("commande");
        QTest::addColumn<QString>("echec");
        // La décision est la même pour toutes : chaque commande avec la boîte annulée, les deux autres échecs sur
        // celles qui vident ou ferment.
        for (const char* commande : {"Ouvrir", "Tout fermer", "Quitter", "bouton de fermeture", "MAJ",
                                     "Importer des compétences", "Importer des TP", "fichier donné au lancement"})
            QTest::addRow("%s, boîte annulée", commande) << commande << "boîte annulée";
        // These two commands are the ones that empty or close. Each gets both failures; with the
        // eight cancelled-dialog rows above, the table has twelve rows.
        for (const char* commande : {"Tout fermer", "Quitter"})
            for (const char* echec : {"Non à l'écrasement", "écriture impossible"})
                QTest::addRow("%s, %s", commande, echec) << commande << echec;
    }
    void oui_puis_pas_d_enregistrement() {
        QFETCH(QString, commande);
        QFETCH(QString, echec);
        const QString sco = fichier_avec_eleve("classe.SCO", "Martin, Léa");
        const QString autre = fichier_avec_eleve("autre.SCO", "Autre, Élève");
        const QByteArray avant = contenu(sco);
        // Sets a recovery folder so a backup copy gets written. Its file and the lock are checked
        // at the end to show that they stay.
        dossier_recuperation = chemin("récupération");
        ouvrir(sco);
        CopieSecours* copie = fenetre->copie_secours();
        QSignalSpy ecrites(copie, &CopieSecours::copie_ecrite);
        // A one-hour period (3600 × 1000 ms) keeps the timer outside the test; the copy comes from
        // copier_modifications() below.
        copie->demarrer(3600 * 1000);
        fichier.classes[1][2].nom = "Bernard, Hugo";
        fichier_modifie = true;
        copier_modifications();
        // The signal may already have fired before wait() starts, so the count is checked first;
        // otherwise wait() allows up to 20 s.
        QVERIFY(ecrites.count() == 1 || ecrites.wait(20000));

        dialogues::Scenario s;
        QStringList attendus{question_enregistrer};
        s.oui();
        // Each case first answers Oui to the save question. An empty path answers the file dialog
        // as a cancelled one.
        if (echec == "boîte annulée") {
            s.fichier(QString());
        } else if (echec == "Non à l'écrasement") {
            s.fichier(autre).non();
            attendus << "Ecraser autre.SCO ?";
        } else {
            s.fichier(chemin("absent/x.SCO")).ok();
            attendus << QString("Le fichier « %1 » n'a pas pu être enregistré : son dossier n'existe pas.")
                            .arg(chemin_montre(chemin("absent/x.SCO")));
        }
        // fenetre->close() goes through the window's close handling, as the title-bar button does.
        // demarrer(autre) stands for the file given at launch.
        if (commande == "Ouvrir")
            fenetre->ui.actionOuvrir->trigger();
        else if (commande == "Tout fermer")
            fenetre->ui.actionTout_fermer->trigger();
        else if (commande == "Quitter")
            fenetre->ui.actionQuitter->trigger();
        else if (commande == "bouton de fermeture")
            fenetre->close();
        else if (commande == "MAJ")
            fenetre->ui.actionMAJ->trigger();
        else if (commande == "Importer des compétences")
            fenetre->ui.actionImporter_competences->trigger();
        else if (commande == "Importer des TP")
            fenetre->ui.actionImporter_TP->trigger();
        else
            fenetre->demarrer(autre);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, attendus);
        // No program was started, so MAJ stopped before its launch.
        QVERIFY(s.programmes.isEmpty());
        // Quitter and the close button both left the window shown.
        QVERIFY(fenetre->isVisible());
        QCOMPARE(fichier.classes[1][1].nom.texte(), QString("Martin, Léa"));
        QCOMPARE(fichier.classes[1][2].nom.texte(), QString("Bernard, Hugo"));
        QVERIFY(fichier_modifie);
        QCOMPARE(nom_fichier_suivi, sco);
        QCOMPARE(fenetre->windowTitle(), titre + " - classe.SCO");
        QVERIFY(contenu(sco) == avant);
        // The file was never closed, so the recovery copy and the lock on classe.SCO are still on
        // disk.
        QVERIFY(QFile::exists(copie->chemin()));
        QVERIFY(QFile::exists(chemin_verrou(sco)));
    }

    void quitter_data() {
        QTest::addColumn<bool>("modifie");
        QTest::addColumn<bool>("fermer");
        QTest::newRow("sans modification, Oui") << false << true;
        QTest::newRow("modifié : Oui, puis Non") << true << false;
    }
    // With changes, Oui saves through the dialog to sortie.SCO, and the exit question follows.
    // Without changes, only the exit question appears. Either way fichier_modifie ends false:
    // nothing was changed, or the save succeeded.
    void quitter() {
        QFETCH(bool, modifie);
        QFETCH(bool, fermer);
        fichier_modifie = modifie;
        dialogues::Scenario s;
        if (modifie)
            s.oui().fichier(chemin("sortie.SCO"));
        fermer ? s.oui() : s.non();
        fenetre->ui.actionQuitter->trigger();
        VERIFIER_SCENARIO(s);
        QStringList attendus;
        if (modifie)
            attendus << question_enregistrer;
        attendus << "Fermer l'application ?";
        QCOMPARE(s.textes, attendus);
        // Oui to "Fermer l'application ?" hides the window; Non leaves it shown.
        QCOMPARE(fenetre->isVisible(), !fermer);
        QCOMPARE(QFileInfo::exists(chemin("sortie.SCO")), modifie);
        QVERIFY(!fichier_modifie);
    }

    void importer_le_fichier_deja_ouvert_refuse() {
        const QString sco = fichier_avec_eleve("meme.SCO", "Martin, Léa");
        ouvrir(sco);
        dialogues::Scenario s;
        // Importing the file that is already open is refused with a message, and
        // lire_fichier_import returns false.
        s.fichier(sco).ok();
        QVERIFY(!fenetre->lire_fichier_import());
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Vous ne pouvez pas importer un fichier déjà ouvert"});
        // Set to true before a second import. The check below then shows that the imported file's
        // own false fusion flag replaces it.
        fichier_import.fusion = true;
        dialogues::Scenario s2;
        s2.fichier(fichier_avec_eleve("autre.SCO", "Autre, Élève"));
        QVERIFY(fenetre->lire_fichier_import());
        VERIFIER_SCENARIO(s2);
        QCOMPARE(fichier_import.classes[1][1].nom.texte(), QString("Autre, Élève"));
        QVERIFY(!fichier_import.fusion);
    }

    void aide_et_mise_a_jour() {
        const QString ancien_dossier = dossier_programme;
        dossier_programme = dossier->path() + "/";
        dialogues::Scenario s;
        // Two OKs, one for each missing-help message; the F1 message begins with a lowercase
        // letter.
        s.ok().ok();
        fenetre->ui.actionAide->trigger();
        QTest::keyClick(fenetre.get(), Qt::Key_F1);
        QCOMPARE(s.textes, QStringList({"Le fichier d'aide n'existe pas ou n'est pas dans le bon dossier !",
                                        "le fichier d'aide n'existe pas ou n'est pas dans le bon dossier !"}));
        for (const QString& aide : {edition().fichier_aide, edition().fichier_aide_F1}) {
            QVERIFY(QDir().mkpath(QFileInfo(chemin(aide)).path()));
            // Empty files are enough: the help commands then open them as documents instead of
            // showing a message.
            QFile(chemin(aide)).open(QIODevice::WriteOnly);
        }
        fenetre->ui.actionAide->trigger();
        QTest::keyClick(fenetre.get(), Qt::Key_F1);
        QCOMPARE(s.documents, QStringList({chemin(edition().fichier_aide), chemin(edition().fichier_aide_F1)}));
        fenetre->show();
        // MAJ starts a program whose path begins with DemarrageDizadevDORE in the program folder,
        // then hides the window.
        fenetre->ui.actionMAJ->trigger();
        // The real program folder is restored before the scenario and program checks that follow.
        dossier_programme = ancien_dossier;
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.programmes.size(), 1);
        QVERIFY(s.programmes[0].startsWith(chemin("DemarrageDizadevDORE")));
        QVERIFY(!fenetre->isVisible());
    }
};

QTEST_SUIVI_MAIN(TestCommandesFichier)
#include "test_commandes_fichier.moc"
