// Fenêtre de saisie des classes, pilotée hors écran depuis le menu de la fenêtre principale.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstring>

#include "classes/saisie_classes.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/historique.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_classes.h"
#include "outils/outils_editions.h"
#include "shell/Ecran_principal.h"
#include "shell/listes.h"

// Test fixture for the classes entry page: one main window is built for the whole run, and each
// test fills the global fichier before opening the page. It then checks the page's lists and the
// data after Valider (Button20) or Annuler (Button19).
class TestSaisieClasses : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> ecran;
    // Owned by ecran's widget tree; it is looked up once in initTestCase and stays valid as long
    // as ecran lives.
    saisie_classes* page = nullptr;
    // The tests' file paths all point inside this directory, including nom_fichier_suivi set in
    // init, so any file written during the run stays in it.
    QTemporaryDir dossier;

    // Opens the page the way a user would, through the main window's menu action, and fails the
    // test if another page became current. Tests call it only after setting up fichier, so the
    // lists show that data.
    void ouvrir() {
        ecran->ui.actionSaisie_eleves->trigger();
        QCOMPARE(ecran->ui.pages->currentWidget(), page);
    }
    // Finds a page control by its object name, as a QPushButton unless another type is given.
    // qFatal stops the whole run, so a renamed or retyped control is reported at once instead of
    // failing through a null pointer.
    template <class T = QPushButton> T* controle(const char* nom) {
        T* w = page->findChild<T*>(nom);
        if (!w)
            qFatal("contrôle introuvable : %s", nom);
        return w;
    }
    // Asking for QAbstractButton lets one helper click push buttons and tool buttons alike.
    void cliquer(const char* nom) { QTest::mouseClick(controle<QAbstractButton>(nom), Qt::LeftButton); }
    QListWidget* liste(const char* nom) { return controle<QListWidget>(nom); }
    static QStringList noms(QListWidget* l) { return textes_liste(l); }
    // Gives one bool per row in list order; only Qt::Checked counts as true, so a partially
    // checked row reads as false.
    static QList<bool> coches(QListWidget* l) {
        QList<bool> r;
        for (int i = 0; i < l->count(); ++i)
            r << (l->item(i)->checkState() == Qt::Checked);
        return r;
    }
    // Sets the current row directly without a mouse click; the rows are 0-based, unlike the
    // 1-based class slots in fichier.
    void choisir(const char* nom_liste, int rang) {
        QListWidget* l = liste(nom_liste);
        l->setCurrentRow(rang);
    }
    // Clearing first means the new text replaces what an earlier step left in the field rather
    // than adding to it.
    void saisir(const char* nom_saisie, const QString& texte) {
        auto* e = controle<QLineEdit>(nom_saisie);
        e->clear();
        e->insert(texte); // keyClicks ne sait pas taper les lettres accentuées
    }
    // Tests use the home page being current as the sign that Valider or Annuler closed the entry
    // page.
    bool sur_accueil() const { return ecran->ui.pages->currentWidget() == ecran->accueil(); }

private slots:
    void initTestCase();
    void init();
    void ouverture_et_annee_scolaire();
    void ajout_limite_et_doublon();
    void renommage();
    void suppression_d_un_eleve();
    void transfert_puis_annuler();
    void transfert_refuse_si_classe_pleine();
    void retrait_des_terminales();
    void ordre_alphabetique_garde_les_coches();
    void importation_des_noms();
    void fermer_le_programme_pendant_la_saisie();
    void classe_avec_une_place_vide();
};

void TestSaisieClasses::initTestCase() {
    QVERIFY(dossier.isValid());
    ecran = ecran_de_base();
    // Without a name, findChild returns the first saisie_classes under the main window; the
    // QVERIFY stops the run if there is none.
    page = ecran->findChild<saisie_classes*>();
    QVERIFY(page);
}

// Runs before each test: it returns to the home page if a previous test left the entry page open.
// It then empties fichier and points the tracked file at the temporary directory, so the window
// title and any save use classe.SCO there.
void TestSaisieClasses::init() {
    if (!sur_accueil())
        ecran->afficher_fenetre(ecran->accueil());
    vider_fichier();
    // Un fichier tout juste ouvert : rien à enregistrer ni à annuler.
    ecran->session().historique().commencer();
    nom_fichier_suivi = dossier.filePath("classe.SCO");
    titre_fichier = " - classe.SCO";
}

