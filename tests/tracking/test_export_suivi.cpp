// Classeurs exportés des vues de suivi, relus et comparés case par case à la fenêtre qui les exporte :
// textes, nombres, fonds, encre, gras et textes couchés ; puis relus par LibreOffice, converti en CSV.
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_classeur.h"
#include "outils/outils_editions.h"
#include "outils/outils_suivi.h"
#include "referential/arbre_savoirs.h"
#include "shell/Ecran_principal.h"
#include "tracking/entete_suivi.h"
#include "tracking/fiche_eleve.h"
#include "tracking/menu_suivi.h"
#include "tracking/notes_classe.h"
#include "tracking/regles_suivi.h"
#include "tracking/regles_suivi_savoirs.h"
#include "tracking/suivi_E321.h"
#include "tracking/suivi_classe.h"
#include "tracking/suivi_savoirs.h"

namespace {
// Returns the page shown in the main screen's page stack. Tests compare it with a view from
// `pages` to confirm that a menu command really switched to that view.
QWidget* page_courante() {
    return ecran_principal->ui.pages->currentWidget();
}

// Déclenche la commande ; le choix de classe qu'elle ouvre reçoit ces listes, puis OK.
void choisir(QAction* commande, int classe, int semestre = 0) {
    // The timer is queued before `trigger()`, so the lambda runs inside the event loop of the
    // modal choice dialog that the command opens, while that dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        // If no modal dialog is active when the timer fires, nothing is chosen or clicked.
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        // Classes are numbered from 1 but combo indices from 0, so class 3 selects index 2. The
        // semester is passed as an index as it stands: with class 3, index 0 gives "semestre 5"
        // and index 1 gives "semestre 6" in the tests below.
        if (auto* c = d->findChild<QComboBox*>("ComboBox1"))
            c->setCurrentIndex(classe - 1);
        if (auto* s = d->findChild<QComboBox*>("ComboBox2"))
            s->setCurrentIndex(semestre);
        // Clicking the dialog's button confirms the selection so the command can go on to show its
        // view.
        d->findChild<QPushButton*>("Button1")->click();
    });
    // Triggered last, so the queued lambda is already waiting when the dialog starts its event
    // loop.
    commande->trigger();
}

// Cohorte complète de la classe c : trente élèves, huit TP par semestre, notes et valeurs variées
// (sous 10, 10 pile, absences, 0, rien).
void remplir_cohorte(TFichierSuivi& f, int c) {
    // Sets the same `poser_seuils` arguments for competences 1 to 31 before any mark or value is
    // written.
    for (int i = 1; i <= 31; ++i)
        poser_seuils(f, i, 8, 2, 12);
    // Thirty students named with accented characters and "Œ", so the export must keep non-ASCII
    // text intact.
    for (int s = 1; s <= 30; ++s) {
        f.classes[c][s].nom = QString("Élève n°%1 Lefèvre-Œillet").arg(s);
        // `m` covers the two semesters of class `c`: class 3 gives semesters 5 and 6, class 1
        // gives 1 and 2.
        for (int m = 2 * c - 1; m <= 2 * c; ++m)
            for (int k = 1; k <= 8; ++k) {
                const QString titre = QString("TP %1 : réglage d'une vanne de régulation, semestre %2").arg(k).arg(m);
                f.TP[m][k].intitule = titre;
                // `graine` runs from 0 to 22 and picks the case. A value of 3 skips the TP
                // entirely (no mark, no values), 5 gives an absence, and 7 gives `pas_de_valeur`.
                // Any other value gives `graine*0.87+0.04`; for example s=1, k=1, m=5 gives 17, so
                // the mark is 14.83, and a `graine` of 10 gives 8.74.
                const int graine = (s * 7 + k * 5 + m) % 23;
                if (graine == 3)
                    continue;
                const double note = graine == 5 ? valeur_absent : graine == 7 ? pas_de_valeur : graine * 0.87 + 0.04;
                poser_note_TP(f, c, s, m, k, titre, note);
                // The step between competences is 1 to 4 depending on `(s+k)%4`; for s=1, k=1 it
                // is 3, so i = 1, 4, 7, … Competence 15 is left out here so that its only
                // evaluation is the "Rattrapage" one below. Values are 0 to 20, or an absence when
                // `graine` is 5.
                for (int i = 1; i <= 31; i += 1 + (s + k) % 4)
                    if (i != 15)
                        poser_valeur(f, c, s, m, k, titre, i, graine == 5 ? valeur_absent : (graine * 13 + i) % 21);
            }
        // Une seule évaluation de la compétence 15 : "EC" ou "ED" selon la valeur.
        if (s % 3 != 0)
            poser_valeur(f, c, s, 2 * c, 20, "Rattrapage", 15, s % 16);
    }
}

