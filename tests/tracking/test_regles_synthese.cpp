// Synthèse de la classe calculée sur de petits enregistrements : les statuts de la grille comptés, semestre
// par semestre, et leurs parts de la classe.
#include <algorithm>
#include <numeric>

#include "data/edition.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_suivi.h"
#include "tracking/regles_suivi.h"
#include "tracking/regles_synthese.h"

Q_DECLARE_METATYPE(const Edition*)

namespace {
// Les statuts de la grille de la classe, comptés colonne par colonne : ce que la synthèse doit trouver.
std::vector<Repartition> compter_la_grille(const TFichierSuivi& f, int c) {
    std::vector<Repartition> comptes(table_competences().size());
    for (const LigneStatuts& l : remplir_suivi_classe(f, c))
        for (int k = 0; k < l.statuts.size(); ++k) {
            const QString& s = l.statuts[k];
            const int rang = s.isEmpty() ? rang_non_evaluee : int(libelles_statuts_synthese().indexOf(s));
            if (rang < 0)
                qFatal("statut inconnu de la synthèse : %s", qPrintable(s));
            ++comptes[size_t(k)][size_t(rang)];
        }
    return comptes;
}
} // namespace

class TestReglesSynthese : public QObject {
    Q_OBJECT
    std::unique_ptr<TFichierSuivi> f;

private slots:
    void init() {
        f = nouvel_enregistrement();
        for (int i = 1; i <= 31; ++i)
            poser_seuils(*f, i, 8, 2, 12);
    }
    void cleanup() { utiliser_edition(edition_dore()); }