// The scenario holds no answers, so VERIFIER_SCENARIO fails if opening or validating raises any
// dialog.
void TestSaisieClasses::ouverture_et_annee_scolaire() {
    dialogues::Scenario s;
    fichier.annee_scolaire = "1999-2000";
    remplir_classe(fichier, 1, 2, "S");
    remplir_classe(fichier, 3, 1, "T");
    ouvrir();
    QCOMPARE(ecran->windowTitle(), QString("Saisie classes - classe.SCO"));
    // The menu bar is hidden while the page is shown, so the user can only leave it through its
    // own buttons.
    QVERIFY(!ecran->menuBar()->isVisible());
    // 1999-2000 is not among the combo's years, so the page shows 2013-2014 instead, and Valider
    // then writes that value into fichier.
    QCOMPARE(controle<QComboBox>("ComboBox1")->currentText(), QString("2013-2014"));
    QCOMPARE(noms(liste("eleves_2nd")), (QStringList{"S1", "S2"}));
    QCOMPARE(noms(liste("eleves_1ere")), QStringList());
    // The single terminale row comes up checked right after opening.
    QCOMPARE(coches(liste("eleves_ter")), QList<bool>{true});
    QVERIFY(!controle("Button4")->isEnabled());

    cliquer("Button20");
    QVERIFY(sur_accueil());
    QVERIFY(fichier_modifie);
    QCOMPARE(fichier.annee_scolaire.texte(), QString("2013-2014"));

    // Une année connue est retrouvée, et le choix d'une autre est enregistré.
    fichier.annee_scolaire = "2016-2017";
    // A known year is selected on opening; in this combo, index 7 holds 2020-2021, which Valider
    // then stores.
    ouvrir();
    QCOMPARE(controle<QComboBox>("ComboBox1")->currentText(), QString("2016-2017"));
    controle<QComboBox>("ComboBox1")->setCurrentIndex(7);
    cliquer("Button20");
    QCOMPARE(fichier.annee_scolaire.texte(), QString("2020-2021"));
    VERIFIER_SCENARIO(s);
}

// Each of the two refusals in this test raises one message box, so the scenario holds one ok for
// each.
void TestSaisieClasses::ajout_limite_et_doublon() {
    dialogues::Scenario s;
    s.ok().ok();
    remplir_classe(fichier, 1, 29, "S");
    remplir_classe(fichier, 2, 1, "Dupont");
    // A byte copy of fichier taken before opening, compared with memcmp to prove that additions
    // stay on the page until Valider.
    const auto avant = nouvel_enregistrement();
    *avant = fichier;
    ouvrir();

    // The name is trimmed before storage: 29 + 1 gives row index 29 holding "Trentième" with no
    // spaces, and 30 rows is the limit, so the next addition is refused.
    saisir("nom_eleve", "  Trentième ");
    cliquer("Button1");
    QCOMPARE(liste("eleves_2nd")->count(), 30);
    QCOMPARE(liste("eleves_2nd")->item(29)->text(), QString("Trentième"));
    QVERIFY(controle<QLineEdit>("nom_eleve")->text().isEmpty());
    saisir("nom_eleve", "Trente et unième");
    cliquer("Button1");
    QCOMPARE(liste("eleves_2nd")->count(), 30);

    // remplir_classe named the only première student Dupont1, so adding the same name to that
    // class is refused as a duplicate.
    saisir("Edit1", "Dupont1");
    cliquer("Button5");
    QCOMPARE(noms(liste("eleves_1ere")), QStringList{"Dupont1"});
    QCOMPARE(s.textes, (QStringList{"Nombre maximal d'élèves atteint !", "Un élève portant ce nom existe déjà !"}));

    // Rien n'est écrit avant "Valider" ; "Annuler" rend le fichier et son état d'avant.
    QVERIFY(std::memcmp(&fichier, avant.get(), sizeof fichier) == 0);
    cliquer("Button19");
    QVERIFY(sur_accueil());
    QVERIFY(std::memcmp(&fichier, avant.get(), sizeof fichier) == 0);
    // Annuler also restores the modified flag, not only the contents.
    QVERIFY(!fichier_modifie);
    VERIFIER_SCENARIO(s);

    // Sans changement, "Annuler" laisse le fichier non modifié.
    fichier_modifie = false;
    ouvrir();
    cliquer("Button19");
    QVERIFY(!fichier_modifie);
}