// Formatted as an ISO date, which must match the date the export adds to the workbook name that
// `exporter` expects.
QString date_du_jour() {
    return QDate::currentDate().toString(Qt::ISODate);
}

// A cell with no item reads as an empty string, so it must match an empty cell in the exported
// sheet.
QString texte(QTableWidget* g, int r, int c) {
    return g->item(r, c) ? g->item(r, c)->text() : QString();
}

// Fond exporté attendu pour un fond d'en-tête de la fenêtre : le fond de la fenêtre n'en est pas un.
QColor fond_attendu(const QColor& fond) {
    // Both an invalid colour and the window's header background mean the exported cell is expected
    // to have no fill at all.
    if (!fond.isValid() || fond == QColor(0xDF, 0xDF, 0xFF))
        return {};
    return fond;
}

// La feuille montre la fenêtre : titre, bandes de l'en-tête, puis chaque case de la grille.
void comparer_a_la_grille(const FeuilleLue& f, QTableWidget* g, int bandes, const QString& titre) {
    // The header is assumed to be an `entete_suivi`; `case_entete(column, band)` supplies each
    // header cell's text, fill, bold flag and vertical flag.
    auto* entete = static_cast<entete_suivi*>(g->horizontalHeader());
    // The sheet layout is: row 0 holds the title in column 0, rows 1 to `bandes` hold the header
    // bands and are frozen with the title, and grid row r sits at sheet row 1+bandes+r. With two
    // bands, grid row 0 is sheet row 3.
    QCOMPARE(f.affiche(0, 0), titre);
    QCOMPARE(f.lignes_figees, 1 + bandes);
    for (int b = 0; b < bandes; ++b)
        for (int c = 0; c < g->columnCount(); ++c) {
            const CaseEntete h = entete->case_entete(c, b);
            const CaseLue x = f.case_(1 + b, c);
            const QString ou = QString("en-tête %1, colonne %2").arg(b).arg(c);
            QVERIFY2(x.affiche() == h.texte, qPrintable(ou + " : " + x.affiche() + " / " + h.texte));
            QVERIFY2(x.fond == fond_attendu(h.fond), qPrintable(ou));
            // Bold and rotation are checked only on header cells that have text. Vertical header
            // text must come out as a 90-degree rotation.
            if (!h.texte.isEmpty()) {
                QVERIFY2(x.gras == h.gras, qPrintable(ou));
                QVERIFY2((x.rotation == 90) == h.vertical, qPrintable(ou));
            }
        }
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c) {
            const QTableWidgetItem* item = g->item(r, c);
            const CaseLue x = f.case_(1 + bandes + r, c);
            const QString ou = QString("ligne %1, colonne %2").arg(r).arg(c);
            const QString t = texte(g, r, c);
            QVERIFY2(x.affiche() == t, qPrintable(ou + " : " + x.affiche() + " / " + t));
            // The expected fill comes from the cell's text through `couleur_statut`; text without
            // a status colour expects no fill.
            QVERIFY2(x.fond == couleur_statut(t).value_or(QColor()), qPrintable(ou));
            // Ink is expected only when the item carries an explicit foreground brush. Otherwise,
            // or with no item, the exported cell must have no ink colour.
            const bool encre = item && item->foreground().style() != Qt::NoBrush;
            QVERIFY2(x.encre == (encre ? item->foreground().color() : QColor()), qPrintable(ou));
            // Non-empty text implies the item exists, since `texte` returns empty for a missing
            // item; that is what lets `item->font()` be read here.
            if (!t.isEmpty())
                QVERIFY2(x.gras == item->font().bold(), qPrintable(ou));
        }
    // Checked last so that the sheet is shown to hold nothing beyond the title, the bands and the
    // grid.
    QCOMPARE(f.nombre_lignes, 1 + bandes + g->rowCount());
}

