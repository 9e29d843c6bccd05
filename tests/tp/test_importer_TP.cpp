// Importation de TP d'un autre fichier de suivi.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_competences.h"
#include "outils/outils_editions.h"
#include "shell/Ecran_principal.h"
#include "shell/listes.h"
#include "tp/importer_TP.h"

namespace {
// Autre fichier : "Levage" en semestre 1, un autre "Levage" et "Soudure" en semestre 2.
void remplir_autre(TFichierSuivi& autre) {
    // Semesters 1 and 2 of the other file both hold a "Levage", with different line values
    // (41/"10" against 52/"3"). A byte comparison against one slot or the other therefore shows
    // which semester a copied TP came from.
    creer_TP(autre, 1, 1, "Levage", {{"A", -1, ""}, {"A1", 41, "10"}});
    creer_TP(autre, 2, 1, "Levage", {{"A", -1, ""}, {"A1", 52, "3"}});
    creer_TP(autre, 2, 2, "Soudure", {{"A", -1, ""}, {"A1", 23, "8"}});
}
// Compared verbatim with the dialog text captured by the scenario, so any change to the message
// must also be made here.
const QString avertissement =
    "Si vous importez des TP(s) d'un autre fichier de suivi pour un même semestre, vous devrez modifier le nom "
    "des TP(s) importés sinon la fusion des données des compétences des deux fichiers ne sera pas possible";
} // namespace

// Tests for importing TPs from another tracking file, at three levels: the state functions alone
// (etat_import_TP, deposer_TP, retirer_TP, valider_import_TP), the importer_TP window driven
// directly, and the menu command through the main screen.
class TestImportTP : public QObject {
    Q_OBJECT
private slots:
    void depots_refuses_et_suppression() {
        auto f = nouvel_enregistrement();
        // Semester 6 gets 27 TPs, leaving exactly one free place below the 28 a semester accepts.
        creer_TP(*f, 3, 1, "Levage");
        for (int k = 1; k <= 27; ++k)
            creer_TP(*f, 6, k, QString("TP %1").arg(k));
        EtatImportTP e = etat_import_TP(*f);
        // The last argument of deposer_TP is the source semester. A title already present in the
        // target semester is refused as meme_nom; here it is the open file's own "Levage".
        QCOMPARE(deposer_TP(e, 3, "Levage", 1), DepotTP::meme_nom);
        QCOMPARE(deposer_TP(e, 3, "Soudure", 2), DepotTP::ajoute);
        // Refused even though it comes from another source semester, because the earlier drop
        // already put a "Soudure" into semester 3: titles dropped earlier count as duplicates too.
        QCOMPARE(deposer_TP(e, 3, "Soudure", 1), DepotTP::meme_nom);
        QCOMPARE(deposer_TP(e, 6, "Levage", 1), DepotTP::ajoute); // 28e
        QCOMPARE(deposer_TP(e, 6, "Soudure", 2), DepotTP::plein); // 29e
        // titres lists the open file's titles first, then the dropped titles in drop order.
        QCOMPARE(e.titres[3], (QStringList{"Levage", "Soudure"}));
        // retirer_TP takes a position in titres. Position 0 belongs to the open file and cannot be
        // removed; position 2 is past the two entries; position 1 is the dropped "Soudure".
        QVERIFY(!retirer_TP(e, 3, 0)); // TP du fichier ouvert
        QVERIFY(!retirer_TP(e, 3, 2));
        QVERIFY(retirer_TP(e, 3, 1));
        QCOMPARE(e.titres[3], QStringList{"Levage"});
        // origine holds entries only for dropped titles, so removing the single import leaves it
        // empty.
        QVERIFY(e.origine[3].isEmpty());
    }

    // Chaque TP vient du semestre d'où son titre a été glissé, même quand un autre semestre de
    // l'autre fichier porte le même titre.
    void valider_copie_les_TP_entiers() {
        auto f = nouvel_enregistrement();
        auto autre = nouvel_enregistrement();
        remplir_autre(*autre);
        // Slot 1 of semester 4 is taken, so the two imports must land in slots 2 and 3, in drop
        // order.
        creer_TP(*f, 4, 1, "Existant");
        EtatImportTP e = etat_import_TP(*f);
        QCOMPARE(deposer_TP(e, 4, "Levage", 1), DepotTP::ajoute);
        QCOMPARE(deposer_TP(e, 4, "Soudure", 2), DepotTP::ajoute);
        // Taken from semester 2 of the other file, not semester 1, even though both carry the
        // title "Levage".
        QCOMPARE(deposer_TP(e, 1, "Levage", 2), DepotTP::ajoute);
        valider_import_TP(*f, *autre, e);
        // memcmp over the whole TDefinitionTP checks that the complete definition is copied, not
        // only its title.
        QVERIFY(std::memcmp(&f->TP[4][2], &autre->TP[1][1], sizeof(TDefinitionTP)) == 0);
        QVERIFY(std::memcmp(&f->TP[4][3], &autre->TP[2][2], sizeof(TDefinitionTP)) == 0);
        QVERIFY(std::memcmp(&f->TP[1][1], &autre->TP[2][1], sizeof(TDefinitionTP)) == 0);
        QCOMPARE(f->TP[4][1].intitule.texte(), QString("Existant"));
    }

