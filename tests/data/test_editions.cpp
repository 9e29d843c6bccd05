// Tables des éditions : numéros et épreuves des compétences, lettre "acquis", choix de l'EP2.2, vues CCF.
#include <set>

#include "data/edition.h"
#include "data/routines.h"
#include "outils/outils.h"

// Lets const Edition* be stored in QTest data columns and fetched back with QFETCH.
Q_DECLARE_METATYPE(const Edition*)

namespace {
// L'édition choisie pour un test revient à DORE à la sortie, même sur un échec.
struct EditionChoisie {
    // Switches in the constructor and restores DORE in the destructor, so a QCOMPARE that returns
    // early still leaves the next test on DORE.
    explicit EditionChoisie(const Edition& e) { choisir_edition(e); }
    ~EditionChoisie() { choisir_edition(edition_dore()); }
};
} // namespace

class TestEditions : public QObject {
    Q_OBJECT
private slots:
    void numero_et_epreuve_data() {
        // Codes unknown to the chosen edition must give back the fallback -7 passed to
        // numero_competence. For example, SEN 12 and 59 fall in gaps between known codes, and DORE
        // rejects SEN-only codes such as 58.
        QTest::addColumn<const Edition*>("ed");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("epreuve");
        const Edition* sen = &edition_sen();
        const Edition* dore = &edition_dore();
        QTest::newRow("SEN 58 : dernière de C5") << sen << 58 << 23 << "E32-3";
        QTest::newRow("SEN 34 : aucune épreuve") << sen << 34 << 9 << "";
        QTest::newRow("SEN 11 : première") << sen << 11 << 1 << "E2";
        QTest::newRow("SEN 41 : après le trou de C3") << sen << 41 << 10 << "E32-2";
        QTest::newRow("SEN 53") << sen << 53 << 18 << "E2";
        QTest::newRow("SEN 61") << sen << 61 << 24 << "E31-1";
        QTest::newRow("SEN 73 : dernière") << sen << 73 << 31 << "E31-1";
        QTest::newRow("SEN 12 : inconnue") << sen << 12 << -7 << "";
        QTest::newRow("SEN 59 : inconnue") << sen << 59 << -7 << "";
        QTest::newRow("SEN 74 : inconnue") << sen << 74 << -7 << "";
        QTest::newRow("DORE 53") << dore << 53 << 15 << "E32";
        QTest::newRow("DORE 58 : code SEN inconnu") << dore << 58 << -7 << "";
        QTest::newRow("DORE 24 : code SEN inconnu") << dore << 24 << -7 << "";
    }
    void numero_et_epreuve() {
        QFETCH(const Edition*, ed);
        QFETCH(int, code);
        QFETCH(int, numero);
        QFETCH(QString, epreuve);
        EditionChoisie choix(*ed);
        QCOMPARE(numero_competence(code, -7), numero);
        QString texte = "inchangé";
        // Called even for -7; the "inchangé" sentinel shows that the text is left alone for
        // non-positive numbers. For SEN 34, whose number is 9, an empty string is written, which
        // differs from the sentinel.
        epreuve_competence(numero, texte);
        QCOMPARE(texte, numero > 0 ? epreuve : QString("inchangé"));
    }

    // 31 compétences "C1-1" … "C7-3", numérotées dans l'ordre des codes, toutes rangées dans les 31 cases.
    void competences_SEN() {
        const auto& c = edition_sen().competences;
        QCOMPARE(int(c.size()), 31);
        for (size_t i = 0; i < c.size(); ++i) {
            // The label is rebuilt from the code's two digits: code 73 gives "C7-3" and code 11
            // gives "C1-1".
            QCOMPARE(c[i].libelle, QString("C%1-%2").arg(c[i].code / 10).arg(c[i].code % 10));
            QVERIFY(c[i].titre.startsWith(c[i].libelle + ' '));
            if (i > 0)
                QVERIFY(c[i - 1].code < c[i].code);
        }
        QCOMPARE(c.front().libelle, "C1-1");
        QCOMPARE(c.back().libelle, "C7-3");
    }