    // Une classe variée, dans chaque édition et à chaque niveau : la synthèse compte exactement les statuts de la
    // grille, compétence par compétence, et chaque élève nommé une fois par compétence.
    void memes_comptes_que_la_grille_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::addColumn<int>("c");
        for (const Edition* e : {&edition_dore(), &edition_sen()})
            for (int c = 1; c <= 3; ++c)
                QTest::newRow(qPrintable(QString("%1, classe %2").arg(e->nom).arg(c))) << e << c;
    }
    void memes_comptes_que_la_grille() {
        QFETCH(const Edition*, ed);
        QFETCH(int, c);
        utiliser_edition(*ed);
        remplir_classe_variee(*f, c);
        const SyntheseClasse s = repartition_classe(*f, c);
        QCOMPARE(s.effectif, 6); // la place 10, sans nom, ne compte pas
        QCOMPARE(s.competences.size(), ed->competences.size());
        const std::vector<Repartition> grille = compter_la_grille(*f, c);
        Repartition total{};
        for (size_t k = 0; k < grille.size(); ++k) {
            QVERIFY2(s.competences[k] == grille[k], qPrintable(table_competences()[k].code));
            QCOMPARE(std::accumulate(grille[k].begin(), grille[k].end(), 0), s.effectif);
            for (int rang = 0; rang < nombre_statuts_synthese; ++rang)
                total[rang] += s.competences[k][rang];
        }
        // La progression, bilan complété semestre après semestre, compte comme la grille bornée à chaque semestre.
        const std::vector<SyntheseClasse> p = progression_classe(*f, c);
        QCOMPARE(int(p.size()), 2 * c);
        for (int m = 1; m <= 2 * c; ++m)
            QVERIFY2(p[size_t(m - 1)].competences == repartition_classe(*f, c, m).competences,
                     qPrintable(QString::number(m)));
        QVERIFY(preparer_synthese(*f, c).synthese.competences == s.competences);
        // Chaque statut paraît : la comparaison porte sur tous les rangs, la lettre de l'édition comprise.
        for (int rang = 0; rang < nombre_statuts_synthese; ++rang)
            QVERIFY2(total[rang] > 0, qPrintable(libelles_statuts_synthese()[rang]));
    }

    // Une compétence d'un élève, semestre par semestre : seules les valeurs des semestres 1 … m comptent, quel que
    // soit le niveau de la classe ; les seuils pile à leur borne.
    void statuts_jusqu_au_semestre_data() {
        QTest::addColumn<QList<double>>("valeurs"); // valeur j au semestre j + 1 ; -1 : aucune
        QTest::addColumn<QStringList>("statuts");   // à la fin des semestres 1 … 6
        const double rien = pas_de_valeur;
        QTest::newRow("N3 puis N2 pile : en cours puis acquise au semestre 3")
            << QList<double>{12, rien, 12} << QStringList{"EC", "EC", "AC", "AC", "AC", "AC"};
        QTest::newRow("une difficulté devient non acquise à N2")
            << QList<double>{7.99, rien, rien, rien, rien, 7} << QStringList{"ED", "ED", "ED", "ED", "ED", "NA"};
        QTest::newRow("moyenne N1 pile : pas de difficulté")
            << QList<double>{7.5, 8.5} << QStringList{"ED", "EC", "EC", "EC", "EC", "EC"};
        QTest::newRow("rien avant le semestre 6")
            << QList<double>{rien, rien, rien, rien, rien, 15} << QStringList{"", "", "", "", "", "EC"};
        QTest::newRow("absent et 0 ne comptent à aucun semestre")
            << QList<double>{valeur_absent, 0} << QStringList{"", "", "", "", "", ""};
    }
    void statuts_jusqu_au_semestre() {
        QFETCH(QList<double>, valeurs);
        QFETCH(QStringList, statuts);
        const int k = 4;
        TEleve& e = f->classes[3][1];
        e.nom = "Martin";
        for (int j = 0; j < valeurs.size(); ++j)
            if (valeurs[j] != pas_de_valeur)
                poser_valeur(*f, 3, 1, j + 1, 56, "TP", k, valeurs[j]);
        QStringList obtenus;
        for (int m = 1; m <= 6; ++m)
            obtenus << statuts_suivi_classe(*f, e, m).value(k - 1);
        QCOMPARE(obtenus, statuts);
        const std::vector<QStringList> progression = statuts_par_semestre(*f, e, 6);
        for (int m = 1; m <= 6; ++m)
            QCOMPARE(progression[size_t(m - 1)], statuts_suivi_classe(*f, e, m));
        // Sans borne, toutes les valeurs : c'est la grille ; avant le premier semestre, aucune.
        QCOMPARE(statuts_suivi_classe(*f, e), statuts_suivi_classe(*f, e, 6));
        QCOMPARE(remplir_suivi_classe(*f, 3)[0].statuts, statuts_suivi_classe(*f, e, 6));
        QCOMPARE(statuts_suivi_classe(*f, e, 0).join(""), QString());
    }

    // Progression : une synthèse par semestre jusqu'au dernier où un élève nommé de la classe a un résultat ; la
    // dernière est celle du jour.
    void progression_jusqu_au_dernier_semestre_note_data() {
        QTest::addColumn<QList<int>>("semestres"); // semestres des résultats d'un élève nommé
        QTest::addColumn<int>("dernier");
        QTest::newRow("aucun résultat") << QList<int>{} << 0;
        QTest::newRow("semestre 1 seul") << QList<int>{1} << 1;
        QTest::newRow("trou au semestre 2") << QList<int>{1, 3} << 3;
        QTest::newRow("semestre 6, celui d'une autre classe") << QList<int>{6} << 6;
    }
    void progression_jusqu_au_dernier_semestre_note() {
        QFETCH(QList<int>, semestres);
        QFETCH(int, dernier);
        f->classes[2][3].nom = "Chloé";
        for (int m : semestres)
            poser_valeur(*f, 2, 3, m, 56, "TP", 1, 14);
        // Un résultat d'une place sans nom, plus tard, ne compte pas.
        poser_valeur(*f, 2, 5, 5, 1, "TP", 1, 14);
        QCOMPARE(dernier_semestre_note(*f, 2), dernier);
        const std::vector<SyntheseClasse> p = progression_classe(*f, 2);
        QCOMPARE(int(p.size()), dernier);
        for (int m = 1; m <= dernier; ++m) {
            const int valeurs = int(std::count_if(semestres.begin(), semestres.end(), [m](int x) { return x <= m; }));
            const Repartition attendue = valeurs == 0   ? Repartition{0, 0, 0, 0, 1}
                                         : valeurs == 1 ? Repartition{0, 1, 0, 0, 0}
                                                        : Repartition{1, 0, 0, 0, 0};
            QVERIFY2(p[size_t(m - 1)].competences[0] == attendue, qPrintable(QString::number(m)));
            QCOMPARE(p[size_t(m - 1)].effectif, 1);
        }
        if (dernier > 0)
            QVERIFY(p.back().competences == repartition_classe(*f, 2).competences);
    }

    // La classe variée : la progression de chaque compétence aboutit à la synthèse du jour, et elle bouge entre le
    // premier et le dernier semestre de la classe.
    void progression_aboutit_au_jour() {
        utiliser_edition(edition_sen());
        remplir_classe_variee(*f, 2);
        const PageSynthese page = preparer_synthese(*f, 2);
        QCOMPARE(int(page.progression.size()), 4);
        QCOMPARE(page.codes.size(), 31);
        QCOMPARE(page.codes[30], "C7-3");
        QCOMPARE(page.intitules[30], "Gérer et distribuer les ressources");
        QCOMPARE(page.informations, "6 élèves");
        int bougees = 0;
        for (int k = 0; k < page.codes.size(); ++k) {
            const std::vector<Repartition> p = progression_competence(page, k);
            QVERIFY(p.back() == page.synthese.competences[size_t(k)]);
            bougees += p.front() != p.back();
            QVERIFY(p[1] == p[0] && p[2] == p[0]); // rien aux semestres 2 et 3
        }
        QCOMPARE(bougees, 31);
        f->annee_scolaire = "2025-2026";
        f->classes[2][1].nom.vider();
        f->classes[2][2].nom.vider();
        f->classes[2][4].nom.vider();
        f->classes[2][7].nom.vider();
        f->classes[2][12].nom.vider();
        QCOMPARE(preparer_synthese(*f, 2).informations, "1 élève — année scolaire 2025-2026");
    }

    void parts_de_la_classe_data() {
        QTest::addColumn<int>("eleves");
        QTest::addColumn<int>("effectif");
        QTest::addColumn<QString>("texte");
        QTest::newRow("aucun") << 0 << 30 << "0 (0 %)";
        QTest::newRow("toute la classe") << 30 << 30 << "30 (100 %)";
        QTest::newRow("un sur huit : 12,5 monte") << 1 << 8 << "1 (13 %)";
        QTest::newRow("trois sur huit : 37,5 monte") << 3 << 8 << "3 (38 %)";
        QTest::newRow("un tiers descend") << 1 << 3 << "1 (33 %)";
        QTest::newRow("deux tiers montent") << 2 << 3 << "2 (67 %)";
        QTest::newRow("un sur trente") << 1 << 30 << "1 (3 %)";
        QTest::newRow("classe vide : pas de part") << 0 << 0 << "0";
    }
    void parts_de_la_classe() {
        QFETCH(int, eleves);
        QFETCH(int, effectif);
        QFETCH(QString, texte);
        QCOMPARE(texte_effectif(eleves, effectif), texte);
    }

    // Rangs et couleurs : ceux de la grille, la lettre de l'acquis de l'édition ; "Non évaluée" n'est pas un statut.
    void rangs_et_couleurs() {
        for (const Edition* e : {&edition_dore(), &edition_sen()}) {
            utiliser_edition(*e);
            const QStringList libelles = libelles_statuts_synthese();
            QCOMPARE(libelles, (QStringList{e->lettre_acquis, "EC", "ED", "NA", "Non évaluée"}));
            for (int rang = 0; rang < rang_non_evaluee; ++rang) {
                QCOMPARE(rang_statut(libelles[rang]), rang);
                QCOMPARE(couleur_rang(rang), *couleur_statut(libelles[rang]));
            }
            QCOMPARE(rang_statut(""), rang_non_evaluee);
            QCOMPARE(rang_statut("Non évaluée"), rang_non_evaluee);
            QCOMPARE(couleur_rang(rang_non_evaluee), QColor(Qt::white));
        }
    }
};

QTEST_SUIVI_MAIN(TestReglesSynthese)
#include "test_regles_synthese.moc"
