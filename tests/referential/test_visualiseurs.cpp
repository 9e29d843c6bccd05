// Visualiseurs du référentiel : arbres, volets lus à côté du programme, barres de niveau, choix EP2.2,
// impression de la correspondance.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_pdf.h"
#include "referential/arbre_savoirs.h"
#include "referential/competences_EP22_evaluees.h"
#include "referential/correspondance_competences.h"
#include "referential/menu_referentiel.h"
#include "referential/referentiel.h"
#include "referential/referentiel_SEN.h"
#include "referential/savoirs_seid.h"
#include "referential/tableaux_croises.h"
#include "shell/Ecran_principal.h"
#include "shell/demarrage.h"

namespace {
// Searches every level of the tree for an item whose text matches exactly and returns the first
// hit. value(0) gives a null pointer when nothing matches, so a misspelt node text reaches
// setCurrentItem as null.
QTreeWidgetItem* noeud(QTreeWidget* arbre, const QString& texte) {
    return arbre->findItems(texte, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}
// Collects the row texts of a list widget in display order, so a whole side list can be checked
// with one QCOMPARE, order included.
QStringList lignes(QListWidget* liste) {
    QStringList l;
    for (int i = 0; i < liste->count(); ++i)
        l << liste->item(i)->text();
    return l;
}
// Scans arbre_savoirs() in order and returns the file number of the first node whose text is
// exactly texte. It returns -1 when no node carries that text.
int fichier_exigences(const QString& texte) {
    for (const NoeudSavoir& n : arbre_savoirs())
        if (n.texte == texte)
            return n.fichier;
    return -1;
}
// Reads codes_competences_SEN() and libelles_competences_SEN() as parallel lists: the position of
// each code picks the label at the same position. The output keeps the order of the given codes.
QStringList libelles(const QStringList& codes) {
    QStringList l;
    for (const QString& c : codes)
        l << libelles_competences_SEN()[codes_competences_SEN().indexOf(c)];
    return l;
}
} // namespace

// Runs the SEN referential viewers inside a real main window. init() gives each test a fresh
// window and freshly wired pages, so no selection or dialog state carries over from one test to
// the next.
class TestVisualiseurs : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> fenetre;
    // Holds the viewer pages that init() wires into the current window. They are rebuilt for every
    // test, so they always belong to the live fenetre.
    PagesReferentiel pages{};

private slots:
    void initTestCase() { initialiser_ecran(); }
    // Resets the shared globals before each test: it empties the tracked file, clears the modified
    // flag, builds a new window and selects the SEN edition. The viewers are wired only after
    // that, so they are built for this edition.
    void init() {
        vider_fichier();
        fichier_modifie = false;
        fenetre = ecran_de_base();
        // Les visualiseurs sont ceux de l'édition SEN : ils lisent son dossier.
        utiliser_edition(edition_sen());
        pages = brancher_referentiel(fenetre.get());
    }
    // Destroys the window first, then selects the SEN edition again in case a test switched to
    // another one.
    void cleanup() {
        fenetre.reset();
        utiliser_edition(edition_sen());
    }

