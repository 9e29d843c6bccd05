// Valeur en cours de frappe dans la grille des paramètres : gardée quand on quitte la page par le menu
// ou qu'on enregistre depuis le menu, sans avoir quitté la cellule.
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstring>

#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"
#include "grading/parametres.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "shell/Ecran_principal.h"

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
            s.fichier(chemin);
            if (QFileInfo::exists(chemin))
                s.oui();
            fenetre.ui.actionEnregistrer_sous->trigger();
        }
        VERIFIER_SCENARIO(s);
        QCOMPARE(fichier.parametres_suivi.seuils[1][1], 5);
        if (sortie != "menu") {
            const auto lu = nouvel_enregistrement();
            QString erreur;
            QVERIFY2(lire_fichier_suivi(chemin, *lu, &erreur), qPrintable(erreur));
            QCOMPARE(lu->parametres_suivi.seuils[1][1], 5);
            QCOMPARE(lu->parametres_suivi.seuils[1][2], 8);
        }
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
        const auto avant = std::make_unique<TParametres>(fichier.parametres_suivi);

        dialogues::Scenario s;
        s.boites_reelles().ok();
        fenetre.ui.actionSaisie_eleves->trigger();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"«  » n'est pas un nombre entier (ligne 1, colonne N1) : les paramètres n'ont "
                                       "pas été enregistrés."});
        QVERIFY(!page->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(std::memcmp(avant.get(), &fichier.parametres_suivi, sizeof(TParametres)) == 0);
    }
};

QTEST_SUIVI_MAIN(TestSaisieParametres)
#include "test_saisie_parametres.moc"
