// Paramètres de l'édition SEN : 31 lignes, ratio par défaut des TP et noms des groupes, puis ces noms
// repris par les fenêtres des rotations, de la notation et des TP.
#include <QComboBox>
#include <QScopeGuard>

#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "grading/choisir_classe.h"
#include "grading/parametres.h"
#include "grading/regles_parametres.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "rotations/saisir_rotation.h"
#include "shell/listes.h"
#include "tp/ajouter_TP.h"
#include "tp/competences_TP.h"

namespace {
// Collects every item text in order, so a whole combo box can be compared with one QStringList.
QStringList textes_combo(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}
} // namespace

// Tests the parametres page under the SEN edition, with the page built on its own rather than
// through the main window.
class TestParametresSEN : public QObject {
    Q_OBJECT
    std::unique_ptr<parametres> page;

    // Ouvre les paramètres comme le menu : la page se remplit à l'affichage.
    void ouvrir() {
        page = std::make_unique<parametres>();
        page->show();
    }

private slots:
    // The edition is chosen once for the whole class. ratio_des_TP switches away from it and puts
    // it back.
    void initTestCase() { utiliser_edition(edition_sen()); }
    // Emptying the global file before each test, and each data row, gives unset values (-1 and
    // empty names) for the "Montrer n'écrit rien" checks.
    void init() {
        vider_fichier();
        fichier_modifie = false;
    }
    void cleanup() { page.reset(); }

    void fichier_neuf() {
        ouvrir();
        QTableWidget* g = page->ui.liste;
        QCOMPARE(g->rowCount(), 31);
        QVERIFY(g->item(0, 1)->text().startsWith(" C1-1"));
        QVERIFY(g->item(30, 1)->text().startsWith(" C7-3"));
        QCOMPARE(g->item(22, 0)->text(), QString("E32-3")); // code 58, numéro 23
        QCOMPARE(g->item(8, 0)->text(), QString());         // code 34 : aucune épreuve
        QCOMPARE(g->item(22, 0)->background().color(), QColor(0x6C, 0x6C, 0x6C));
        QCOMPARE(g->item(1, 0)->background().color(), QColor(0x94, 0x94, 0x94)); // E31-1
        QCOMPARE(g->item(30, 4)->text(), QString("12"));
        QCOMPARE(page->ui.GroupBox2->title(), QString(" Paramètres pour un seul TP "));
        QCOMPARE(page->ui.GroupBox3->title(), QString(" Groupres "));
        QCOMPARE(textes_combo(page->ui.ComboBox1), QStringList({"0", "20", "40", "60", "80"}));
        // 60 is selected while ratio_defaut is still -1, so the default is only displayed.
        QCOMPARE(page->ui.ComboBox1->currentText(), QString("60"));
        QCOMPARE(textes_combo(page->ui.ComboBox2), QStringList({"1", "ED", "TR", "AVM", "AVP", "EIE", "ASI"}));
        QCOMPARE(page->ui.ComboBox2->currentText(), QString("1"));
        QCOMPARE(page->ui.ComboBox3->itemText(0), QString("2"));
        QCOMPARE(page->ui.ComboBox3->currentText(), QString("2"));
        // Montrer n'écrit rien.
        QCOMPARE(fichier.parametres_suivi.ratio_defaut, -1);
        QVERIFY(fichier.parametres_suivi.nom_groupe_1.vide());
        QVERIFY(!fichier_modifie);
    }

    // N1 of row 31 is edited but not stored. The first ratio change is answered No, which restores
    // 60 and writes nothing. The Yes on the second change stores the whole dialog: ratio 40, the
    // edited 9, the default N3 of 12, and group names "1" and "2". The third change asks nothing
    // and leaves the ratio at 0, which the two recorded questions confirm.
    void changer_le_ratio_range_tout_le_dialogue() {
        ouvrir();
        page->ui.liste->item(30, 2)->setText("9"); // N1 de C7-3, pas encore rangé
        dialogues::Scenario s;
        s.non().oui();
        page->ui.ComboBox1->setCurrentText("40");
        QCOMPARE(page->ui.ComboBox1->currentText(), QString("60")); // "Non" remet le choix
        QCOMPARE(fichier.parametres_suivi.ratio_defaut, -1);
        QVERIFY(!fichier_modifie);
        page->ui.ComboBox1->setCurrentText("40");
        // Une fois accepté, un autre changement ne repose pas la question.
        page->ui.ComboBox1->setCurrentText("0");
        VERIFIER_SCENARIO(s);
        const QString question = "Attention, le changement de ce paramètre n'affectera pas les TP déjà enregistrés "
                                 "mais uniquement l'enregistrement des prochains TP, changer le paramètre ?";
        QCOMPARE(s.textes, QStringList({question, question}));
        QCOMPARE(fichier.parametres_suivi.ratio_defaut, 0);
        QCOMPARE(fichier.parametres_suivi.seuils[1][31], 9);
        QCOMPARE(fichier.parametres_suivi.seuils[3][1], 12);
        QCOMPARE(fichier.parametres_suivi.nom_groupe_1.texte(), QString("1"));
        QCOMPARE(fichier.parametres_suivi.nom_groupe_2.texte(), QString("2"));
        QVERIFY(fichier_modifie);
    }

