// Compétences clés d'un TP, poids sur 20, ratio en vigueur.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_competences.h"
#include "tp/competences_TP.h"

using Lignes = QList<LigneCompetence>;
// Registers the row list as a metatype so it can be a QTest data column.
Q_DECLARE_METATYPE(Lignes)

class TestCompetencesTP : public QObject {
    Q_OBJECT
private slots:
    void competences_cles_data() {
        // evaluees and non_evaluees read "CP<code>/<summed points> points". bareme_20 gives the
        // key competences rescaled so they total 20.
        QTest::addColumn<Lignes>("lignes");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QStringList>("evaluees");
        QTest::addColumn<QStringList>("non_evaluees");
        QTest::addColumn<QStringList>("bareme_20");
        // CP41 sums 10 + 5 = 15 and CP23 sums 2, out of 17. At ratio 20 the limit is 20% of the
        // largest sum, 15, which is 3, so CP23 is left out and CP41 takes all 20. At ratio 10 the
        // limit is 1.5, so both count: 20×15/17 ≈ 17.6 gives 18 and 20×2/17 ≈ 2.35 gives 2.
        const Lignes exemple = {{"A", -1, ""}, {"A1", 41, "10"}, {"A2", 41, "5"}, {"A3", 23, "2"}};
        QTest::newRow("ratio 20 : CP2-3 trop faible") << exemple << 20 << QStringList{"CP41/15 points"}
                                                      << QStringList{"CP23/ 2 points"} << QStringList{"CP41/20"};
        QTest::newRow("ratio 10 : les deux, 17,6 -> 18 et 2,35 -> 2")
            << exemple << 10 << QStringList{"CP23/ 2 points", "CP41/15 points"} << QStringList{}
            << QStringList{"CP23/ 2", "CP41/18"};
        // 2 points sur un maximum de 10 : exactement au ratio de 20 %, la compétence reste clé.
        QTest::newRow("ratio 20 : CP2-3 juste au ratio")
            << Lignes{{"A", -1, ""}, {"A1", 41, "10"}, {"A2", 23, "2"}} << 20
            << QStringList{"CP23/ 2 points", "CP41/10 points"} << QStringList{} << QStringList{"CP23/ 3", "CP41/17"};
        QTest::newRow("deux compétences égales")
            << Lignes{{"A", -1, ""}, {"A1", 11, "5"}, {"A2", 53, "5"}} << 20
            << QStringList{"CP11/ 5 points", "CP53/ 5 points"} << QStringList{} << QStringList{"CP11/10", "CP53/10"};
        // The A row has no competence, so its 7 is ignored. "x" and "" cannot be read, so CP42 and
        // CP43 drop out, and "1,5" with a comma does not count either.
        QTest::newRow("barème sans compétence, compétence sans barème lisible")
            << Lignes{{"A", -1, "7"}, {"A1", 41, "4"}, {"A2", 42, "x"}, {"A3", 43, ""}, {"A4", 44, "1,5"}} << 0
            << QStringList{"CP41/ 4 points"} << QStringList{} << QStringList{"CP41/20"};
        // The row with no repère is skipped despite its CP21 and 9. CP21 keeps only A3's 0.5.
        QTest::newRow("ligne sans repère ignorée, ratio 0 garde tout")
            << Lignes{{"A", -1, ""}, {"A1", 41, "19"}, {"", 21, "9"}, {"A3", 21, "0.5"}} << 0
            << QStringList{"CP21/ 1 points", "CP41/19 points"} << QStringList{} << QStringList{"CP21/ 1", "CP41/19"};
        // 20×1/8 = 2.5 gives 2 and 20×7/8 = 17.5 gives 18, so exact halves round to the even
        // neighbour.
        QTest::newRow("demi exacte vers le pair : 2,5 -> 2 et 17,5 -> 18")
            << Lignes{{"A", -1, ""}, {"A1", 12, "1"}, {"A2", 52, "7"}} << 0
            << QStringList{"CP12/ 1 points", "CP52/ 7 points"} << QStringList{} << QStringList{"CP12/ 2", "CP52/18"};
        QTest::newRow("TP sans ligne") << Lignes{} << 20 << QStringList{} << QStringList{} << QStringList{};
        // Des barèmes d'un fichier abîmé : ce qui n'est pas un nombre fini ne compte nulle part.
        QTest::newRow("somme infinie : la compétence ne compte pas")
            << Lignes{{"A", -1, ""}, {"A1", 41, "9e307"}, {"A2", 41, "9e307"}, {"A3", 11, "2"}} << 20
            << QStringList{"CP11/ 2 points"} << QStringList{} << QStringList{"CP11/20"};
        // Each sum is finite but the total overflows, and the two competences then get equal
        // shares of 10.
        QTest::newRow("total infini : parts égales")
            << Lignes{{"A", -1, ""}, {"A1", 41, "9e307"}, {"A2", 42, "9e307"}} << 20
            << QStringList{"CP41/" + QString::asprintf("%2.0f", 9e307) + " points",
                           "CP42/" + QString::asprintf("%2.0f", 9e307) + " points"}
            << QStringList{} << QStringList{"CP41/10", "CP42/10"};
        // inf, nan and -inf are all excluded, so nothing is left in any list.
        QTest::newRow("inf et nan écrits")
            << Lignes{{"A", -1, ""}, {"A1", 41, "inf"}, {"A2", 42, "nan"}, {"A3", 43, "-inf"}} << 20 << QStringList{}
            << QStringList{} << QStringList{};
    }
    void competences_cles() {
        QFETCH(Lignes, lignes);
        QFETCH(int, ratio);
        auto f = nouvel_enregistrement();
        const TDefinitionTP& tp = creer_TP(*f, 1, 1, "TP", lignes);
        const CompetencesCles c = calculer_competences_cles(tp, ratio);
        QTEST(c.evaluees, "evaluees");
        QTEST(c.non_evaluees, "non_evaluees");
        QTEST(c.bareme_20, "bareme_20");
        for (const auto& [code, poids] : c.poids)
            QVERIFY2(poids >= 0 && poids <= 20, qPrintable(QString("CP%1 : %2").arg(code).arg(poids)));
    }

