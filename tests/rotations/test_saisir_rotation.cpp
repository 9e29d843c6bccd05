// Liste des rotations et éditeur pilotés hors écran : ajout, glisser-déposer, calendrier, "Valider",
// "Annuler", suppression, binômes de l'année et planning exporté.
#include <QCalendarWidget>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <memory>

#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_classes.h"
#include "outils/outils_editions.h"
#include "outils/outils_rotations.h"
#include "outils/outils_tp.h"
#include "rotations/agenda.h"
#include "rotations/menu_rotations.h"
#include "rotations/rotation_TP.h"
#include "rotations/saisir_rotation.h"
#include "shell/Ecran_principal.h"
#include "shell/listes.h"

namespace {
// Returns the page that the main window's page stack is showing. Tests call it after each click to
// check which screen the program moved to.
QWidget* page_courante() {
    return ecran_principal->ui.pages->currentWidget();
}

// Choisit dans la liste les éléments de ces textes, et eux seuls.
void choisir(QListWidget* liste, const QStringList& textes) {
    // Clearing first means a text that is not in the list leaves nothing selected from an earlier
    // call. Every item whose text matches is selected, so duplicate texts in the list are all
    // picked.
    liste->clearSelection();
    for (int i = 0; i < liste->count(); ++i)
        if (textes.contains(liste->item(i)->text()))
            liste->item(i)->setSelected(true);
}

using Rotations = decltype(TFichierSuivi::rotations);
// Copies the whole rotations member, byte for byte, into a heap buffer. rotations_inchangees later
// compares against it, giving a before/after check for tests where the editor must write nothing.
std::unique_ptr<Rotations> copie_rotations() {
    auto c = std::make_unique<Rotations>();
    std::memcpy(static_cast<void*>(c.get()), &fichier.rotations, sizeof(Rotations));
    return c;
}
// True only when every byte of the current rotations equals the snapshot, so a change in any slot,
// used or not, counts as a change.
bool rotations_inchangees(const Rotations& avant) {
    return std::memcmp(&avant, &fichier.rotations, sizeof(Rotations)) == 0;
}
} // namespace

// Drives the rotation list page and the rotation editor page of the one shared main window. liste
// and editeur are found once in initTestCase and reused by every test, while init empties the
// shared data file and returns to the home page before each test.
class TestSaisirRotation : public QObject {
    Q_OBJECT
    rotation_TP* liste = nullptr;
    saisir_rotation* editeur = nullptr;
    // Temporary folder handed to the export scenario as the documents folder, so exported files
    // land there and go away with the test object.
    QTemporaryDir documents;

    // Classe de première de cinq élèves, quatre TP au semestre 3, groupes "A" et "B".
    void classe_et_TP() {
        // The eight names go to class 2, which is the class the editor lists for semester 3; the
        // add-and-validate test checks that all eight appear.
        for (const char* nom : {"Alain", "Béa", "Chloé", "Dan", "Eve", "Fay", "Gil", "Hugo"})
            ajouter_eleve(fichier, 2, nom);
        // k runs from 1 to 4, filling TP slots 1 to 4 of semester 3 with the names T1 to T4.
        for (int k = 1; k <= 4; ++k)
            poser_TP(fichier, 3, k, "T" + QString::number(k));
    }

    void ouvrir_liste() {
        // Uses the menu action, the path a user takes; the comparison fails the calling test at
        // once if the list page did not become current.
        ecran_principal->ui.actionRotations->trigger();
        QCOMPARE(page_courante(), liste);
    }

    // Rotation 1 du semestre 3 ouverte par "Voir".
    void voir_rotation_1() {
        ouvrir_liste();
        // Row 0 is the first rotation listed; with the setup used here it is rotation 1.
        liste->ui.ListBox3->setCurrentRow(0);
        // Button9 is the "Voir" button and Button7 is "+", as the no-pupil test's data rows show.
        QTest::mouseClick(liste->ui.Button9, Qt::LeftButton);
        QCOMPARE(page_courante(), editeur);
    }

