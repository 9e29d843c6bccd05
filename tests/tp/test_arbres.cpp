// Arbres du référentiel et liste guidée des compétences.
#include "data/edition.h"
#include "outils/outils.h"
#include "tp/arbres.h"

class TestArbres : public QObject {
    Q_OBJECT
private slots:
    // liste_guidee turns task labels into competence labels, in the order of libelles_competences
    // and with each competence listed once. Unknown, empty or junk tasks add nothing.
    void liste_guidee_data() {
        QTest::addColumn<QStringList>("activites");
        QTest::addColumn<QStringList>("attendue");
        // Expected results are given as indexes into libelles_competences.
        const QStringList l = libelles_competences();
        QTest::newRow("T5.2 seule") << QStringList{"T5.2 Faire des contrôles radiologiques"}
                                    << QStringList{l[0], l[6], l[12]};
        QTest::newRow("T2.1 et T2.3, chaque compétence une fois")
            << QStringList{"T2.1 Mettre en oeuvre l'ensemble des matériels nécessaires à l'intervention",
                           "T2.3 Mettre en oeuvre le confinement"}
            << QStringList{l[3], l[5], l[7]};
        QTest::newRow("tâche inconnue") << QStringList{"T9.9 Autre chose", "", "X"} << QStringList{};
    }
    void liste_guidee() {
        QFETCH(QStringList, activites);
        QFETCH(QStringList, attendue);
        QCOMPARE(::liste_guidee(activites), attendue);
        QVERIFY(attendue.isEmpty() || attendue.first().startsWith("CP"));
    }

    void code_tache_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("code");
        // The code joins the activity digits and the task digits: T1.1 gives 11, T1.10 gives 110
        // and T6.5 gives 65. Text without a task prefix gives 0.
        QTest::newRow("T1.1") << "T1.1 S'informer auprès du chef d'équipe des éléments constitutifs du dossier" << 11;
        QTest::newRow("T1.10") << "T1.10 Renseigner la traçabilité" << 110;
        QTest::newRow("T6.5") << "T6.5 Réaliser des opérations planifiées" << 65;
        QTest::newRow("pas une tâche") << "Bonjour" << 0;
    }
    void code_tache() {
        QFETCH(QString, texte);
        QFETCH(int, code);
        QCOMPARE(::code_tache(texte), code);
    }

    // Chaque tâche de l'arbre retrouve sa ligne de compétences par le code tiré de son texte,
    // sous l'activité de son numéro.
    void chaque_tache_se_retrouve_par_son_texte() {
        const auto& arbre = arbre_activites();
        // Six activities, whose titles begin "A<n> - " with n their position from 1. The tasks
        // under activity n begin "T<n>.", and there are 38 tasks in all.
        QCOMPARE(int(arbre.size()), 6);
        int taches = 0;
        for (size_t a = 0; a < arbre.size(); ++a) {
            QVERIFY(arbre[a].titre.startsWith(QString("A%1 - ").arg(a + 1)));
            for (const FeuilleArbre& f : arbre[a].feuilles) {
                QCOMPARE(::code_tache(f.texte), f.code);
                QVERIFY2(!competences_par_tache(f.code).isEmpty(), qPrintable(f.texte));
                QVERIFY(f.texte.startsWith(QString("T%1.").arg(a + 1)));
                ++taches;
            }
        }
        QCOMPARE(taches, 38);
    }

    // Les intitulés guidés sont ceux de l'arbre avec l'apostrophe droite, et rendent leur code.
    void libelles_et_codes() {
        QStringList codes_arbre;
        int i = 0;
        // The guided labels are walked in the same order as the competence tree's leaves, 15 in
        // all.
        for (const RubriqueArbre& r : arbre_competences())
            for (const FeuilleArbre& f : r.feuilles) {
                const QString l = libelles_competences().at(i++);
                QVERIFY(!l.contains(QChar(0x2019)));
                // Both sides have their straight apostrophes turned curly, so the labels may
                // differ only in apostrophe style.
                QCOMPARE(QString(l).replace('\'', QChar(0x2019)), QString(f.texte).replace('\'', QChar(0x2019)));
                QCOMPARE(code_libelle(l), f.code);
                // The i-th label's code also matches the edition's competence at the same index.
                QCOMPARE(f.code, edition().competences[size_t(i - 1)].code);
            }
        QCOMPARE(i, 15);
        QCOMPARE(libelle_competence(42), QString("CP4-2 Assurer l'évacuation des déchets"));
        QCOMPARE(libelle_competence(99), QString());
    }
};

QTEST_SUIVI_MAIN(TestArbres)
#include "test_arbres.moc"
