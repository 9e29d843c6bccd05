// Éditeur de TP piloté hors écran depuis la liste : nouveau TP, titres en double, saisie des barèmes,
// numérotation manuelle, "Annuler".
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>

#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_tp.h"
#include "shell/Ecran_principal.h"
#include "tp/ajouter_TP.h"
#include "tp/liste_TP.h"
#include "tp/regles_TP.h"

namespace {
// Returns the widget the main window shows in its stacked pages. The tests use it to tell whether
// the list or the editor is in front.
QWidget* page_courante() {
    return ecran_principal->ui.pages->currentWidget();
}

// Pending events are handled first, then deferred deletes are delivered explicitly, so cell
// editors closed by a previous edit are destroyed now rather than later.
void supprimer_editeurs_fermes() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Ouvre l'éditeur de la cellule ; nul quand la cellule refuse la saisie.
QLineEdit* editer(QTableWidget* g, int ligne, int colonne) {
    g->setCurrentCell(ligne, colonne);
    // Old editors are destroyed before a new one opens, so the only QLineEdit under the viewport
    // is the one editItem creates. If the cell refuses editing, findChild finds nothing and the
    // result is null.
    supprimer_editeurs_fermes();
    g->editItem(g->item(ligne, colonne));
    return g->viewport()->findChild<QLineEdit*>();
}

// Reads column c from top to bottom. A row with no item gives an empty string, so the list always
// has rowCount entries.
QStringList colonne(QTableWidget* g, int c) {
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r)
        l << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return l;
}
} // namespace

// Drives the shared TP list and TP editor windows offscreen through their buttons and grid cells.
// It then checks fichier.TP, the global file data the editor writes into.
class TestAjouterTP : public QObject {
    Q_OBJECT
    liste_TP* liste = nullptr;
    ajouter_TP* editeur = nullptr;
    // The editor's question table. The assertions read column 0 as the competence, column 1 as the
    // repère and column 2 as the barème.
    QTableWidget* grille = nullptr;

    // semestre runs from 1 to 6 and is used as index semestre - 1 without a range check. The list
    // opens on the semester whose radio button is checked before the action is triggered.
    void ouvrir_liste(int semestre) {
        QRadioButton* boutons[] = {liste->ui.semestre_1, liste->ui.semestre_2, liste->ui.semestre_3,
                                   liste->ui.semestre_4, liste->ui.semestre_5, liste->ui.semestre_6};
        boutons[semestre - 1]->setChecked(true);
        ecran_principal->afficher_fenetre(ecran_principal->accueil());
        ecran_principal->ui.actionListe_TP->trigger();
        QCOMPARE(page_courante(), liste);
    }
    void cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // "Valider" ; la fenêtre modale qu'il peut ouvrir avant d'enregistrer (propriétés du TP) est refermée.
    void valider() {
        // The close is queued on a zero timer because Valider may block inside a modal dialog's
        // own loop. The timer fires inside that loop and closes whichever modal is active, or does
        // nothing if none opened.
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        cliquer(editeur->ui.Button1);
    }

private slots:
    // release() is called on the result so the base screen outlives this statement and serves
    // every test. The window globals are then cached in the fields.
    void initTestCase() {
        ecran_de_base().release();
        liste = fenetre_liste_TP;
        editeur = fenetre_ajouter_TP;
        grille = editeur->ui.tableau;
    }

    // Each test starts from an emptied file, a cleared modified flag and the editor combos back at
    // indexes 0 and 1, so a previous test's choices do not carry over.
    void init() {
        vider_fichier();
        fichier_modifie = false;
        editeur->ui.ComboBox1->setCurrentIndex(0);
        editeur->ui.ComboBox2->setCurrentIndex(1);
    }