    // Un semestre avec un emplacement vide avant son dernier TP : les TP importés vont après le dernier,
    // sans écraser ni combler le trou ; la place manque dès que l'emplacement 28 est pris.
    void semestre_a_trou() {
        auto f = nouvel_enregistrement();
        auto autre = nouvel_enregistrement();
        remplir_autre(*autre);
        creer_TP(*f, 4, 1, "Premier");
        creer_TP(*f, 4, 2, "Sans titre", {{"A", -1, ""}, {"A1", 41, "10"}});
        creer_TP(*f, 4, 3, "Dernier");
        f->TP[4][2].intitule.vider();
        for (int k = 1; k <= 28; ++k)
            creer_TP(*f, 5, k, QString("TP %1").arg(k));
        f->TP[5][3].intitule.vider();
        // Full copy of the file made before the import, used later as the reference for byte
        // comparisons.
        auto avant = nouvel_enregistrement();
        *avant = *f;
        EtatImportTP e = etat_import_TP(*f);
        QCOMPARE(deposer_TP(e, 4, "Levage", 1), DepotTP::ajoute);
        QCOMPARE(deposer_TP(e, 5, "Levage", 1), DepotTP::plein);
        valider_import_TP(*f, *autre, e);
        // Slots 1 to 3, including the untitled slot 2, must be unchanged byte for byte.
        for (int k = 1; k <= 3; ++k)
            QVERIFY(std::memcmp(&f->TP[4][k], &avant->TP[4][k], sizeof(TDefinitionTP)) == 0);
        // The import lands at slot 4, after the last TP, not in the untitled slot 2.
        QVERIFY(std::memcmp(&f->TP[4][4], &autre->TP[1][1], sizeof(TDefinitionTP)) == 0);
        QVERIFY(std::memcmp(&f->TP[5], &avant->TP[5], sizeof f->TP[5]) == 0);
    }

    void fenetre_importation() {
        auto f = nouvel_enregistrement();
        auto autre = nouvel_enregistrement();
        remplir_autre(*autre);
        creer_TP(*f, 2, 1, "Levage");
        fichier_modifie = false;
        importer_TP fenetre(*f, *autre);
        fenetre.show();
        QCOMPARE(fenetre.windowTitle(), QString("Importation de TP(s)"));
        // liste_import(n) shows the other file's semester n; liste_fichier(n) shows the open
        // file's semester n plus any drops.
        QCOMPARE(textes_liste(fenetre.liste_import(2)), (QStringList{"Levage", "Soudure"}));
        QCOMPARE(textes_liste(fenetre.liste_fichier(2)), QStringList{"Levage"});

        dialogues::Scenario s;
        s.ok();
        fenetre.liste_import(2)->setCurrentRow(0);
        // deposer(target semester, source list) uses the source list's current row: here row 0,
        // "Levage".
        fenetre.deposer(2, fenetre.liste_import(2)); // "Levage" déjà là
        fenetre.liste_import(2)->setCurrentRow(1);
        fenetre.deposer(2, fenetre.liste_import(2));
        // The same "Soudure" is accepted again into semester 5, because the duplicate check is
        // made per target semester.
        fenetre.deposer(5, fenetre.liste_import(2));
        // Ignored without any dialog, since a list of the open file is not a source.
        fenetre.deposer(5, fenetre.liste_fichier(2)); // une liste du fichier ouvert n'est pas une source
        QCOMPARE(textes_liste(fenetre.liste_fichier(2)), (QStringList{"Levage", "Soudure"}));
        QCOMPARE(textes_liste(fenetre.liste_fichier(5)), QStringList{"Soudure"});

        fenetre.liste_fichier(2)->setCurrentRow(0);
        // Row 0 is the open file's own TP, so the click leaves both rows.
        fenetre.ui.Button4->click(); // le TP du fichier ouvert reste
        QCOMPARE(fenetre.liste_fichier(2)->count(), 2);
        fenetre.liste_fichier(5)->setCurrentRow(0);
        // Semester 5's only row was imported, so it can be removed; this also keeps it out of the
        // validation below.
        fenetre.ui.Button7->click();
        QCOMPARE(fenetre.liste_fichier(5)->count(), 0);

        // Button1 validates: the remaining drops are copied into the open file.
        fenetre.ui.Button1->click();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Un TP porte déjà le même nom..."});
        QVERIFY(fichier_modifie);
        QCOMPARE(titres_du_semestre(*f, 2), (QStringList{"Levage", "Soudure"}));
        // "Soudure" lands in slot 2, after the existing "Levage", as a byte copy of the other
        // file's semester 2 slot 2.
        QVERIFY(std::memcmp(&f->TP[2][2], &autre->TP[2][2], sizeof(TDefinitionTP)) == 0);
        QCOMPARE(titres_du_semestre(*f, 5), QStringList{});
    }