    // Rotation "Hiver" : le groupe 2 ("B") a quatre binômes, quatre TP et quatre dates.
    void rotation_du_groupe_B() {
        classe_et_TP();
        // Naming the groups makes the group-dependent titles testable, such as " TP dans la
        // rotation B ".
        fichier.parametres_suivi.nom_groupe_1 = "A";
        fichier.parametres_suivi.nom_groupe_2 = "B";
        // Arguments are semester 3, group 1, rotation 1. Only group 1 carries the name, which is
        // where f_nom reads it. Pairs are written "First/Second", and the second half is empty for
        // a pupil alone.
        poser_rotation(fichier, 3, 1, 1, "Hiver", {"T1"}, {}, {"Alain/Béa"});
        // Group 2 gets four pairs, four TP and four dates, so the counts match. The export tests
        // rely on this: removing one TP makes the export refuse with a count message.
        poser_rotation(fichier, 3, 2, 1, "", {"T1", "T2", "T3", "T4"}, {"d1", "d2", "d3", "d4"},
                       {"Chloé/Dan", "Eve/", "Fay/Gil", "Hugo/"});
    }

private slots:
    void initTestCase() {
        // release() gives up ownership without deleting, so the screen stays alive for the whole
        // run through the global ecran_principal.
        ecran_de_base().release();
        liste = brancher_rotations(ecran_principal);
        // The editor is looked up by type among the main window's children. The QVERIFY stops the
        // whole test case if either page is missing.
        editeur = ecran_principal->findChild<saisir_rotation*>();
        QVERIFY(liste && editeur);
        QVERIFY(documents.isValid());
    }

    void init() {
        // The screen and the globals are shared by all tests, so each test starts from an empty
        // file, a cleared modified flag and the home page.
        vider_fichier();
        fichier_modifie = false;
        ecran_principal->afficher_fenetre(ecran_principal->accueil());
    }

