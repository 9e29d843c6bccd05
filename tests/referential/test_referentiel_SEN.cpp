// Données fixes du référentiel : arbre des savoirs, compétences, activités, correspondance BEP.
#include "outils/outils.h"
#include "referential/arbre_savoirs.h"
#include "referential/referentiel_SEN.h"

// Checks the fixed reference tables against expected counts, texts, codes, file numbers and
// associations. Each slot reads a different table.
class TestReferentielSEN : public QObject {
    Q_OBJECT
private slots:
    void comptes_par_niveau() {
        // Tallies nodes per level, with levels expected only from 0 to 4. The five tallies must
        // add up to the total: 8 + 28 + 87 + 149 + 26 = 298.
        int par_niveau[5] = {};
        for (const NoeudSavoir& n : arbre_savoirs())
            ++par_niveau[n.niveau];
        QCOMPARE(int(arbre_savoirs().size()), 298);
        const int attendus[5] = {8, 28, 87, 149, 26};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(par_niveau[i], attendus[i]);
    }

    // Les deux premiers niveaux, textes et codes, tels que les fiches d'activité les enregistrent.
    void niveaux_0_et_1() {
        // Nodes with -1 carry no code of their own; the others carry a six-digit code.
        const QList<QPair<int, QString>> attendus = {
            {-1, "S0-Les systèmes spécifiques : architecture et équipements des domaines applicatifs"},
            {113111, "S0-1 Les systèmes électroniques d'alarme, sécurité, incendie"},
            {311111, "S0-2 Les systèmes audiovisuels multimédias"},
            {131111, "S0-3 Les systèmes audiovisuels professionnels"},
            {111131, "S0-4 Les systèmes électrodomestiques"},
            {111311, "S0-5 Les systèmes télécommunications et réseaux"},
            {111113, "S0-6 Les systèmes électroniques industriels embarqué"},
            {-1, "S1 Domaines physiques spécifiques d’application"},
            {333333, "S1-1 Electricité - Electronique"},
            {-1, "S1-2 Multimédia"},
            {-1, "S1-3 Electrodomestique"},
            {-1, "S2 Acquisition et restitution de l’information"},
            {-1, "S2-1 Acquisition et restitution de l’information"},
            {-1, "S2-2 Traitement de l'information"},
            {333333, "S2-3 Stockage et mémorisation"},
            {-1, "S3 Transmission et transport de l’information"},
            {333323, "S3-1 Supports physiques"},
            {323322, "S3-2 Réseaux"},
            {-1, "S4 Unités centrales de traitement et périphériques"},
            {333333, "S4-1 Les matériels"},
            {333333, "S4-2 Les logiciels"},
            {-1, "S5 Installation - mise en service - maintenance"},
            {333333, "S5-1 Installation du système"},
            {333333, "S5-2 Mise en service du système : configuration, paramétrage, essais et réception"},
            {333333, "S5-3 Maintenance préventive et corrective"},
            {333333, "S5-3 Maintenance corrective"},
            {-1, "S6 Qualité - sécurité - environnement - réglementation"},
            {333333, "S6-1 Démarche qualité (norme ISO 9xxx)"},
            {444444, "S6-2 Habilitation électrique (réglementation, publication UTE C 18 510)"},
            {333333, "S6-3 Prévention des risques professionnels (PPSPS, ….)"},
            {333333, "S6-4 Valorisation des produits en fin de vie"},
            {-1, "S7 Communication - relation clientèle - ressources documentaires"},
            {333333, "S7-1 Communication orale"},
            {333333, "S7-2 Communication écrite - Utilisation de l'outil informatique"},
            {333333, "S7-3 Organisation de l'activité"},
            {333333, "S7-4 Mise à jour de la documentation - Veille technologique"},
        };
        // The tree's document order is kept, so the comparison also checks sequence, including the
        // two consecutive S5-3 entries.
        QList<QPair<int, QString>> lus;
        for (const NoeudSavoir& n : arbre_savoirs())
            if (n.niveau <= 1)
                lus.append({n.code, n.texte});
        QCOMPARE(lus, attendus);
    }

    // Chaque texte passe en Windows-1252 sans perte (sinon une ligne enregistrée ne se retrouverait
    // pas), chaque ligne a un code à six chiffres de 1 à 4, et les fichiers d'exigences vont de 1 à 106
    // sans trou, une ligne partageant celui de sa sous-section.
    void textes_codes_et_fichiers() {
        const auto& arbre = arbre_savoirs();
        QSet<int> fichiers;
        for (const NoeudSavoir& n : arbre) {
            // The encoded bytes are searched for '?', the character the conversion puts in place
            // of one it cannot hold.
            QVERIFY2(!n.octets.contains('?'), qPrintable(n.texte));
            // A negative parent marks a root; every other node sits exactly one level below its
            // parent.
            QVERIFY(n.parent < 0 || arbre[n.parent].niveau == n.niveau - 1);
            // The regex requires six digits, each from 1 to 4: 333323 passes and 333353 fails.
            if (n.niveau >= 2)
                QVERIFY2(QString::number(n.code).contains(QRegularExpression("^[1-4]{6}$")), qPrintable(n.texte));
            // Level-0 nodes have file 0, which is kept out of the set, so the set counts only
            // files 1 to 106.
            if (n.niveau == 0)
                QCOMPARE(n.fichier, 0);
            else
                fichiers.insert(n.fichier);
            // A node at level 3 or deeper, or a level-2 node without children, shares its parent's
            // file. Only level-1 nodes and level-2 nodes with children are free to have a file of
            // their own.
            if (n.niveau >= 2 && !(n.niveau == 2 && n.a_des_enfants))
                QCOMPARE(n.fichier, arbre[n.parent].fichier);
        }
        // 106 distinct values, with minimum 1 and maximum 106, means every number from 1 to 106 is
        // used.
        QCOMPARE(fichiers.size(), 106);
        QCOMPARE(*std::min_element(fichiers.begin(), fichiers.end()), 1);
        QCOMPARE(*std::max_element(fichiers.begin(), fichiers.end()), 106);
    }