// Lignes d'un CSV à virgules et guillemets doubles.
QList<QStringList> lire_csv(const QString& texte) {
    // Starts with one empty row so the first field has a row to go into.
    QList<QStringList> lignes{{}};
    QString champ;
    bool guillemets = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar ch = texte[i];
        if (guillemets) {
            // Inside quotes, a doubled quote is a literal quote and `i` skips the second one:
            // `"a""b"` reads as `a"b`. Commas and newlines inside quotes stay in the field.
            if (ch == '"' && i + 1 < texte.size() && texte[i + 1] == '"')
                champ += texte[++i];
            else if (ch == '"')
                guillemets = false;
            else
                champ += ch;
        } else if (ch == '"') {
            // The quote characters that open and close a field are not kept in its text.
            guillemets = true;
        } else if (ch == ',') {
            lignes.last() << champ;
            champ.clear();
        } else if (ch == '\n') {
            lignes.last() << champ;
            champ.clear();
            lignes << QStringList{};
        } else if (ch != '\r') {
            champ += ch;
        }
    }
    // The last field is flushed here. A trailing newline leaves a final row holding one empty
    // field, and that row is removed; empty input therefore gives an empty list.
    lignes.last() << champ;
    if (lignes.last() == QStringList{""})
        lignes.removeLast();
    return lignes;
}

// Le classeur converti en CSV par LibreOffice sans écran, cases écrites comme le tableur les montre.
QList<QStringList> csv_par_libreoffice(const QString& classeur, const QString& dossier) {
    // The user profile is placed inside the given folder, so the conversion does not use the
    // machine's own LibreOffice profile.
    QProcess p;
    p.start("soffice", {"-env:UserInstallation=file://" + dossier + "/profil", "--headless", "--convert-to",
                        "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false", "--outdir",
                        dossier, classeur});
    // The wait lasts at most 180 s. A timeout, or a missing output file below, gives an empty
    // list, which then fails the row-count comparison.
    if (!p.waitForFinished(180000))
        return {};
    // The CSV is written to the output folder under the workbook's name with only the final
    // ".xlsx" replaced, which `completeBaseName` reproduces even though the names contain spaces
    // and a date.
    QFile f(dossier + "/" + QFileInfo(classeur).completeBaseName() + ".csv");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return lire_csv(QString::fromUtf8(f.readAll()));
}

// Ce que la fenêtre montre, ligne par ligne comme dans le classeur : titre, bandes de l'en-tête, grille.
QList<QStringList> textes_de_la_grille(QTableWidget* g, const QString& titre, int bandes) {
    // Builds the expected rows in the same layout as the export: a title row with a single cell,
    // then one row per header band, then one row per grid row.
    auto* entete = static_cast<entete_suivi*>(g->horizontalHeader());
    QList<QStringList> lignes{{titre}};
    for (int b = 0; b < bandes; ++b) {
        lignes << QStringList{};
        for (int c = 0; c < g->columnCount(); ++c)
            lignes.last() << entete->case_entete(c, b).texte;
    }
    for (int r = 0; r < g->rowCount(); ++r) {
        lignes << QStringList{};
        for (int c = 0; c < g->columnCount(); ++c)
            lignes.last() << texte(g, r, c);
    }
    return lignes;
}

