// Boîtes de choix des compétences et des activités, fenêtre des propriétés, ratio.
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "outils/outils.h"
#include "outils/outils_competences.h"
#include "tp/arbres.h"
#include "tp/choisir_activites_TP.h"
#include "tp/choisir_competence_question.h"
#include "tp/choisir_competence_question_guide.h"
#include "tp/choix_arbre.h"
#include "tp/choix_ratio.h"
#include "tp/proprietes_TP.h"

namespace {
const QString T52 = "T5.2 Faire des contrôles radiologiques";

// Exécute `action` sur la prochaine fenêtre modale, une fois ouverte.
void sur_fenetre_modale(std::function<void(QWidget*)> action) {
    QTimer::singleShot(0, [action] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        action(w);
    });
}
} // namespace

class TestCompetencesTPFenetres : public QObject {
    Q_OBJECT
private slots:
    // Picking a top-level section instead of a leaf shows a message and leaves the dialog open
    // with the competence unchanged. The next choice, a leaf, is accepted.
    void choix_complet_refuse_une_rubrique() {
        auto f = nouvel_enregistrement();
        TDefinitionTP& tp = creer_TP(*f, 1, 1, "TP", {{"A", -1, ""}, {"A1", -1, "4"}});
        QString description;
        choisir_competence_question choix(tp, 2, description);
        choix.show();
        // The full chooser opens with top-level item 3 expanded.
        QVERIFY(choix.ui.TreeView1->topLevelItem(3)->isExpanded());
        QCOMPARE(choix.windowTitle(), QString("Associer une compétence"));

        dialogues::Scenario s;
        s.ok();
        choix.ui.TreeView1->setCurrentItem(
            element_arbre(choix.ui.TreeView1, "CP4 INTERVENIR EN ENVIRONNEMENT NUCLEAIRE"));
        choix.ui.Button1->click();
        QCOMPARE(s.textes, QStringList{"Vous devez choisir une compétence bien définie !"});
        QVERIFY(choix.isVisible());
        QCOMPARE(tp.questions[2].competence, -1);

        choix.ui.TreeView1->setCurrentItem(element_arbre(choix.ui.TreeView1, "CP4-2 Assurer l'évacuation des déchets"));
        choix.ui.Button1->click();
        VERIFIER_SCENARIO(s);
        // An accepted leaf stores 42, writes its label into `description` and keeps the line's
        // scale "4".
        QCOMPARE(choix.result(), int(QDialog::Accepted));
        QCOMPARE(tp.questions[2].competence, 42);
        QCOMPARE(description, QString("CP4-2 Assurer l'évacuation des déchets"));
        QCOMPARE(tp.questions[2].bareme.texte(), QString("4"));
    }

    void choix_guide_propose_les_competences_des_activites() {
        auto f = nouvel_enregistrement();
        TDefinitionTP& tp = creer_TP(*f, 1, 1, "TP", {{"A", -1, ""}, {"A1", 41, "4"}});
        QString description = "ancienne";
        // T5.2 is given as the only activity, so the guided list offers the labels of competences
        // 11, 31 and 51 in that order.
        choisir_competence_question_guide choix(tp, 2, {T52}, description);
        choix.show();
        QStringList proposees;
        for (int i = 0; i < choix.ui.ListBox1->count(); ++i)
            proposees << choix.ui.ListBox1->item(i)->text();
        QCOMPARE(proposees, (QStringList{libelle_competence(11), libelle_competence(31), libelle_competence(51)}));

        // With no row selected, the click leaves both the dialog and the stored 41 as they are.
        choix.ui.Button1->click(); // sans sélection : rien
        QVERIFY(choix.isVisible());
        QCOMPARE(tp.questions[2].competence, 41);

        // Row 1 is competence 31. The choice closes the dialog and replaces `description`, which
        // was "ancienne".
        choix.ui.ListBox1->setCurrentRow(1);
        choix.ui.Button1->click();
        QVERIFY(!choix.isVisible());
        QCOMPARE(tp.questions[2].competence, 31);
        QCOMPARE(description, libelle_competence(31));
    }

    // La ligne cliquée passe par le choix complet sans activité, par le choix guidé sinon.
    void le_bon_choix_s_ouvre_data() {
        QTest::addColumn<QStringList>("activites");
        QTest::addColumn<QString>("classe");
        QTest::newRow("sans activité") << QStringList{} << "choisir_competence_question";
        QTest::newRow("avec T5.2") << QStringList{T52} << "choisir_competence_question_guide";
    }
    void le_bon_choix_s_ouvre() {
        QFETCH(QStringList, activites);
        QFETCH(QString, classe);
        auto f = nouvel_enregistrement();
        TDefinitionTP& tp = creer_TP(*f, 1, 1, "TP", {{"A", -1, ""}, {"A1", -1, "4"}});
        QString description;
        QString ouverte;
        sur_fenetre_modale([&](QWidget* w) {
            ouverte = w->metaObject()->className();
            // Both branches lead to competence 31: the first leaf of tree item 2 in the full
            // chooser, or row 1 in the guided list. The final check therefore depends only on
            // which class opened, which is recorded in `ouverte`.
            if (auto* c = qobject_cast<choisir_competence_question*>(w)) {
                c->ui.TreeView1->setCurrentItem(
                    element_arbre(c->ui.TreeView1, arbre_competences()[2].feuilles[0].texte));
                c->ui.Button1->click();
            } else if (auto* g = qobject_cast<choisir_competence_question_guide*>(w)) {
                g->ui.ListBox1->setCurrentRow(1);
                g->ui.Button1->click();
            }
        });
        // The row of data decides which chooser `choisir_competence_ligne` opens: the full one
        // without activities, the guided one with T5.2.
        QVERIFY(choisir_competence_ligne(tp, 2, activites, description, nullptr));
        QCOMPARE(ouverte, classe);
        QCOMPARE(tp.questions[2].competence, 31);
    }

