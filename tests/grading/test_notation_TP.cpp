// Notation des TP pilotée hors écran : choix de la classe et de la rotation, grille, absence, validation,
// fermeture, impressions.
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>

#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "grading/choisir_classe.h"
#include "grading/evaluation_competences.h"
#include "grading/menu_notation.h"
#include "grading/notation_TP.h"
#include "grading/noter_TP.h"
#include "grading/resultats_eleve.h"
#include "outils/outils.h"
#include "outils/outils_classes.h"
#include "outils/outils_editions.h"
#include "outils/outils_notation.h"
#include "outils/outils_pdf.h"
#include "outils/outils_rotations.h"
#include "outils/outils_tp.h"
#include "shell/Ecran_principal.h"
#include "shell/listes.h"

namespace {
// Class, semester, group and rotation indexes shared by the whole fixture. ouvrir_la_page copies
// them into the current-selection globals, and choix_de_la_classe expects the class dialog to
// produce the same class 2, semester 3 and group 2.
constexpr int c = 2, m = 3, g = 2, r = 2;

// Répond aux fenêtres modales à mesure qu'elles s'ouvrent, le temps d'un appel.
class Pilote {
public:
    explicit Pilote(std::function<void(QWidget*)> agir) : agir(std::move(agir)) {
        minuteur.setInterval(10);
        QObject::connect(&minuteur, &QTimer::timeout, [this] {
            // The action must run only once per dialog. The dialog stays the active modal widget
            // until it closes, and without this check every tick would click it again.
            if (QWidget* w = QApplication::activeModalWidget(); w && w != deja_vu) {
                deja_vu = w;
                this->agir(w);
            }
        });
        minuteur.start();
    }

private:
    std::function<void(QWidget*)> agir;
    QWidget* deja_vu = nullptr;
    QTimer minuteur;
};
} // namespace

// Each test gets a fresh main window and notation page from init, and a file rebuilt to the same
// fixture. Helpers read the grid and simulate clicks and typing on it, as a user would.
class TestNotationTP : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> fenetre;
    notation_TP* page = nullptr;
    // Student indexes returned by ajouter_eleve, used to look up each student's stored results.
    int lea = 0, tom = 0;

    QTableWidget* grille() const { return page->ui.grille; }
    QString note(int ligne) const { return grille()->item(ligne, notation_TP::col_note)->text(); }
    // Builds one character per letter column from A to E: "X" when the cell is filled, "."
    // otherwise. "X...." means only letter A is marked.
    QString lettres(int ligne) const {
        QString l;
        for (int col = notation_TP::col_A; col <= notation_TP::col_E; ++col)
            l += grille()->item(ligne, col)->text().isEmpty() ? "." : "X";
        return l;
    }
    void choisir(QListWidget* liste, const QString& texte) {
        // When no item matches, value(0) gives a null item, and the list's current item is cleared
        // instead of the test failing here.
        liste->setCurrentItem(liste->findItems(texte, Qt::MatchExactly).value(0));
    }
    void cliquer(int ligne, int colonne) {
        // The click lands at the centre of the cell's rectangle, in viewport coordinates, so it
        // goes through the view's own mouse handling.
        const QRect zone = grille()->visualItemRect(grille()->item(ligne, colonne));
        QTest::mouseClick(grille()->viewport(), Qt::LeftButton, {}, zone.center());
    }
    // This is the open cell editor, or null when no cell is being edited.
    QLineEdit* editeur() const { return grille()->viewport()->findChild<QLineEdit*>(); }
    // Tape dans la cellule Note de la ligne : la saisie ouverte continue, sinon la première touche l'ouvre.
    void taper(int ligne, const QString& texte) {
        // The current cell is moved only when needed, so that typing on the same row appends to
        // the text already in the open editor.
        if (grille()->currentRow() != ligne || !editeur()) {
            grille()->setCurrentCell(ligne, notation_TP::col_note);
            grille()->setFocus();
            QCoreApplication::processEvents(); // une saisie fermée ailleurs disparaît
        }
        // La touche enfoncée dans la grille ouvre la saisie ; elle est relâchée dans la zone de saisie.
        for (const QChar ch : texte) {
            // The first key goes to the grid because no editor exists yet, and that key press
            // opens one.
            QWidget* cible = editeur() ? static_cast<QWidget*>(editeur()) : grille();
            QTest::keyPress(cible, ch.toLatin1());
            // The release target is looked up again because the press may just have created the
            // editor, and the release must reach it.
            QTest::keyRelease(editeur() ? static_cast<QWidget*>(editeur()) : grille(), ch.toLatin1());
            QCoreApplication::processEvents(); // boîtes ouvertes une fois la frappe finie
        }
    }
    void ouvrir_la_page() {
        // The globals are set before afficher so the page is built for this class, semester, group
        // and rotation. "B" matches nom_groupe_2 in the fixture.
        classe_courante = c;
        semestre_courant = m;
        groupe_courant = g;
        rotation_courante = r;
        nom_groupe_courant = "B";
        page->afficher();
        fenetre->afficher_fenetre(page);
    }
    const TResultatTP* resultat(int s, const QString& titre) const {
        // trouver_resultat returns 0 when the student has no result with this title, as
        // notation_question_par_question checks, so slots start at 1 and a null pointer means
        // nothing has been stored.
        const int d = trouver_resultat(fichier, c, s, m, titre);
        return d ? &fichier.classes[c][s].resultats[m][d] : nullptr;
    }