// Même nombre de lignes, mêmes textes ; les colonnes vides en fin de ligne du CSV ne comptent pas.
void comparer_csv(const QList<QStringList>& csv, const QList<QStringList>& grille) {
    // Row counts must match exactly. Within a row, `value()` returns empty past the end, so extra
    // empty CSV columns match missing grid entries; for example the title row `{titre}` matches
    // `titre,,,`.
    QCOMPARE(csv.size(), grille.size());
    for (int r = 0; r < grille.size(); ++r)
        for (int c = 0; c < std::max(csv[r].size(), grille[r].size()); ++c)
            QVERIFY2(
                csv[r].value(c) == grille[r].value(c),
                qPrintable(
                    QString("ligne %1, colonne %2 : %3 / %4").arg(r).arg(c).arg(csv[r].value(c), grille[r].value(c))));
}
} // namespace

// Each test slot fills the file, shows a tracking view through its menu command or builds it
// directly, clicks its Exporter button, and reads the workbook back to compare it with the window.
class TestExportSuivi : public QObject {
    Q_OBJECT
    PagesSuivi pages{};
    // Used as the documents folder for every export; its files are deleted in `cleanup` after each
    // test.
    QTemporaryDir dossier;
    // Holds the program folder as it was at start-up, so `cleanup` can restore it after
    // `edition_SEN` changes it.
    QString dossier_dore;

    // Clic sur "Exporter (tableur)" : un seul classeur, de ce nom, dans les documents, ouvert par le bureau.
    QString exporter(QPushButton* bouton, const QString& nom) {
        // The scenario points documents at the temporary folder and collects the errors and
        // documents produced by the click.
        dialogues::Scenario s;
        s.documents_dans(dossier.path());
        bouton->click();
        // For example, "Suivi terminale" is expected as "Suivi terminale <today>.xlsx" in the
        // temporary folder.
        const QString attendu = dossier.filePath(nom + " " + date_du_jour() + ".xlsx");
        // Requires no error and exactly one document at that path. Otherwise it prints what was
        // seen and returns empty, which each caller then rejects.
        if (!s.erreurs.isEmpty() || s.documents != QStringList{attendu}) {
            qWarning() << s.erreurs << s.documents << attendu;
            return {};
        }
        return attendu;
    }

private slots:
    void initTestCase() {
        ecran_de_base().release();
        // Connects the tracking views to the main screen once for the whole run.
        pages = brancher_suivi(ecran_principal);
        // Saved before any test can switch the program folder.
        dossier_dore = dossier_programme;
        QVERIFY(dossier.isValid());
    }

    // Every test starts from an empty file on the home page. The fixed title suffix " - essai.SCO"
    // is what every expected title below ends with.
    void init() {
        vider_fichier();
        titre_fichier = " - essai.SCO";
        ecran_principal->afficher_fenetre(ecran_principal->accueil());
    }

    // Restores the reference edition and program folder, since `edition_SEN` switches both, and
    // clears the exported workbooks.
    void cleanup() {
        choisir_edition(edition_dore());
        dossier_programme = dossier_dore;
        for (const QString& f : QDir(dossier.path()).entryList(QDir::Files))
            QFile::remove(dossier.filePath(f));
    }

