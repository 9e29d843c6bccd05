// Valeur en cours de frappe dans la grille des paramètres : gardée quand on quitte la page par le menu
// ou qu'on enregistre depuis le menu, sans avoir quitté la cellule, et rangée comme une action avant toute
// commande qui lit ou ferme le fichier.
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <cstring>

#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"
#include "grading/parametres.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "shell/Ecran_principal.h"

// Tests that a value typed in an open cell editor survives leaving the page or running a file
// command. One temporary directory is shared by all rows, so a file written by an earlier row can
// still exist.
class TestSaisieParametres : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void saisie_en_cours_gardee_data() {
        QTest::addColumn<QString>("sortie");
        QTest::newRow("page quittée par le menu") << "menu";
        QTest::newRow("Enregistrer le fichier de suivi") << "enregistrer";
        QTest::newRow("Enregistrer sous") << "enregistrer sous";
    }
    void saisie_en_cours_gardee() {
        QFETCH(QString, sortie);
        vider_fichier();
        fichier_modifie = false;
        // The window is made to act as if seuils.SCO were open: name, title and an enabled Save.
        // actionEnregistrer can then write to chemin.
        const QString chemin = dossier.filePath("seuils.SCO");
        const auto fenetre_compose = ecran_de_base();
        Ecran_principal& fenetre = *fenetre_compose;
        nom_fichier_suivi = chemin;
        titre_fichier = " - seuils.SCO";
        fenetre.ui.actionEnregistrer->setEnabled(true);
        parametres* page = fenetre.findChild<parametres*>();
        fenetre.ui.actionParametres->trigger();
        QTableWidget* g = page->ui.liste;
        QCOMPARE(g->item(0, 2)->text(), QString("8"));

        // 5 tapé sur le 8 de N1, la cellule reste ouverte.
        g->setCurrentCell(0, 2);
        // editItem opens the delegate's QLineEdit inside the viewport, and findChild locates it
        // there. selectAll makes the typed digit replace the 8.
        g->editItem(g->item(0, 2));
        auto* editeur = g->viewport()->findChild<QLineEdit*>();
        QVERIFY(editeur && editeur->isVisible());
        editeur->selectAll();
        QTest::keyClicks(editeur, "5");

        dialogues::Scenario s;
        if (sortie == "menu") {
            fenetre.ui.actionSaisie_eleves->trigger();
            QVERIFY(!page->isVisible());
        } else if (sortie == "enregistrer") {
            fenetre.ui.actionEnregistrer->trigger();
        } else {
            // The file dialog is answered with the same path. The overwrite question only comes
            // when an earlier row has already written the file, so Yes is queued only then.
            s.fichier(chemin);
            if (QFileInfo::exists(chemin))
                s.oui();
            fenetre.ui.actionEnregistrer_sous->trigger();
        }
        VERIFIER_SCENARIO(s);
        // In all three exits the typed 5 reaches the stored value, even though the editor was
        // never closed.
        QCOMPARE(fichier.parametres_suivi.seuils[1][1], 5);
        if (sortie != "menu") {
            const auto lu = nouvel_enregistrement();
            QString erreur;
            QVERIFY2(lire_fichier_suivi(chemin, *lu, &erreur), qPrintable(erreur));
            QCOMPARE(lu->parametres_suivi.seuils[1][1], 5);
            // Row 2, never typed in, reads back from disk as the default 8.
            QCOMPARE(lu->parametres_suivi.seuils[1][2], 8);
        }
    }

    // 7 tapé sur le 8 de N1, la cellule reste ouverte, puis une commande : la valeur devient d'abord une action
    // « Modifier les paramètres » (à annuler seule, marque posée), avant que la commande lise ou ferme le fichier.
    void saisie_rangee_avant_la_commande_data() {
        QTest::addColumn<QString>("commande");
        QTest::addColumn<QStringList>("reponses");
        QTest::addColumn<QStringList>("textes");
        const QString question = "Voulez vous enregistrer les modifications apportées au fichier ?";
        QTest::newRow("Enregistrer, puis Annuler sur l'accueil") << "enregistrer" << QStringList{} << QStringList{};
        // An empty response string is passed to s.fichier, which cancels the file dialog.
        QTest::newRow("Enregistrer sous annulé") << "enregistrer sous" << QStringList{""} << QStringList{};
        QTest::newRow("Ouvrir, Non, boîte annulée") << "ouvrir" << QStringList{"non", ""} << QStringList{question};
        QTest::newRow("Tout fermer, Oui, boîte annulée")
            << "tout fermer" << QStringList{"oui", ""} << QStringList{question};
        QTest::newRow("fermeture du programme, Non, Non")
            << "fermer" << QStringList{"non", "non"} << QStringList{question, "Fermer l'application ?"};
        QTest::newRow("menu Fichier ouvert") << "menu" << QStringList{} << QStringList{};
    }
    void saisie_rangee_avant_la_commande() {
        QFETCH(QString, commande);
        QFETCH(QStringList, reponses);
        QFETCH(QStringList, textes);
        vider_fichier();
        const QString chemin = dossier.filePath("rangee.SCO");
        QFile::remove(chemin);
        const auto fenetre_compose = ecran_de_base();
        Ecran_principal& fenetre = *fenetre_compose;
        // The window is shown and made active so that focus and the cell editor behave as on
        // screen. Otherwise, closing or committing the editor could not be exercised.
        fenetre.show();
        fenetre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        {
            // Un fichier aux seuils déjà écrits en clair, ouvert : rien n'est modifié.
            dialogues::Scenario s;
            s.fichier(chemin);
            fenetre.ui.actionEnregistrer_sous->trigger();
            QVERIFY(fenetre.session().ouvrir(chemin));
            VERIFIER_SCENARIO(s);
        }
        QVERIFY(!fichier_modifie);
        const int avant = fichier.parametres_suivi.seuils[1][1];
        QCOMPARE(avant, 8);

        parametres* page = fenetre.findChild<parametres*>();
        fenetre.ui.actionParametres->trigger();
        QTableWidget* g = page->ui.liste;
        g->setCurrentCell(0, 2);
        g->setFocus();
        g->editItem(g->item(0, 2));
        auto* editeur = g->viewport()->findChild<QLineEdit*>();
        QVERIFY(editeur && editeur->isVisible());
        editeur->selectAll();
        QTest::keyClicks(editeur, "7");
        // Typing alone stores nothing; the value is still 8 until a command commits it.
        QCOMPARE(fichier.parametres_suivi.seuils[1][1], 8);

        dialogues::Scenario s;
        for (const QString& r : reponses)
            r == "oui" ? s.oui() : r == "non" ? s.non() : s.fichier(r);
        if (commande == "enregistrer") {
            fenetre.ui.actionEnregistrer->trigger();
        } else if (commande == "enregistrer sous") {
            fenetre.ui.actionEnregistrer_sous->trigger();
        } else if (commande == "ouvrir") {
            fenetre.ui.actionOuvrir->trigger();
        } else if (commande == "tout fermer") {
            fenetre.ui.actionTout_fermer->trigger();
        } else if (commande == "fermer") {
            // Two Nos, one declining to save and one refusing to quit, make close return false and
            // keep the window.
            QVERIFY(!fenetre.close());
        } else {
            // Only popping up and closing the File menu is enough to commit the typed value.
            auto* menu = fenetre.findChild<QMenu*>("menuFichier");
            QVERIFY(menu);
            menu->popup(fenetre.mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            menu->close();
        }
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, textes);
        QCOMPARE(fichier.parametres_suivi.seuils[1][1], 7);
        // Every command first pushes the commit as its own undo step, before any dialog it opens.
        QCOMPARE(fenetre.session().historique().pile()->undoText(), QString("Modifier les paramètres"));

        const auto lu = nouvel_enregistrement();
        QString erreur;
        QVERIFY2(lire_fichier_suivi(chemin, *lu, &erreur), qPrintable(erreur));
        // Only a plain Save wrote 7 to disk. The other commands were cancelled or declined,
        // leaving 8 on disk and the file marked modified.
        QCOMPARE(lu->parametres_suivi.seuils[1][1], commande == "enregistrer" ? 7 : 8);
        QCOMPARE(fichier_modifie, commande != "enregistrer");

        // Annuler ailleurs ne défait que le seuil, et rend l'état du disque.
        fenetre.afficher_fenetre(fenetre.accueil());
        fenetre.findChild<QAction*>("actionAnnuler")->trigger();
        QCOMPARE(fichier.parametres_suivi.seuils[1][1], 8);
        QCOMPARE(fichier_modifie, commande == "enregistrer");
    }

    // Une cellule vidée et restée ouverte, page quittée : la boîte s'ouvre pendant que la cellule est en
    // saisie. Sur un vrai écran elle prend le focus et la grille ferme la cellule ; rien n'est enregistré.
    void cellule_vide_en_cours_de_saisie() {
        vider_fichier();
        const auto fenetre_compose = ecran_de_base();
        Ecran_principal& fenetre = *fenetre_compose;
        fenetre.show();
        fenetre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        parametres* page = fenetre.findChild<parametres*>();
        fenetre.ui.actionParametres->trigger();
        QTableWidget* g = page->ui.liste;
        g->setCurrentCell(0, 2);
        g->setFocus();
        g->editItem(g->item(0, 2));
        auto* editeur = g->viewport()->findChild<QLineEdit*>();
        QVERIFY(editeur);
        editeur->selectAll();
        QTest::keyClick(editeur, Qt::Key_Backspace);
        // A full copy of the parameters is taken before leaving the page, for a byte comparison
        // afterwards.
        const auto avant = std::make_unique<TParametres>(fichier.parametres_suivi);

        dialogues::Scenario s;
        // Real message boxes are used so that the box takes focus and the grid closes the editor,
        // as it does on screen.
        s.boites_reelles().ok();
        fenetre.ui.actionSaisie_eleves->trigger();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"«  » n'est pas un nombre entier (ligne 1, colonne N1) : les paramètres n'ont "
                                       "pas été enregistrés."});
        QVERIFY(!page->isVisible());
        // Events are processed so the editor's closing runs before the comparison. The memcmp then
        // checks that every stored parameter is unchanged.
        QCoreApplication::processEvents();
        QVERIFY(std::memcmp(avant.get(), &fichier.parametres_suivi, sizeof(TParametres)) == 0);
    }
};

QTEST_SUIVI_MAIN(TestSaisieParametres)
#include "test_saisie_parametres.moc"