    // The same refusal is checked through both entry points: adding with "+" and opening with
    // "Voir".
    void sans_eleve_dans_la_classe_du_semestre_data() {
        QTest::addColumn<bool>("voir");
        QTest::newRow("+") << false;
        QTest::newRow("Voir") << true;
    }
    void sans_eleve_dans_la_classe_du_semestre() {
        QFETCH(bool, voir);
        ajouter_eleve(fichier, 1, "Seconde"); // la classe 1 ne compte pas pour le semestre 3
        // A rotation with no TP is still listed, which gives the list a row to select.
        poser_rotation(fichier, 3, 1, 1, "Hiver", {});
        ouvrir_liste();
        liste->ui.ListBox3->setCurrentRow(0);
        dialogues::Scenario s;
        // One "OK" is queued for the single expected message box; VERIFIER_SCENARIO then checks
        // that every queued answer was used.
        s.ok();
        QTest::mouseClick(voir ? liste->ui.Button9 : liste->ui.Button7, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Pas d'élèves pour ce semestre."});
        QCOMPARE(page_courante(), ecran_principal->accueil());
        // Even though the editor refused to open, the current class was switched to 2, the class
        // tied to semester 3.
        QCOMPARE(classe_courante, 2);
    }

    void ajouter_remplir_et_valider() {
        classe_et_TP();
        ouvrir_liste();
        // A new rotation from "+" is numbered 1 in semester 3, and the editor hides the menu bar
        // while it is open.
        QTest::mouseClick(liste->ui.Button7, Qt::LeftButton);
        QCOMPARE(page_courante(), editeur);
        QCOMPARE(rotation_editee, 1);
        QCOMPARE(semestre_rotation, 3);
        QVERIFY(!ecran_principal->menuBar()->isVisible());
        // Semestre 3 sans nom de groupe : libellés vides.
        QCOMPARE(editeur->ui.boite_binomes_1->title(), QString(" Binômes groupe  "));
        QCOMPARE(editeur->ui.boite_dates_2->title(), QString(" Dates des rotation groupe  "));
        QCOMPARE(editeur->ui.grou_2->text(), QString("Groupe "));
        QCOMPARE(textes_liste(editeur->ui.liste_eleves).size(), 8);
        QCOMPARE(textes_liste(editeur->ui.liste_TP), (QStringList{"T1", "T2", "T3", "T4"}));

        // Deux élèves dans le binôme 1, pas de troisième.
        choisir(editeur->ui.liste_eleves, {"Alain", "Béa"});
        // deposer with row -1 appends at the end and returns whether the drop happened.
        QVERIFY(editeur->deposer(editeur->ui.liste_eleves, editeur->ui.binome_1, -1));
        choisir(editeur->ui.liste_eleves, {"Chloé"});
        // A pair holds at most two pupils. Both accepte and deposer refuse the third, so a direct
        // drop cannot get round the check.
        QVERIFY(!editeur->accepte(editeur->ui.liste_eleves, editeur->ui.binome_1));
        QVERIFY(!editeur->deposer(editeur->ui.liste_eleves, editeur->ui.binome_1, -1));
        // The refused pupil can still go into another pair. Pupils move rather than copy: Chloé
        // leaves the pupil list.
        QVERIFY(editeur->deposer(editeur->ui.liste_eleves, editeur->ui.binome_7, -1));
        QCOMPARE(textes_liste(editeur->ui.binome_1), (QStringList{"Alain", "Béa"}));
        QVERIFY(!textes_liste(editeur->ui.liste_eleves).contains("Chloé"));
        // Deux TP au groupe 1, le second copié au groupe 2.
        choisir(editeur->ui.liste_TP, {"T1", "T2"});
        // TP dragged from the master list leave it, so T3 and T4 remain. A drop from group 1's
        // list into group 2's copies instead, so T2 stays in group 1.
        QVERIFY(editeur->deposer(editeur->ui.liste_TP, editeur->ui.TP_dans_rotation_1, -1));
        choisir(editeur->ui.TP_dans_rotation_1, {"T2"});
        QVERIFY(editeur->deposer(editeur->ui.TP_dans_rotation_1, editeur->ui.TP_dans_rotation_2, -1));
        QCOMPARE(textes_liste(editeur->ui.TP_dans_rotation_1), (QStringList{"T1", "T2"}));
        QCOMPARE(textes_liste(editeur->ui.liste_TP), (QStringList{"T3", "T4"}));

        // Une date du calendrier au groupe 1 ; "Annuler" du calendrier n'en ajoute pas.
        for (bool ok : {true, false}) {
            // The calendar dialog is modal, so the click below blocks. The zero-delay timer runs
            // inside the dialog's event loop and answers it: OK on the first pass, Annuler on the
            // second.
            QTimer::singleShot(0, this, [ok] {
                auto* a = qobject_cast<agenda*>(QApplication::activeModalWidget());
                QVERIFY(a);
                QCOMPARE(a->windowTitle(), QString("Calendrier"));
                a->ui.calendrier->setSelectedDate(QDate(2024, 10, 2));
                QTest::mouseClick(ok ? a->ui.bouton_OK : a->ui.bouton_Annuler, Qt::LeftButton);
            });
            QTest::mouseClick(editeur->ui.plus_G1, Qt::LeftButton);
        }
        // The expected text uses the system locale's short format, the same format the editor uses
        // to display dates.
        const QString date = QLocale::system().toString(QDate(2024, 10, 2), QLocale::ShortFormat);
        QCOMPARE(textes_liste(editeur->ui.dates_G1), QStringList{date});
        QCOMPARE(groupe_courant, 1);

        // "Valider" sans nom : refusé, rien d'écrit.
        {
            dialogues::Scenario s;
            s.ok();
            // Validating without a name shows one message, stays in the editor and leaves the file
            // unmodified.
            QTest::mouseClick(editeur->ui.valider, Qt::LeftButton);
            VERIFIER_SCENARIO(s);
            QCOMPARE(s.textes, QStringList{"Vous devez donner un nom à la rotation"});
            QCOMPARE(page_courante(), editeur);
            QVERIFY(!fichier_modifie);
        }
        QTest::keyClicks(editeur->ui.Edit1, "Hiver");
        QTest::mouseClick(editeur->ui.valider, Qt::LeftButton);
        QCOMPARE(page_courante(), ecran_principal->accueil());
        QVERIFY(fichier_modifie);
        QCOMPARE(f_nom(1), QString("Hiver"));
        // TP are stored as "name@date", with nothing after @ when there is no date. Only group 1's
        // first TP got the calendar date.
        QCOMPARE(TP_de_rotation(fichier.rotations[3][1][1]), (QStringList{"T1@" + date, "T2@"}));
        QCOMPARE(TP_de_rotation(fichier.rotations[3][2][1]), QStringList{"T2@"});
        // Validation writes the pairs to all five rotations of the semester for both groups, not
        // only to the edited rotation.
        for (int r = 1; r <= 5; ++r) {
            QCOMPARE(binomes_de_rotation(fichier.rotations[3][1][r]), QStringList{"Alain/Béa"});
            QCOMPARE(binomes_de_rotation(fichier.rotations[3][2][r]), QStringList{"Chloé/"});
        }
        ouvrir_liste();
        QCOMPARE(textes_liste(liste->ui.ListBox3), QStringList{"Hiver"});
    }

    void annuler_n_ecrit_rien() {
        rotation_du_groupe_B();
        // The snapshot is taken before the editor opens, so any write made while editing or
        // cancelling would show up.
        const auto avant = copie_rotations();
        voir_rotation_1();
        QCOMPARE(editeur->ui.Edit1->text(), QString("Hiver"));
        QCOMPARE(editeur->ui.boite_TP_2->title(), QString(" TP dans la rotation B "));
        QCOMPARE(textes_liste(editeur->ui.binome_8), QStringList{"Eve"});
        choisir(editeur->ui.binome_7, {"Dan"});
        // Dropping at row 0 puts the pupil back at the top of the pupil list.
        QVERIFY(editeur->deposer(editeur->ui.binome_7, editeur->ui.liste_eleves, 0));
        QCOMPARE(textes_liste(editeur->ui.liste_eleves).first(), QString("Dan"));
        // Selects the second date, d2, which the minus button then removes.
        editeur->ui.dates_G2->setCurrentRow(1);
        QTest::mouseClick(editeur->ui.moins_G2, Qt::LeftButton);
        QCOMPARE(textes_liste(editeur->ui.dates_G2), (QStringList{"d1", "d3", "d4"}));
        editeur->ui.Edit1->setText("Autre");
        // Annuler returns home with every byte of the rotations unchanged and the modified flag
        // still clear.
        QTest::mouseClick(editeur->ui.annuler, Qt::LeftButton);
        QCOMPARE(page_courante(), ecran_principal->accueil());
        QVERIFY(rotations_inchangees(*avant));
        QVERIFY(!fichier_modifie);
    }

    // Fermer le programme depuis l'éditeur : la rotation changée entre d'abord dans le fichier (une action, comme
    // avant un export), la question d'enregistrement la garde ; "Non", "Non" : la saisie reste telle quelle.
    void fermer_le_programme_depuis_l_editeur() {
        rotation_du_groupe_B();
        voir_rotation_1();
        editeur->ui.Edit1->setText("En cours");
        choisir(editeur->ui.binome_7, {"Dan"});
        // Up to here the changes exist only in the editor, so fichier_modifie is still false.
        QVERIFY(editeur->deposer(editeur->ui.binome_7, editeur->ui.liste_eleves, -1));
        QVERIFY(!fichier_modifie);
        dialogues::Scenario s;
        // The first "Non" declines saving the file and the second declines closing, so close()
        // returns false.
        s.non().non();
        QVERIFY(!ecran_principal->close());
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, (QStringList{"Voulez vous enregistrer les modifications apportées au fichier ?",
                                        "Fermer l'application ?"}));
        QCOMPARE(page_courante(), editeur);
        QCOMPARE(editeur->ui.Edit1->text(), QString("En cours"));
        QCOMPARE(textes_liste(editeur->ui.binome_7), QStringList{"Chloé"});
        // The save was declined, yet the name and pairs were copied from the editor into the
        // in-memory file before the question, and that set fichier_modifie.
        QCOMPARE(f_nom(1), QString("En cours"));
        QCOMPARE(binomes_de_rotation(fichier.rotations[3][2][1]).first(), QString("Chloé/"));
        QVERIFY(fichier_modifie);

        // Sans changement depuis, une nouvelle fermeture n'ajoute rien ; sans nom, la fermeture s'arrête sur le
        // message de l'éditeur.
        editeur->ui.Edit1->clear();
        dialogues::Scenario refus;
        refus.ok();
        QVERIFY(!ecran_principal->close());
        VERIFIER_SCENARIO(refus);
        QCOMPARE(refus.textes, QStringList{"Vous devez donner un nom à la rotation"});
        QCOMPARE(f_nom(1), QString("En cours"));
        QCOMPARE(page_courante(), editeur);
    }