    // Un nom d'un autre fichier, hors des choix, reste montré et gardé.
    void nom_de_groupe_hors_des_choix() {
        // Neither "B" nor 80 is set through the page, so the page must show values coming only
        // from the file.
        fichier.parametres_suivi.nom_groupe_2 = "B";
        fichier.parametres_suivi.ratio_defaut = 80;
        ouvrir();
        QCOMPARE(page->ui.ComboBox3->currentText(), QString("B"));
        QCOMPARE(page->ui.ComboBox1->currentText(), QString("80"));
        page->ui.ComboBox2->setCurrentText("EIE");
        // Changing group 1 writes only that name and leaves the foreign group 2 name and the ratio
        // as they were.
        QCOMPARE(fichier.parametres_suivi.nom_groupe_1.texte(), QString("EIE"));
        QCOMPARE(fichier.parametres_suivi.nom_groupe_2.texte(), QString("B"));
        QCOMPARE(fichier.parametres_suivi.ratio_defaut, 80);
    }

    // "AVM" choisi pour le groupe 1 nomme ce groupe dans les rotations, la notation et les TP.
    void nom_de_groupe_repris_par_les_fenetres() {
        ouvrir();
        page->ui.ComboBox2->setCurrentText("AVM");
        QCOMPARE(fichier.parametres_suivi.nom_groupe_1.texte(), QString("AVM"));
        QCOMPARE(nom_groupe(fichier, 1), QString("AVM"));
        // Group 2 was never named, so nom_groupe falls back to its number.
        QCOMPARE(nom_groupe(fichier, 2), QString("2"));

        // The rotation and TP windows take their semester and entry from these globals when
        // afficher runs, so the globals are set first.
        semestre_rotation = 3;
        rotation_editee = 1;
        classe_courante = 2;
        saisir_rotation rotation;
        rotation.afficher();
        QCOMPARE(rotation.ui.boite_binomes_1->title(), QString(" Binômes groupe AVM "));
        QCOMPARE(rotation.ui.grou_1->text(), QString("Groupe AVM"));

        choisir_classe choix;
        choix.ui.ComboBox1->setCurrentIndex(1); // première
        QCOMPARE(choix.ui.ComboBox3->itemText(0), QString("AVM"));

        semestre_courant = 3;
        TP_courant = 1;
        ajouter_TP editeur;
        editeur.afficher();
        QCOMPARE(editeur.ui.ComboBox3->itemText(0), QString("AVM"));
        QCOMPARE(editeur.ui.ComboBox3->itemText(1), QString("2"));
    }

    // Ratio d'un TP selon l'édition, le ratio par défaut du fichier et le sien.
    void ratio_des_TP_data() {
        QTest::addColumn<bool>("sen");
        QTest::addColumn<int>("defaut");
        QTest::addColumn<QString>("ratio_TP");
        QTest::addColumn<bool>("nouveau");
        QTest::addColumn<int>("attendu");
        QTest::newRow("SEN, nouveau TP, fichier neuf") << true << -1 << "" << true << 60;
        QTest::newRow("SEN, nouveau TP") << true << 40 << "" << true << 40;
        QTest::newRow("SEN, TP sans ratio") << true << 0 << "" << false << 0;
        QTest::newRow("SEN, TP avec le sien") << true << 40 << "70" << false << 70;
        QTest::newRow("SEN, défaut hors des choix") << true << 50 << "" << false << 60;
        QTest::newRow("DORE, nouveau TP") << false << 40 << "" << true << 20;
        QTest::newRow("DORE, TP sans ratio") << false << 40 << "" << false << 40;
        QTest::newRow("DORE, sans défaut : le ratio affiché") << false << -1 << "" << false << 30;
    }
    void ratio_des_TP() {
        QFETCH(bool, sen);
        QFETCH(int, defaut);
        QFETCH(QString, ratio_TP);
        QFETCH(bool, nouveau);
        utiliser_edition(sen ? edition_sen() : edition_dore());
        // The guard restores SEN even when QTEST returns early on a failure, so later rows and
        // tests still run under SEN.
        const auto retour = qScopeGuard([] { utiliser_edition(edition_sen()); });
        fichier.parametres_suivi.ratio_defaut = defaut;
        // fichier.TP[3][1] is altered in the global file. init runs again before each data row and
        // empties it.
        TDefinitionTP& tp = fichier.TP[3][1];
        tp.ratio = ratio_TP;
        QTEST(ratio_en_vigueur(fichier, tp, nouveau, 30), "attendu");
    }
};

QTEST_SUIVI_MAIN(TestParametresSEN)
#include "test_parametres_SEN.moc"
