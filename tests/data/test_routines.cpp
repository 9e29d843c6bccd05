// Règles partagées : statut d'une compétence, tables de compétences, savoirs suivis, dédoublonnage.
#include <limits>

#include "data/routines.h"
#include "outils/outils.h"
#include "shell/listes.h"

class TestRoutines : public QObject {
    Q_OBJECT
private slots:
    // Rows pass the count of evaluations a, the count of validations b, the two thresholds N2 and
    // N1, and the sum of values x, so x / a is the average each row name gives; the last column is
    // the status statut_competence must return.
    void statut_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("N2");
        QTest::addColumn<int>("N1");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("statut");
        // 33 / 3 = 11 reaches N1 = 8 and b = 2 reaches N2 = 2, so the status is AC.
        QTest::newRow("moyenne 11, 2 validations") << 3 << 2 << 2 << 8 << 33.0 << "AC";
        QTest::newRow("moyenne 7 après 3 évaluations") << 3 << 2 << 2 << 8 << 21.0 << "NA";
        QTest::newRow("une évaluation à 5") << 1 << 0 << 2 << 8 << 5.0 << "ED";
        QTest::newRow("une évaluation à 15") << 1 << 0 << 2 << 8 << 15.0 << "EC";
        QTest::newRow("rien d'évalué") << 0 << 0 << 2 << 8 << 0.0 << "";
        QTest::newRow("moyenne 9, une validation") << 3 << 1 << 2 << 8 << 27.0 << "EC";
        // 15 / 2 = 7.5 is below N1 = 8, so the status is NA even though b = 2 reaches N2.
        QTest::newRow("moyenne 7.5 après 2 évaluations validées") << 2 << 2 << 2 << 8 << 15.0 << "NA";
        // 16 / 2 = 8 equals N1, which does not count as below it; with b = 1 under N2 = 2 the
        // status is EC.
        QTest::newRow("moyenne égale à N1") << 2 << 1 << 2 << 8 << 16.0 << "EC";
        QTest::newRow("seuils jamais fixés") << 1 << 1 << -1 << -1 << 0.0 << "AC";
        // With N2 = 2 and nothing evaluated the status is empty, but N2 = 0 with nothing evaluated
        // already gives AC.
        QTest::newRow("N2 nul sans évaluation") << 0 << 0 << 0 << 8 << 0.0 << "AC";
    }
    void statut() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, N2);
        QFETCH(int, N1);
        QFETCH(double, x);
        QFETCH(QString, statut);
        QCOMPARE(statut_competence(a, b, N2, N1, x), statut);
    }

    // The fifteen codes map, in this order, to competence numbers 1 to 15, and each number maps to
    // its epreuve; -7 is the fallback that numero_competence returns for an unknown code.
    void numeros_et_epreuves() {
        const int codes[] = {11, 12, 13, 21, 22, 23, 31, 41, 42, 43, 44, 45, 51, 52, 53};
        const char* epreuves[] = {"E21", "E21", "E22", "E22", "E22", "E32", "E31", "E32",
                                  "E32", "E22", "E31", "E32", "E32", "E32", "E32"};
        // Position i gives number i + 1 and epreuve epreuves[i]. The codes 10, 14, 24, 46 and 54
        // sit next to the valid blocks and, with 0 and -1, fall back to -7 below.
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(numero_competence(codes[i], -7), i + 1);
            // Seeded with another text, so the comparison proves that epreuve_competence overwrote
            // it.
            QString epreuve = "avant";
            epreuve_competence(i + 1, epreuve);
            QCOMPARE(epreuve, QString(epreuves[i]));
        }
        for (int code : {0, 10, 14, 24, 46, 54, -1})
            QCOMPARE(numero_competence(code, -7), -7);
        // Numbers 16 and 0 lie outside 1 to 15, so epreuve_competence leaves the text untouched.
        QString epreuve = "inchangée";
        epreuve_competence(16, epreuve);
        epreuve_competence(0, epreuve);
        QCOMPARE(epreuve, QString("inchangée"));
    }

    // A repeated text is counted on its existing line and returns true, and an empty text is
    // refused with false. The comparison is case sensitive, so the lower-case text opens a second
    // line.
    void ajouter_savoir_compte_les_lignes() {
        auto f = nouvel_enregistrement();
        QVERIFY(ajouter_savoir(*f, 2, 1, "S1.2 Radioactivité"));
        QVERIFY(ajouter_savoir(*f, 2, 1, "S1.2 Radioactivité"));
        QVERIFY(!ajouter_savoir(*f, 2, 1, ""));
        QVERIFY(ajouter_savoir(*f, 2, 1, "s1.2 radioactivité"));
        // Lines are numbered from 1, so e[1] is the first line. Table [2][2], checked below, stays
        // empty.
        const auto& e = f->savoirs_suivis[2][1];
        QCOMPARE(e[1].nombre, 2);
        QCOMPARE(e[2].texte.texte(), QString("s1.2 radioactivité"));
        QCOMPARE(e[2].nombre, 1);
        QVERIFY(e[3].texte.vide());
        QVERIFY(f->savoirs_suivis[2][2][1].texte.vide());
        // Une ligne trop longue est rangée tronquée et retrouvée ensuite.
        const QString longue(300, 'z');
        // 300 characters are stored as the first 255. The second call matches that stored text and
        // raises its count to 2.
        ajouter_savoir(*f, 2, 1, longue);
        ajouter_savoir(*f, 2, 1, longue);
        QCOMPARE(e[3].texte.texte(), longue.left(255));
        QCOMPARE(e[3].nombre, 2);
    }

    // Un compte lu dans un fichier peut déjà valoir le plus grand entier : il y reste.
    void ajouter_savoir_compte_au_maximum() {
        // A count already at the largest int32_t is not incremented: the call returns false, the
        // count stays as it was and no duplicate line opens at e[2].
        auto f = nouvel_enregistrement();
        auto& e = f->savoirs_suivis[3][2];
        e[1].texte = QString("S4 Dosimétrie");
        e[1].nombre = std::numeric_limits<int32_t>::max();
        QVERIFY(!ajouter_savoir(*f, 3, 2, "S4 Dosimétrie"));
        QCOMPARE(e[1].nombre, std::numeric_limits<int32_t>::max());
        QVERIFY(e[2].texte.vide());
    }

    // After 350 distinct lines the next new text is refused, while a text already present is still
    // counted. No line is overwritten, and the neighbouring table [2][1] stays empty.
    void ajouter_savoir_table_pleine() {
        auto f = nouvel_enregistrement();
        for (int i = 1; i <= 350; ++i)
            ajouter_savoir(*f, 1, 2, QString("ligne %1").arg(i));
        const auto& e = f->savoirs_suivis[1][2];
        QCOMPARE(e[350].texte.texte(), QString("ligne 350"));
        QVERIFY(!ajouter_savoir(*f, 1, 2, "ligne nouvelle"));
        QVERIFY(ajouter_savoir(*f, 1, 2, "ligne 7"));
        QCOMPARE(e[7].nombre, 2);
        for (int i = 1; i <= 350; ++i)
            QVERIFY(!(e[i].texte == QString("ligne nouvelle")));
        QVERIFY(f->savoirs_suivis[2][1][1].texte.vide());
    }

    // Entries equal apart from case are dropped, and the last one of each group is kept, in the
    // order of those last occurrences. For example, {"t", "u", "T", "t"} keeps u (index 1) and t
    // (index 3).
    void dedoublonner_data() {
        QTest::addColumn<QStringList>("avant");
        QTest::addColumn<QStringList>("apres");
        // "a" (index 2) and "B" (index 3) are the last spellings of their groups.
        QTest::newRow("casse mêlée") << QStringList{"A", "b", "a", "B"} << QStringList{"a", "B"};
        QTest::newRow("sans doublon") << QStringList{"x", "y"} << QStringList{"x", "y"};
        QTest::newRow("trois fois") << QStringList{"t", "u", "T", "t"} << QStringList{"u", "t"};
        QTest::newRow("vide") << QStringList{} << QStringList{};
    }
    void dedoublonner() {
        QFETCH(QStringList, avant);
        QFETCH(QStringList, apres);
        // The global scope qualifier reaches the free function, which the slot of the same name
        // hides inside this class.
        QCOMPARE(::dedoublonner(avant), apres);
        // La même règle sur une liste de la fenêtre, qui garde les cases cochées des survivants.
        QListWidget liste;
        liste.addItems(avant);
        // Every item is checked first, so the loop below can prove that the survivors keep their
        // check state.
        cocher_tout(true, &liste);
        ::dedoublonner(&liste);
        QStringList restants;
        for (int i = 0; i < liste.count(); ++i) {
            restants << liste.item(i)->text();
            QCOMPARE(liste.item(i)->checkState(), Qt::Checked);
            QVERIFY(liste_contient(liste.item(i)->text(), &liste));
        }
        QCOMPARE(restants, apres);
        // liste_contient compares the exact text, so a trailing space prevents a match.
        QVERIFY(!liste_contient("A ", &liste));
    }

    // A TP name stored at class 3, student 12, result [5][40] is still found, but only with exact
    // case and spacing.
    void TP_evalue_compare_exactement() {
        auto f = nouvel_enregistrement();
        f->classes[3][12].resultats[5][40].nom_TP = "Pose d'un sas";
        QVERIFY(TP_evalue(*f, "Pose d'un sas"));
        QVERIFY(!TP_evalue(*f, "pose d'un sas"));
        QVERIFY(!TP_evalue(*f, "Pose d'un sas "));
    }
};

QTEST_SUIVI_MAIN(TestRoutines)
#include "test_routines.moc"