    // Rien de changé dans l'éditeur : fermer ne demande que "Fermer l'application ?".
    void fermer_sans_changement_depuis_l_editeur() {
        rotation_du_groupe_B();
        voir_rotation_1();
        dialogues::Scenario s;
        // A single "Non" is enough: with nothing changed, only the close question is asked.
        s.non();
        QVERIFY(!ecran_principal->close());
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Fermer l'application ?"});
        QVERIFY(!fichier_modifie);
    }

    void supprimer_depuis_la_liste_data() {
        QTest::addColumn<bool>("oui");
        QTest::addColumn<QStringList>("restantes");
        // Row 0 is "Hiver". Deleting it leaves "Été"; answering "Non" keeps both.
        QTest::newRow("Oui") << true << QStringList{"Été"};
        QTest::newRow("Non") << false << QStringList{"Hiver", "Été"};
    }
    void supprimer_depuis_la_liste() {
        QFETCH(bool, oui);
        QFETCH(QStringList, restantes);
        poser_rotation(fichier, 3, 1, 1, "Hiver", {"T1"});
        poser_rotation(fichier, 3, 2, 1, "", {"T2"});
        poser_rotation(fichier, 3, 1, 2, "Été", {"T3"});
        ouvrir_liste();
        liste->ui.ListBox3->setCurrentRow(0);
        dialogues::Scenario s;
        oui ? s.oui() : s.non();
        QTest::mouseClick(liste->ui.Button8, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Etes vous sûr de vouloir supprimer la rotation ?"});
        QCOMPARE(textes_liste(liste->ui.ListBox3), restantes);
        QCOMPARE(fichier_modifie, oui);
        // After "Oui", rotation 2 (Été) shifts into slot 1 of group 1, and group 2's slot 1
        // becomes empty because Été had nothing for group 2.
        QCOMPARE(TP_de_rotation(fichier.rotations[3][1][1]), QStringList{oui ? "T3@" : "T1@"});
        QCOMPARE(TP_de_rotation(fichier.rotations[3][2][1]), oui ? QStringList{} : QStringList{"T2@"});
    }

    void binomes_appliques_a_l_annee() {
        rotation_du_groupe_B();
        voir_rotation_1();
        // The name is changed but not validated. Applying copies only the pairs, and the stored
        // name stays "Hiver".
        editeur->ui.Edit1->setText("Pas enregistré");
        dialogues::Scenario s;
        s.oui();
        QTest::mouseClick(editeur->ui.appliquer, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Appliquer aux autres rotations de l'année ?"});
        // The pairs of semester 3 are copied into semester 4, to all five rotations and both
        // groups, while the editor stays open.
        for (int r = 1; r <= 5; ++r) {
            QCOMPARE(binomes_de_rotation(fichier.rotations[4][1][r]), QStringList{"Alain/Béa"});
            QCOMPARE(binomes_de_rotation(fichier.rotations[4][2][r]),
                     (QStringList{"Chloé/Dan", "Eve/", "Fay/Gil", "Hugo/"}));
        }
        QCOMPARE(f_nom(1), QString("Hiver"));
        QCOMPARE(page_courante(), editeur);
        QVERIFY(fichier_modifie);
    }

    // La rotation est enregistrée, puis le planning du groupe choisi est écrit dans un nouveau document
    // du dossier des documents, ouvert ensuite ; un second export ne remplace pas le premier.
    void exporter_le_planning() {
        rotation_du_groupe_B();
        voir_rotation_1();
        // Checking grou_2 chooses group B's planning for the export.
        editeur->ui.grou_2->setChecked(true);
        choisir(editeur->ui.TP_dans_rotation_2, {"T4"});
        // Copies T4 to the top of group 1, so group 1 becomes T4, T1 while group 2 keeps T4.
        QVERIFY(editeur->deposer(editeur->ui.TP_dans_rotation_2, editeur->ui.TP_dans_rotation_1, 0));
        // Le groupe 2 passe T1 en dernier : le document vient de la rotation enregistrée juste avant.
        choisir(editeur->ui.TP_dans_rotation_2, {"T1"});
        // Taking T1 out and dropping it back at the end leaves group 2 in the order T2, T3, T4,
        // T1. The dates d1 to d4 stay attached by position.
        QVERIFY(editeur->deposer(editeur->ui.TP_dans_rotation_2, editeur->ui.liste_TP, -1));
        choisir(editeur->ui.liste_TP, {"T1"});
        QVERIFY(editeur->deposer(editeur->ui.liste_TP, editeur->ui.TP_dans_rotation_2, -1));
        const QDir d(documents.path());
        // Two exports in a row: the second gets " (2)" in its name instead of overwriting the
        // first.
        for (const QString& nom : QStringList{"Planning Hiver groupe B.docx", "Planning Hiver groupe B (2).docx"}) {
            dialogues::Scenario s;
            // documents_dans points the export at the temporary folder; s.documents records each
            // document the program opens.
            s.documents_dans(documents.path());
            QTest::mouseClick(editeur->ui.exporter, Qt::LeftButton);
            VERIFIER_SCENARIO(s);
            QCOMPARE(s.textes, QStringList{});
            QCOMPARE(s.documents, QStringList{d.filePath(nom)});
        }
        QCOMPARE(page_courante(), editeur);
        QVERIFY(fichier_modifie);
        QCOMPARE(TP_de_rotation(fichier.rotations[3][1][1]), (QStringList{"T4@", "T1@"}));
        QCOMPARE(TP_de_rotation(fichier.rotations[3][2][1]), (QStringList{"T2@d1", "T3@d2", "T4@d3", "T1@d4"}));

        // Table 2 has 11 rows. Row 0 is the group title, row 4 holds the dates in columns 1 to 4,
        // and rows 5 to 8 hold one row per pair.
        const QList<QStringList> t2 = tableau_docx(d.filePath("Planning Hiver groupe B.docx"), 2);
        QCOMPARE(t2.size(), 11);
        QCOMPARE(t2[0], QStringList{"Groupe B"});
        QCOMPARE(t2[4].mid(1, 4), (QStringList{"d1", "d2", "d3", "d4"}));
        // Each pair row starts with its pupils joined by \r, then the TP numbers rotated by one
        // per pair. Pair p at date k does TP ((p+k) mod 4)+1; for example Eve (p=1) gets TP2, TP3,
        // TP4, TP1.
        const QStringList grille[] = {{"Chloé\rDan", "TP1", "TP2", "TP3", "TP4"},
                                      {"Eve\r", "TP2", "TP3", "TP4", "TP1"},
                                      {"Fay\rGil", "TP3", "TP4", "TP1", "TP2"},
                                      {"Hugo\r", "TP4", "TP1", "TP2", "TP3"}};
        for (int p = 0; p < 4; ++p)
            QCOMPARE(t2[5 + p].mid(0, 5), grille[p]);
        // Table 1 numbers the TP in group 2's stored order, so TP1 is T2 and TP4 is T1. value()
        // yields an empty list for a missing row, so a short table fails the comparison instead of
        // crashing.
        const QList<QStringList> t1 = tableau_docx(d.filePath("Planning Hiver groupe B.docx"), 1);
        QCOMPARE(t1.value(3), QStringList{"TP1 : T2"});
        QCOMPARE(t1.value(6), QStringList{"TP4 : T1"});
    }

    // Un contrôle qui échoue, ou un nom vide, arrête l'export avant tout enregistrement.
    void export_arrete_avant_l_enregistrement_data() {
        QTest::addColumn<bool>("sans_nom");
        QTest::addColumn<QStringList>("textes");
        QTest::newRow("un TP de moins") << false
                                        << QStringList{"Le nombre de TP ne correspond au nombre de binomes pour le "
                                                       "groupe B"};
        QTest::newRow("sans nom") << true << QStringList{"Vous devez donner un nom à la rotation"};
    }
    void export_arrete_avant_l_enregistrement() {
        QFETCH(bool, sans_nom);
        QFETCH(QStringList, textes);
        rotation_du_groupe_B();
        const auto avant = copie_rotations();
        voir_rotation_1();
        editeur->ui.grou_2->setChecked(true);
        if (sans_nom) {
            editeur->ui.Edit1->clear();
        } else {
            // Removing T4 leaves group B with three TP for four pairs, which triggers the count
            // message.
            choisir(editeur->ui.TP_dans_rotation_2, {"T4"});
            QVERIFY(editeur->deposer(editeur->ui.TP_dans_rotation_2, editeur->ui.liste_TP, -1));
        }
        dialogues::Scenario s;
        s.ok();
        QTest::mouseClick(editeur->ui.exporter, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, textes);
        QVERIFY(s.documents.isEmpty());
        // A refused export leaves every byte of the rotations as before and opens no document.
        QVERIFY(rotations_inchangees(*avant));
        QVERIFY(!fichier_modifie);
    }

private:
    // Reads the name of rotation r of semester 3, group 1.
    static QString f_nom(int r) { return fichier.rotations[3][1][r].nom_rotation.texte(); }
};

QTEST_SUIVI_MAIN(TestSaisirRotation)
#include "test_saisir_rotation.moc"