    void commande_du_menu_data() {
        // fichier_ouvert simulates an open file; ok is the answer to the first dialog; valider
        // chooses Button1 (validate) over Button2 (cancel) in the import window.
        QTest::addColumn<bool>("fichier_ouvert");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("valider");
        QTest::addColumn<QStringList>("textes");
        QTest::newRow("aucun fichier ouvert")
            << false << false << false
            << QStringList{"Pour importer un fichier, vous devez avoir ouvert un fichier de suivi"};
        QTest::newRow("Annuler à l'avertissement") << true << false << false << QStringList{avertissement};
        QTest::newRow("OK : la fenêtre d'importation s'ouvre") << true << true << true << QStringList{avertissement};
        // Annuler dans la fenêtre d'importation : le fichier ouvert reste tel quel, marque de fusion comprise.
        QTest::newRow("Annuler dans la fenêtre d'importation") << true << true << false << QStringList{avertissement};
    }
    void commande_du_menu() {
        QFETCH(bool, fichier_ouvert);
        QFETCH(bool, ok);
        QFETCH(bool, valider);
        QTemporaryDir dossier;
        auto autre = nouvel_enregistrement();
        remplir_autre(*autre);
        const QString chemin_autre = dossier.filePath("autre.SCO");
        // Written to disk because the menu command reads the other file through the file chooser
        // answered with chemin_autre.
        QVERIFY(ecrire_fichier_suivi(chemin_autre, *autre, nullptr));

        const auto ecran_compose = ecran_de_base();

        Ecran_principal& ecran = *ecran_compose;
        ecran.ui.actionParametres->trigger();
        vider_fichier();
        fichier.fusion = true;
        // These globals stand for an open file named "classe.SCO", or for no file at all when both
        // are empty.
        titre_fichier = fichier_ouvert ? " - classe.SCO" : "";
        nom_fichier_suivi = fichier_ouvert ? dossier.filePath("classe.SCO") : "";
        fichier_modifie = false;
        dialogues::Scenario s;
        // With a file, OK is followed by the file choice, or the warning is cancelled. Without a
        // file, the only dialog is the error message, acknowledged with OK.
        if (fichier_ouvert)
            ok ? s.ok().fichier(chemin_autre) : s.annuler();
        else
            s.ok();
        bool ouverte = false;
        if (ok)
            QTimer::singleShot(0, [&] {
                auto* fenetre = qobject_cast<importer_TP*>(QApplication::activeModalWidget());
                QVERIFY(fenetre);
                ouverte = true;
                fenetre->liste_import(2)->setCurrentRow(1);
                // Drops "Soudure", row 1 of the other file's semester 2, into semester 3.
                fenetre->deposer(3, fenetre->liste_import(2));
                (valider ? fenetre->ui.Button1 : fenetre->ui.Button2)->click();
            });
        ecran.ui.actionImporter_TP->trigger();
        VERIFIER_SCENARIO(s);
        QTEST(s.textes, "textes");
        QCOMPARE(ouverte, ok);
        // Semester 3 receives "Soudure" only on validation; cancelling or refusing leaves it
        // empty.
        QCOMPARE(titres_du_semestre(fichier, 3), valider ? QStringList{"Soudure"} : QStringList{});
        QCOMPARE(bool(fichier.fusion), !valider);
        QCOMPARE(fichier_modifie, valider);
        if (ok)
            QCOMPARE(ecran.ui.pages->currentWidget(), ecran.accueil());
    }
};

QTEST_SUIVI_MAIN(TestImportTP)
#include "test_importer_TP.moc"
