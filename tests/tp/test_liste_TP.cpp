// Liste des TP pilotée hors écran : semestres, "+", "-", "Voir, modifier", description sous la souris.
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstring>

#include "data/fichiers.h"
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
// Reads column c from top to bottom, with an empty string for a missing item, so an absent cell
// and an empty cell compare the same.
QStringList colonne(QTableWidget* g, int c) {
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r)
        l << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return l;
}

QWidget* page_courante() {
    return ecran_principal->ui.pages->currentWidget();
}
} // namespace

// Drives the single liste_TP window through the main screen's menu. liste and grille are fetched
// once in initTestCase and reused by every test.
class TestListeTP : public QObject {
    Q_OBJECT
    liste_TP* liste = nullptr;
    // Column 0 holds the number, column 1 the title, and columns from 2 onward the competences.
    // Competence index i shows in column i + 1 (points_competences[8] in column 9).
    QTableWidget* grille = nullptr;

    // Trois TP au semestre 3, la liste ouverte sur ce semestre.
    void trois_TP() {
        // Slots 1 to 3 of semester 3 get distinct lines (41, 42, 43).
        for (int k = 1; k <= 3; ++k)
            poser_TP(fichier, 3, k, QString("TP %1").arg(k), {{"A", -1, ""}, {"A1", 40 + k, "2"}});
        liste->ui.semestre_3->setChecked(true);
    }

private slots:
    void initTestCase() {
        // release keeps the main screen alive for the whole run, so fenetre_liste_TP and
        // fenetre_ajouter_TP stay usable in every test.
        ecran_de_base().release();
        liste = fenetre_liste_TP;
        QVERIFY(liste && fenetre_ajouter_TP);
        grille = liste->ui.StringGrid1;
    }

    void init() {
        // Each test starts from an empty, unmodified file, on semester 1, from the home page, then
        // opens the list through the menu as a user would.
        vider_fichier();
        fichier_modifie = false;
        liste->ui.semestre_1->setChecked(true);
        ecran_principal->afficher_fenetre(ecran_principal->accueil());
        ecran_principal->ui.actionListe_TP->trigger();
        QCOMPARE(page_courante(), liste);
    }