// Three ok answers cover the three refusals collected in s.textes below.
void TestSaisieClasses::renommage() {
    dialogues::Scenario s;
    s.ok().ok().ok();
    // Student 1 of class 2 gets a graded TP through noter. Student 2 only gets a raw note_TP in
    // resultats[4][1], so it stays renamable.
    ajouter_eleve(fichier, 2, "Noté");
    ajouter_eleve(fichier, 2, "Libre");
    noter(fichier, 2, 1, 3, 1, "TP moteur", 14);
    fichier.classes[2][2].resultats[4][1].note_TP = 7; // une valeur sans TP associé
    const auto avant = nouvel_enregistrement();
    *avant = fichier;
    ouvrir();

    // Row 0 is "Noté": Button6 is refused with a message, edit mode is not entered, so Button8
    // stays off and Edit1 stays empty.
    choisir("eleves_1ere", 0);
    cliquer("Button6");
    QVERIFY(!controle("Button8")->isEnabled());
    QVERIFY(controle<QLineEdit>("Edit1")->text().isEmpty());

    choisir("eleves_1ere", 1);
    // In edit mode the selected name is copied to Edit1. Add, delete and the première list are
    // locked until Button8 confirms.
    cliquer("Button6");
    QCOMPARE(controle<QLineEdit>("Edit1")->text(), QString("Libre"));
    QVERIFY(controle("Button8")->isEnabled());
    QVERIFY(!controle("Button5")->isEnabled());
    QVERIFY(!controle("Button7")->isEnabled());
    QVERIFY(!liste("eleves_1ere")->isEnabled());
    // Les autres classes restent utilisables.
    QVERIFY(controle("Button1")->isEnabled() && liste("eleves_2nd")->isEnabled());

    // A blank name and a name already in the class are both refused. Button8 stays enabled after a
    // refusal, so the edit can be retried without starting over.
    saisir("Edit1", "  ");
    cliquer("Button8");
    saisir("Edit1", "Noté");
    cliquer("Button8");
    QVERIFY(controle("Button8")->isEnabled());
    saisir("Edit1", "Libre Marie");
    cliquer("Button8");
    QCOMPARE(noms(liste("eleves_1ere")), (QStringList{"Noté", "Libre Marie"}));
    QVERIFY(!controle("Button8")->isEnabled());
    QVERIFY(controle("Button5")->isEnabled() && controle("Button7")->isEnabled());
    QVERIFY(liste("eleves_1ere")->isEnabled());
    QVERIFY(controle<QLineEdit>("Edit1")->text().isEmpty());
    QCOMPARE(s.textes,
             (QStringList{"Impossible de modifier le nom de cet élève puisqu'il a déjà des TP notés !",
                          "Le nom de l'élève ne peut pas être vide !", "Un élève portant ce nom existe déjà !"}));

    // After Valider only the name has changed: the results of the renamed student and the whole
    // record of student 1 are byte-identical to the copy.
    cliquer("Button20");
    QCOMPARE(fichier.classes[2][2].nom.texte(), QString("Libre Marie"));
    QVERIFY(std::memcmp(&fichier.classes[2][2].resultats, &avant->classes[2][2].resultats,
                        sizeof fichier.classes[2][2].resultats) == 0);
    QVERIFY(std::memcmp(&fichier.classes[2][1], &avant->classes[2][1], sizeof(TEleve)) == 0);
    VERIFIER_SCENARIO(s);
}

// The delete question is asked twice: the first "non" keeps the student and the "oui" deletes. A
// click with no selection asks nothing.
void TestSaisieClasses::suppression_d_un_eleve() {
    dialogues::Scenario s;
    s.non().oui();
    remplir_classe(fichier, 1, 3, "S");
    const auto avant = nouvel_enregistrement();
    *avant = fichier;
    ouvrir();

    cliquer("Button3"); // aucun élève choisi : rien
    choisir("eleves_2nd", 1);
    cliquer("Button3");
    QCOMPARE(liste("eleves_2nd")->count(), 3);
    QVERIFY(!fichier_modifie);
    QVERIFY(std::memcmp(&fichier, avant.get(), sizeof fichier) == 0);

    // A deletion is written to fichier at once and marks it modified, unlike additions. Later
    // students move up one slot: slot 2 now holds the former slot 3, and slot 3 is emptied.
    cliquer("Button3");
    QCOMPARE(noms(liste("eleves_2nd")), (QStringList{"S1", "S3"}));
    QVERIFY(fichier_modifie);
    QVERIFY(std::memcmp(&fichier.classes[1][2], &avant->classes[1][3], sizeof(TEleve)) == 0);
    QVERIFY(fichier.classes[1][3].nom.vide());
    const QString question = "Attention, la suppression de cet élève entrainera la perte de toutes les données le "
                             "concernant. Voulez vous continuer ?";
    QCOMPARE(s.textes, (QStringList{question, question}));
    VERIFIER_SCENARIO(s);
}

