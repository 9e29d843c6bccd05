// Seuils N1, N2, N3 : grille des paramètres pilotée dans la fenêtre principale.
#include <QFile>
#include <QTemporaryDir>

#include "data/globales.h"
#include "data/routines.h"
#include <QMenuBar>

#include "grading/parametres.h"
#include "grading/regles_parametres.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "shell/Ecran_principal.h"

// Tests the thresholds grid of the parametres page inside a full main window. Each test gets a
// fresh window from init, and the global fichier is what the checks read back.
class TestParametres : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> fenetre;
    parametres* page = nullptr;

    // k is the 1-based grid row and j the threshold column, 1 to 3 for N1 to N3. Column 0 holds
    // the exam code, hence the 1 + j offset: cellule(4, 3) reads row 3, column 4.
    QString cellule(int k, int j) const { return page->ui.liste->item(k - 1, 1 + j)->text(); }
    // Clicks the centre of cell (2, 3). The tests use this click as the point after which the page
    // has stored the grid; the stored seuils are only checked after it.
    void cliquer_dans_la_grille() {
        QTableWidget* g = page->ui.liste;
        const QRect r = g->visualRect(g->model()->index(2, 3));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    // The modified flag is cleared before the window is built, so every test starts unmodified.
    // The page pointer is taken before the action shows it.
    void init() {
        fichier_modifie = false;
        fenetre = ecran_de_base();
        page = fenetre->findChild<parametres*>();
        fenetre->ui.actionParametres->trigger();
    }
    // Destroying the window also destroys the page, so page dangles until the next init assigns it
    // again.
    void cleanup() { fenetre.reset(); }

    void fichier_neuf_montre_les_valeurs_par_defaut() {
        QVERIFY(page->isVisible());
        QCOMPARE(fenetre->windowTitle(), QString("Paramètres"));
        QVERIFY(fenetre->menuBar()->isVisible());
        QTableWidget* g = page->ui.liste;
        QCOMPARE(g->rowCount(), 15);
        QCOMPARE(g->horizontalHeaderItem(1)->text(), QString("Compétence"));
        for (int k = 1; k <= 15; ++k) {
            QCOMPARE(cellule(k, 1), QString("8"));
            QCOMPARE(cellule(k, 2), QString("2"));
            QCOMPARE(cellule(k, 3), QString("12"));
        }
        QCOMPARE(g->item(0, 0)->text(), QString("E21"));
        QCOMPARE(g->item(9, 0)->text(), QString("E22"));
        QCOMPARE(g->item(9, 0)->background().color(), QColor(0xC0, 0xC0, 0xC0));
        QVERIFY(g->item(3, 1)->text().startsWith(" CP2-1"));
        QCOMPARE(g->item(3, 1)->background().color(), QColor(0x80, 0xFF, 0x80));
        QCOMPARE(g->item(14, 1)->background().color(), QColor(0x6A, 0x95, 0x70));
        // The grid shows 8 while the stored slot is still -1, so displaying the defaults wrote
        // nothing to the file.
        QCOMPARE(fichier.parametres_suivi.seuils[1][1], -1);
        QVERIFY(!fichier_modifie);
        // Un clic et la sortie de la page sans rien taper n'écrivent pas les valeurs par défaut.
        cliquer_dans_la_grille();
        fenetre->afficher_fenetre(fenetre->accueil());
        QCOMPARE(fichier.parametres_suivi.seuils[1][1], -1);
        QVERIFY(!fichier_modifie);
    }

    // The letter in "1a0" is refused, leaving "10". The first column click is answered No and
    // leaves N3 at 12. The second is answered Yes. After the grid click, all 15 N3 slots hold 10,
    // the untouched N1 column is stored as its default 8, and slot 16, past the 15 rows, stays -1.
    void bouton_de_colonne_puis_clic() {
        QTest::keyClicks(page->ui.Edit3, "1a0");
        QCOMPARE(page->ui.Edit3->text(), QString("10"));
        dialogues::Scenario s;
        s.non().oui();
        page->ui.SpeedButton3->click();
        QCOMPARE(cellule(4, 3), QString("12"));
        page->ui.SpeedButton3->click();
        cliquer_dans_la_grille();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList({"Appliquer à toute la colonne ?", "Appliquer à toute la colonne ?"}));
        QVERIFY(fichier_modifie);
        for (int k = 1; k <= 15; ++k) {
            QCOMPARE(fichier.parametres_suivi.seuils[3][k], 10);
            QCOMPARE(fichier.parametres_suivi.seuils[1][k], 8);
        }
        QCOMPARE(fichier.parametres_suivi.seuils[3][16], -1);
    }

    void valeur_decimale_refusee_sans_rien_perdre() {
        // The page is left and reopened so that the grid is refilled from the stored value 4 set
        // in between.
        fenetre->afficher_fenetre(fenetre->accueil());
        fichier.parametres_suivi.seuils[2][5] = 4;
        fenetre->ui.actionParametres->trigger();
        QCOMPARE(cellule(5, 2), QString("4"));
        dialogues::Scenario s;
        page->ui.Edit1->setText("8.5");
        s.oui().ok();
        page->ui.SpeedButton1->click();
        cliquer_dans_la_grille();
        QVERIFY(s.textes.last().startsWith("« 8.5 » n'est pas un nombre entier"));
        QVERIFY(!fichier_modifie);
        // This only fixes N1 for rows 2 to 15. Row 1 still shows 8.5 until it is set to 9 below,
        // so no earlier store can have succeeded.
        for (int k = 2; k <= 15; ++k)
            page->ui.liste->item(k - 1, 2)->setText("8");
        QCOMPARE(fichier.parametres_suivi.seuils[2][5], 4);
        // The refused store left row 1's N1 unset, so texte_seuil still yields the default text.
        QCOMPARE(texte_seuil(fichier, 1, 1), QString("8"));
        // La grille corrigée s'enregistre de nouveau.
        page->ui.liste->item(0, 2)->setText("9");
        cliquer_dans_la_grille();
        QCOMPARE(fichier.parametres_suivi.seuils[1][1], 9);
        QCOMPARE(fichier.parametres_suivi.seuils[2][5], 4);
        QVERIFY(fichier_modifie);
        VERIFIER_SCENARIO(s);
    }

    // With dossier_programme pointing at an empty directory, the competence list cannot be found.
    // The save stops after the message, no x.SCO is written, and the file stays modified. The old
    // folder is restored before any check so that a failure cannot leak the path into later tests.
    void liste_des_competences_absente_arrete_l_enregistrement() {
        QTemporaryDir vide;
        const QString ancien = dossier_programme;
        dossier_programme = vide.path() + "/";
        fichier_modifie = true;
        dialogues::Scenario s;
        s.fichier(vide.filePath("x.SCO")).ok();
        fenetre->ui.actionEnregistrer_sous->trigger();
        dossier_programme = ancien;
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes,
                 QStringList{"Le fichier liste_competences.txt est introuvable dans le dossier du programme."});
        QVERIFY(!QFileInfo::exists(vide.filePath("x.SCO")));
        QVERIFY(fichier_modifie);
    }

    // Le fichier garde 31 lignes de seuils : une liste plus longue n'en montre pas davantage, et rien n'est lu
    // ni écrit au-delà.
    void liste_de_plus_de_31_competences() {
        QTemporaryDir dossier;
        QFile liste(dossier.filePath("liste_competences.txt"));
        QVERIFY(liste.open(QIODevice::WriteOnly));
        for (int k = 1; k <= 40; ++k)
            liste.write(QString("CP%1-%2 Compétence %3\n").arg(k % 5 + 1).arg(k % 3 + 1).arg(k).toUtf8());
        liste.close();
        const QString ancien = dossier_programme;
        dossier_programme = dossier.path() + "/";
        fichier.parametres_suivi.seuils[3][31] = 14;
        // The counter is snapshotted so the final comparison proves that filling and storing the
        // grid counted no out-of-range access.
        const long hors_limites = acces_hors_limites;
        fenetre->ui.actionParametres->trigger();
        // The grid is rebuilt from the 40-line list, but only 31 rows are kept.
        page->remplir();
        QCOMPARE(page->ui.liste->rowCount(), 31);
        QCOMPARE(cellule(31, 3), QString("14"));
        // Row index 30 is competence 31, and column 1 + 3 is N3.
        page->ui.liste->item(30, 1 + 3)->setText("15");
        QVERIFY(page->enregistrer_parametres());
        dossier_programme = ancien;
        QCOMPARE(fichier.parametres_suivi.seuils[3][31], 15);
        QCOMPARE(acces_hors_limites, hors_limites);
        // The global file is emptied so the 14 and 15 written to slot 31 do not carry into other
        // tests.
        vider_fichier();
    }

    // Tout ou rien : une seule cellule refusée, où qu'elle soit, et aucune valeur n'est rangée.
    void seuils_tout_ou_rien_data() {
        // j selects N1 to N3 and k the row. The three rows place the refused cell at the first
        // cell, in the middle and at the last cell.
        QTest::addColumn<int>("j");
        QTest::addColumn<int>("k");
        QTest::newRow("première cellule") << 1 << 1;
        QTest::newRow("milieu de N2") << 2 << 7;
        QTest::newRow("dernière cellule") << 3 << 15;
    }
    void seuils_tout_ou_rien() {
        QFETCH(int, j);
        QFETCH(int, k);
        // A fresh record, independent of the global fichier, whose slots all start at -1.
        auto f = nouvel_enregistrement();
        // This local lambda shadows the member cellule. It returns "8.5" only at (j, k) and "5"
        // everywhere else.
        const auto cellule = [j, k](int cj, int ck) { return cj == j && ck == k ? QString("8.5") : QString("5"); };
        QString erreur;
        QVERIFY(!enregistrer_seuils(*f, 15, cellule, &erreur));
        QVERIFY(erreur.startsWith("« 8.5 » n'est pas un nombre entier"));
        // The check covers all 31 slots, not just the 15 rows passed, so nothing beyond the rows
        // was written either.
        for (int cj = 1; cj <= 3; ++cj)
            for (int ck = 1; ck <= 31; ++ck)
                QCOMPARE(f->parametres_suivi.seuils[cj][ck], -1);
    }

    void groupes_des_lignes_data() {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<std::vector<int>>("groupes");
        // Groups are numbered by the order in which their CP prefixes first appear, not by the
        // digit itself: CP1, CP4, CP4 gives 1, 2, 2.
        QTest::newRow("groupes suivis") << QStringList{"CP1-1", "CP1-2", "CP2-1", "CP3-1", "CP3-2"}
                                        << std::vector<int>{1, 1, 2, 3, 3};
        QTest::newRow("groupe sauté") << QStringList{"CP1-1", "CP4-1", "CP4-2"} << std::vector<int>{1, 2, 2};
    }
    void groupes_des_lignes() {
        QFETCH(QStringList, lignes);
        QFETCH(std::vector<int>, groupes);
        // The :: prefix selects the free function, because this slot has the same name.
        QCOMPARE(::groupes_des_lignes(lignes), groupes);
    }
};

QTEST_SUIVI_MAIN(TestParametres)
#include "test_parametres.moc"