    void nouveau_TP_de_plus_a_valider() {
        ouvrir_liste(1);
        dialogues::Scenario s;
        cliquer(liste->ui.Button2);
        QCOMPARE(page_courante(), editeur);
        QCOMPARE(ecran_principal->windowTitle(), "Ajouter, modifier un TP - Semestre 1");
        QVERIFY(!editeur->ui.ComboBox3->isEnabled()); // seconde : toujours la classe entière
        QVERIFY(!editeur->ui.ajouter_item->isEnabled());
        editeur->ui.Edit2->setText("  Mesure de débit ");
        cliquer(editeur->ui.ajouter_question);
        cliquer(editeur->ui.ajouter_item);
        cliquer(editeur->ui.ajouter_item);
        cliquer(editeur->ui.ajouter_question);
        cliquer(editeur->ui.ajouter_item);
        // In automatic numbering, questions get letters and items get their question's letter plus
        // a counter. Two questions with two items and one item give A, A1, A2, B, B1.
        QCOMPARE(colonne(grille, 1), (QStringList{"A", "A1", "A2", "B", "B1"}));
        // Once rows exist, neither numbering mode can be chosen any more.
        QVERIFY(!editeur->ui.automatic->isEnabled() && !editeur->ui.manu->isEnabled());

        // Barème : chiffres et point seulement, quatre caractères au plus.
        QLineEdit* e = editer(grille, 1, 2);
        QVERIFY(e);
        // The cell's filter drops the letters, so "1a0.5x9" keeps 1, 0, . and 5. The
        // four-character limit then stops the 9, giving "10.5".
        QTest::keyClicks(e, "1a0.5x9");
        QCOMPARE(e->text(), "10.5");
        // Typing reaches the file at once. Grid row 1 is questions[2] because the question array
        // starts at 1.
        QCOMPARE(fichier.TP[1][1].questions[2].bareme.texte(), "10.5");
        QVERIFY(!editer(grille, 1, 1)); // en automatique, le repère ne se tape pas

        valider();
        VERIFIER_SCENARIO(s);
        QCOMPARE(page_courante(), liste);
        const TDefinitionTP& tp = fichier.TP[1][1];
        // The title was entered with surrounding spaces and is stored trimmed.
        QCOMPARE(tp.intitule.texte(), "Mesure de débit");
        QCOMPARE(tp.numero, 1);
        QCOMPARE(tp.groupe, 3);
        QCOMPARE(tp.ratio.texte(), "20");
        // lignes_TP gives repère/competence/barème for each row, with -1 meaning no competence.
        QCOMPARE(lignes_TP(tp), (QStringList{"A/-1/", "A1/-1/10.5", "A2/-1/", "B/-1/", "B1/-1/"}));
        QCOMPARE(liste->ui.StringGrid1->item(0, 1)->text(), "Mesure de débit");
        QVERIFY(fichier_modifie && !nouveau_TP);
    }