    // Les poids vont au numéro de la compétence, -1.0 partout ailleurs, même sur un TP déjà pesé.
    void ranger_les_poids() {
        auto f = nouvel_enregistrement();
        TDefinitionTP& tp =
            creer_TP(*f, 2, 1, "TP", {{"A", -1, ""}, {"A1", 41, "10"}, {"A2", 41, "5"}, {"A3", 23, "2"}});
        for (double& v : tp.points_competences)
            v = 3;
        ranger_poids(tp, calculer_competences_cles(tp, 20));
        // Slots 1 to 31 are checked. CP41's weight lands in slot 8 and every other slot goes from
        // 3 to -1.
        for (int n = 1; n <= 31; ++n)
            QCOMPARE(tp.points_competences[n], n == 8 ? 20.0 : -1.0);
        ranger_poids(tp, calculer_competences_cles(tp, 10));
        QCOMPARE(tp.points_competences[8], 18.0);
        // At ratio 10, CP23 is kept and its weight goes to slot 6.
        QCOMPARE(tp.points_competences[6], 2.0);
    }

    void ranger_les_activites() {
        auto f = nouvel_enregistrement();
        TDefinitionTP& tp = creer_TP(*f, 1, 1, "TP");
        QStringList vingt_et_une;
        for (int i = 1; i <= 21; ++i)
            vingt_et_une << QString("T%1").arg(i);
        // Only the first 20 of 21 activities are kept.
        ranger_activites(tp, vingt_et_une);
        QCOMPARE(activites_TP(tp), vingt_et_une.mid(0, 20));
        // A second call replaces the earlier activities rather than adding to them.
        ranger_activites(tp, {"T5.2 Faire des contrôles radiologiques"});
        QCOMPARE(activites_TP(tp), QStringList{"T5.2 Faire des contrôles radiologiques"});
    }