// Two transfers each ask two questions; the first transfer's "non" to the second question cancels
// it, and the second transfer gets "oui" twice.
void TestSaisieClasses::transfert_puis_annuler() {
    dialogues::Scenario s;
    s.oui().non().oui().oui();
    remplir_classe(fichier, 1, 3, "S");
    remplir_classe(fichier, 2, 1, "P");
    // Rotations for every value 1 to 6 are filled so the transfer has rotation data to clear.
    for (int m = 1; m <= 6; ++m)
        remplir_rotation(fichier, m);
    fichier.savoirs_suivis[1][1][1].texte = "savoir de seconde";
    const auto avant = nouvel_enregistrement();
    *avant = fichier;
    ouvrir();

    // Button18 unchecks every seconde row and Button17 checks them all; then S2 is unchecked, so
    // only S1 and S3 move.
    cliquer("Button18");
    QCOMPARE(coches(liste("eleves_2nd")), QList<bool>(3, false));
    cliquer("Button17");
    liste("eleves_2nd")->item(1)->setCheckState(Qt::Unchecked);

    // Non à la seconde question : rien ne bouge.
    cliquer("SpeedButton1");
    QCOMPARE(liste("eleves_2nd")->count(), 3);
    QVERIFY(std::memcmp(&fichier, avant.get(), sizeof fichier) == 0);

    // The moved students are added after the existing P1 in the list and in fichier. The seconde
    // rotation pair loses its first student, and the seconde savoirs_suivis entry is now found
    // under index 2.
    cliquer("SpeedButton1");
    QCOMPARE(noms(liste("eleves_2nd")), QStringList{"S2"});
    QCOMPARE(noms(liste("eleves_1ere")), (QStringList{"P1", "S1", "S3"}));
    QCOMPARE(noms_classe(fichier, 2), (QStringList{"P1", "S1", "S3"}));
    QVERIFY(fichier.rotations[1][1][1].binomes[1].eleve_1.vide());
    QVERIFY(fichier.savoirs_suivis[2][1][1].texte == QString("savoir de seconde"));
    const QString transferer = "Transférer tous les élèves cochés ?";
    const QString attention = "Attention, toutes les données du fichier vont être modifiées, continuer quand même ?";
    QCOMPARE(s.textes, (QStringList{transferer, attention, transferer, attention}));

    // "Annuler" rend les classes, les rotations et les savoirs suivis d'avant l'ouverture, et le fichier
    // redevient non modifié.
    cliquer("Button19");
    QVERIFY(sur_accueil());
    QVERIFY(std::memcmp(&fichier, avant.get(), sizeof fichier) == 0);
    QVERIFY(!fichier_modifie);
    VERIFIER_SCENARIO(s);
}

// 2 seconde students plus 29 première ones would give 31, over the limit, so the transfer is
// refused after one message box. The lists and fichier are not touched.
void TestSaisieClasses::transfert_refuse_si_classe_pleine() {
    dialogues::Scenario s;
    s.ok();
    remplir_classe(fichier, 1, 2, "S");
    remplir_classe(fichier, 2, 29, "P");
    const auto avant = nouvel_enregistrement();
    *avant = fichier;
    ouvrir();
    cliquer("SpeedButton1");
    QCOMPARE(s.textes.size(), 1);
    QVERIFY(s.textes[0].contains("31 élèves"));
    QCOMPARE(liste("eleves_2nd")->count(), 2);
    QCOMPARE(liste("eleves_1ere")->count(), 29);
    QVERIFY(std::memcmp(&fichier, avant.get(), sizeof fichier) == 0);
    VERIFIER_SCENARIO(s);
    // Leaves the page so init finds the home page for the next test.
    cliquer("Button19");
}