    // Un titre déjà porté par un autre TP du semestre est refusé ; un TP modifié peut garder le sien.
    void titres_data() {
        // nouveau chooses between Button2 (new TP) and Button1 (modify the selected TP). refus is
        // the expected message, empty when the title is accepted.
        QTest::addColumn<bool>("nouveau");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("refus");
        const QString deja = "Vous ne pouvez pas donner un intitulé de TP qui existe déjà !";
        // The trailing space does not avoid the clash, since titles are compared after trimming.
        QTest::newRow("nouveau, titre d'un autre") << true << "Moteur " << deja;
        QTest::newRow("nouveau, titre vide") << true << "   "
                                             << "Le TP doit avoir un intitulé !";
        QTest::newRow("modifié, garde son titre") << false << "Pompe"
                                                  << "";
        QTest::newRow("modifié, titre d'un autre") << false << "Moteur" << deja;
        // Accepted: a title that differs only in case counts as different.
        QTest::newRow("modifié, autre casse") << false << "moteur"
                                              << "";
    }
    void titres() {
        QFETCH(bool, nouveau);
        QFETCH(QString, titre);
        QFETCH(QString, refus);
        // Semester 3 holds Moteur in slot 1 and Pompe in slot 2. List row 1 is selected, so
        // Button1 opens Pompe.
        poser_TP(fichier, 3, 1, "Moteur");
        poser_TP(fichier, 3, 2, "Pompe", {{"A", -1, ""}, {"A1", 41, "4"}});
        ouvrir_liste(3);
        liste->ui.StringGrid1->selectRow(1);
        dialogues::Scenario s;
        cliquer(nouveau ? liste->ui.Button2 : liste->ui.Button1);
        QCOMPARE(page_courante(), editeur);
        editeur->ui.Edit2->setText(titre);
        // Only a refusal opens a message box. The scenario answers it with OK, and
        // VERIFIER_SCENARIO fails on any box not planned.
        if (!refus.isEmpty())
            s.ok();
        valider();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, refus.isEmpty() ? QStringList() : QStringList{refus});
        // After a refusal the editor stays in front and slot 2 keeps "Pompe". After acceptance the
        // list comes back and Pompe's two rows are unchanged.
        QCOMPARE(page_courante(), refus.isEmpty() ? static_cast<QWidget*>(liste) : editeur);
        QCOMPARE(fichier.TP[3][2].intitule.texte(), refus.isEmpty() ? titre : "Pompe");
        if (refus.isEmpty())
            QCOMPARE(lignes_TP(fichier.TP[3][2]), (QStringList{"A/-1/", "A1/41/4"}));
        // A refused title leaves the editor open, so Button3 (Annuler) closes it.
        if (page_courante() == editeur)
            cliquer(editeur->ui.Button3);
    }

    // "Annuler" rend le semestre octet pour octet, quoi qu'on ait fait dans l'éditeur, même après avoir
    // renoncé à fermer le programme.
    void annuler_data() {
        // insere takes the insert path, whose first question is answered yes. fermer tries to
        // close the program partway through the editing.
        QTest::addColumn<bool>("insere");
        QTest::addColumn<bool>("fermer");
        QTest::newRow("TP modifié, Annuler") << false << false;
        QTest::newRow("TP modifié, fermeture refusée") << false << true;
        QTest::newRow("TP inséré, Annuler") << true << false;
    }
    void annuler() {
        QFETCH(bool, insere);
        QFETCH(bool, fermer);
        // Three identical five-row TPs go into semester 4. TP 2 also gets a non-default groupe,
        // ratio, competence weight and activity, so the editor has values of its own to load and
        // later restore.
        for (int k = 1; k <= 3; ++k)
            poser_TP(fichier, 4, k, QString("TP %1").arg(k),
                     {{"A", -1, ""}, {"A1", 41, "10"}, {"A2", 23, "5"}, {"B", -1, ""}, {"B1", 52, "2"}});
        fichier.TP[4][2].groupe = 2;
        fichier.TP[4][2].ratio = "40";
        fichier.TP[4][2].points_competences[8] = 20;
        fichier.TP[4][2].activites[1] = "T2.1 Mettre en oeuvre";
        // The whole TP table is copied byte for byte into a fresh record. The later memcmp
        // therefore notices any changed byte.
        auto avant = nouvel_enregistrement();
        std::memcpy(static_cast<void*>(&avant->TP), &fichier.TP, sizeof(fichier.TP));

        ouvrir_liste(4);
        liste->ui.StringGrid1->selectRow(1);
        dialogues::Scenario s;
        if (insere)
            s.oui();
        cliquer(insere ? liste->ui.Button2 : liste->ui.Button1);
        QCOMPARE(page_courante(), editeur);
        if (!insere) {
            // Modifying TP 2 loads its groupe 2 as index 1, its ratio 40 and its single activity.
            QCOMPARE(editeur->ui.ComboBox3->currentIndex(), 1);
            QCOMPARE(editeur->ui.ComboBox4->currentText(), "40");
            QCOMPARE(editeur->ui.ListBox4->count(), 1);
        }
        editeur->ui.Edit2->setText("Autre titre");
        cliquer(editeur->ui.ajouter_question);
        cliquer(editeur->ui.ajouter_item);
        QTest::keyClicks(editer(grille, 1, 2), "7");
        grille->setCurrentCell(2, 1);
        cliquer(editeur->ui.Button4); // insérer au-dessus
        grille->setCurrentCell(0, 1);
        editeur->ui.ComboBox3->setCurrentIndex(0);
        // Proves the edits already reached fichier.TP, so the final equality shows that Annuler
        // restored it rather than that nothing changed.
        QVERIFY(std::memcmp(&fichier.TP, &avant->TP, sizeof(fichier.TP)) != 0);

        QTemporaryDir dossier;
        if (fermer) {
            // Enregistrer, puis "Non" à la fermeture : l'éditeur reste tel quel, sa saisie peut encore être
            // annulée ; le fichier écrit garde la saisie, la mémoire annulée en diffère donc.
            const QStringList reperes = colonne(grille, 1);
            // Yes to saving, pendant.SCO as the file name, then No to quitting, so the window
            // stays open on the editor.
            s.oui().fichier(dossier.filePath("pendant.SCO")).non();
            ecran_principal->close();
            QCOMPARE(page_courante(), editeur);
            QCOMPARE(colonne(grille, 1), reperes);
            QCOMPARE(editeur->ui.Edit2->text(), "Autre titre");
            QVERIFY(QFileInfo::exists(dossier.filePath("pendant.SCO")));
            // Saving clears the modified flag even though the editor is still open.
            QVERIFY(!fichier_modifie);
        }
        cliquer(editeur->ui.Button3);
        VERIFIER_SCENARIO(s);
        // Checked in all three rows, whether or not a save happened in between.
        QVERIFY(fichier_modifie);
        QVERIFY(ecran_principal->isVisible());
        QCOMPARE(page_courante(), liste);
        // An inserted TP is removed again, leaving the three original titles in order.
        QCOMPARE(titres_TP(fichier, 4), (QStringList{"TP 1", "TP 2", "TP 3"}));
        for (int k = 1; k <= 3; ++k)
            QVERIFY2(std::memcmp(&fichier.TP[4][k], &avant->TP[4][k], sizeof(TDefinitionTP)) == 0,
                     qPrintable(QString("TP %1").arg(k)));
        QVERIFY(!nouveau_TP && !edition_TP);
    }

    void inserer_et_supprimer_dans_la_grille() {
        poser_TP(fichier, 5, 1, "Pompe",
                 {{"A", -1, ""}, {"A1", 41, "10"}, {"A2", 23, "5"}, {"B", -1, ""}, {"B1", 52, "2"}});
        ouvrir_liste(5);
        liste->ui.StringGrid1->selectRow(0);
        cliquer(liste->ui.Button1);
        dialogues::Scenario s;
        QVERIFY(!editeur->ui.Button4->isEnabled()); // aucune ligne choisie
        grille->setCurrentCell(2, 1);
        // Inserts an item above row 2 (A2). The new blank row takes the name A2, and the old A2 is
        // renumbered A3 and keeps CP23 and 5.
        cliquer(editeur->ui.Button4);
        QCOMPARE(colonne(grille, 1), (QStringList{"A", "A1", "A2", "A3", "B", "B1"}));
        QCOMPARE(colonne(grille, 0), (QStringList{"", "CP41", "", "CP23", "", "CP52"}));
        QCOMPARE(colonne(grille, 2), (QStringList{"", "10", "", "5", "", "2"}));
        grille->setCurrentCell(1, 1);
        // Deletes row 1 (A1 with CP41 and 10). The items below are renumbered, so A3 becomes A2
        // and still carries CP23 and 5.
        cliquer(editeur->ui.Button5);
        QCOMPARE(colonne(grille, 1), (QStringList{"A", "A1", "A2", "B", "B1"}));
        QCOMPARE(colonne(grille, 0), (QStringList{"", "", "CP23", "", "CP52"}));
        valider();
        VERIFIER_SCENARIO(s);
        // The blank item inserted earlier is stored as A1 with no competence and no barème.
        QCOMPARE(lignes_TP(fichier.TP[5][1]), (QStringList{"A/-1/", "A1/-1/", "A2/23/5", "B/-1/", "B1/52/2"}));
    }

    void ajouter_titre_sans_intitule() {
        ouvrir_liste(2);
        cliquer(liste->ui.Button2);
        dialogues::Scenario s;
        // With the title empty, adding a question brings one message box. It is answered OK, and
        // the grid keeps its single empty row.
        s.ok();
        cliquer(editeur->ui.ajouter_question);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Impossible d'ajouter une question, pas d'intitulé pour la question !"});
        QCOMPARE(grille->rowCount(), 1);
        QCOMPARE(colonne(grille, 1), QStringList{""});
        cliquer(editeur->ui.Button3);
    }

    // Numérotation manuelle : repères tapés, Entrée sur la dernière ligne en ajoute une, pas de barème
    // sans repère, pas de ligne sans repère au milieu.
    void numerotation_manuelle() {
        ouvrir_liste(3);
        cliquer(liste->ui.Button2);
        dialogues::Scenario s;
        editeur->ui.Edit2->setText("Relevés");
        // In manual mode, adding a question by button is disabled.
        cliquer(editeur->ui.manu);
        QVERIFY(!editeur->ui.ajouter_question->isEnabled());
        QVERIFY(!editer(grille, 0, 2)); // pas de barème sans repère
        QLineEdit* e = editer(grille, 0, 1);
        QVERIFY(e);
        QTest::keyClicks(e, "I");
        // Typing a repère is enough to lock the automatic mode.
        QVERIFY(!editeur->ui.automatic->isEnabled());
        // Enter in the repère cell of the last row appends a row.
        QTest::keyClick(e, Qt::Key_Return);
        supprimer_editeurs_fermes();
        QCOMPARE(grille->rowCount(), 2);
        QTest::keyClicks(editer(grille, 1, 1), "Q.1");
        QTest::keyClicks(editer(grille, 1, 2), "3");
        // Le premier repère effacé laisserait la ligne 1 vide au-dessus d'une ligne nommée.
        QLineEdit* premier = editer(grille, 0, 1);
        QTest::keyClick(premier, Qt::Key_End);
        // Erases the single "I", leaving row 1 without a repère above the named row 2.
        QTest::keyClick(premier, Qt::Key_Backspace);
        supprimer_editeurs_fermes();
        s.ok();
        valider();
        // The message counts rows from 1. Validation is refused and the editor stays in front.
        QCOMPARE(s.textes.value(0), "La ligne 1 n'a pas de repère : saisissez-le ou supprimez la ligne !");
        QCOMPARE(page_courante(), editeur);
        QTest::keyClicks(editer(grille, 0, 1), "II");
        supprimer_editeurs_fermes();
        valider();
        VERIFIER_SCENARIO(s);
        QCOMPARE(page_courante(), liste);
        QCOMPARE(lignes_TP(fichier.TP[3][1]), (QStringList{"II/-1/", "Q.1/-1/3"}));
    }

    // Entrée dans la 50e ligne : la boîte s'ouvre une fois la cellule fermée. Sur un vrai écran elle prend le
    // focus ; le repère tapé reste, et la grille se saisit ensuite comme avant.
    void cinquantieme_ligne_pendant_la_saisie() {
        ouvrir_liste(3);
        cliquer(liste->ui.Button2);
        // The window is shown and activated because this test uses real message boxes, which take
        // the focus.
        ecran_principal->show();
        ecran_principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ecran_principal));
        editeur->ui.Edit2->setText("Relevés");
        cliquer(editeur->ui.manu);
        // Each of the 49 rows gets its number, then Enter appends the next row, which makes 50
        // rows.
        for (int r = 0; r < 49; ++r) {
            QTest::keyClicks(editer(grille, r, 1), QString::number(r + 1));
            QTest::keyClick(grille->viewport()->findChild<QLineEdit*>(), Qt::Key_Return);
            supprimer_editeurs_fermes();
        }
        QCOMPARE(grille->rowCount(), 50);
        QLineEdit* e = editer(grille, 49, 1);
        QTest::keyClicks(e, "Z");
        dialogues::Scenario s;
        s.boites_reelles().ok();
        // Enter in row 50 would make a 51st row. The box opens asynchronously, so QTRY_COMPARE
        // waits for its text.
        QTest::keyClick(e, Qt::Key_Return);
        QTRY_COMPARE(s.textes, QStringList{"Un TP ne peut pas avoir plus de 50 lignes !"});
        ecran_principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ecran_principal));
        QCOMPARE(grille->rowCount(), 50);
        // questions[50] holds grid row 49 because the array starts at 1. The refused Enter keeps
        // the typed "Z".
        QCOMPARE(editeur->TP_edite().questions[50].repere.texte(), QString("Z"));
        QTest::keyClicks(editer(grille, 49, 2), "2");
        supprimer_editeurs_fermes();
        QCOMPARE(editeur->TP_edite().questions[50].bareme.texte(), QString("2"));
        VERIFIER_SCENARIO(s);
        ecran_principal->hide();
    }

    // Des lignes ajoutées en manuel puis laissées vides ne restent pas devant les titres automatiques, et
    // chaque ligne gardée emmène sa compétence et son barème.
    void retour_en_automatique() {
        ouvrir_liste(3);
        cliquer(liste->ui.Button2);
        dialogues::Scenario s;
        editeur->ui.Edit2->setText("Relevés");
        cliquer(editeur->ui.manu);
        grille->setCurrentCell(0, 1);
        grille->setFocus();
        // Enter pressed on the grid itself, with no cell editor open, also appends a row after the
        // last one.
        QTest::keyClick(grille, Qt::Key_Return);
        QCOMPARE(grille->rowCount(), 2);
        QTest::keyClicks(editer(grille, 1, 1), "A");
        QTest::keyClicks(editer(grille, 1, 2), "5");
        supprimer_editeurs_fermes();
        QVERIFY(editeur->ui.automatic->isEnabled());
        cliquer(editeur->ui.automatic);
        // Back in automatic mode, the empty first row is dropped. The kept row keeps its repère A
        // and barème 5.
        QCOMPARE(colonne(grille, 1), QStringList{"A"});
        QCOMPARE(colonne(grille, 2), QStringList{"5"});
        cliquer(editeur->ui.ajouter_question);
        // The next automatic question follows the kept letter and gets B.
        QCOMPARE(colonne(grille, 1), (QStringList{"A", "B"}));
        QCOMPARE(colonne(grille, 2), (QStringList{"5", ""}));
        valider();
        VERIFIER_SCENARIO(s);
        QCOMPARE(lignes_TP(fichier.TP[3][1]), (QStringList{"A/-1/5", "B/-1/"}));
    }
};

QTEST_SUIVI_MAIN(TestAjouterTP)
#include "test_ajouter_TP.moc"