    // Mêmes comptes, même règle : seule la lettre de l'acquis change d'une édition à l'autre.
    void statut_par_edition_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("dore");
        QTest::addColumn<QString>("sen");
        QTest::newRow("acquis") << 3 << 2 << 33.0 << "AC"
                                << "VA";
        QTest::newRow("validations juste à N2") << 2 << 2 << 16.0 << "AC"
                                                << "VA";
        QTest::newRow("en cours") << 1 << 0 << 15.0 << "EC"
                                  << "EC";
        QTest::newRow("en difficulté") << 1 << 0 << 5.0 << "ED"
                                       << "ED";
        QTest::newRow("non acquis malgré les validations") << 3 << 2 << 21.0 << "NA"
                                                           << "NA";
        QTest::newRow("rien") << 0 << 0 << 0.0 << ""
                              << "";
    }
    void statut_par_edition() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(double, x);
        {
            // The inner block ends the SEN choice before the second call, so the same arguments
            // are checked under SEN and then under DORE.
            EditionChoisie choix(edition_sen());
            QTEST(statut_competence(a, b, 2, 8, x), "sen");
        }
        QTEST(statut_competence(a, b, 2, 8, x), "dore");
    }

    // Chaque case cochée seule mène à sa compétence ; les cases 1 et 2 ne mènent à rien.
    void choix_EP22() {
        // Indexed by case number 1 to 22, with index 0 unused. Cases 1 and 2 hold 0, which the n
        // != 0 test excludes. Cases 23 to 31 are expected to lead to nothing.
        const int attendu[23] = {0, 0, 0, 3, 6, 7, 14, 11, 12, 12, 12, 16, 14, 7, 9, 14, 18, 9, 15, 31, 24, 26, 3};
        for (int k = 1; k <= 31; ++k) {
            chaine<31> choix;
            // Builds a 31-character string of '0' with only position k-1 set to '1'. For example,
            // k = 9 is expected to mark competence 12 only.
            choix.affecter(QString(31, '0').replace(k - 1, 1, "1"));
            // n runs from 0 to 32, so numbers outside 1 to 31 are also checked to return false.
            for (int n = 0; n <= 32; ++n)
                QVERIFY2(competence_evaluee_EP22(choix, n) == (k <= 22 && n != 0 && attendu[k] == n),
                         qPrintable(QString("case %1, compétence %2").arg(k).arg(n)));
        }
    }

    void choix_EP22_bords_data() {
        QTest::addColumn<QString>("choix");
        QTest::addColumn<QList<int>>("marquees");
        QTest::newRow("vide") << "" << QList<int>{};
        // The list is the sorted set of the non-zero values in attendu, so checking all 22 cases
        // marks each reachable competence exactly once.
        QTest::newRow("tout coché") << QString(22, '1') << QList<int>{3, 6, 7, 9, 11, 12, 14, 15, 16, 18, 24, 26, 31};
        QTest::newRow("case 9 seule, choix court") << "000000001" << QList<int>{12};
        QTest::newRow("autre caractère que 1") << QString(22, 'x').replace(8, 1, "2") << QList<int>{};
        // The '1' sits at index 7, which is case 8. Case 8 also leads to 12, so the outcome
        // matches the short row above.
        QTest::newRow("case 9 décochée, 8 cochée") << "0000000100" << QList<int>{12};
        QTest::newRow("case 22 : C2-2 comme la case 3") << QString(21, '0') + "1" << QList<int>{3};
    }
    void choix_EP22_bords() {
        QFETCH(QString, choix);
        QFETCH(QList<int>, marquees);
        chaine<31> c;
        c.affecter(choix);
        QList<int> obtenues;
        for (int n = 1; n <= 31; ++n)
            if (competence_evaluee_EP22(c, n))
                obtenues << n;
        QCOMPARE(obtenues, marquees);
    }

    // Vues CCF : en-têtes accordés aux compétences montrées, éléments du menu distincts ; seule l'EP2.2 filtre.
    void vues_epreuves_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::addColumn<QStringList>("menus");
        QTest::newRow("DORE") << &edition_dore() << QStringList{"E21", "E22", "E31", "E32"};
        QTest::newRow("SEN") << &edition_sen() << QStringList{"EP1", "EP2.2", "E32-1", "E32-2", "E32-3"};
    }
    void vues_epreuves() {
        QFETCH(const Edition*, ed);
        QFETCH(QStringList, menus);
        QStringList obtenus;
        std::set<QString> actions;
        std::set<int> numeros;
        for (const EpreuveCCF& e : ed->epreuves) {
            obtenus << e.menu;
            actions.insert(e.action);
            numeros.insert(e.numero);
            QCOMPARE(e.entetes.size(), e.competences.size());
            for (int j = 0; j < e.competences.size(); ++j) {
                const int k = e.competences[j];
                QVERIFY(k >= 1 && k <= int(ed->competences.size()));
                // Each header is its competence label with the dash turned into a dot, e.g. "C3-2"
                // shown as "C3.2". k is 1-based into the competences vector.
                QCOMPARE(QString(ed->competences[size_t(k - 1)].libelle).replace('-', '.'), e.entetes[j]);
            }
            QCOMPARE(e.choix_EP22, e.menu == "EP2.2");
        }
        QCOMPARE(obtenus, menus);
        // Set sizes equal to the list size prove that no two epreuves share an action or a number.
        QCOMPARE(actions.size(), ed->epreuves.size());
        QCOMPARE(numeros.size(), ed->epreuves.size());
    }
};

QTEST_SUIVI_MAIN(TestEditions)
#include "test_editions.moc"