    void choix_des_activites() {
        QStringList activites;
        // Eighteen activities are already present, so two more reach the limit of 20 and a third
        // one is refused.
        for (int i = 1; i <= 18; ++i)
            activites << QString("T9.%1").arg(i);
        choisir_activites_TP choix(activites);
        choix.show();
        QTreeWidget* arbre = choix.ui.TreeView1;
        dialogues::Scenario s;
        // Two OK answers cover the two expected messages: the top-level section refused and the
        // 21st activity refused.
        s.ok().ok();

        // With nothing selected, the click adds nothing and shows no message.
        choix.ui.Button1->click(); // rien de choisi : rien
        arbre->setCurrentItem(arbre->topLevelItem(4));
        choix.ui.Button1->click();
        arbre->setCurrentItem(element_arbre(arbre, T52));
        choix.ui.Button1->click();
        // A second click on T5.2 adds no duplicate and shows no message.
        choix.ui.Button1->click(); // déjà dans la liste : pas de doublon
        arbre->setCurrentItem(element_arbre(arbre, "T5.3 Assurer l'habillage et le déshabillage"));
        choix.ui.Button1->click();
        arbre->setCurrentItem(element_arbre(arbre, "T6.5 Réaliser des opérations planifiées"));
        choix.ui.Button1->click(); // 21e : refusée
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, (QStringList{"Vous devez choisir une activité bien définie !",
                                        "Un TP ne peut pas être associé à plus de 20 activités !"}));
        QCOMPARE(activites.size(), 20);
        // After the additions, T5.2 and T5.3 are the first two of the 20 activities.
        QCOMPARE(activites.mid(0, 2), (QStringList{T52, "T5.3 Assurer l'habillage et le déshabillage"}));
        QVERIFY(choix.isVisible());

        // Button2 expands every top-level item and Button3 collapses them.
        choix.ui.Button2->click();
        QVERIFY(arbre->topLevelItem(0)->isExpanded() && arbre->topLevelItem(5)->isExpanded());
        choix.ui.Button3->click();
        QVERIFY(!arbre->topLevelItem(0)->isExpanded());
    }

    void fenetre_des_proprietes() {
        auto f = nouvel_enregistrement();
        const TDefinitionTP& tp =
            creer_TP(*f, 1, 1, "TP", {{"A", -1, ""}, {"A1", 41, "10"}, {"A2", 41, "5"}, {"A3", 23, "2"}});
        QStringList memos;
        sur_fenetre_modale([&](QWidget* w) {
            auto* p = qobject_cast<proprietes_TP*>(w);
            QVERIFY(p);
            QCOMPARE(p->windowTitle(), QString("Propriétés du TP"));
            QCOMPARE(p->size(), QSize(407, 223));
            memos << p->ui.Memo1->toPlainText() << p->ui.Memo2->toPlainText() << p->ui.Memo3->toPlainText();
            p->close();
        });
        // With ratio 20, CP41 (15 points) is the only key competence and gets weight 20, the same
        // value shown in Memo3.
        const CompetencesCles cles = voir_proprietes_TP(tp, 20, nullptr);
        QCOMPARE(memos, (QStringList{"CP41/15 points", "CP23/ 2 points", "CP41/20"}));
        QCOMPARE(cles.poids, (QList<QPair<int, int>>{{41, 20}}));
    }

    void changement_de_ratio_data() {
        QTest::addColumn<bool>("evalue");
        QTest::addColumn<bool>("reponse");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("jamais évalué : sans question") << false << false << true;
        QTest::newRow("évalué, Oui") << true << true << true;
        QTest::newRow("évalué, Non") << true << false << false;
    }
    void changement_de_ratio() {
        QFETCH(bool, evalue);
        QFETCH(bool, reponse);
        auto f = nouvel_enregistrement();
        creer_TP(*f, 3, 1, "Soudure");
        // A result that names the TP marks it as evaluated. Only then is a question asked, and its
        // answer decides the result.
        if (evalue)
            f->classes[2][1].resultats[3][1].nom_TP = QStringLiteral("Soudure");
        dialogues::Scenario s;
        if (evalue)
            reponse ? s.oui() : s.non();
        // QTEST compares the return value with the `accepte` column. Without a result, the change
        // is accepted without any question.
        QTEST(accepter_changement_ratio(*f, "Soudure"), "accepte");
        VERIFIER_SCENARIO(s);
        if (evalue)
            QCOMPARE(s.textes, QStringList{"Attention, ce TP a déjà été évalué. La modification en cours n'aura "
                                           "d'effet que sur les prochains TP(s).\nSouhaitez vous modifier ce "
                                           "paramètre ?"});
    }
};

QTEST_SUIVI_MAIN(TestCompetencesTPFenetres)
#include "test_competences_TP_fenetres.moc"