// T1 is unchecked, so Button13 removes T2 and T3 after two questions; fichier changes at once, and
// Valider keeps the result.
void TestSaisieClasses::retrait_des_terminales() {
    dialogues::Scenario s;
    s.oui().oui();
    remplir_classe(fichier, 3, 3, "T");
    ouvrir();
    liste("eleves_ter")->item(0)->setCheckState(Qt::Unchecked);
    cliquer("Button13");
    QCOMPARE(noms(liste("eleves_ter")), QStringList{"T1"});
    QCOMPARE(noms_classe(fichier, 3), QStringList{"T1"});
    QCOMPARE(s.textes, (QStringList{"Supprimer tous les élèves cochés ?",
                                    "Attention, toutes les données du fichier vont être modifiées, continuer "
                                    "quand même ?"}));
    cliquer("Button20");
    QCOMPARE(noms_classe(fichier, 3), QStringList{"T1"});
    VERIFIER_SCENARIO(s);
}

// No dialog is expected here. noter gives Martin, student 1 of class 2, a graded TP in
// resultats[3][1].
void TestSaisieClasses::ordre_alphabetique_garde_les_coches() {
    dialogues::Scenario s;
    ajouter_eleve(fichier, 2, "Martin");
    ajouter_eleve(fichier, 2, "Bernard");
    noter(fichier, 2, 1, 3, 1, "TP", 16);
    ouvrir();
    saisir("Edit1", "Albert");
    cliquer("Button5");
    // Row 0 is still Martin at this point, since Albert was added at the end. After the sort, each
    // check mark follows its name: Albert false, Bernard true, Martin false.
    liste("eleves_1ere")->item(0)->setCheckState(Qt::Unchecked);
    cliquer("Button26");
    QCOMPARE(noms(liste("eleves_1ere")), (QStringList{"Albert", "Bernard", "Martin"}));
    QCOMPARE(coches(liste("eleves_1ere")), (QList<bool>{false, true, false}));
    // Un ajout après le tri va en fin de liste.
    saisir("Edit1", "Aaron");
    cliquer("Button5");
    QCOMPARE(liste("eleves_1ere")->item(3)->text(), QString("Aaron"));
    // Valider writes the names in list order, so Martin's results move with him to slot 3 and his
    // 16 is found in classes[2][3].
    cliquer("Button20");
    QCOMPARE(noms_classe(fichier, 2), (QStringList{"Albert", "Bernard", "Martin", "Aaron"}));
    QCOMPARE(fichier.classes[2][3].resultats[3][1].note_TP, 16.0);
    VERIFIER_SCENARIO(s);
}

// Builds a second valid tracking file with two names in class 2 and a 3-byte file too short to be
// read.
void TestSaisieClasses::importation_des_noms() {
    auto autre = nouvel_enregistrement();
    remplir_classe(*autre, 2, 2, "Autre");
    const QString chemin = dossier.filePath("autre.SCO");
    QString erreur;
    QVERIFY2(ecrire_fichier_suivi(chemin, *autre, &erreur), qPrintable(erreur));
    QFile court(dossier.filePath("court.SCO"));
    QVERIFY(court.open(QIODevice::WriteOnly));
    court.write("abc");
    court.close();

    dialogues::Scenario s;
    // Dialog answers in order: file choice cancelled, the file already open plus its message, the
    // short file plus its message, then the valid file.
    s.fichier("").fichier(nom_fichier_suivi).ok().fichier(court.fileName()).ok().fichier(chemin);
    remplir_classe(fichier, 2, 3, "P");
    ouvrir();
    for (int i = 0; i < 3; ++i) {
        cliquer("Button15"); // annulé, fichier déjà ouvert, fichier trop court : la liste ne change pas
        QCOMPARE(liste("eleves_1ere")->count(), 3);
    }
    QCOMPARE(s.textes.value(0), QString("Vous ne pouvez pas importer un fichier déjà ouvert"));
    QVERIFY(s.textes.value(1).contains("court.SCO"));
    // A successful import replaces the three première names with the other file's names instead of
    // appending to them.
    cliquer("Button15");
    QCOMPARE(noms(liste("eleves_1ere")), (QStringList{"Autre1", "Autre2"}));
    cliquer("Button20");
    QCOMPARE(noms_classe(fichier, 2), (QStringList{"Autre1", "Autre2"}));
    VERIFIER_SCENARIO(s);
}