    void competences_et_libelles() {
        // The code list is checked by its length and its two ends. The label list is 0-based, so
        // index 1 is the second competence.
        const QStringList& codes = codes_competences_SEN();
        QCOMPARE(codes.size(), 31);
        QCOMPARE(codes.first(), QString("C11"));
        QCOMPARE(codes.last(), QString("C73"));
        const QStringList& libelles = libelles_competences_SEN();
        QCOMPARE(libelles[1], QString("C2-1   Faire un bilan de l'existant"));
        QCOMPARE(libelles[27], QString("C6-5   Renseigner le rapport de recette"));
        // Intitulé long coupé : 60 caractères au plus après le code.
        QVERIFY(libelles[2].endsWith("..."));
        // The code part is 7 characters, "C2-1" plus three spaces, so a cut label is 67 long and
        // ends in "...".
        QCOMPARE(libelles[2].size(), 7 + 60);

        int groupes = 0, feuilles = 0;
        // Level-0 nodes count as groups and every other level as a leaf: 7 groups and 31 leaves.
        for (const NoeudReferentiel& n : arbre_competences_SEN())
            n.niveau == 0 ? ++groupes : ++feuilles;
        QCOMPARE(groupes, 7);
        QCOMPARE(feuilles, 31);
        QCOMPARE(arbre_competences_SEN()[1].texte,
                 QString("C1-1 Appréhender la mise en oeuvre d’un projet d’installation d’un système"));
        // Here the first leaf has file 11, matching its code C11, and the last has file 73,
        // matching C73.
        QCOMPARE(arbre_competences_SEN()[1].fichier, 11);
        QCOMPARE(arbre_competences_SEN().back().texte, QString("C7-3 Gérer et distribuer les ressources"));
        QCOMPARE(arbre_competences_SEN().back().fichier, 73);
    }

    void associations_data() {
        QTest::addColumn<QStringList>("obtenue");
        QTest::addColumn<QStringList>("attendue");
        // Each row pairs a computed list with the expected one. An activity number or section name
        // with no entry gives an empty list.
        QTest::newRow("A1-3") << competences_activite(13) << QStringList{"C34"};
        // Order matters here: the list follows the table's order rather than code order, so C34
        // comes last.
        QTest::newRow("A2-3 dans l'ordre du tableau")
            << competences_activite(23) << QStringList{"C23", "C24", "C45", "C46", "C52", "C34"};
        QTest::newRow("activité inconnue") << competences_activite(14) << QStringList{};
        QTest::newRow("S7 : toutes") << competences_section("S7") << codes_competences_SEN();
        // For S3, the expected list is the first 23 of the 31 codes, in code order.
        QTest::newRow("S3 : jusqu'à C58") << competences_section("S3") << codes_competences_SEN().mid(0, 23);
        QTest::newRow("S2") << competences_section("S2") << QStringList{"C22", "C23", "C24", "C34", "C44", "C45", "C46",
                                                                        "C52", "C53", "C54", "C56", "C57", "C58"};
        QTest::newRow("S8 n'existe pas") << competences_section("S8") << QStringList{};
    }
    void associations() {
        QFETCH(QStringList, obtenue);
        QFETCH(QStringList, attendue);
        QCOMPARE(obtenue, attendue);
        // Beyond matching the expected row, every returned code must be one of the known
        // competence codes.
        for (const QString& c : obtenue)
            QVERIFY(codes_competences_SEN().contains(c));
    }

    void correspondance() {
        const auto& lignes = correspondance_BEP();
        // There are 22 rows, indexed from 0 in code but checked by rank 1 to 22 in the loop below.
        QCOMPARE(int(lignes.size()), 22);
        QCOMPARE(lignes[0].code_BEP, QString("C1-1"));
        QCOMPARE(lignes[0].competence_bac_pro, QString("Faire un bilan de l'existant"));
        QCOMPARE(lignes[21].code_BEP, QString("C5-4"));
        QCOMPARE(lignes[21].code_bac_pro, QString("C2-2"));
        // Only ranks 3, 9 and 10 have an empty bac pro competence; every other rank must have one.
        for (int rang = 1; rang <= 22; ++rang)
            QCOMPARE(lignes[rang - 1].competence_bac_pro.isEmpty(), rang == 3 || rang == 9 || rang == 10);
    }
};

QTEST_SUIVI_MAIN(TestReferentielSEN)
#include "test_referentiel_SEN.moc"