    void semestre_vide_puis_plus() {
        // An empty semester still shows one blank row, not zero rows.
        QCOMPARE(grille->rowCount(), 1);
        QCOMPARE(colonne(grille, 0), QStringList{""});
        QTest::mouseClick(liste->ui.Button1, Qt::LeftButton); // "Voir, modifier" sur la ligne vide : rien
        QTest::mouseClick(liste->ui.Button3, Qt::LeftButton); // "-" sur la ligne vide : rien
        QCOMPARE(page_courante(), liste);
        dialogues::Scenario s;
        // "+" on the blank row asks nothing and opens the editor on slot 1 as a new TP, already
        // marking the file as modified.
        QTest::mouseClick(liste->ui.Button2, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        QCOMPARE(page_courante(), fenetre_ajouter_TP);
        QCOMPARE(TP_courant, 1);
        QVERIFY(nouveau_TP && !edition_TP && fichier_modifie);
    }

    void semestres_et_poids() {
        poser_TP(fichier, 4, 1, "Pompe");
        fichier.TP[4][1].points_competences[8] = 5;   // CP4-1
        fichier.TP[4][1].points_competences[15] = 15; // CP5-3
        poser_TP(fichier, 4, 2, "Vanne");
        QTest::mouseClick(liste->ui.semestre_4, Qt::LeftButton);
        QCOMPARE(semestre_courant, 4);
        QCOMPARE(colonne(grille, 0), (QStringList{"1", "2"}));
        QCOMPARE(colonne(grille, 1), (QStringList{"Pompe", "Vanne"}));
        // A one-digit value is padded to two characters (" 5"), while "15" is shown as is.
        QCOMPARE(colonne(grille, 9), (QStringList{" 5", ""}));
        QCOMPARE(colonne(grille, 16), (QStringList{"15", ""}));
        QCOMPARE(colonne(grille, 2), (QStringList{"", ""}));
        // Two rows are shown and the selection lands on the last one, number 2.
        QCOMPARE(liste->ligne_choisie(), 2); // la dernière ligne est choisie
        QCOMPARE(grille->horizontalHeaderItem(10)->text(), "CP4-2");
    }

    // "+" sur une ligne du milieu : "Oui" insère avant elle, "Non" ne fait rien et n'ouvre rien.
    void inserer_avant_la_ligne_2_data() {
        QTest::addColumn<bool>("oui");
        QTest::addColumn<QStringList>("titres");
        // "Oui" opens an empty slot at position 2, shifting TP 2 and TP 3 to slots 3 and 4. The
        // editor then opens on slot 2.
        QTest::newRow("Oui") << true << QStringList{"TP 1", "", "TP 2", "TP 3"};
        QTest::newRow("Non") << false << QStringList{"TP 1", "TP 2", "TP 3"};
    }
    void inserer_avant_la_ligne_2() {
        QFETCH(bool, oui);
        QFETCH(QStringList, titres);
        trois_TP();
        // Row index 1 is the second row, TP 2.
        grille->selectRow(1);
        dialogues::Scenario s;
        oui ? s.oui() : s.non();
        QTest::mouseClick(liste->ui.Button2, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Voulez insérer un TP ?"});
        QCOMPARE(titres_TP(fichier, 3), titres);
        QCOMPARE(page_courante(), oui ? static_cast<QWidget*>(fenetre_ajouter_TP) : liste);
        if (oui)
            QCOMPARE(TP_courant, 2);
    }

    void plus_sur_la_derniere_ligne_ajoute_a_la_suite() {
        // The last row is selected after display, so "+" appends at slot 4 without asking. No
        // title exists there until the editor saves.
        trois_TP();
        dialogues::Scenario s;
        QTest::mouseClick(liste->ui.Button2, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        QCOMPARE(TP_courant, 4);
        QCOMPARE(titres_TP(fichier, 3), (QStringList{"TP 1", "TP 2", "TP 3"}));
    }

    void vingt_neuvieme_TP_refuse() {
        for (int k = 1; k <= 28; ++k)
            poser_TP(fichier, 1, k, QString("TP %1").arg(k));
        // The TPs were written straight into the data after the list was shown, so the list is
        // redrawn before "+" is clicked.
        liste->afficher_liste_TP();
        dialogues::Scenario s;
        s.ok();
        QTest::mouseClick(liste->ui.Button2, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Ce semestre a déjà 28 TP : il ne peut pas en recevoir davantage !"});
        QCOMPARE(page_courante(), liste);
        QCOMPARE(nombre_TP(fichier, 1), 28);
    }

    // "-" demande deux fois ; seules deux réponses "Oui" suppriment, et la rotation perd le nom du TP.
    void supprimer_data() {
        QTest::addColumn<QList<bool>>("reponses");
        QTest::addColumn<QStringList>("titres");
        QTest::newRow("Oui, Oui") << QList<bool>{true, true} << QStringList{"TP 2", "TP 3"};
        QTest::newRow("Oui, Non") << QList<bool>{true, false} << QStringList{"TP 1", "TP 2", "TP 3"};
        QTest::newRow("Non") << QList<bool>{false} << QStringList{"TP 1", "TP 2", "TP 3"};
    }
    void supprimer() {
        QFETCH(QList<bool>, reponses);
        QFETCH(QStringList, titres);
        trois_TP();
        // A rotation naming "TP 1" with a date shows what a deletion clears and what it keeps.
        fichier.rotations[3][2][1].TP_rotation[4].nom_TP = "TP 1";
        fichier.rotations[3][2][1].TP_rotation[4].date = "05/10/2025";
        grille->selectRow(0);
        dialogues::Scenario s;
        for (bool r : reponses)
            r ? s.oui() : s.non();
        QTest::mouseClick(liste->ui.Button3, Qt::LeftButton);
        VERIFIER_SCENARIO(s);
        // value(0) and value(1) return an empty string when the answer is missing, so these checks
        // also hold for the single-answer row.
        QCOMPARE(s.textes.value(0), "Voulez vraiment supprimer ce TP ?");
        if (reponses.size() == 2)
            QVERIFY(s.textes.value(1).startsWith("Attention, si ce TP a déjà été évalué"));
        QCOMPARE(titres_TP(fichier, 3), titres);
        QCOMPARE(colonne(grille, 1), titres);
        // Two titles left out of three means the deletion happened.
        const bool supprime = titres.size() == 2;
        // Une suppression refusée ne laisse rien à enregistrer.
        QCOMPARE(fichier_modifie, supprime);
        QCOMPARE(fichier.rotations[3][2][1].TP_rotation[4].nom_TP.vide(), supprime);
        QCOMPARE(fichier.rotations[3][2][1].TP_rotation[4].date.texte(), "05/10/2025");
        if (supprime)
            QCOMPARE(colonne(grille, 0), (QStringList{"1", "2"}));
    }

    void voir_modifier_garde_une_copie() {
        trois_TP();
        grille->selectRow(1);
        QTest::mouseClick(liste->ui.Button1, Qt::LeftButton);
        QCOMPARE(page_courante(), fenetre_ajouter_TP);
        QCOMPARE(TP_courant, 2);
        QVERIFY(edition_TP && !nouveau_TP);
        // memcmp shows that tampon_TP is an exact copy of slot 2 as edition starts.
        QCOMPARE(std::memcmp(&tampon_TP, &fichier.TP[3][2], sizeof(TDefinitionTP)), 0);
        QCOMPARE(fenetre_ajouter_TP->ui.Edit2->text(), "TP 2");
    }

    // Un fichier ouvert apparaît dans la liste dès qu'elle est montrée.
    void fichier_ouvert() {
        QTemporaryDir dossier;
        auto autre = nouvel_enregistrement();
        poser_TP(*autre, 1, 1, "Habillage");
        const QString chemin = dossier.filePath("cohorte.SCO");
        QString erreur;
        QVERIFY2(ecrire_fichier_suivi(chemin, *autre, &erreur), qPrintable(erreur));
        dialogues::Scenario s;
        // Answers the open-file dialog with the file just written.
        s.fichier(chemin);
        ecran_principal->ui.actionOuvrir->trigger();
        ecran_principal->ui.actionListe_TP->trigger();
        VERIFIER_SCENARIO(s);
        QCOMPARE(page_courante(), liste);
        QCOMPARE(colonne(grille, 1), QStringList{"Habillage"});
        // The window title combines the page name with the opened file's name.
        QCOMPARE(ecran_principal->windowTitle(), "Liste des TP - cohorte.SCO");
    }

    // Fermer la fenêtre de la liste pose les questions de fin du programme ; "Non" garde la liste ouverte.
    void fermer_la_liste() {
        // Pending changes make closing ask about saving first. The two "Non" answers decline to
        // save and then decline to quit.
        fichier_modifie = true;
        dialogues::Scenario s;
        s.non().non();
        ecran_principal->close();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, (QStringList{"Voulez vous enregistrer les modifications apportées au fichier ?",
                                        "Fermer l'application ?"}));
        QVERIFY(ecran_principal->isVisible());
        QCOMPARE(page_courante(), liste);
    }

    // La souris sur l'en-tête d'une compétence montre sa ligne de liste_competences.txt.
    void description_sous_la_souris() {
        // Description line = column - 2: column 10 shows lignes[8] and column 2 shows lignes[0].
        QFile f(dossier_programme + "liste_competences.txt");
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lignes = QTextStream(&f).readAll().split('\n');
        QHeaderView* entete = grille->horizontalHeader();
        const auto survoler = [entete](int colonne) {
            QTest::mouseMove(entete->viewport(), QPoint(entete->sectionViewportPosition(colonne) + 5, 20));
        };
        QTextEdit* texte = liste->ui.RichEdit1;
        survoler(10); // CP4-2
        QCOMPARE(texte->toPlainText(), lignes[8]);
        // Le bord droit de "Intitulé", tout contre les compétences, ne change rien ; le reste efface.
        QTest::mouseMove(entete->viewport(), QPoint(entete->sectionViewportPosition(2) - 5, 20));
        QCOMPARE(texte->toPlainText(), lignes[8]);
        survoler(1);
        QCOMPARE(texte->toPlainText(), QString());
        survoler(10);
        QCOMPARE(texte->toPlainText(), lignes[8]);
        survoler(2);
        QCOMPARE(texte->toPlainText(), lignes[0]);
        survoler(0);
        QCOMPARE(texte->toPlainText(), QString());
    }
};

QTEST_SUIVI_MAIN(TestListeTP)
#include "test_liste_TP.moc"
