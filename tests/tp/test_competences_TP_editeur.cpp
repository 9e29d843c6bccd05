// Les choix de compétences, d'activités, le ratio, les compétences clés, la copie et les échanges
// de TP, branchés dans l'éditeur et dans la liste des TP.
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_competences.h"
#include "outils/outils_editions.h"
#include "shell/Ecran_principal.h"
#include "tp/ajouter_TP.h"
#include "tp/arbres.h"
#include "tp/choisir_TP_copier.h"
#include "tp/choisir_activites_TP.h"
#include "tp/choisir_competence_question.h"
#include "tp/choisir_competence_question_guide.h"
#include "tp/choix_arbre.h"
#include "tp/choix_branchements.h"
#include "tp/echange_TP.h"
#include "tp/liste_TP.h"
#include "tp/organiser_TP.h"
#include "tp/proprietes_TP.h"
#include "tp/regles_TP.h"

namespace {
// Queues `action` with a zero-delay timer so that it runs once the call that follows has opened
// its modal dialog and entered that dialog's event loop. It must therefore be called before the
// click that opens the dialog. A failed QVERIFY inside the lambda only leaves the lambda.
void sur_fenetre_modale(std::function<void(QWidget*)> action) {
    QTimer::singleShot(0, [action] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        action(w);
    });
}
// Sample lines given as marker, competence and scale; -1 means no competence. A1 and A2 both carry
// 41 (10 + 5 points) and A3 carries 23 (2 points), which gives the 15 and 2 expected in the
// properties memos.
const QList<LigneCompetence> exemple = {{"A", -1, ""}, {"A1", 41, "10"}, {"A2", 41, "5"}, {"A3", 23, "2"}};
} // namespace

class TestCompetencesTPEditeur : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> ecran;

    // Ouvre l'éditeur sur le TP existant k du semestre 3, comme "Voir, modifier".
    ajouter_TP* editer(int k) {
        // Sets the globals the editor reads when it is shown: semester 3, slot k, an existing TP
        // that is neither new nor a copy. It also loads the edit buffer with a copy of the stored
        // TP. The home screen is shown first so the editor opens from it.
        semestre_courant = 3;
        TP_courant = k;
        nouveau_TP = false;
        TP_copie = false;
        edition_TP = true;
        tampon_TP = fichier.TP[3][k];
        afficher_fenetre(ecran->accueil());
        afficher_fenetre(fenetre_ajouter_TP);
        return fenetre_ajouter_TP;
    }

