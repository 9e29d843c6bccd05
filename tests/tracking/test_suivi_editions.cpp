// Vues de suivi selon l'édition : toutes ses compétences, sa lettre de l'acquis et sa couleur, vue de l'EP2.2.
#include "data/edition.h"
#include "outils/outils.h"
#include "outils/outils_suivi.h"
#include "tracking/regles_suivi.h"

Q_DECLARE_METATYPE(const Edition*)

class TestSuiviEditions : public QObject {
    Q_OBJECT
    std::unique_ptr<TFichierSuivi> f;

    // Deux validations à 15 dans la compétence k : acquise avec N2 = 2.
    void acquise(int s, int k) {
        poser_valeur(*f, 1, s, 1, k, QString("TP%1a").arg(k), k, 15);
        poser_valeur(*f, 1, s, 2, k, QString("TP%1b").arg(k), k, 15);
    }

private slots:
    void init() {
        f = nouvel_enregistrement();
        for (int i = 1; i <= 31; ++i)
            poser_seuils(*f, i, 8, 2, 12);
        f->classes[1][1].nom = "Martin";
    }
    void cleanup() { choisir_edition(edition_dore()); }

    // Les mêmes valeurs : "AC" pour l'une, "VA" pour l'autre, sur le même vert ; la 31e compétence ne se
    // montre que dans l'édition qui l'a.
    void classe_par_edition_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::addColumn<int>("colonnes");
        QTest::addColumn<QString>("acquis");
        QTest::addColumn<QString>("autre");
        QTest::newRow("DORE") << &edition_dore() << 15 << "AC"
                              << "VA";
        QTest::newRow("SEN") << &edition_sen() << 31 << "VA"
                             << "AC";
    }
    void classe_par_edition() {
        QFETCH(const Edition*, ed);
        QFETCH(int, colonnes);
        QFETCH(QString, acquis);
        QFETCH(QString, autre);
        choisir_edition(*ed);
        acquise(1, 1);
        acquise(1, 15);
        acquise(1, 31);
        const auto lignes = remplir_suivi_classe(*f, 1);
        QCOMPARE(lignes[0].statuts.size(), colonnes);
        QCOMPARE(int(table_competences().size()), colonnes);
        QCOMPARE(lignes[0].statuts[0], acquis);
        QCOMPARE(lignes[0].statuts[14], acquis);
        QCOMPARE(lignes[0].statuts.value(30), colonnes == 31 ? acquis : QString());
        QCOMPARE(couleur_statut(acquis), QColor(0x00, 0xC6, 0x63));
        QVERIFY(!couleur_statut(autre));
        const FicheEleve fiche = remplir_fiche_eleve(*f, 1, "Martin");
        QCOMPARE(fiche.statuts.size(), colonnes);
        QCOMPARE(int(remplir_graphique(fiche).barres.size()), colonnes);
    }

    // EP2.2 : une compétence que le choix ne désigne pas montre "x", résultats ou non ; la case 9 désigne C4-3.
    void vue_EP22_data() {
        QTest::addColumn<QString>("choix");
        QTest::addColumn<QStringList>("statuts");
        const QString x = "x";
        // Colonnes : C2-2 C3-1 C3-2 C3-4 C4-2 C4-3 C4-5 C4-6 C5-1 C5-3 C6-1 C6-3 C7-3
        QTest::newRow("rien de coché") << "" << QStringList(13, x);
        QTest::newRow("case 9 seule") << "000000001" << QStringList{x, x, x, x, x, "VA", x, x, x, x, x, x, x};
        QTest::newRow("cases 3 et 9") << "001000001" << QStringList{"VA", x, x, x, x, "VA", x, x, x, x, x, x, x};
        QTest::newRow("case 4 : C3-1 sans résultat")
            << "000100001" << QStringList{x, "", x, x, x, "VA", x, x, x, x, x, x, x};
        QTest::newRow("case 19 : C7-3 en cours")
            << "000000000000000000100" << QStringList{x, x, x, x, x, x, x, x, x, x, x, x, "EC"};
    }
    void vue_EP22() {
        QFETCH(QString, choix);
        QFETCH(QStringList, statuts);
        choisir_edition(edition_sen());
        acquise(1, 3);
        acquise(1, 12);
        poser_valeur(*f, 1, 1, 3, 1, "TP31", 31, 10);
        f->parametres_suivi.competences_EP22.affecter(choix);
        const EpreuveCCF* EP22 = epreuve_choisie_CCF(22);
        QVERIFY(EP22 && EP22->choix_EP22);
        QCOMPARE(remplir_suivi_epreuve(*f, 1, *EP22)[0].statuts, statuts);
        // Les autres vues ne filtrent rien.
        QCOMPARE(remplir_suivi_epreuve(*f, 1, *epreuve_choisie_CCF(2))[0].statuts, (QStringList{"", "VA"}));
    }
};

QTEST_SUIVI_MAIN(TestSuiviEditions)
#include "test_suivi_editions.moc"