private slots:
    void init() {
        fenetre = ecran_de_base();
        page = brancher_notation(fenetre.get());
        vider_fichier();
        titre_fichier.clear();
        fichier.parametres_suivi.nom_groupe_1 = "A";
        fichier.parametres_suivi.nom_groupe_2 = "B";
        // Each question is given as repère, competence code and barème: row 2 shows "CP-21" and
        // row 0 shows barème "10". The barèmes 10, 4 and 6 add up to 20, which is the scale used
        // by later notes.
        poser_TP(fichier, m, 1, "Soudure", {{"1", 11, "10"}, {"2", 11, "4"}, {"3", 21, "6"}});
        fichier.TP[m][1].points_competences[1] = 14;
        fichier.TP[m][1].points_competences[4] = 6;
        fichier.TP[m][1].textes_reserves[2] = "S2.1 Dosimétrie";
        poser_TP(fichier, m, 2, "Levage", {{"a", 12, "5"}});
        fichier.TP[m][2].points_competences[2] = 20;
        lea = ajouter_eleve(fichier, c, "Léa");
        tom = ajouter_eleve(fichier, c, "Tom");
        // Rotation 1 sans nom : la rotation 2 est la seule de la liste.
        poser_rotation(fichier, m, 1, r, "Rotation B", {"Levage"});
        poser_rotation(fichier, m, g, r, "", {"Soudure", "Levage"}, {}, {"Léa/Tom"});
        // Cleared last, after the fixture is built, so each test can check whether its own action
        // marked the file as modified.
        fichier_modifie = false;
    }
    void cleanup() { fenetre.reset(); }

    void choix_de_la_classe() {
        choisir_classe d(fenetre.get());
        QCOMPARE(d.windowTitle(), QString("Choisir la classe"));
        // Before any class is chosen, the group box lists plain numbers. Choosing class index 1
        // replaces them with the group names "A" and "B" from parametres_suivi.
        QCOMPARE(d.ui.ComboBox3->count(), 2);
        QCOMPARE(d.ui.ComboBox3->itemText(1), QString("2"));
        d.ui.ComboBox1->setCurrentIndex(1);
        QCOMPARE(d.ui.ComboBox3->itemText(0), QString("A"));
        QCOMPARE(d.ui.ComboBox3->itemText(1), QString("B"));
        // Semester index 1 has no rotation, so validating shows the message, the dialog stays
        // rejected and the globals are not set.
        d.ui.ComboBox2->setCurrentIndex(1);
        {
            dialogues::Scenario s;
            s.ok();
            d.valider();
            VERIFIER_SCENARIO(s);
            QCOMPARE(s.textes, QStringList{"Aucune rotation de TP pour ce semestre."});
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
        d.ui.ComboBox2->setCurrentIndex(0);
        d.ui.ComboBox3->setCurrentIndex(1);
        d.valider();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(classe_courante, 2);
        QCOMPARE(semestre_courant, 3);
        QCOMPARE(groupe_courant, 2);
        QCOMPARE(nom_groupe_courant, QString("B"));
    }

    void choix_de_la_rotation() {
        classe_courante = c;
        semestre_courant = m;
        // Group 1 only has the named rotation without pairs, so the list holds that one rotation
        // and validating it is refused.
        groupe_courant = 1;
        noter_TP d(fenetre.get());
        QCOMPARE(d.ui.GroupBox1->title(), QString(" Semestre 3 "));
        QCOMPARE(d.ui.Label1->text(), QString("Classe de 1ère"));
        QCOMPARE(d.ui.ListBox1->count(), 1);
        // With no row selected, valider returns without a message and without closing the dialog,
        // so the result stays 0.
        d.valider(); // rien de choisi : rien ne se passe
        QCOMPARE(d.result(), 0);
        d.ui.ListBox1->setCurrentRow(0);
        {
            dialogues::Scenario s;
            s.ok();
            d.valider();
            VERIFIER_SCENARIO(s);
            QCOMPARE(s.textes, QStringList{"Pas d'élèves pour ce groupe, veillez modifier la rotation"});
            QCOMPARE(d.result(), 0);
        }
        groupe_courant = 2;
        d.valider();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(rotation_courante, 2);
    }

    void du_menu_a_la_grille() {
        // The menu action opens the class dialog and then the rotation dialog, one after the
        // other. The same Pilote answers each one by its type, with the values that lead to class
        // 2, semester 3, group B and rotation 2.
        Pilote pilote([](QWidget* w) {
            if (auto* d = qobject_cast<choisir_classe*>(w)) {
                d->ui.ComboBox1->setCurrentIndex(1);
                d->ui.ComboBox2->setCurrentIndex(0);
                d->ui.ComboBox3->setCurrentIndex(1);
                d->ui.Button1->click();
            } else if (auto* d = qobject_cast<noter_TP*>(w)) {
                d->ui.ListBox1->setCurrentRow(0);
                d->ui.Button1->click();
            }
        });
        fenetre->ui.actionNoter->trigger();
        QVERIFY(page->isVisible());
        QCOMPARE(fenetre->windowTitle(), QString("Notation de TP du groupe B de la classe de première DORE"));
        QCOMPARE(textes_liste(page->ui.ListBox1), QStringList({"Léa", "Tom"}));
        QCOMPARE(textes_liste(page->ui.ListBox2), QStringList({"Soudure", "Levage"}));
        // No TP is chosen yet, so the grid shows no question rows.
        QCOMPARE(grille()->rowCount(), 1);
    }

    void saisie_au_dessus_du_bareme() {
        ouvrir_la_page();
        choisir(page->ui.ListBox1, "Léa");
        choisir(page->ui.ListBox2, "Soudure");
        QCOMPARE(page->ui.Edit5->text(), QString("Léa"));
        QCOMPARE(page->ui.titre_TP->text(), QString("Soudure"));
        QCOMPARE(grille()->rowCount(), 3);
        QCOMPARE(grille()->item(2, 0)->text(), QString("CP-21"));
        QCOMPARE(grille()->item(0, notation_TP::col_bareme)->text(), QString("10"));

        dialogues::Scenario s;
        // Two refusals are expected here: "12" and then "15", both above barème 10.
        s.ok().ok();
        taper(0, "1");
        QCOMPARE(resultat(lea, "Soudure")->questions[1].note.texte(), QString("1")); // rangé dès la frappe
        QVERIFY(fichier_modifie);
        // The editor is still open on row 0, so "2" is appended and the cell reads "12". That is
        // above 10, so both the cell and the stored note are cleared.
        taper(0, "2");
        QCOMPARE(s.textes, QStringList{"La note ne peut pas être supérieure au barème."});
        QCOMPARE(note(0), QString());
        QCOMPARE(resultat(lea, "Soudure")->questions[1].note.texte(), QString());

        // Le contrôle porte sur tout le texte de la cellule, où que soit le curseur.
        taper(0, "5");
        // A fresh "5" becomes "15" when "1" is typed before it. The refusal counted by the next
        // check shows that the whole cell text is compared with the barème, not just the last key.
        QTest::keyClick(editeur(), Qt::Key_Home);
        QTest::keyClick(editeur(), '1');
        QCoreApplication::processEvents();
        QCOMPARE(s.textes.size(), 2);
        QCOMPARE(note(0), QString());
        taper(0, "8.5");
        QCOMPARE(note(0), QString("8.5"));
        // 8.5 out of 10 marks letter A.
        QCOMPARE(lettres(0), QString("X...."));
        QCOMPARE(resultat(lea, "Soudure")->questions[1].note.texte(), QString("8.5"));
        VERIFIER_SCENARIO(s);
    }

    // Sur un vrai écran, la boîte ouverte par une frappe prend le focus : la grille ferme et détruit la
    // cellule en cours de saisie. Rien ne doit plus y toucher, et la saisie reprend ensuite normalement.
    void note_refusee_pendant_la_saisie() {
        ouvrir_la_page();
        fenetre->show();
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        choisir(page->ui.ListBox1, "Léa");
        choisir(page->ui.ListBox2, "Soudure");
        grille()->setCurrentCell(1, notation_TP::col_note); // barème 4
        grille()->setFocus();
        QTRY_VERIFY(grille()->hasFocus());

        dialogues::Scenario s;
        // Real message boxes are shown here, so the box can take focus away from the grid exactly
        // as it would on a desktop.
        s.boites_reelles().ok();
        QTest::keyClick(grille(), '4');
        QVERIFY(editeur());
        // The key '4' opened the editor with "4", and '5' makes "45", which is above barème 4.
        QTest::keyClick(editeur(), '5');
        QTRY_COMPARE(s.textes, QStringList{"La note ne peut pas être supérieure au barème."});
        // Sur un écran, la boîte a pris le focus : la grille a fermé la cellule.
        if (QGuiApplication::platformName() == "xcb")
            QTRY_VERIFY(!editeur());
        // Le gestionnaire de fenêtres d'un bureau rendrait la main à la fenêtre ; Xvfb n'en a pas.
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        QCOMPARE(note(1), QString());
        QCOMPARE(lettres(1), QString("....."));
        QCOMPARE(resultat(lea, "Soudure")->questions[2].note.texte(), QString());

        // La frappe suivante ouvre de nouveau la cellule (ou continue dans celle restée ouverte).
        QTest::keyClick(editeur() ? static_cast<QWidget*>(editeur()) : grille(), '3');
        QCoreApplication::processEvents();
        QCOMPARE(note(1), QString("3"));
        QCOMPARE(resultat(lea, "Soudure")->questions[2].note.texte(), QString("3"));
        VERIFIER_SCENARIO(s);
    }

    void clic_sur_une_lettre() {
        ouvrir_la_page();
        choisir(page->ui.ListBox1, "Léa");
        choisir(page->ui.ListBox2, "Soudure");
        // Clicking letter B on row 1, barème 4, writes 3.00: three quarters of the barème, with
        // two decimals. The repère "2" is stored with the note.
        cliquer(1, notation_TP::col_A + 1);
        QCOMPARE(note(1), QString("3.00"));
        QCOMPARE(lettres(1), QString(".X..."));
        QCOMPARE(resultat(lea, "Soudure")->questions[2].note.texte(), QString("3.00"));
        QCOMPARE(resultat(lea, "Soudure")->questions[2].repere.texte(), QString("2"));
        QVERIFY(fichier_modifie);
        // Au clavier : la barre d'espace sur la lettre E.
        grille()->setCurrentCell(2, notation_TP::col_E);
        // Space on a letter cell acts like a click. Letter E on row 2, barème 6, gives 0.00.
        QTest::keyClick(grille(), Qt::Key_Space);
        QCOMPARE(note(2), QString("0.00"));
        QCOMPARE(resultat(lea, "Soudure")->questions[3].note.texte(), QString("0.00"));
    }

    // Édition SEN, notée question par question : liste des questions au lieu de la grille, mêmes champs rangés.
    void notation_question_par_question() {
        choisir_edition(edition_sen());
        // QCOMPARE returns from the test on failure, so the guard is what restores the DORE
        // edition for the tests that follow, whatever the outcome.
        const auto retour = qScopeGuard([] { choisir_edition(edition_dore()); });
        // Question "A" has barème -1 and is a title. Tom starts with an empty note on it and ABS
        // on both real questions.
        poser_TP(fichier, m, 1, "Soudure", {{"A", -1, ""}, {"A1", 11, "10"}, {"A2", 21, "4"}});
        poser_notes(fichier, c, tom, m, 1, "Soudure", {"", "ABS", "ABS"});
        ouvrir_la_page();
        QVERIFY(!grille()->isVisible());
        QVERIFY(page->ui.ListBox3->isVisible());
        QCOMPARE(page->ui.GroupBox6->title(), QString(" Questions "));
        choisir(page->ui.ListBox2, "Soudure");
        QCOMPARE(textes_liste(page->ui.ListBox3), QStringList({"A", "A1", "A2"}));

        // Sans élève choisi, rien ne se saisit.
        page->ui.ListBox3->setCurrentRow(1);
        QCOMPARE(page->ui.Edit1->text(), QString("A1"));
        QCOMPARE(page->ui.Edit2->text(), QString("10"));
        // The question's fields are shown, but the enter button stays disabled until a student is
        // chosen.
        QVERIFY(!page->ui.Button1->isEnabled());

        choisir(page->ui.ListBox1, "Léa");
        QCOMPARE(page->ui.ListBox3->currentRow(), 1); // la question reste choisie
        QVERIFY(page->ui.Button1->isEnabled());
        dialogues::Scenario s;
        s.ok();
        page->ui.Edit3->setText("10.5");
        page->ui.Button1->click();
        QCOMPARE(s.textes, QStringList{"La note ne peut pas être supérieure au barème."});
        QCOMPARE(page->ui.Edit3->text(), QString());
        // A refused note stores nothing: Léa still has no Soudure result at all, and the file is
        // not marked as modified.
        QCOMPARE(trouver_resultat(fichier, c, lea, m, "Soudure"), 0); // rien de rangé
        QVERIFY(!fichier_modifie);

        // À la limite du barème : acceptée, rangée, et la question suivante attend sa note.
        page->ui.Edit3->setText("10");
        page->ui.Button1->click();
        QCOMPARE(resultat(lea, "Soudure")->questions[2].note.texte(), QString("10"));
        QCOMPARE(resultat(lea, "Soudure")->questions[2].repere.texte(), QString("A1"));
        QVERIFY(fichier_modifie);
        QCOMPARE(page->ui.Edit1->text(), QString("A2"));
        QTest::keyClicks(page->ui.Edit3, "3x.5");
        // The field's input check drops the letter, leaving "3.5".
        QCOMPARE(page->ui.Edit3->text(), QString("3.5")); // lettres refusées à la frappe
        QTest::keyClick(page->ui.Edit3, Qt::Key_Return);
        QCOMPARE(resultat(lea, "Soudure")->questions[3].note.texte(), QString("3.5"));
        VERIFIER_SCENARIO(s);

        // Une question de titre (sans barème) ne prend pas de note.
        page->ui.ListBox3->setCurrentRow(0);
        QVERIFY(!page->ui.Button1->isEnabled());

        // L'absent garde "ABS" tant qu'on ne change rien ; une nouvelle note le remplace.
        choisir(page->ui.ListBox1, "Tom");
        page->ui.ListBox3->setCurrentRow(1);
        QCOMPARE(page->ui.Edit3->text(), QString("ABS"));
        // Entering the unchanged "ABS" keeps it and moves to the next question, A2.
        page->ui.Button1->click();
        QCOMPARE(page->ui.Edit1->text(), QString("A2"));
        page->ui.Edit3->setText("4");
        page->ui.Button1->click();
        QCOMPARE(resultat(tom, "Soudure")->questions[2].note.texte(), QString("ABS"));
        QCOMPARE(resultat(tom, "Soudure")->questions[3].note.texte(), QString("4"));
        // Au-dessus du barème, la note déjà rangée est vidée, comme dans la grille.
        s.ok();
        page->ui.ListBox3->setCurrentRow(2);
        page->ui.Edit3->setText("5");
        page->ui.Button1->click();
        QCOMPARE(s.textes.size(), 2);
        QCOMPARE(page->ui.Edit3->text(), QString());
        QCOMPARE(resultat(tom, "Soudure")->questions[3].note.texte(), QString());

        // La validation est celle de la grille.
        s.oui();
        page->ui.Button5->click();
        VERIFIER_SCENARIO(s);
        // Léa has 10 and 3.5 points, 13.5 in all, over barèmes 10 + 4 = 14, scaled to 20.
        QCOMPARE(resultat(lea, "Soudure")->note_TP, 13.5 / 14 * 20);
    }

    void titre_en_double_dans_le_semestre() {
        // A third TP also named Soudure appends its question as row 3 beneath the first TP's three
        // rows. TPs sharing a title are graded in one grid.
        poser_TP(fichier, m, 3, "Soudure", {{"x", 31, "2"}});
        ouvrir_la_page();
        choisir(page->ui.ListBox2, "Soudure");
        QCOMPARE(grille()->rowCount(), 4);
        QCOMPARE(grille()->item(3, notation_TP::col_repere)->text(), QString("x"));
        QCOMPARE(grille()->item(3, notation_TP::col_competence)->text(), QString("CP-31"));
    }

    void absent() {
        ouvrir_la_page();
        choisir(page->ui.ListBox1, "Tom");
        dialogues::Scenario s;
        // The answers follow the order of the boxes: "yes" to the first confirmation, then OK to
        // the error because no TP is chosen, then "yes" again once Levage is selected.
        s.oui().ok().oui();
        page->ui.Button4->click(); // aucun TP choisi
        choisir(page->ui.ListBox2, "Levage");
        page->ui.Button4->click();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList({"Mettre l'élève Tom absent pour ce TP ?",
                                        "Vous devez sélectionner le TP correspondant à l'élève !",
                                        "Mettre l'élève Tom absent pour ce TP ?"}));
        QCOMPARE(note(0), QString("ABS"));
        QCOMPARE(lettres(0), QString("....X"));
        // Every one of the 50 question notes of Tom's result 1 holds ABS, not just the questions
        // Levage has.
        QCOMPARE(notes_de(fichier, c, tom, m, 1, 50), QStringList(50, "ABS"));
        // Une note ABS ne se change pas d'un clic sur une lettre.
        cliquer(0, notation_TP::col_A);
        QCOMPARE(note(0), QString("ABS"));
        QCOMPARE(rapport_resultat_TP(fichier, c, m, "Tom", "Levage"), QStringList({"Levage", "ABSENT", ""}));
    }

    void saisie_seulement_pour_un_eleve_de_la_classe() {
        // Zoé appears in a pair but is not a student of class c.
        poser_rotation(fichier, m, g, r, "", {"Soudure", "Levage"}, {}, {"Léa/Tom", "Zoé/"});
        const auto avant = std::make_unique<TFichierSuivi>(fichier);
        ouvrir_la_page();
        choisir(page->ui.ListBox2, "Levage");
        // With no student selected, typing changes neither the cell nor the file.
        taper(0, "4"); // aucun élève choisi
        QCOMPARE(note(0), QString());
        dialogues::Scenario s;
        s.ok();
        choisir(page->ui.ListBox1, "Zoé");
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"L'élève Zoé n'est pas dans la liste de la classe : ses notes ne peuvent pas "
                                       "être enregistrées."});
        taper(0, "4");
        cliquer(0, notation_TP::col_A);
        QCOMPARE(note(0), QString());
        // The whole file struct is compared with the snapshot taken before the page opened, byte
        // for byte: nothing was written for Zoé.
        QVERIFY(std::memcmp(avant.get(), &fichier, sizeof(TFichierSuivi)) == 0);
    }

    void plus_de_place_pour_le_TP() {
        // Result slots 1 to 56 already hold other TPs, so there is no free slot for Levage. Both
        // typing and marking absent show the no-room message.
        for (int d = 1; d <= 56; ++d)
            poser_notes(fichier, c, lea, m, d, "Autre " + QString::number(d), {"1"});
        const auto avant = std::make_unique<TFichierSuivi>(fichier);
        ouvrir_la_page();
        choisir(page->ui.ListBox1, "Léa");
        choisir(page->ui.ListBox2, "Levage");
        dialogues::Scenario s;
        s.ok().oui().ok();
        taper(0, "4");
        page->ui.Button4->click();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList({message_plus_de_place("Léa"), "Mettre l'élève Léa absent pour ce TP ?",
                                        message_plus_de_place("Léa")}));
        QCOMPARE(note(0), QString());
        QVERIFY(std::memcmp(avant.get(), &fichier, sizeof(TFichierSuivi)) == 0);
    }

    void validation() {
        poser_notes(fichier, c, lea, m, 1, "Soudure", {"8", "3", "6"});
        poser_notes(fichier, c, lea, m, 2, "Levage", {"4"});
        poser_notes(fichier, c, tom, m, 1, "Soudure", {"5", "", "3"});
        auto attendu = std::make_unique<TFichierSuivi>(fichier);
        // Running valider_notation on a copy gives both the expected error list and the expected
        // file state, which the page's validation must reproduce exactly.
        const QStringList erreurs = valider_notation(*attendu, c, m, g, {"Léa", "Tom"}, {"Soudure", "Levage"}, true);
        QCOMPARE(erreurs, QStringList{"Tom - Soudure - Question : 2 - note vide"});

        ouvrir_la_page();
        dialogues::Scenario s;
        // The first click is answered "no" and must change nothing. The second is answered "yes"
        // and validates.
        s.non().oui();
        page->ui.Button5->click();
        QVERIFY(!fichier_modifie);
        page->ui.Button5->click();
        VERIFIER_SCENARIO(s);
        QVERIFY(fichier_modifie);
        QVERIFY(page->notation_validee);
        QCOMPARE(page->ui.Memo1->toPlainText(), erreurs.join('\n'));
        QVERIFY(std::memcmp(attendu.get(), &fichier, sizeof(TFichierSuivi)) == 0);
        // 8 + 3 + 6 = 17 points over 20 gives 17.
        QCOMPARE(resultat(lea, "Soudure")->note_TP, 17.0 / 20 * 20);
        // Validating copies the reserved text of competence 2, "S2.1 Dosimétrie", into the tracked
        // knowledge of group g.
        QCOMPARE(fichier.savoirs_suivis[c][g][1].texte.texte(), QString("S2.1 Dosimétrie"));

        // Validée : "Fermer" ne pose plus la question.
        page->ui.Button7->click();
        QVERIFY(fenetre->accueil()->isVisible());
    }

    // Une rotation sans binôme ou sans TP : "Oui" vide la liste des erreurs, sans rien changer d'autre (le fichier
    // n'a rien de plus à enregistrer).
    void validation_sans_eleve_ou_sans_TP_data() {
        QTest::addColumn<bool>("sans_binome");
        QTest::newRow("sans binôme") << true;
        QTest::newRow("sans TP") << false;
    }
    void validation_sans_eleve_ou_sans_TP() {
        QFETCH(bool, sans_binome);
        // Only the rotation of group g is emptied: either both students of every pair, or the name
        // of every TP.
        TRotation& rotation = fichier.rotations[m][g][r];
        if (sans_binome)
            for (TBinome& b : rotation.binomes)
                b.eleve_1 = b.eleve_2 = QString();
        else
            for (TTPRotation& t : rotation.TP_rotation)
                t.nom_TP = QString();
        poser_notes(fichier, c, lea, m, 1, "Soudure", {"8", "", "6"});
        const auto avant = std::make_unique<TFichierSuivi>(fichier);
        ouvrir_la_page();
        QCOMPARE(page->ui.ListBox1->count() == 0, sans_binome);
        QCOMPARE(page->ui.ListBox2->count() == 0, !sans_binome);
        // A stale error line shows that answering "Oui" clears the list, even though there is
        // nothing to grade.
        page->ui.Memo1->appendPlainText("Léa - Soudure - Question : 2 - note vide");
        dialogues::Scenario s;
        s.oui();
        page->ui.Button5->click();
        VERIFIER_SCENARIO(s);
        // Rien n'a changé : rien à enregistrer.
        QVERIFY(!fichier_modifie);
        QCOMPARE(page->ui.Memo1->toPlainText(), QString());
        QVERIFY(!page->notation_validee);
        // Nothing was graded, so the file is identical to the snapshot and stays unmodified.
        QVERIFY(std::memcmp(avant.get(), &fichier, sizeof(TFichierSuivi)) == 0);
    }

    void fermer_propose_de_valider() {
        poser_notes(fichier, c, lea, m, 1, "Soudure", {"8", "3", "6"});
        ouvrir_la_page();
        dialogues::Scenario s;
        s.oui();
        // Closing before validating asks whether to validate, and "yes" grades through the same
        // computation: 17 points out of 20.
        page->ui.Button7->click();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Valider la notation ?"});
        QCOMPARE(resultat(lea, "Soudure")->note_TP, 17.0);
        QVERIFY(fichier_modifie);
        // This path computes note_TP but leaves the tracked knowledge empty, unlike Button5 in
        // validation.
        QVERIFY(fichier.savoirs_suivis[c][g][1].texte.vide()); // ce chemin ne compte pas les savoirs
        QVERIFY(fenetre->accueil()->isVisible());
    }

    void impression_de_tous_les_eleves() {
        QTemporaryDir dossier;
        poser_notes(fichier, c, lea, m, 1, "Soudure", {"8", "3", "6"});
        poser_notes(fichier, c, tom, m, 1, "Levage", {"ABS"});
        ouvrir_la_page();
        dialogues::Scenario s;
        // The queued print answer sends the output to a PDF file in the temporary directory, so
        // its text can be read back.
        s.imprimer(dossier.filePath("tous.pdf"));
        page->ui.Button2->click();
        VERIFIER_SCENARIO(s);
        const QStringList pages = pages_pdf(dossier.filePath("tous.pdf"));
        // One page per student: Léa's page has her Soudure marks and 17.0/20, and Tom's has only
        // his absent Levage.
        QCOMPARE(pages.size(), 2);
        for (const char* attendu : {"Léa", "Soudure", "1 : 8/10", "2 : 3/4", "Note : 17.0/20"})
            QVERIFY2(pages[0].contains(attendu), qPrintable(attendu));
        QVERIFY(!pages[0].contains("Tom"));
        QVERIFY(pages[1].contains("Tom"));
        QVERIFY(pages[1].contains("ABSENT"));
    }

    void resultats_d_un_eleve() {
        QTemporaryDir dossier;
        poser_notes(fichier, c, lea, m, 1, "Soudure", {"8", "", "6"});
        ouvrir_la_page();
        choisir(page->ui.ListBox1, "Léa");
        dialogues::Scenario s;
        s.imprimer(dossier.filePath("lea.pdf"));
        QStringList vues;
        // The results dialog is modal. The Pilote reads its lines, prints through Button1, which
        // uses the queued PDF answer, and then accepts it so that the click on Button3 can return.
        Pilote pilote([&](QWidget* w) {
            if (auto* d = qobject_cast<resultats_eleve*>(w)) {
                vues = d->lignes();
                d->ui.Button1->click();
                d->accept();
            }
        });
        page->ui.Button3->click();
        VERIFIER_SCENARIO(s);
        QCOMPARE(vues,
                 QStringList({"Léa", "Soudure", "1 : 8/10", "2 : pas de note/4", "3 : 6/6", "Note : 14.0/20", ""}));
        QCOMPARE(page->ui.Memo1->toPlainText(), QString("Léa - Soudure - Question : 2 - note vide"));
        const QStringList pages = pages_pdf(dossier.filePath("lea.pdf"));
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("2 : pas de note/4"));
    }
};

QTEST_SUIVI_MAIN(TestNotationTP)
#include "test_notation_TP.moc"