// Enregistrer en fermant le programme, puis renoncer à le fermer : la saisie reste entière, "Annuler" y
// revient encore, et le fichier écrit n'a pas de place vide avant l'élève transféré.
void TestSaisieClasses::fermer_le_programme_pendant_la_saisie() {
    // The first two oui answer the transfer questions; the rest are taken by the close sequence,
    // which writes the file to chemin.
    const QString chemin = dossier.filePath("pendant.SCO");
    dialogues::Scenario s;
    s.oui().oui().oui().fichier(chemin).non();
    remplir_classe(fichier, 1, 1, "S");
    remplir_classe(fichier, 2, 1, "P");
    const auto avant = nouvel_enregistrement();
    *avant = fichier;
    ouvrir();
    saisir("Edit1", "Nouveau");
    cliquer("Button5");
    cliquer("SpeedButton1");
    saisir("nom_eleve", "En cours");

    ecran->close();
    QVERIFY(ecran->isVisible());
    QCOMPARE(ecran->ui.pages->currentWidget(), page);
    // The file written on close already holds the page's pending entries, including "Nouveau"
    // added but not validated. The transferred S1 keeps its results at slot 3.
    QCOMPARE(noms(liste("eleves_1ere")), (QStringList{"P1", "Nouveau", "S1"}));
    QCOMPARE(controle<QLineEdit>("nom_eleve")->text(), QString("En cours"));
    const auto ecrit = nouvel_enregistrement();
    QString erreur;
    QVERIFY2(lire_fichier_suivi(chemin, *ecrit, &erreur), qPrintable(erreur));
    QCOMPARE(noms_classe(*ecrit, 2), (QStringList{"P1", "Nouveau", "S1"}));
    QCOMPARE(ecrit->classes[2][3].resultats[1][1].note_TP, avant->classes[1][1].resultats[1][1].note_TP);

    // Le fichier écrit garde le transfert : après "Annuler", la copie en mémoire en diffère.
    cliquer("Button19");
    QVERIFY(sur_accueil());
    QVERIFY(std::memcmp(&fichier, avant.get(), sizeof fichier) == 0);
    // The in-memory data returns to its earlier state, but the flag stays set because the file on
    // disk now differs from it.
    QVERIFY(fichier_modifie);
    VERIFIER_SCENARIO(s);
}

// Un fichier dont la classe a une place vide avant un élève : "-" retire cet élève-là, le trou reste
// tel quel, et "Valider" écrit chaque nom à la place de sa ligne.
void TestSaisieClasses::classe_avec_une_place_vide() {
    dialogues::Scenario s;
    s.oui();
    // Slot 2 of the four filled slots loses its name, so the list shows three rows and row 1 maps
    // to slot 3.
    remplir_classe(fichier, 2, 4, "P");
    fichier.classes[2][2].nom.vider(); // ses résultats restent à la place 2
    const auto avant = nouvel_enregistrement();
    *avant = fichier;
    ouvrir();
    QCOMPARE(noms(liste("eleves_1ere")), (QStringList{"P1", "P3", "P4"}));
    choisir("eleves_1ere", 1);
    // Deleting row 1 removes P3 at slot 3 only: slot 2 keeps its record, and former slot 4 moves
    // to slot 3.
    cliquer("Button7");
    QCOMPARE(noms(liste("eleves_1ere")), (QStringList{"P1", "P4"}));
    QVERIFY(std::memcmp(&fichier.classes[2][2], &avant->classes[2][2], sizeof(TEleve)) == 0);
    QVERIFY(std::memcmp(&fichier.classes[2][3], &avant->classes[2][4], sizeof(TEleve)) == 0);
    saisir("Edit1", "Nouveau");
    // The added name lands in slot 4, right after P4, while empty slot 2 is kept as it is.
    cliquer("Button5");
    cliquer("Button20");
    QCOMPARE(fichier.classes[2][1].nom.texte(), QString("P1"));
    QVERIFY(fichier.classes[2][2].nom.vide());
    QVERIFY(std::memcmp(&fichier.classes[2][3], &avant->classes[2][4], sizeof(TEleve)) == 0);
    QCOMPARE(fichier.classes[2][4].nom.texte(), QString("Nouveau"));
    VERIFIER_SCENARIO(s);
}

QTEST_SUIVI_MAIN(TestSaisieClasses)
#include "test_saisie_classes.moc"
