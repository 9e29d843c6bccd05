// Organisation des TP d'un semestre et copie d'un TP dans le TP édité.
#include <QPushButton>

#include "data/globales.h"
#include "outils/outils.h"
#include "outils/outils_competences.h"
#include "shell/listes.h"
#include "tp/choisir_TP_copier.h"
#include "tp/organiser_TP.h"

namespace {
// Slots 1 to 3 get A, B and C with distinct lines, so byte comparisons tell the definitions apart.
void trois_TP(TFichierSuivi& f, int semestre) {
    creer_TP(f, semestre, 1, "A", {{"A", -1, ""}, {"A1", 41, "10"}});
    creer_TP(f, semestre, 2, "B", {{"A", -1, ""}, {"A1", 23, "3"}});
    creer_TP(f, semestre, 3, "C", {{"A", -1, ""}, {"A1", 52, "7"}});
}
// Both warnings are compared verbatim with the dialog texts captured by the scenario.
const QString avertissement_gauche =
    "Le(s) TP(s) de la liste de gauche seront supprimés ? ,\n souhaitez vous continuer quand même ?";
const QString avertissement_droite =
    "Les TP(s) du semestre 4 seront organisés selon la liste de droite ? ,\n souhaitez vous continuer quand même ?";
} // namespace

// Tests for reordering a semester's TPs, through organiser_semestre, deplacer_titre and the
// organiser_TP dialog, and for copying one TP into another slot with choisir_TP_copier.
class TestOrganiserTP : public QObject {
    Q_OBJECT
private slots:
    // C puis A, B laissé de côté : B est supprimé, la rotation qui le nommait le garde.
    void organiser_C_A_sans_B() {
        auto f = nouvel_enregistrement();
        trois_TP(*f, 4);
        // Copies of A and C taken before reordering, used as byte references afterwards.
        const TDefinitionTP a = f->TP[4][1], c = f->TP[4][3];
        f->rotations[4][1][2].TP_rotation[1].nom_TP = QStringLiteral("B");
        // The list gives the new order of titles; any title left out of it, here B, is removed
        // from the semester.
        organiser_semestre(*f, 4, {"C", "A"});
        QVERIFY(std::memcmp(&f->TP[4][1], &c, sizeof c) == 0);
        QVERIFY(std::memcmp(&f->TP[4][2], &a, sizeof a) == 0);
        TDefinitionTP vide;
        vider_definition_TP(vide);
        // The freed slot 3 must equal a definition emptied by vider_definition_TP, whose groupe is
        // -1.
        QVERIFY(std::memcmp(&f->TP[4][3], &vide, sizeof vide) == 0);
        QCOMPARE(f->TP[4][3].groupe, -1);
        // Removing a TP does not rename or clear the rotation that pointed to it.
        QCOMPARE(f->rotations[4][1][2].TP_rotation[1].nom_TP.texte(), QString("B"));
        QCOMPARE(titres_du_semestre(*f, 3), QStringList{});
    }

    void deplacer_un_titre_data() {
        QTest::addColumn<int>("index_source");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QStringList>("cible");
        // deplacer_titre moves source[index] into cible at position. "C" placed at 0 gives C, X;
        // "A" at 1 gives X, A; a position of 99 appends "B".
        QTest::newRow("avant l'élément visé") << 2 << 0 << QStringList{"A", "B"} << QStringList{"C", "X"};
        QTest::newRow("sous le dernier") << 0 << 1 << QStringList{"B", "C"} << QStringList{"X", "A"};
        QTest::newRow("hors de la liste") << 1 << 99 << QStringList{"A", "C"} << QStringList{"X", "B"};
    }
    void deplacer_un_titre() {
        QFETCH(int, index_source);
        QFETCH(int, position);
        QStringList source = {"A", "B", "C"}, cible = {"X"};
        QVERIFY(deplacer_titre(source, cible, index_source, position));
        QTEST(source, "source");
        QTEST(cible, "cible");
        // Moving within one list and moving an out-of-range index are both refused.
        QVERIFY(!deplacer_titre(source, source, 0, 0));
        QVERIFY(!deplacer_titre(source, cible, 5, 0));
    }