    // Vue de la classe d'une cohorte complète : chaque case de la fenêtre, la place en nombre.
    void classe() {
        // Class 3 is the "terminale" class in the expected titles; it fills semesters 5 and 6.
        remplir_cohorte(fichier, 3);
        choisir(ecran_principal->ui.actionSuivi_classe, 3);
        QCOMPARE(page_courante(), pages.classe);
        const QString chemin = exporter(pages.classe->ui.Exporter, "Suivi terminale");
        QVERIFY(!chemin.isEmpty());
        // `value(0)` takes the first sheet, or an empty default if the workbook has none, which
        // then fails the comparisons.
        const FeuilleLue f = lire_classeur(chemin).value(0);
        QCOMPARE(f.nom, "Suivi terminale");
        QTableWidget* g = pages.classe->ui.StringGrid1;
        QCOMPARE(g->rowCount(), 30);
        comparer_a_la_grille(f, g, 2, "Suivi des compétences de la classe de terminale - essai.SCO");
        // QVERIFY and QCOMPARE inside a helper only leave that helper, so the test checks for
        // failure itself before going on.
        if (QTest::currentTestFailed())
            return;
        // Sheet row 3 is the first student (title plus two bands). Column 0 must be stored as a
        // number and the name in column 1 as text.
        QVERIFY(f.case_(3, 0).nombre);
        QVERIFY(!f.case_(3, 1).nombre);
        // Des statuts de chaque sorte, pour que la comparaison des couleurs porte.
        QStringList vus;
        // Gathers the displayed text of columns 2 to 16 for every student row.
        for (int r = 3; r < f.nombre_lignes; ++r)
            for (int c = 2; c < 17; ++c)
                vus << f.affiche(r, c);
        for (const QString s : {"AC", "EC", "ED", "NA", ""})
            QVERIFY2(vus.contains(s), qPrintable(s));
        // The name column must be at least as wide as the 25 characters of the longest name.
        QVERIFY(f.largeurs.value(1) >= QString("Élève n°30 Lefèvre-Œillet").size());
    }