    // Each row pairs a node text with the labels the side list must show. A sub-section of S1, or
    // a line beneath one, gives the competences of section S1. Section S7 gives every SEN
    // competence. A heading outside any section, or a line beneath it, gives none. A level-2 line
    // under S2-2 takes the competences of S2.
    void competences_d_un_savoir_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("attendues");
        const QStringList s1 = libelles(competences_section("S1"));
        QTest::newRow("sous-section S1") << "S1-1.2 Puissance électrique" << s1;
        QTest::newRow("ligne sous une sous-section S1") << "Rendement" << s1;
        QTest::newRow("section S7 : toutes")
            << "S7 Communication - relation clientèle - ressources documentaires" << libelles_competences_SEN();
        QTest::newRow("ligne sous une rubrique sans section") << "Filtre passe-bas" << QStringList{};
        QTest::newRow("rubrique sans section") << "Les filtres passifs" << QStringList{};
        QTest::newRow("ligne de niveau 2 sous S2-2") << "Cryptage" << libelles(competences_section("S2"));
    }
    void competences_d_un_savoir() {
        QFETCH(QString, texte);
        QFETCH(QStringList, attendues);
        // Les exigences viennent d'un dossier de test : seul le volet compte ici.
        QTemporaryDir dossier;
        // dossier_programme is a global. Pointing it at the temporary folder, with its trailing
        // slash, makes the viewer read its requirement files from there.
        dossier_programme = dossier.path() + "/";
        QDir(dossier.path()).mkpath("Savoirs/Exigences");
        // Writes files 1.rtf to 106.rtf, each a minimal RTF naming its number. Selecting a node
        // then opens a file instead of raising a missing-file message, which would need an answer
        // queued in a Scenario.
        for (int n = 1; n <= 106; ++n) {
            QFile f(dossier.path() + QString("/Savoirs/Exigences/%1.rtf").arg(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QString("{\\rtf1 Exigences %1\\par}").arg(n).toLatin1());
        }
        savoirs_seid* v = pages.savoirs;
        // Selecting the node is what fills ListBox1. No explicit refresh call is made.
        v->ui.TreeView1->setCurrentItem(noeud(v->ui.TreeView1, texte));
        QCOMPARE(lignes(v->ui.ListBox1), attendues);
    }

    void exigences_et_barres() {
        QTemporaryDir dossier;
        dossier_programme = dossier.path() + "/";
        QDir(dossier.path()).mkpath("Savoirs/Exigences");
        // Only this one requirements file is created. Every other node in this test points at a
        // file that does not exist.
        const int n = fichier_exigences("S0-5.1 La téléphonie");
        QCOMPARE(n, 17); // cinq sections de niveau 1 et douze sous-sections avant elle
        QFile f(dossier.path() + QString("/Savoirs/Exigences/%1.rtf").arg(n));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The accents are written as RTF \'e9 escapes, so the check below also covers decoding
        // them back to "téléphonie".
        f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b La t\\'e9l\\'e9phonie}\\par Autocommutateurs\\par}");
        f.close();
        savoirs_seid* v = pages.savoirs;
        fenetre->afficher_fenetre(v);
        // The first radio button is the level that is selected by default when the page is shown.
        QVERIFY(v->ui.RadioButton1->isChecked());
        // Encodes the four level bars as a string: 'X' for a bar painted in couleur_atteinte, '.'
        // for couleur_au_dela, and '?' for any other colour. For example, "X..." means only bar 1
        // is reached.
        const auto barres = [v] {
            QString b;
            for (int k = 1; k <= 4; ++k) {
                const QColor c = v->barre(k)->palette().color(QPalette::Window);
                b += c == savoirs_seid::couleur_atteinte ? 'X' : c == savoirs_seid::couleur_au_dela ? '.' : '?';
            }
            return b;
        };
        // S0-5.1 : code 111311.
        v->ui.TreeView1->setCurrentItem(noeud(v->ui.TreeView1, "S0-5.1 La téléphonie"));
        // The RTF paragraphs come back as newline-separated plain text. The bold formatting of the
        // heading is dropped.
        QCOMPARE(v->ui.RichEdit1->toPlainText(), QString("La téléphonie\nAutocommutateurs"));
        QCOMPARE(barres(), QString("X..."));
        // Switching the radio button repaints the bars for the same node without selecting it
        // again.
        v->ui.RadioButton4->setChecked(true); // TR
        QCOMPARE(barres(), QString("XXX."));
        QCOMPARE(v->barre(3)->toolTip(), QString("Je sais faire"));
        // Titre sans exigence : aucune barre. Un fichier manquant est signalé et laisse le volet vide.
        dialogues::Scenario s;
        // Two OK answers are queued, one for each dialog the two selections below raise.
        s.ok().ok();
        v->ui.TreeView1->setCurrentItem(noeud(v->ui.TreeView1, "S1-2 Multimédia"));
        QCOMPARE(barres(), QString("...."));
        // The bars are still drawn for S6-2.1 even though its file is missing.
        v->ui.TreeView1->setCurrentItem(noeud(v->ui.TreeView1, "S6-2.1 Les dangers de l'électricité"));
        QCOMPARE(barres(), QString("XXXX"));
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes.size(), 2);
        QVERIFY(s.textes[1].startsWith("Impossible d'ouvrir le fichier "));
        const QString fichier_manquant =
            "Savoirs/Exigences/" + QString::number(fichier_exigences("S6-2.1 Les dangers de l'électricité")) + ".rtf";
        // The expected path is converted with toNativeSeparators, so the check also holds where
        // the message shows backslashes.
        QVERIFY2(s.textes[1].endsWith(QDir::toNativeSeparators(fichier_manquant)), qPrintable(s.textes[1]));
        // After a failed read the pane is empty; it does not keep the text of the previous node.
        QVERIFY(v->ui.RichEdit1->toPlainText().isEmpty());
    }

    void activites_et_clic_droit() {
        QTemporaryDir vide;
        // An empty folder means every file the activities viewer tries to read is missing.
        dossier_programme = vide.path() + "/";
        referentiel* v = pages.activites;
        fenetre->afficher_fenetre(v);
        QCOMPARE(fenetre->windowTitle(),
                 QString("Bac Pro Systèmes Electroniques Numériques - Référentiel des activités professionnelles"));
        QVERIFY(fenetre->menuBar()->isVisible());
        {
            dialogues::Scenario s;
            // Four OK answers cover the four missing-file messages of A2-3.
            s.ok().ok().ok().ok();
            v->ui.TreeView1->setCurrentItem(noeud(v->ui.TreeView1, "A2-3 Mettre en place les équipements, les "
                                                                   "logiciels, configurer, paramétrer, tester et "
                                                                   "valider"));
            // The expected list keeps the viewer's own order, in which C34 comes after C52; it is
            // not sorted.
            QCOMPARE(lignes(v->ui.ListBox1), libelles({"C23", "C24", "C45", "C46", "C52", "C34"}));
            QCOMPARE(s.textes.size(), 4); // description, moyens, autonomie, résultats manquants
        }
        // No answer is queued here, so selecting the heading F3 must show no dialog and must leave
        // the competence list empty.
        dialogues::Scenario s;
        v->ui.TreeView1->setCurrentItem(noeud(v->ui.TreeView1, "F3 - Maintenance"));
        QVERIFY(lignes(v->ui.ListBox1).isEmpty());
        VERIFIER_SCENARIO(s);

        QTreeWidgetItem* e = noeud(v->ui.TreeView1, "A4-2 S'informer et se documenter");
        // Emitting customContextMenuRequested at the centre of the item's rectangle stands for a
        // right click on that item. The viewer answers by copying the item's text to the
        // clipboard.
        const QPoint ou = v->ui.TreeView1->visualItemRect(e).center();
        emit v->ui.TreeView1->customContextMenuRequested(ou);
        QCOMPARE(QApplication::clipboard()->text(), QString("A4-2 S'informer et se documenter"));
    }

    // Les réponses de la fenêtre principale valent pour un visualiseur : la question d'enregistrement
    // dit ce que fait "Oui", puis "Non" à la fermeture garde le visualiseur ouvert.
    void fermer_depuis_un_visualiseur() {
        fenetre->afficher_fenetre(pages.compet_activites);
        fichier_modifie = true;
        dialogues::Scenario s;
        // The first No answers the save question. The second No refuses to quit, so the viewer
        // page stays current and the window stays visible.
        s.non().non();
        fenetre->close();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList({"Voulez vous enregistrer les modifications apportées au fichier ?",
                                        "Fermer l'application ?"}));
        QCOMPARE(fenetre->ui.pages->currentWidget(), pages.compet_activites);
        QVERIFY(fenetre->isVisible());
    }

    void choix_EP22() {
        // The string holds one character per competence, '1' meaning checked. Box 1 reads the
        // first character and box 22 the last.
        fichier.parametres_suivi.competences_EP22 = "1010000000000000000001";
        competences_EP22_evaluees* v = pages.EP22;
        fenetre->afficher_fenetre(v);
        QVERIFY(v->case_competence(1)->isChecked());
        QVERIFY(!v->case_competence(2)->isChecked());
        QVERIFY(v->case_competence(22)->isChecked());
        // Showing the page must not mark the file as modified.
        QVERIFY(!fichier_modifie);
        // The click writes '1' at position 2 at once, before any validation. That is why the close
        // question below already sees a change.
        QTest::mouseClick(v->case_competence(2), Qt::LeftButton);
        // Une case cochée compte avant toute commande qui lit le fichier : ici la question de la fermeture.
        {
            dialogues::Scenario s;
            s.non().non();
            // close() returns false because the second No refuses to quit.
            QVERIFY(!fenetre->close());
            VERIFIER_SCENARIO(s);
            QCOMPARE(s.textes, (QStringList{"Voulez vous enregistrer les modifications apportées au fichier ?",
                                            "Fermer l'application ?"}));
        }
        QCOMPARE(fichier.parametres_suivi.competences_EP22.texte(), QString("1110000000000000000001"));
        QVERIFY(fichier_modifie);
        // "Annuler" de la page revient au choix d'avant elle, même rangé entre-temps.
        v->ui.Button2->click();
        QCOMPARE(fichier.parametres_suivi.competences_EP22.texte(), QString("1010000000000000000001"));
        QCOMPARE(fenetre->ui.pages->currentWidget(), fenetre->accueil());

        fenetre->afficher_fenetre(v);
        QTest::mouseClick(v->case_competence(2), Qt::LeftButton);
        // Button1 keeps the new choice and also returns to the home page.
        v->ui.Button1->click();
        QCOMPARE(fichier.parametres_suivi.competences_EP22.texte(), QString("1110000000000000000001"));
        QCOMPARE(fenetre->ui.pages->currentWidget(), fenetre->accueil());
    }

    void impression_de_la_correspondance() {
        correspondance_competences* v = pages.correspondance;
        // The grid has 22 rows, one per competence, with C5-4 in the last row. Cell (8, 3) is
        // empty.
        QCOMPARE(v->ui.StringGrid1->rowCount(), 22);
        QCOMPARE(v->ui.StringGrid1->item(21, 0)->text(), QString("C5-4"));
        QVERIFY(v->ui.StringGrid1->item(8, 3)->text().isEmpty());
        QTemporaryDir dossier;
        const QString pdf = dossier.path() + "/correspondance.pdf";
        dialogues::Scenario s;
        // The queued print answer sends the output to the given PDF path instead of a real
        // printer.
        s.imprimer(pdf);
        v->ui.Button1->click();
        VERIFIER_SCENARIO(s);
        // simplified() collapses line breaks and runs of spaces, so the checks do not depend on
        // how the PDF lays out its text.
        const QString texte = texte_du_pdf(pdf).simplified();
        QVERIFY2(texte.contains(titre_correspondance), qPrintable(texte));
        QVERIFY(texte.contains("Identifier les habilitations électriques requises"));
        // pdftotext serre "- 1 -" en "-1-".
        QVERIFY2(texte.contains("-1-"), qPrintable(texte));
        // At the default paper size the whole table fits on one page, so no page 2 exists.
        QVERIFY(!texte.contains("-2-"));

        // Sur un petit papier, le tableau continue sur les pages suivantes, chacune numérotée.
        const QString petit = dossier.path() + "/petit.pdf";
        // A high-resolution A6 printer is passed straight to imprimer_correspondance, with no
        // dialog. The small paper forces the table to continue over several pages.
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(petit);
        imprimante.setPageSize(QPageSize(QPageSize::A6));
        QVERIFY(imprimer_correspondance(imprimante));
        const QString pages_petites = texte_du_pdf(petit).simplified();
        QVERIFY(pages_petites.contains("-1-") && pages_petites.contains("-2-"));
        QVERIFY(pages_petites.contains("C5-4"));
        // The title is printed only once, at the top of the first page, and is not repeated on the
        // following pages.
        QCOMPARE(pages_petites.count(titre_correspondance), 1);
    }
};

// QTEST_SUIVI_MAIN provides main() for this class. The .moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_SUIVI_MAIN(TestVisualiseurs)
#include "test_visualiseurs.moc"