    void ratio_en_vigueur_data() {
        QTest::addColumn<int>("ratio_defaut");
        QTest::addColumn<QString>("ratio_TP");
        QTest::addColumn<bool>("nouveau");
        QTest::addColumn<int>("attendu");
        // The TP's own ratio wins, and an empty one falls back to the default. With default -1, an
        // empty ratio or "25" gives the displayed 70. An unreadable ratio gives the default, and a
        // new TP gives 20 whatever the old ratio was.
        QTest::newRow("ratio du TP") << 30 << "40" << false << 40;
        QTest::newRow("ratio par défaut") << 30 << "" << false << 30;
        QTest::newRow("rien : ce qui était affiché") << -1 << "" << false << 70;
        QTest::newRow("hors liste : ce qui était affiché") << -1 << "25" << false << 70;
        QTest::newRow("illisible : le ratio par défaut") << 10 << "abc" << false << 10;
        QTest::newRow("nouveau TP après un ratio 40") << 30 << "40" << true << 20;
    }
    void ratio_en_vigueur() {
        QFETCH(int, ratio_defaut);
        QFETCH(QString, ratio_TP);
        QFETCH(bool, nouveau);
        auto f = nouvel_enregistrement();
        f->parametres_suivi.ratio_defaut = ratio_defaut;
        TDefinitionTP& tp = creer_TP(*f, 1, 1, "TP");
        tp.ratio = ratio_TP;
        QTEST(::ratio_en_vigueur(*f, tp, nouveau, 70), "attendu");
    }

    void changement_de_ratio_a_confirmer_si_le_TP_est_evalue() {
        auto f = nouvel_enregistrement();
        creer_TP(*f, 1, 1, "Soudure");
        QVERIFY(!changement_ratio_a_confirmer(*f, "Soudure"));
        // Recording the TP's name in any class result makes a ratio change need confirmation. The
        // name match is case-sensitive.
        f->classes[2][4].resultats[3][1].nom_TP = QStringLiteral("Soudure");
        QVERIFY(changement_ratio_a_confirmer(*f, "Soudure"));
        QVERIFY(!changement_ratio_a_confirmer(*f, "soudure"));
    }

    // La description vient de la première ligne du RTF ; sans fichier, de l'arbre.
    void description_competence() {
        // Un dossier à part : le fichier livré à côté du programme n'est jamais touché.
        QTemporaryDir dossier_essai;
        // The global program folder is pointed at a temporary folder and put back before the
        // comparisons.
        const QString ancien = dossier_programme;
        dossier_programme = dossier_essai.path() + "/";
        QDir().mkpath(dossier_programme + "Competences");
        QFile rtf(dossier_programme + "Competences/C42.rtf");
        QVERIFY(rtf.open(QIODevice::WriteOnly));
        rtf.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
                  "{\\*\\generator Riched20;}\\f0\\fs20 Assurer l'\\'e9vacuation des d\\u233?chets \\{s\\}\\par\n"
                  "Seconde ligne\\par}");
        rtf.close();
        const QString lue = ::description_competence(42);
        QVERIFY(rtf.remove());
        // Once the file is removed, the same call falls back to the competence label from the
        // tree.
        const QString sans_fichier = ::description_competence(42);
        dossier_programme = ancien;
        QCOMPARE(lue, QString("Assurer l'évacuation des déchets {s}"));
        QCOMPARE(sans_fichier, QString("CP4-2 Assurer l'évacuation des déchets"));
        // Les fichiers livrés commencent par l'intitulé de la compétence.
        dossier_programme = QCoreApplication::applicationDirPath() + "/";
        QCOMPARE(::description_competence(44), QString("CP4-4 Réagir en cas d’incident ou d’accident"));
        dossier_programme = ancien;
        // Code -1 gives an empty string.
        QCOMPARE(::description_competence(-1), QString());
    }
};

QTEST_SUIVI_MAIN(TestCompetencesTP)
#include "test_competences_TP.moc"