    // Notes des TP : notes en nombres, "ABS" en texte, rouges sous 10, titres complets des TP.
    void notes() {
        remplir_cohorte(fichier, 3);
        // Semester index 0 of class 3 is semester 5, which matches the export name.
        choisir(ecran_principal->ui.actionMoyennes_TP, 3, 0);
        QCOMPARE(page_courante(), pages.notes);
        const QString chemin = exporter(pages.notes->ui.Exporter, "Notes des TP terminale semestre 5");
        QVERIFY(!chemin.isEmpty());
        const FeuilleLue f = lire_classeur(chemin).value(0);
        QTableWidget* g = pages.notes->ui.StringGrid1;
        // The expected title is read from the window's label, not written out.
        comparer_a_la_grille(f, g, 2, pages.notes->ui.Label1->text());
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f.affiche(1, 3), fichier.TP[5][1].intitule.texte()); // le titre entier, couché
        int nombres = 0, absences = 0, rouges = 0;
        for (int r = 3; r < f.nombre_lignes; ++r)
            for (int c = 2; c < g->columnCount(); ++c) {
                const CaseLue x = f.case_(r, c);
                // A cell is a number exactly when it has text other than "ABS"; empty cells and
                // "ABS" must not be numbers.
                QCOMPARE(x.nombre, !x.texte.isEmpty() && x.texte != "ABS");
                nombres += x.nombre;
                absences += x.texte == "ABS";
                // Red ink is counted so that the export is shown to carry at least one coloured
                // mark.
                rouges += x.encre == QColor(Qt::red);
            }
        // More than 100 numeric cells, at least one absence and at least one red mark must all
        // appear, so no case goes untested.
        QVERIFY(nombres > 100 && absences > 0 && rouges > 0);
    }

    // Fiche d'un élève : les quatre lignes du bilan, les codes, chaque résultat.
    void fiche() {
        remplir_cohorte(fichier, 3);
        // The student sheet reads the class and the student from these globals, so they must be
        // set before `fiche_demandee()`. Student 4's name is used.
        classe_courante = 3;
        eleve_selectionne = fichier.classes[3][4].nom.texte();
        pages.classe->fiche_demandee();
        QCOMPARE(page_courante(), pages.fiche);
        const QString chemin = exporter(pages.fiche->ui.Exporter, "Fiche élève " + eleve_selectionne);
        QVERIFY(!chemin.isEmpty());
        const FeuilleLue f = lire_classeur(chemin).value(0);
        // With five header bands, sheet rows 1 to 5 hold the student summary, so the two numeric
        // checks below fall inside the header.
        comparer_a_la_grille(f, pages.fiche->ui.StringGrid1, 5,
                             "Fiche élève " + eleve_selectionne + " - classe de terminale - essai.SCO");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(f.case_(2, 2).nombre); // nombre d'évaluations
        QVERIFY(f.case_(4, 2).nombre); // moyenne
    }

    // Vues des épreuves de l'édition : la grille, les statuts et leurs couleurs.
    void epreuves_data() {
        // One data row per CCF test of the current edition; `commande` is the object name of its
        // menu action, found with `findChild`.
        QTest::addColumn<QString>("commande");
        QTest::addColumn<QString>("nom");
        for (const EpreuveCCF& e : epreuves_CCF())
            QTest::newRow(qPrintable(e.nom)) << e.action << e.nom;
    }
    void epreuves() {
        QFETCH(QString, commande);
        QFETCH(QString, nom);
        // Class 2 is "première" and fills semesters 3 and 4.
        remplir_cohorte(fichier, 2);
        choisir(ecran_principal->findChild<QAction*>(commande), 2);
        // The cast is null if the command did not show a `suivi_E321` page, which fails the check.
        auto* vue = qobject_cast<suivi_E321*>(page_courante());
        QVERIFY(vue);
        const QString chemin = exporter(vue->ui.Exporter, "Suivi " + nom + " première");
        QVERIFY(!chemin.isEmpty());
        comparer_a_la_grille(lire_classeur(chemin).value(0), vue->ui.StringGrid1, 1,
                             vue->epreuve.titre + " - classe de première - essai.SCO");
        if (QTest::currentTestFailed())
            return;
    }

    // Édition SEN : 31 compétences, "VA", vues de ses épreuves (l'EP2.2 montre "x"), suivi des savoirs.
    void edition_SEN() {
        // The SEN edition and its program folder are switched together; `cleanup` restores both.
        choisir_edition(edition_sen());
        dossier_programme = dossier_fichiers_sen();
        remplir_cohorte(fichier, 1);
        // This choice string feeds the EP2.2 view, which is then expected to show "x" in column 3
        // of its first row.
        fichier.parametres_suivi.competences_EP22 = "0010000000000000000001";
        // Views built directly rather than through a menu read the class from `classe_courante`.
        classe_courante = 1;
        {
            suivi_classe vue;
            // The title row exported is compared with this window title.
            vue.setWindowTitle("Suivi des compétences de la classe de 2nd - essai.SCO");
            vue.remplir();
            const QString chemin = exporter(vue.ui.Exporter, "Suivi seconde");
            QVERIFY(!chemin.isEmpty());
            const FeuilleLue f = lire_classeur(chemin).value(0);
            comparer_a_la_grille(f, vue.ui.StringGrid1, 2, vue.windowTitle());
            if (QTest::currentTestFailed())
                return;
            // Sheet row 2 is the second header band; its column 32 must read "C7-3".
            QCOMPARE(f.affiche(2, 32), "C7-3");
            QVERIFY(f.nombre_lignes > 0);
        }
        for (const EpreuveCCF& e : epreuves_CCF()) {
            suivi_E321 vue(e);
            vue.remplir();
            const QString chemin = exporter(vue.ui.Exporter, "Suivi " + e.nom + " seconde");
            QVERIFY(!chemin.isEmpty());
            comparer_a_la_grille(lire_classeur(chemin).value(0), vue.ui.StringGrid1, 1,
                                 e.titre + " - classe de seconde - essai.SCO");
            if (QTest::currentTestFailed())
                return;
            // Only the test flagged with `choix_EP22` is checked for the "x".
            if (e.choix_EP22)
                QCOMPARE(texte(vue.ui.StringGrid1, 0, 3), "x");
        }
    }

    // Suivi des savoirs : légende, arbre dans l'ordre, lignes traitées en vert, exigences de l'option.
    void savoirs() {
        // The tree is flat, so line i of the tree lands at sheet row `premiere + i`.
        const auto& arbre = arbre_savoirs();
        ajouter_savoir(fichier, 3, 2, arbre[1].texte); // S0-1 et ses lignes
        classe_courante = 3;
        // The knowledge view reads the class and group from these globals.
        groupe_choisi = 2;
        nom_groupe_choisi = "TR";
        suivi_savoirs vue;
        vue.afficher();
        const QString chemin = exporter(vue.ui.Exporter, "Suivi des savoirs terminale groupe TR");
        QVERIFY(!chemin.isEmpty());
        const FeuilleLue f = lire_classeur(chemin).value(0);
        QCOMPARE(f.affiche(0, 0), "Suivi des savoirs de la classe de terminale, groupe TR - essai.SCO");
        const auto legende = legende_savoirs(3);
        // The frozen rows are the title, the "Légende :" row and one row per legend entry.
        QCOMPARE(f.lignes_figees, 2 + int(legende.size()));
        QCOMPARE(f.affiche(1, 0), "Légende :");
        for (int i = 0; i < int(legende.size()); ++i) {
            QCOMPARE(f.affiche(2 + i, 0), legende[i].texte);
            // Each legend entry shows its text in column 0 and its colour as the fill of column 1.
            QCOMPARE(f.case_(2 + i, 1).fond, legende[i].couleur);
        }
        // The marks are computed the same way the view computes them, to derive each line's
        // expected fill.
        const std::vector<int> marques = marquer_savoirs(fichier, 3, 2);
        const int premiere = f.lignes_figees;
        for (int i = 0; i < int(arbre.size()); ++i) {
            const CaseLue x = f.case_(premiere + i, 0);
            QCOMPARE(x.texte, arbre[i].texte);
            QCOMPARE(x.gras, arbre[i].a_des_enfants);
            // Lines with children are bold, and only level-0 lines have blue ink.
            QCOMPARE(x.encre, arbre[i].niveau == 0 ? QColor(Qt::blue) : QColor());
            const QColor fond = couleur_savoir(3, position_option("TR"), arbre[i].code, marques[i]);
            // White is expected as no fill, as in `fond_attendu`.
            QCOMPARE(x.fond, fond == QColor(Qt::white) ? QColor() : fond);
        }
        QCOMPARE(f.case_(premiere + 1, 0).fond, couleur_savoir_traite);
        QCOMPARE(f.nombre_lignes, premiere + int(arbre.size()));
    }

    // Relu par LibreOffice : la vue de la classe et les notes d'une cohorte, converties en CSV, donnent les
    // textes de la fenêtre case par case (les notes avec leur décimale).
    void relu_par_libreoffice() {
        // The test fails rather than skips when soffice cannot be found.
        QVERIFY2(!QStandardPaths::findExecutable("soffice").isEmpty(),
                 "LibreOffice (soffice) absent : scripts/preparer.sh installe libreoffice-calc-nogui");
        remplir_cohorte(fichier, 3);
        choisir(ecran_principal->ui.actionSuivi_classe, 3);
        const QString classe = exporter(pages.classe->ui.Exporter, "Suivi terminale");
        QVERIFY(!classe.isEmpty());
        // Both conversions write into this folder; their CSV names differ because the workbook
        // names differ.
        QTemporaryDir conversion;
        comparer_csv(csv_par_libreoffice(classe, conversion.path()),
                     textes_de_la_grille(pages.classe->ui.StringGrid1, pages.classe->windowTitle(), 2));
        if (QTest::currentTestFailed())
            return;

        // Semester index 1 of class 3 is semester 6, so the export name must say "semestre 6".
        choisir(ecran_principal->ui.actionMoyennes_TP, 3, 1);
        const QString notes = exporter(pages.notes->ui.Exporter, "Notes des TP terminale semestre 6");
        QVERIFY(!notes.isEmpty());
        comparer_csv(csv_par_libreoffice(notes, conversion.path()),
                     textes_de_la_grille(pages.notes->ui.StringGrid1, pages.notes->ui.Label1->text(), 2));
        if (QTest::currentTestFailed())
            return;
    }
};

QTEST_SUIVI_MAIN(TestExportSuivi)
#include "test_export_suivi.moc"
