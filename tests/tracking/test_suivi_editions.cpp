// Vues de suivi selon l'édition : toutes ses compétences, sa lettre de l'acquis et sa couleur, vue de l'EP2.2.
#include <QFileInfo>
#include <QSet>

#include "data/edition.h"
#include "data/globales.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_suivi.h"
#include "tracking/regles_suivi.h"

Q_DECLARE_METATYPE(const Edition*)
// Aide attendue par "colonne/bande".
using Aides = QMap<QString, AideSuivi>;
Q_DECLARE_METATYPE(Aides)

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
    void cleanup() { utiliser_edition(edition_dore()); }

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

    // Aide de chaque colonne du suivi de la classe, dans les deux bandes de l'en-tête et sur les élèves : un
    // fichier montré existe dans le dossier de l'édition ; une compétence sans épreuve laisse le panneau tel quel.
    void aide_de_chaque_colonne_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::addColumn<Aides>("attendues");
        QTest::newRow("DORE") << &edition_dore()
                              << Aides{
                                     {"0/-1", {AideSuivi::texte, aide_fiche_eleve}},
                                     {"0/1", {AideSuivi::texte, aide_fiche_eleve}}, // la case "Fiche"
                                     {"0/0", {AideSuivi::vide, {}}},
                                     {"1/-1", {AideSuivi::vide, {}}},
                                     {"5/-1", {AideSuivi::vide, {}}},
                                     {"1/0", {AideSuivi::vide, {}}},
                                     {"2/0", {AideSuivi::fichier_rtf, "definition_epreuves/E2.rtf"}},
                                     {"4/0", {AideSuivi::fichier_rtf, "definition_epreuves/E2.rtf"}},
                                     {"8/0", {AideSuivi::fichier_rtf, "definition_epreuves/E31.rtf"}},
                                     {"16/0", {AideSuivi::fichier_rtf, "definition_epreuves/E32.rtf"}},
                                     {"17/0", {AideSuivi::vide, {}}},
                                     {"2/1", {AideSuivi::texte, "ligne 1"}},
                                     {"3/1", {AideSuivi::texte, "ligne 2"}},
                                     {"4/1", {AideSuivi::texte, ""}}, // au-delà de la liste : rien
                                 };
        QTest::newRow("SEN") << &edition_sen()
                             << Aides{
                                    {"0/-1", {AideSuivi::texte, aide_fiche_eleve}},
                                    {"0/1", {AideSuivi::texte, aide_fiche_eleve}},
                                    {"2/0", {AideSuivi::fichier_rtf, "definition_epreuves/E2.rtf"}},
                                    {"3/0", {AideSuivi::fichier_rtf, "definition_epreuves/E31-1.rtf"}},
                                    {"10/0", {AideSuivi::inchange, {}}}, // C3-4
                                    {"10/1", {AideSuivi::fichier_rtf, "Competences/C34.rtf"}},
                                    {"24/0", {AideSuivi::fichier_rtf, "definition_epreuves/E32-3.rtf"}},
                                    {"32/1", {AideSuivi::fichier_rtf, "Competences/C73.rtf"}},
                                    {"33/0", {AideSuivi::vide, {}}},
                                };
    }
    void aide_de_chaque_colonne() {
        QFETCH(const Edition*, ed);
        QFETCH(Aides, attendues);
        utiliser_edition(*ed);
        const QStringList lignes{"ligne 1", "ligne 2"};
        const int colonnes = 2 + int(ed->competences.size());
        int inchanges = 0;
        for (int colonne = -1; colonne <= colonnes; ++colonne)
            for (int bande : {-1, 0, 1}) {
                const QString ici = QString("%1/%2").arg(colonne).arg(bande);
                const AideSuivi aide = aide_suivi_classe(colonne, bande, lignes);
                if (attendues.contains(ici))
                    QVERIFY2(aide == attendues[ici], qPrintable(ici + " : " + aide.contenu));
                if (aide.genre == AideSuivi::fichier_rtf)
                    QVERIFY2(QFileInfo::exists(dossier_programme + aide.contenu), qPrintable(ici + " " + aide.contenu));
                inchanges += aide.genre == AideSuivi::inchange ? 1 : 0;
            }
        // Seules les compétences sans épreuve laissent le panneau inchangé.
        int sans_epreuve = 0;
        for (const Competence& c : ed->competences)
            sans_epreuve += c.epreuve.isEmpty() ? 1 : 0;
        QCOMPARE(inchanges, sans_epreuve);
    }

    // Une seule table de couleurs par édition : celles des en-têtes de suivi, dont les deux familles propres
    // à l'édition SEN, distinctes des cinq autres et des statuts.
    void couleurs_des_en_tetes_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::addColumn<QList<int>>("numeros");
        QTest::addColumn<QList<QColor>>("epreuves");
        QTest::addColumn<QList<QColor>>("familles");
        const QColor blanc(0xFF, 0xFF, 0xFF), gris_clair(0xC0, 0xC0, 0xC0), gris(0x94, 0x94, 0x94),
            gris_fonce(0x6C, 0x6C, 0x6C);
        QTest::newRow("DORE") << &edition_dore() << QList<int>{1, 3, 6, 7, 13}
                              << QList<QColor>{blanc, gris_clair, gris_fonce, gris, gris_fonce}
                              << QList<QColor>{QColor(0xE9, 0xA8, 0x7C), QColor(0xE9, 0xA8, 0x7C),
                                               QColor(0x80, 0xFF, 0x80), QColor(0x85, 0xC8, 0xFE),
                                               QColor(0x6A, 0x95, 0x70)};
        QTest::newRow("SEN") << &edition_sen() << QList<int>{1, 2, 6, 9, 24, 29}
                             << QList<QColor>{blanc, gris, gris_fonce, blanc, gris, gris}
                             << QList<QColor>{QColor(0xE9, 0xA8, 0x7C), QColor(0x80, 0xFF, 0x80),
                                              QColor(0x85, 0xC8, 0xFE), QColor(0x85, 0xC8, 0xFE),
                                              QColor(0xC8, 0xA2, 0xE8), QColor(0xF4, 0xA6, 0xC8)};
    }
    void couleurs_des_en_tetes() {
        QFETCH(const Edition*, ed);
        QFETCH(QList<int>, numeros);
        QFETCH(QList<QColor>, epreuves);
        QFETCH(QList<QColor>, familles);
        choisir_edition(*ed);
        for (int i = 0; i < numeros.size(); ++i) {
            const ColonneCompetence& c = table_competences()[numeros[i] - 1];
            QVERIFY2(c.bande == epreuves[i], qPrintable(c.code + " " + c.bande.name()));
            QVERIFY2(c.groupe == familles[i], qPrintable(c.code + " " + c.groupe.name()));
        }
        // Chaque famille a sa couleur, qu'aucun statut ne porte.
        QSet<QRgb> vues;
        for (const ColonneCompetence& c : table_competences()) {
            vues.insert(c.groupe.rgb());
            for (const QString& statut : {QString("EC"), QString("ED"), ed->lettre_acquis})
                QVERIFY(couleur_statut(statut) != c.groupe);
        }
        QCOMPARE(vues.size(), int(ed->competences.back().code / 10));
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