    void boite_organiser_data() {
        QTest::addColumn<bool>("tout_deplacer");
        // reponses holds the dialog answers in order. When every title is moved, nothing is
        // deleted, so only the right-hand warning is shown.
        QTest::addColumn<QList<bool>>("reponses");
        QTest::addColumn<QStringList>("textes");
        QTest::addColumn<QStringList>("titres");
        QTest::newRow("Non au premier avertissement")
            << false << QList<bool>{false} << QStringList{avertissement_gauche} << QStringList{"A", "B", "C"};
        QTest::newRow("Oui puis Non") << false << QList<bool>{true, false}
                                      << QStringList{avertissement_gauche, avertissement_droite}
                                      << QStringList{"A", "B", "C"};
        QTest::newRow("Oui, Oui : B supprimé")
            << false << QList<bool>{true, true} << QStringList{avertissement_gauche, avertissement_droite}
            << QStringList{"C", "A"};
        QTest::newRow("tout déplacé : un seul avertissement")
            << true << QList<bool>{true} << QStringList{avertissement_droite} << QStringList{"C", "A", "B"};
    }
    void boite_organiser() {
        QFETCH(bool, tout_deplacer);
        QFETCH(QList<bool>, reponses);
        QFETCH(QStringList, titres);
        auto f = nouvel_enregistrement();
        trois_TP(*f, 4);
        fichier_modifie = false;
        organiser_TP boite(*f, 4);
        boite.show();
        QCOMPARE(boite.windowTitle(), QString("Organiser les TP(s)"));
        QCOMPARE(textes_liste(boite.ui.ListBox1), (QStringList{"A", "B", "C"}));
        // Même entrée que le dépôt de la souris : C en tête de « Nouveau », puis A sous C.
        boite.ui.ListBox1->setCurrentRow(2);
        // deposer(target, source, position) takes the source's current row: C at 0, then A at
        // position 5, which is past the end and so goes after C.
        boite.deposer(boite.ui.ListBox2, boite.ui.ListBox1, 0);
        boite.ui.ListBox1->setCurrentRow(0);
        boite.deposer(boite.ui.ListBox2, boite.ui.ListBox1, 5);
        boite.deposer(boite.ui.ListBox1, boite.ui.ListBox1, 0); // même liste : refusé
        if (tout_deplacer) {
            boite.ui.ListBox1->setCurrentRow(0);
            // B, the only row left, goes to the end, so the left list ends up empty.
            boite.deposer(boite.ui.ListBox2, boite.ui.ListBox1, 2);
        }
        QCOMPARE(textes_liste(boite.ui.ListBox2).mid(0, 2), (QStringList{"C", "A"}));

        dialogues::Scenario s;
        for (bool r : reponses)
            r ? s.oui() : s.non();
        boite.ui.Button1->click();
        VERIFIER_SCENARIO(s);
        QTEST(s.textes, "textes");
        QCOMPARE(titres_du_semestre(*f, 4), titres);
        // The change is applied only if every expected warning was answered and the last answer
        // was "Oui". Otherwise the dialog stays open.
        const bool fait = reponses.size() == (tout_deplacer ? 1 : 2) && reponses.last();
        QCOMPARE(fichier_modifie, fait);
        QCOMPARE(boite.isVisible(), !fait);
    }

    void annuler_ne_change_rien() {
        auto f = nouvel_enregistrement();
        trois_TP(*f, 2);
        organiser_TP boite(*f, 2);
        boite.show();
        boite.ui.ListBox1->setCurrentRow(1);
        boite.deposer(boite.ui.ListBox2, boite.ui.ListBox1, 0);
        dialogues::Scenario s;
        // Button2 cancels without any dialog and leaves the file untouched.
        boite.ui.Button2->click();
        VERIFIER_SCENARIO(s);
        QCOMPARE(titres_du_semestre(*f, 2), (QStringList{"A", "B", "C"}));
        QCOMPARE(boite.result(), int(QDialog::Rejected));
    }

    // Le TP 2 copié dans un nouveau TP lui donne toutes ses lignes et un titre vide.
    void copier_un_TP() {
        auto f = nouvel_enregistrement();
        trois_TP(*f, 5);
        f->TP[5][2].activites[1] = QStringLiteral("T5.2 Faire des contrôles radiologiques");
        // Copies into slot 4 of semester 5 from one of that semester's TPs.
        choisir_TP_copier choix(*f, 5, 4);
        choix.show();
        QCOMPARE(choix.windowTitle(), QString("Choisir un TP à copier"));
        QCOMPARE(textes_liste(choix.ui.ListBox1), (QStringList{"A", "B", "C"}));
        // Without a selection the dialog stays open and slot 4 remains empty.
        choix.ui.Button1->click(); // sans sélection : rien
        QVERIFY(choix.isVisible());
        QVERIFY(f->TP[5][4].intitule.vide() && f->TP[5][4].questions[2].competence == -1);

        choix.ui.ListBox1->setCurrentRow(1);
        choix.ui.Button1->click();
        QCOMPARE(choix.result(), int(QDialog::Accepted));
        TDefinitionTP attendu = f->TP[5][2];
        attendu.intitule.vider();
        QVERIFY(std::memcmp(&f->TP[5][4], &attendu, sizeof attendu) == 0);
        QCOMPARE(f->TP[5][2].intitule.texte(), QString("B"));
    }
};

QTEST_SUIVI_MAIN(TestOrganiserTP)
#include "test_organiser_TP.moc"
