// Vues de suivi pilotées hors écran : choix de la classe, grilles, aides, fiche, graphique,
// épreuves CCF et impressions relues dans le PDF.
#include <QDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_fiche.h"
#include "outils/outils_pdf.h"
#include "outils/outils_suivi.h"
#include "shell/Ecran_principal.h"
#include "tracking/choix_suivi.h"
#include "tracking/entete_suivi.h"
#include "tracking/fiche_eleve.h"
#include "tracking/menu_suivi.h"
#include "tracking/notes_classe.h"
#include "tracking/suivi_E321.h"
#include "tracking/suivi_classe.h"

namespace {
// Drives the tracking views offscreen through the main window, checking what the user would see
// and what gets printed. Each test starts from a file emptied by init and fills classes, grades
// and thresholds through helpers. It then opens a view by triggering a menu action, and choisir
// answers the class-choice dialog that the action opens. Checks read back grid cells, header cells
// and help text after synthetic hovers and double-clicks. Printing is checked by letting
// dialogues::Scenario answer the print dialog with an empty path (cancel) or a PDF path in the
// temporary directory, then reading that PDF's text, word positions, page size and rendered
// pixels. State is shared through the globals fichier, classe_courante, eleve_selectionne and
// dossier_programme, and through the pages fetched once in initTestCase.
QWidget* page_courante() {
    return ecran_principal->ui.pages->currentWidget();
}

// Déclenche la commande ; le choix de classe qu'elle ouvre reçoit ces listes, puis OK ou Annuler.
void choisir(QAction* commande, int classe, int semestre = 0, bool ok = true) {
    // vu is captured by reference and only read after trigger returns. A zero-delay timer fires
    // only once an event loop runs, and the modal dialog opened by trigger provides that loop, so
    // the callback acts on the dialog while trigger is still blocked.
    bool vu = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        vu = true;
        // classe is 1-based and the combo index is 0-based, so classe 2 selects index 1. semestre
        // is passed straight through as an index.
        if (auto* c = d->findChild<QComboBox*>("ComboBox1"))
            c->setCurrentIndex(classe - 1);
        if (auto* s = d->findChild<QComboBox*>("ComboBox2"))
            s->setCurrentIndex(semestre);
        // ok chooses between Button1 (confirm) and Button2 (cancel). Clicking either closes the
        // modal dialog and lets trigger go on.
        d->findChild<QPushButton*>(ok ? "Button1" : "Button2")->click();
    });
    commande->trigger();
    // Fails when no modal dialog was active at the moment the timer fired, which means the command
    // opened no class choice.
    QVERIFY2(vu, "le choix de la classe ne s'est pas ouvert");
}

// Returns an empty string for cells that have no item, so an absent item and an empty cell both
// compare equal to "".
QString texte(QTableWidget* g, int r, int c) {
    return g->item(r, c) ? g->item(r, c)->text() : QString();
}

void survoler(QWidget* surface, QPoint pos) {
    // A move with no button held exercises hover handling rather than dragging. sendEvent delivers
    // it synchronously, so the help text can be checked on the very next line.
    QMouseEvent e(QEvent::MouseMove, pos, surface->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &e);
}
} // namespace

// Shares one main window and one set of tracking pages across all tests. Each test function, and
// each data row, is reset by init.
class TestVuesSuivi : public QObject {
    Q_OBJECT
    PagesSuivi pages{};
    // Holds every PDF and PNG the tests write, and also serves as an empty program folder in
    // liste_des_competences_absente. It must be valid before any print test.
    QTemporaryDir dossier;

private slots:
    void initTestCase() {
        ecran_de_base().release();
        // Fetched once and reused by every test to compare against the current page and to reach
        // each view's widgets.
        pages = brancher_suivi(ecran_principal);
        QVERIFY(dossier.isValid());
    }

    void init() {
        // Runs before each test function and each data row, so no pupil, grade or threshold leaks
        // from one test into the next. The " - essai.SCO" suffix set here appears at the end of
        // the expected window titles.
        vider_fichier();
        titre_fichier = " - essai.SCO";
        ecran_principal->afficher_fenetre(ecran_principal->accueil());
    }