private slots:
    void initTestCase() { ecran = ecran_de_base(); }
    // Empties the global file and clears the modified flag before each test, so no TP or result
    // carries over from one test to the next.
    void init() {
        vider_fichier();
        fichier_modifie = false;
    }

    // Row 2 of the grid is questions[2], shown in table row 1. Clicking column 0 opens the full
    // competence chooser, and picking the CP4-1 leaf stores 41.
    void clic_sur_la_colonne_des_competences() {
        creer_TP(fichier, 3, 1, "Levage", {{"A", -1, ""}, {"A1", -1, "4"}, {"A2", 23, "2"}});
        ajouter_TP* e = editer(1);
        // The handler is registered before the click below, because the chooser is modal and would
        // otherwise block the test.
        sur_fenetre_modale([](QWidget* w) {
            auto* c = qobject_cast<choisir_competence_question*>(w);
            QVERIFY(c);
            c->ui.TreeView1->setCurrentItem(element_arbre(c->ui.TreeView1, "CP4-1 Mettre en oeuvre des matériels"));
            c->ui.Button1->click();
        });
        // Column 0 of row 2 opens the chooser queued just above.
        clic_grille_editeur(e, 2, 0);
        QCOMPARE(fichier.TP[3][1].questions[2].competence, 41);
        QCOMPARE(e->ui.tableau->item(1, 0)->text(), QString("CP41"));
        QCOMPARE(e->ui.ListBox2->item(0)->text(), QString("CP4-1 Mettre en oeuvre des matériels"));

        // Clic hors de la colonne : la description de la ligne seulement (l'intitulé à défaut de fichier).
        clic_grille_editeur(e, 3, 1);
        QCOMPARE(e->ui.ListBox2->count(), 1);
        QCOMPARE(e->ui.ListBox2->item(0)->text(),
                 QString("CP2-3 Respecter l'organisation matérielle de l'intervention"));

        // "Supprimer" de la compétence : la ligne garde son repère et son barème.
        e->ui.tableau->setCurrentCell(1, 1);
        e->ui.Button2->click();
        QCOMPARE(fichier.TP[3][1].questions[2].competence, -1);
        QCOMPARE(fichier.TP[3][1].questions[2].bareme.texte(), QString("4"));
        QCOMPARE(e->ui.ListBox2->count(), 0);
        QCOMPARE(e->ui.tableau->item(1, 0)->text(), QString());
    }

    // Les activités associées mènent au choix guidé ; "Valider" range activités et poids.
    void activites_puis_choix_guide_puis_valider() {
        creer_TP(fichier, 3, 1, "Levage", exemple);
        ajouter_TP* e = editer(1);
        // The activity chooser stays open after "Ajouter", so the handler closes it itself to give
        // control back to the editor.
        sur_fenetre_modale([](QWidget* w) {
            auto* c = qobject_cast<choisir_activites_TP*>(w);
            QVERIFY(c);
            c->ui.TreeView1->setCurrentItem(element_arbre(c->ui.TreeView1, "T5.2 Faire des contrôles radiologiques"));
            c->ui.Button1->click();
            c->close();
        });
        e->ui.SpeedButton3->click();
        QCOMPARE(e->ui.ListBox4->count(), 1);

        // One activity is now associated, so a click in the competence column opens the guided
        // chooser instead of the full one. T5.2 offers three competences, and row 2 is CP5-1,
        // stored as 51.
        sur_fenetre_modale([](QWidget* w) {
            auto* g = qobject_cast<choisir_competence_question_guide*>(w);
            QVERIFY(g);
            QCOMPARE(g->ui.ListBox1->count(), 3);
            g->ui.ListBox1->setCurrentRow(2); // CP5-1
            g->ui.Button1->click();
        });
        clic_grille_editeur(e, 4, 0);
        QCOMPARE(fichier.TP[3][1].questions[4].competence, 51);
        // The competence is set back to 23 and the grid is refreshed so that the lines match
        // `exemple` again. The memos checked below then equal those of the properties test in the
        // other file.
        fichier.TP[3][1].questions[4].competence = 23;
        e->rafraichir_grille();

        QStringList memos;
        sur_fenetre_modale([&](QWidget* w) {
            auto* p = qobject_cast<proprietes_TP*>(w);
            QVERIFY(p);
            memos << p->ui.Memo1->toPlainText() << p->ui.Memo2->toPlainText() << p->ui.Memo3->toPlainText();
            p->close();
        });
        // "Valider" shows the properties window before saving, so the handler queued above reads
        // the memos and closes that window.
        e->ui.Button1->click();
        QCOMPARE(memos, (QStringList{"CP41/15 points", "CP23/ 2 points", "CP41/20"}));
        const TDefinitionTP& tp = fichier.TP[3][1];
        // With ratio 20 and CP41 as the only key competence, slot 8 is the only one to receive 20;
        // every other slot from 1 to 31 stays at -1.
        for (int n = 1; n <= 31; ++n)
            QCOMPARE(tp.points_competences[n], n == 8 ? 20.0 : -1.0);
        QCOMPARE(activites_TP(tp), QStringList{"T5.2 Faire des contrôles radiologiques"});
        QCOMPARE(tp.ratio.texte(), QString("20"));
    }

    // "Voir" montre les lignes telles que l'éditeur les a, même avant leur enregistrement.
    void voir_sur_un_TP_en_cours() {
        creer_TP(fichier, 3, 1, "Levage", exemple);
        ajouter_TP* e = editer(1);
        // Clearing every marker checks that "Voir" works from the editor's current lines rather
        // than from a saved state.
        for (int k = 1; k <= 4; ++k)
            fichier.TP[3][1].questions[k].repere.vider();
        // Both the combo text and `ratio_courant` are set, so the displayed ratio and the one used
        // in the calculation are both 10.
        e->ui.ComboBox4->setCurrentText("10");
        e->ratio_courant = 10;
        QString bareme;
        sur_fenetre_modale([&](QWidget* w) {
            bareme = qobject_cast<proprietes_TP*>(w)->ui.Memo3->toPlainText();
            w->close();
        });
        e->ui.Button6->click();
        QCOMPARE(bareme, QString("CP23/ 2\nCP41/18"));
    }

    void ratio_d_un_TP_deja_evalue_data() {
        QTest::addColumn<bool>("oui");
        QTest::newRow("Non : le ratio de l'ouverture revient") << false;
        QTest::newRow("Oui : le nouveau ratio s'applique") << true;
    }
    void ratio_d_un_TP_deja_evalue() {
        QFETCH(bool, oui);
        creer_TP(fichier, 3, 1, "Levage", exemple).ratio = QStringLiteral("40");
        // A result in class 2 that names "Levage" in semester 3, slot 1, makes the TP count as
        // already evaluated. Any ratio change then asks for confirmation.
        fichier.classes[2][1].resultats[3][1].nom_TP = QStringLiteral("Levage");
        ajouter_TP* e = editer(1);
        QCOMPARE(e->ui.ComboBox4->currentText(), QString("40"));
        dialogues::Scenario s;
        // Answer queued for the single confirmation question.
        oui ? s.oui() : s.non();
        e->ui.ComboBox4->setCurrentText("10");
        // After "No", the combo returns to the ratio it had when the editor opened (40); after
        // "Yes", 10 becomes both the displayed and the current ratio.
        ratio_choisi(e, "10");
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes.size(), 1);
        QCOMPARE(e->ui.ComboBox4->currentText(), QString(oui ? "10" : "40"));
        QCOMPARE(e->ratio_courant, oui ? 10 : 40);
    }

    // Oui à 40, puis Non à 60 : le ratio en vigueur (40) reste affiché et sert au calcul comme à
    // l'enregistrement ; reprendre la valeur affichée ne demande rien.
    void ratio_accepte_puis_refuse() {
        creer_TP(fichier, 3, 1, "Levage", {{"A", -1, ""}, {"A1", 41, "10"}, {"A2", 23, "3"}}).ratio =
            QStringLiteral("20");
        fichier.classes[2][1].resultats[3][1].nom_TP = QStringLiteral("Levage");
        ajouter_TP* e = editer(1);
        QComboBox* ratio = e->ui.ComboBox4;
        // A programmatic setCurrentIndex does not emit `activated`, so the signal is emitted by
        // hand to run the same path as a user's choice.
        const auto choisir = [ratio](const QString& valeur) {
            const int i = ratio->findText(valeur);
            ratio->setCurrentIndex(i);
            emit ratio->activated(i);
        };
        dialogues::Scenario s;
        // The first change (to 40) is accepted and the second (to 60) is refused.
        s.oui().non();
        choisir("40");
        choisir("60");
        QCOMPARE(ratio->currentText(), QString("40"));
        QCOMPARE(e->ratio_courant, 40);
        // Choosing 40 again, the value already in force, asks nothing, so only two questions are
        // recorded.
        choisir("40");
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes.size(), 2);
        // "Valider" opens the properties window; it is simply closed.
        sur_fenetre_modale([](QWidget* w) { w->close(); });
        e->ui.Button1->click();
        const TDefinitionTP& tp = fichier.TP[3][1];
        QCOMPARE(tp.ratio.texte(), QString("40"));
        // The saved weight comes from ratio 40: slot 8 holds 20, slot 6 stays at -1.
        QCOMPARE(tp.points_competences[8], 20.0);
        QCOMPARE(tp.points_competences[6], -1.0);
    }

    // "Copier un TP" dans un nouveau TP : lignes, activités et ratio du TP copié, titre vide.
    void copier_un_TP_dans_un_nouveau() {
        creer_TP(fichier, 3, 1, "Levage", exemple).ratio = QStringLiteral("40");
        fichier.TP[3][1].activites[1] = QStringLiteral("T5.2 Faire des contrôles radiologiques");
        semestre_courant = 3;
        // With only slot 1 used, the next free slot is 2, checked just below. A new TP starts from
        // the default ratio of 20.
        TP_courant = nouvel_emplacement_TP(fichier, 3);
        nouveau_TP = true;
        TP_copie = false;
        edition_TP = false;
        afficher_fenetre(ecran->accueil());
        afficher_fenetre(fenetre_ajouter_TP);
        ajouter_TP* e = fenetre_ajouter_TP;
        QCOMPARE(TP_courant, 2);
        QCOMPARE(e->ui.ComboBox4->currentText(), QString("20"));
        sur_fenetre_modale([](QWidget* w) {
            auto* c = qobject_cast<choisir_TP_copier*>(w);
            QVERIFY(c);
            // Row 0 of the copy list is "Levage", the only TP in the semester.
            c->ui.ListBox1->setCurrentRow(0);
            c->ui.Button1->click();
        });
        // The copy brings over the lines, the activity and the ratio 40 into slot 2 but leaves the
        // title empty. The slot's title stays empty in the file as well.
        e->ui.Button13->click();
        QVERIFY(TP_copie);
        QCOMPARE(e->ui.Edit2->text(), QString());
        QCOMPARE(e->lignes.reperes, (QStringList{"A", "A1", "A2", "A3"}));
        QCOMPARE(e->ui.ListBox4->count(), 1);
        QCOMPARE(e->ui.ComboBox4->currentText(), QString("40"));
        QVERIFY(fichier.TP[3][2].intitule.vide());
        QCOMPARE(fichier.TP[3][2].questions[2].competence, 41);

        // Cancelling a new TP, even a copied one, empties slot 2 again, so its competence returns
        // to -1 and only "Levage" is left.
        e->ui.Button3->click(); // "Annuler" vide de nouveau l'emplacement
        QCOMPARE(titres_du_semestre(fichier, 3), QStringList{"Levage"});
        QCOMPARE(fichier.TP[3][2].questions[2].competence, -1);
    }

    void liste_organiser_exporter_importer() {
        QTemporaryDir dossier;
        creer_TP(fichier, 3, 1, "A");
        creer_TP(fichier, 3, 2, "B");
        creer_TP(fichier, 3, 3, "C");
        fenetre_liste_TP->ui.semestre_3->setChecked(true);
        afficher_fenetre(ecran->accueil());
        afficher_fenetre(fenetre_liste_TP);
        liste_TP* l = fenetre_liste_TP;
        // The handler moves two items with `deposer` and then confirms. The result checked below
        // is the semester holding C then A, with B gone.
        sur_fenetre_modale([](QWidget* w) {
            auto* o = qobject_cast<organiser_TP*>(w);
            QVERIFY(o);
            o->ui.ListBox1->setCurrentRow(2);
            o->deposer(o->ui.ListBox2, o->ui.ListBox1, 0);
            o->ui.ListBox1->setCurrentRow(0);
            o->deposer(o->ui.ListBox2, o->ui.ListBox1, 1);
            o->ui.Button1->click();
        });
        {
            dialogues::Scenario s;
            // Two "Yes" answers are queued for the confirmations that follow the reorganisation.
            s.oui().oui();
            l->ui.Button4->click();
            VERIFIER_SCENARIO(s);
        }
        QCOMPARE(titres_du_semestre(fichier, 3), (QStringList{"C", "A"}));
        QCOMPARE(l->ui.StringGrid1->rowCount(), 2);
        QCOMPARE(l->ui.StringGrid1->item(0, 1)->text(), QString("C"));

        const QString tpc = dossier.filePath("c.TPC");
        // Row 0 of the list is now "C"; it is exported to c.TPC through the queued file dialog.
        l->ui.StringGrid1->selectRow(0);
        {
            dialogues::Scenario s;
            s.fichier(tpc);
            l->ui.Button5->click();
            VERIFIER_SCENARIO(s);
        }
        // Renaming slot 1 avoids a refusal for a duplicate name when "C" is imported back. The
        // imported TP is added after the last one.
        fichier.TP[3][1].intitule = QStringLiteral("C ancien");
        {
            dialogues::Scenario s;
            s.fichier(tpc);
            l->ui.Button7->click();
            VERIFIER_SCENARIO(s);
        }
        QCOMPARE(titres_du_semestre(fichier, 3), (QStringList{"C ancien", "A", "C"}));
        QCOMPARE(l->ui.StringGrid1->rowCount(), 3);
        QVERIFY(fichier_modifie);
    }
};

QTEST_SUIVI_MAIN(TestCompetencesTPEditeur)
#include "test_competences_TP_editeur.moc"