    // Classe sans élève, ou choix annulé : retour à l'accueil, aucune vue ouverte.
    void choix_sans_vue_data() {
        // Each row gives the action's object name, looked up with findChild, whether the dialog is
        // confirmed, and the message boxes expected in order.
        QTest::addColumn<QString>("commande");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("textes");
        const QStringList aucun{"Aucun élève pour cette classe."};
        QTest::newRow("classe vide") << "actionSuivi_classe" << true << aucun;
        QTest::newRow("classe vide, épreuve") << "actionE31" << true << aucun;
        QTest::newRow("semestre sans TP") << "actionMoyennes_TP" << true << QStringList{"Pas de TP pour ce semestre."};
        QTest::newRow("annuler") << "actionSuivi_classe" << false << QStringList{};
        QTest::newRow("annuler, notes") << "actionMoyennes_TP" << false << QStringList{};
    }
    void choix_sans_vue() {
        QFETCH(QString, commande);
        QFETCH(bool, ok);
        QFETCH(QStringList, textes);
        // Class 3 gets a pupil so that the empty result is specific to class 2, the class chosen
        // below, and not to a wholly empty file.
        fichier.classes[3][1].nom = "Zoé"; // une autre classe a des élèves
        dialogues::Scenario s;
        // Queues one acknowledgement per expected message box. The cancel rows expect none, so
        // their scenario is empty.
        for (int i = 0; i < textes.size(); ++i)
            s.ok();
        // Chooses class 2 with semester index 1 and confirms or cancels according to the row.
        choisir(ecran_principal->findChild<QAction*>(commande), 2, 1, ok);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, textes);
        QCOMPARE(page_courante(), ecran_principal->accueil());
    }

    // Grille de la classe, aides sous la souris, fiche du dernier homonyme, graphique et retour.
    void suivi_de_classe() {
        poser_seuils(fichier, 1, 8, 2, 12);
        fichier.classes[2][1].nom = "Alice";
        fichier.classes[2][2].nom = "Bruno";
        // A second Alice at place 3 makes the names ambiguous. The double-click on row 0 must open
        // place 3, the last homonym, as checked further down.
        fichier.classes[2][3].nom = "Alice";
        poser_valeur(fichier, 2, 1, 1, 1, "TP", 1, 15);
        poser_valeur(fichier, 2, 3, 3, 1, "Pompe", 1, 7.5);
        // A zero value is stored on purpose: the class grid leaves its cell empty, while the fiche
        // counts it and shows "1" and "0.0".
        poser_valeur(fichier, 2, 3, 6, 2, "Vanne", 7, 0.0);
        choisir(ecran_principal->ui.actionSuivi_classe, 2);
        QCOMPARE(page_courante(), pages.classe);
        QCOMPARE(ecran_principal->windowTitle(), "Suivi des compétences de la classe de première - essai.SCO");
        QVERIFY(ecran_principal->menuBar()->isVisible());
        QTableWidget* g = pages.classe->ui.StringGrid1;
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE((QStringList{texte(g, 0, 0), texte(g, 0, 1), texte(g, 0, 2), texte(g, 1, 2), texte(g, 2, 2)}),
                 (QStringList{"1", "Alice", "EC", "", "ED"}));
        QCOMPARE(texte(g, 2, 8), ""); // 0 ne compte pas dans la vue de la classe

        // Aides : code de compétence, bande d'épreuve, colonne des numéros.
        auto* entete = static_cast<entete_suivi*>(g->horizontalHeader());
        // The point lies 5 px inside header section 8. As the checks below show, y 75 falls on the
        // competence-code row and y 20 on the exam band above it.
        const int x_CP31 = entete->sectionViewportPosition(8) + 5;
        survoler(entete->viewport(), QPoint(x_CP31, 75));
        QVERIFY(pages.classe->ui.RichEdit1->toPlainText().startsWith("CP3-1 "));
        survoler(entete->viewport(), QPoint(x_CP31, 20));
        QVERIFY(pages.classe->ui.RichEdit1->toPlainText().contains("E31"));
        survoler(g->viewport(), QPoint(5, 5));
        QCOMPARE(pages.classe->ui.RichEdit1->toPlainText(), "Double cliquer pour accéder à la fiche élève");
        // La case "Fiche" de l'en-tête donne la même aide ; la bande des épreuves au-dessus, aucune.
        survoler(entete->viewport(), QPoint(x_CP31, 20));
        survoler(entete->viewport(), QPoint(5, 75));
        QCOMPARE(pages.classe->ui.RichEdit1->toPlainText(), "Double cliquer pour accéder à la fiche élève");
        // The band above the Fiche column carries no help, so the text is cleared rather than left
        // as it was.
        survoler(entete->viewport(), QPoint(5, 20));
        QCOMPARE(pages.classe->ui.RichEdit1->toPlainText(), "");

        // Alice (ligne 1) ouvre la fiche de la dernière Alice ; Bruno, sans statut, n'en a pas.
        const auto double_clic = [g](int r, int c) {
            // Suite d'évènements d'un vrai double-clic : appui, relâche, double-clic, relâche.
            const QPoint pos = g->visualItemRect(g->item(r, c)).center();
            // This reproduces the order Qt produces for a real double-click. Buttons is LeftButton
            // while the button is held and NoButton after each release. Events go to the viewport,
            // which is where a table receives its mouse input.
            for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                   QEvent::MouseButtonRelease}) {
                const bool appui = t != QEvent::MouseButtonRelease;
                QMouseEvent e(t, pos, g->viewport()->mapToGlobal(pos), Qt::LeftButton,
                              appui ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(g->viewport(), &e);
            }
        };
        double_clic(0, 0);
        QCOMPARE(page_courante(), pages.fiche);
        QCOMPARE(eleve_selectionne, "Alice");
        // Place 3 is the second Alice, so the fiche resolves the name to the last matching pupil.
        QCOMPARE(pages.fiche->fiche().place, 3);
        QCOMPARE(pages.fiche->ui.Label2->text(), "Alice");
        auto* bilan = static_cast<entete_suivi*>(pages.fiche->ui.StringGrid1->horizontalHeader());
        QCOMPARE(bilan->case_entete(2, 0).texte, "ED");
        QCOMPARE(bilan->case_entete(8, 1).texte, "1"); // 0 compte sur la fiche
        QCOMPARE(bilan->case_entete(8, 3).texte, "0.0");
        QCOMPARE(texte(pages.fiche->ui.StringGrid1, 1, 1), "Vanne");
        QTest::mouseClick(pages.fiche->ui.Button2, Qt::LeftButton);
        QCOMPARE(page_courante(), pages.graphique);
        QCOMPARE(pages.graphique->graphique().echelle, 300);
        QVERIFY(pages.graphique->ui.Memo1->toPlainText().startsWith("CP1-1 "));
        QTest::mouseClick(pages.graphique->ui.Fermer, Qt::LeftButton);
        QCOMPARE(page_courante(), pages.fiche);
        QTest::mouseClick(pages.fiche->ui.Fermer, Qt::LeftButton);
        QCOMPARE(page_courante(), pages.classe);
        // Row 1 is Bruno, who has no status, so double-clicking him leaves the class view in
        // place.
        double_clic(1, 0);
        QCOMPARE(page_courante(), pages.classe);
        double_clic(2, 1); // colonne du nom : rien
        QCOMPARE(page_courante(), pages.classe);
    }

    // Sans la liste des compétences, l'erreur est dite et la grille se remplit quand même.
    void liste_des_competences_absente() {
        fichier.classes[1][1].nom = "Alice";
        poser_valeur(fichier, 1, 1, 1, 1, "TP", 1, 15);
        const QString ancien = dossier_programme;
        // Points the program folder at the empty temporary directory, so liste_competences.txt
        // cannot be opened there.
        dossier_programme = dossier.path() + "/";
        dialogues::Scenario s;
        s.ok();
        choisir(ecran_principal->ui.actionSuivi_classe, 1);
        // Restored before any check, because a failing QCOMPARE returns at once and would
        // otherwise leave the global changed for later tests.
        dossier_programme = ancien;
        VERIFIER_SCENARIO(s);
        // Exactly one message: the missing list is reported once, and opening the view raises no
        // further error.
        QCOMPARE(s.textes.size(), 1);
        QVERIFY(
            s.textes[0].startsWith("Impossible d'ouvrir le fichier « " + dossier.path() + "/liste_competences.txt »"));
        QCOMPARE(page_courante(), pages.classe);
        QCOMPARE(texte(pages.classe->ui.StringGrid1, 0, 2), "AC");
    }

    // Impression de la vue de la classe : annulée, rien ; confirmée, un dessin (textes dans le PDF) sur toute la
    // largeur de la page paysage, toute la classe, les couleurs des statuts et de l'en-tête, et aucune ligne sur
    // la couleur de la sélection.
    void impression_de_la_classe() {
        // Thirty pupils fill the page, so the print must fit the whole class and not only the rows
        // visible on screen.
        for (int s = 1; s <= 30; ++s)
            fichier.classes[1][s].nom = QString("Élève %1").arg(s);
        poser_valeur(fichier, 1, 1, 1, 1, "TP", 15, 15); // dernière colonne de l'élève 1 : "AC"
        choisir(ecran_principal->ui.actionSuivi_classe, 1);
        QTableWidget* g = pages.classe->ui.StringGrid1;
        QCOMPARE(g->currentRow(), 0); // la ligne de l'élève 1 est sélectionnée à l'écran
        const QString pdf = dossier.filePath("classe.pdf");
        {
            // The scope ensures the cancelling scenario is checked and destroyed before the
            // confirming one is created. An empty path answers the print dialog with a cancel.
            dialogues::Scenario s;
            s.imprimer("");
            QTest::mouseClick(pages.classe->ui.Button1, Qt::LeftButton);
            VERIFIER_SCENARIO(s);
        }
        // A cancelled print must write no file at all.
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(pages.classe->ui.Button1->isVisible());
        QCOMPARE(page_courante(), pages.classe);
        dialogues::Scenario s;
        s.imprimer(pdf);
        QTest::mouseClick(pages.classe->ui.Button1, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        // The print button is still visible after an actual print, as it was after the cancelled
        // one.
        QVERIFY(pages.classe->ui.Button1->isVisible());
        const QString lu = texte_du_pdf(pdf);
        QVERIFY(lu.contains("Degré d'acquisition des compétences de la classe de seconde Bac Pro DORE"));
        for (int e = 1; e <= 30; ++e)
            QVERIFY2(lu.contains(QString("Élève %1").arg(e)), qPrintable(QString::number(e)));

        // Le statut de la dernière colonne touche presque le bord droit de la page paysage (297 mm).
        const QList<TextePlace> mots = mots_du_pdf(pdf);
        // Takes the first word "AC" in the PDF, which is the status placed in the last column for
        // pupil 1.
        const auto AC = std::find_if(mots.begin(), mots.end(), [](const TextePlace& m) { return m.texte == "AC"; });
        QVERIFY(AC != mots.end());
        // The right edge beyond 265 mm on a 297 mm landscape page shows that the drawing is
        // stretched across the page width.
        QVERIFY2(AC->x_fin_mm > 265, qPrintable(QString::number(AC->x_fin_mm)));

        // Couleurs lues sur la page rendue : celle du statut, celles de l'en-tête, jamais celle de la sélection.
        QProcess rendu;
        // At 72 dpi one PDF point maps to one pixel. -singlefile writes exactly classe.png, with
        // no page-number suffix, next to the PDF.
        rendu.start("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dossier.filePath("classe")});
        QVERIFY(rendu.waitForFinished(30000));
        const QImage image(dossier.filePath("classe.png"));
        QVERIFY(!image.isNull());
        QSet<QRgb> couleurs;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                couleurs.insert(image.pixel(x, y) & 0xFFFFFF);
        // Row 0 is selected on screen, yet the selection highlight colour must not appear anywhere
        // in the print.
        QVERIFY(!couleurs.contains(QColor(0xBC, 0xDE, 0xDE).rgb() & 0xFFFFFF));
        QVERIFY(couleurs.contains(QColor(0x00, 0xC6, 0x63).rgb() & 0xFFFFFF));
        // Every band and group colour in the competence table must show up somewhere in the
        // printed header.
        for (const ColonneCompetence& c : table_competences())
            for (const QColor& attendue : {c.bande, c.groupe})
                QVERIFY2(couleurs.contains(attendue.rgb() & 0xFFFFFF), qPrintable(c.code + " " + attendue.name()));
        // La case du nom de l'élève 1, à gauche de son nom, reste blanche.
        const auto nom = std::find_if(mots.begin(), mots.end(), [](const TextePlace& m) { return m.texte == "Élève"; });
        QVERIFY(nom != mots.end());
        // The factor is 72 / 25.4 ≈ 2.835 px per mm. For example, a name at x 20 mm samples pixel
        // int(15 × 2.835) = 42, that is 5 mm to the left of the name and 1 mm above its y
        // position.
        const double pixels_par_mm = 72 / 25.4;
        QCOMPARE(image.pixelColor(int((nom->x_mm - 5) * pixels_par_mm), int((nom->y_mm - 1) * pixels_par_mm)),
                 QColor(Qt::white));
    }

    // Fiche : impression annulée, rien ; graphique imprimé en paysage, ses textes dans le PDF.
    void impression_fiche_et_graphique() {
        fichier.classes[1][1].nom = "Alice";
        poser_valeur(fichier, 1, 1, 1, 1, "TP", 4, 15);
        // Opens the fiche without a double-click by setting the class and pupil globals first and
        // then calling the same request the class grid uses.
        classe_courante = 1;
        eleve_selectionne = "Alice";
        pages.classe->fiche_demandee();
        QCOMPARE(page_courante(), pages.fiche);
        {
            dialogues::Scenario s;
            s.imprimer("");
            QTest::mouseClick(pages.fiche->ui.Button1, Qt::LeftButton);
            VERIFIER_SCENARIO(s);
        }
        // Cancelling the fiche print leaves both of its buttons shown.
        QVERIFY(pages.fiche->ui.Button1->isVisible() && pages.fiche->ui.Button2->isVisible());
        QTest::mouseClick(pages.fiche->ui.Button2, Qt::LeftButton);
        QCOMPARE(page_courante(), pages.graphique);
        const QString pdf = dossier.filePath("graphique.pdf");
        dialogues::Scenario s;
        s.imprimer(pdf);
        QTest::mouseClick(pages.graphique->ui.Button1, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        const QString lu = texte_du_pdf(pdf);
        for (const QString t : {"Alice", "Compétence en cours d'acquisition", "CP21", "CP5-3 Participer"})
            QVERIFY2(lu.contains(t), qPrintable(t + "\n" + lu));
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000));
        // pdfinfo prints a line such as "Page size: 842 x 595 pts". The text after the label is
        // kept up to the end of the line.
        const QString taille =
            QString::fromUtf8(info.readAllStandardOutput()).section("Page size:", 1).section('\n', 0, 0);
        // 842 pt before 595 pt means width before height, that is, an A4 page in landscape.
        QVERIFY2(taille.contains("842") && taille.indexOf("842") < taille.indexOf("595"), qPrintable(taille));
    }

    // Notes de 30 élèves : rouge sous 10, puis deux pages imprimées et la légende après la dernière ligne.
    void notes_des_TP() {
        fichier.TP[2][1].intitule = "Pompe";
        fichier.TP[2][2].intitule = "Vanne centrifuge";
        for (int s = 1; s <= 30; ++s) {
            // Zero-padded to two digits, for example "Élève 07", so every name has the same width.
            fichier.classes[1][s].nom = QString("Élève %1").arg(s, 2, 10, QChar('0'));
            // Pupil 1 gets 9.96, which is shown rounded as "10.0" yet must still be red. The
            // colour follows the value below 10, not the displayed text.
            poser_note_TP(fichier, 1, s, 2, 1, "Pompe", s == 1 ? 9.96 : 10.0);
        }
        choisir(ecran_principal->ui.actionMoyennes_TP, 1, 1);
        QCOMPARE(page_courante(), pages.notes);
        // Semester index 1 in the dialog becomes semester 2, the index plus one.
        QCOMPARE(semestre_courant, 2);
        QCOMPARE(ecran_principal->windowTitle(), "Notes des TP de la classe de 2nd  - essai.SCO");
        const QString titre = "Notes des TP de la classe de seconde du semestre 2 - essai.SCO";
        QCOMPARE(pages.notes->ui.Label1->text(), titre);
        QTableWidget* g = pages.notes->ui.StringGrid1;
        QCOMPARE(g->rowCount(), 30);
        QCOMPARE(texte(g, 0, 3), "10.0");
        QCOMPARE(g->item(0, 3)->foreground().color(), QColor(Qt::red));
        // NoBrush shows that grades of 10 or more get no foreground at all, and not an explicit
        // black one.
        QCOMPARE(g->item(1, 3)->foreground().style(), Qt::NoBrush);

        const QString pdf = dossier.filePath("notes.pdf");
        dialogues::Scenario s;
        s.imprimer(pdf);
        QTest::mouseClick(pages.notes->ui.Button1, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        // pdftotext ends each page with a form feed. SkipEmptyParts drops the empty piece after
        // the last one, so two pages give two parts.
        const QStringList feuilles = texte_du_pdf(pdf).split('\f', Qt::SkipEmptyParts);
        QCOMPARE(feuilles.size(), 2);
        for (int n = 0; n < 2; ++n) {
            QVERIFY(feuilles[n].contains(titre));
            // pdftotext resserre les espaces étroites de "- n -" : le numéro seul sur sa ligne suffit.
            const QRegularExpression numero(QString("^\\s*-\\s*%1\\s*-\\s*$").arg(n + 1),
                                            QRegularExpression::MultilineOption);
            QVERIFY(feuilles[n].contains(numero));
        }
        const QString fin = feuilles[1];
        QVERIFY(fin.contains("Élève 30"));
        // The legend must come after the last pupil, on the final page, and not at the bottom of
        // every page.
        QVERIFY(fin.indexOf("TP1 = Pompe") > fin.indexOf("Élève 30"));
        QVERIFY(fin.indexOf("TP2 = Vanne centrifuge") > fin.indexOf("TP1 = Pompe"));
    }

    // Les quatre épreuves : même fenêtre, leur titre, leurs colonnes, leurs statuts.
    void epreuves_data() {
        QTest::addColumn<QString>("commande");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QStringList>("entetes");
        QTest::addColumn<QStringList>("statuts");
        // Each row lists the header texts of the view, then the expected statuses of the only
        // pupil from column 2 on. There is one status per competence column.
        QTest::newRow("E21") << "actionE21"
                             << "Suivi des compétences de l'épreuve E21 - Pré-étude et mise en conformité du chantier"
                             << QStringList{"N°", "Elève", "CP1.1", "CP1.2"} << QStringList{"", ""};
        QTest::newRow("E22") << "actionE22"
                             << "Suivi des compétences de l'épreuve E22 - Préparation des interventions"
                             << QStringList{"N°", "Elève", "CP1.3", "CP2.1", "CP2.2", "CP4.3"}
                             << QStringList{"", "", "", ""};
        QTest::newRow("E31") << "actionE31"
                             << "Suivi des compétences de l'épreuve E31 - Gérer, communiquer, rendre compte"
                             << QStringList{"N°", "Elève", "CP3.1", "CP4.4"} << QStringList{"", ""};
        QTest::newRow("E32") << "actionE32"
                             << "Suivi des compétences de l'épreuve E32 - Intervenir en environnement nucléaire"
                             << QStringList{"N°",    "Elève", "CP2.3", "CP4.1", "CP4.2",
                                            "CP4.5", "CP5.1", "CP5.2", "CP5.3"}
                             << QStringList{"", "", "", "AC", "", "", ""};
    }
    void epreuves() {
        QFETCH(QString, commande);
        QFETCH(QString, titre);
        QFETCH(QStringList, entetes);
        QFETCH(QStringList, statuts);
        for (int i = 1; i <= 31; ++i)
            poser_seuils(fichier, i, 8, 1, 12);
        fichier.classes[3][1].nom = "Zoé";
        poser_valeur(fichier, 3, 1, 1, 1, "TP", 12, 14); // CP4-5, dans E32
        // Class 3 is chosen by confirming the dialog. The class is not empty because Zoé is its
        // first pupil.
        choisir(ecran_principal->findChild<QAction*>(commande), 3);
        // All four commands open the same suivi_E321 view. Only the title and the columns vary.
        auto* vue = qobject_cast<suivi_E321*>(page_courante());
        QVERIFY(vue);
        QCOMPARE(ecran_principal->windowTitle(), titre);
        QVERIFY(ecran_principal->menuBar()->isVisible());
        QTableWidget* g = vue->ui.StringGrid1;
        auto* entete = static_cast<entete_suivi*>(g->horizontalHeader());
        QStringList lus, statuts_lus;
        // Reads row 0 of the custom header, which holds the column labels, for every column
        // including N° and the name.
        for (int c = 0; c < g->columnCount(); ++c)
            lus << entete->case_entete(c, 0).texte;
        // Starts at column 2 to skip the number and name columns, so statuts_lus lines up with the
        // row's expected statuses.
        for (int c = 2; c < g->columnCount(); ++c)
            statuts_lus << texte(g, 0, c);
        QCOMPARE(lus, entetes);
        QCOMPARE(texte(g, 0, 1), "Zoé");
        QCOMPARE(statuts_lus, statuts);
    }
};

QTEST_SUIVI_MAIN(TestVuesSuivi)
#include "test_vues_suivi.moc"
