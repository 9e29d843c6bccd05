// Règles de la saisie des classes, sur de petits enregistrements.
#include <cstring>

#include "classes/regles_classes.h"
#include "outils/outils.h"
#include "outils/outils_classes.h"

namespace {
template <class T> bool memes_octets(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool resultats_vides(const TEleve& e, int m) {
    for (const TResultatTP& r : e.resultats[m])
        if (!r.nom_TP.vide() || r.note_TP != -1.0 || !r.questions[1].note.vide() || r.competences[1] != -1.0)
            return false;
    return true;
}

bool rotation_sans_dates_ni_binomes(const TFichierSuivi& f, int m) {
    for (int g = 1; g <= 2; ++g) {
        const TRotation& r = f.rotations[m][g][1];
        if (!(r.nom_rotation == "R" + QString::number(m)) || !(r.TP_rotation[1].nom_TP == "TP" + QString::number(m)) ||
            !r.TP_rotation[1].date.vide() || !r.binomes[1].eleve_1.vide() || !r.binomes[1].eleve_2.vide())
            return false;
    }
    return true;
}
} // namespace

class TestReglesClasses : public QObject {
    Q_OBJECT
private slots:
    void ajout_d_un_nom_data();
    void ajout_d_un_nom();
    void eleve_note_data();
    void eleve_note();
    void suppression_garde_les_resultats_de_chacun_data();
    void suppression_garde_les_resultats_de_chacun();
    void ordre_alphabetique_avec_un_nom_ajoute();
    void ordre_alphabetique_un_enregistrement_par_nom();
    void transfert_d_une_classe_pleine_data();
    void transfert_d_une_classe_pleine();
    void transfert_refuse_au_dela_de_30();
    void retrait_des_terminales_coches();
    void validation_ecrit_les_noms_par_place();
};

void TestReglesClasses::ajout_d_un_nom_data() {
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<int>("resultat");
    QTest::addColumn<QString>("dernier");
    const int ajoute = int(resultat_ajout::ajoute), vide = int(resultat_ajout::vide),
              pleine = int(resultat_ajout::classe_pleine), doublon = int(resultat_ajout::doublon);
    QTest::newRow("nom nettoyé") << 2 << "  Martin Paul " << ajoute << "Martin Paul";
    QTest::newRow("vide") << 2 << "" << vide << "E2";
    QTest::newRow("blancs seuls") << 2 << "   " << vide << "E2";
    QTest::newRow("doublon") << 2 << "E1" << doublon << "E2";
    QTest::newRow("doublon précédé d'un blanc") << 2 << " E1" << doublon << "E2";
    QTest::newRow("casse différente") << 2 << "e1" << ajoute << "e1";
    QTest::newRow("30e élève") << 29 << "Dernier" << ajoute << "Dernier";
    QTest::newRow("31e élève") << 30 << "Trop" << pleine << "E30";
}

void TestReglesClasses::ajout_d_un_nom() {
    QFETCH(int, nombre);
    QFETCH(QString, saisie);
    QFETCH(int, resultat);
    QFETCH(QString, dernier);
    QStringList noms;
    for (int i = 1; i <= nombre; ++i)
        noms << "E" + QString::number(i);
    QCOMPARE(int(ajouter_nom(noms, saisie)), resultat);
    QCOMPARE(noms.size(), nombre + (resultat == int(resultat_ajout::ajoute) ? 1 : 0));
    QCOMPARE(noms.last(), dernier);
}

void TestReglesClasses::eleve_note_data() {
    QTest::addColumn<int>("semestre");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("eleve_note");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("note");
    QTest::newRow("sans TP") << 0 << 0 << 1 << "Dupont" << false;
    QTest::newRow("TP au semestre 1") << 1 << 1 << 1 << "Dupont" << true;
    QTest::newRow("TP à la dernière place du semestre 6") << 6 << 56 << 1 << "Dupont" << true;
    QTest::newRow("autre élève noté") << 3 << 2 << 2 << "Dupont" << false;
    QTest::newRow("nom absent") << 1 << 1 << 1 << "Inconnu" << false;
}

void TestReglesClasses::eleve_note() {
    QFETCH(int, semestre);
    QFETCH(int, place);
    QFETCH(int, eleve_note);
    QFETCH(QString, nom);
    QFETCH(bool, note);
    auto f = nouvel_enregistrement();
    ajouter_eleve(*f, 2, "Dupont");
    ajouter_eleve(*f, 2, "Durand");
    if (semestre)
        noter(*f, 2, eleve_note, semestre, place, "TP", 12);
    QCOMPARE(eleve_a_des_TP_notes(*f, 2, nom), note);
}

void TestReglesClasses::suppression_garde_les_resultats_de_chacun_data() {
    QTest::addColumn<int>("taille");
    QTest::addColumn<int>("place");
    QTest::newRow("premier de 3") << 3 << 1;
    QTest::newRow("deuxième de 3") << 3 << 2;
    QTest::newRow("dernier de 3") << 3 << 3;
    // Classe pleine : la place 30 doit se libérer.
    QTest::newRow("premier de 30") << 30 << 1;
    QTest::newRow("dernier de 30") << 30 << 30;
}

void TestReglesClasses::suppression_garde_les_resultats_de_chacun() {
    QFETCH(int, taille);
    QFETCH(int, place);
    auto f = nouvel_enregistrement();
    remplir_classe(*f, 1, taille, "E");
    const auto avant = nouvel_enregistrement();
    *avant = *f;

    supprimer_eleve(*f, 1, place);

    QStringList restants;
    for (int s = 1; s <= taille; ++s)
        if (s != place)
            restants << "E" + QString::number(s);
    QCOMPARE(noms_classe(*f, 1), restants);
    for (int s = 1; s < taille; ++s) {
        const int origine = restants[s - 1].mid(1).toInt();
        QVERIFY(memes_octets(f->classes[1][s], avant->classes[1][origine]));
    }
    QVERIFY(memes_octets(f->classes[1][taille], nouvel_enregistrement()->classes[1][taille]));
}

void TestReglesClasses::ordre_alphabetique_avec_un_nom_ajoute() {
    auto f = nouvel_enregistrement();
    for (const char* nom : {"Martin", "bernard", "Durand"})
        ajouter_eleve(*f, 3, nom);
    for (int s = 1; s <= 3; ++s)
        noter(*f, 3, s, 5, 1, "TP", 10 + s);
    const auto avant = nouvel_enregistrement();
    *avant = *f;

    // "Albert" vient d'être ajouté à la liste : il n'est pas encore dans le fichier.
    const QStringList tries = ordre_alphabetique(*f, 3, {"Martin", "bernard", "Durand", "Albert"});

    QCOMPARE(tries, (QStringList{"Albert", "bernard", "Durand", "Martin"}));
    QVERIFY(f->classes[3][1].nom == QString("Albert"));
    QVERIFY(resultats_vides(f->classes[3][1], 5));
    QVERIFY(memes_octets(f->classes[3][2], avant->classes[3][2]));
    QVERIFY(memes_octets(f->classes[3][3], avant->classes[3][3]));
    QVERIFY(memes_octets(f->classes[3][4], avant->classes[3][1]));
    QVERIFY(f->classes[3][5].nom.vide());
}

void TestReglesClasses::ordre_alphabetique_un_enregistrement_par_nom() {
    // Deux noms égaux dans la liste : les résultats de l'élève ne sont pas dupliqués.
    auto f = nouvel_enregistrement();
    ajouter_eleve(*f, 1, "Zoé");
    ajouter_eleve(*f, 1, "Alain");
    noter(*f, 1, 2, 1, 1, "TP", 15);
    ordre_alphabetique(*f, 1, {"Zoé", "Alain", "Alain"});
    QCOMPARE(noms_classe(*f, 1), (QStringList{"Alain", "Alain", "Zoé"}));
    QCOMPARE(f->classes[1][1].resultats[1][1].note_TP, 15.0);
    QVERIFY(resultats_vides(f->classes[1][2], 1));
}

void TestReglesClasses::transfert_d_une_classe_pleine_data() {
    QTest::addColumn<int>("classe");
    QTest::newRow("seconde vers première") << 1;
    QTest::newRow("première vers terminale") << 2;
}

void TestReglesClasses::transfert_d_une_classe_pleine() {
    QFETCH(int, classe);
    const int c = classe, premier = 2 * c - 1, second = 2 * c;
    auto f = nouvel_enregistrement();
    remplir_classe(*f, c, 30, "E");
    for (int m = 1; m <= 6; ++m)
        remplir_rotation(*f, m);
    for (int g = 1; g <= 2; ++g) {
        f->savoirs_suivis[c][g][1].texte = "savoir " + QString::number(g);
        f->savoirs_suivis[c][g][1].nombre = 3;
        f->savoirs_suivis[c + 1][g][1].texte = "ancien";
        f->savoirs_suivis[c + 1][g][2].texte = "ancien 2";
    }
    f->fusion = true;
    const auto avant = nouvel_enregistrement();
    *avant = *f;

    // Un élève sur trois redouble : 20 cochés, 10 non cochés.
    liste_classe source{noms_classe(*f, c), {}}, cible;
    QStringList passent, redoublent;
    for (int k = 1; k <= 30; ++k) {
        source.coches << (k % 3 != 0);
        (k % 3 != 0 ? passent : redoublent) << "E" + QString::number(k);
    }

    QVERIFY(transferer_eleves(*f, c, source, cible));

    QCOMPARE(cible.noms, passent);
    QCOMPARE(cible.coches, QList<bool>(20, false));
    QCOMPARE(source.noms, redoublent);
    QCOMPARE(noms_classe(*f, c + 1), passent);
    for (int n = 1; n <= 20; ++n)
        QVERIFY2(memes_octets(f->classes[c + 1][n], avant->classes[c][passent[n - 1].mid(1).toInt()]),
                 qPrintable(passent[n - 1]));
    QCOMPARE(noms_classe(*f, c), redoublent);
    for (int s = 1; s <= 10; ++s) {
        const TEleve& e = f->classes[c][s];
        const TEleve& origine = avant->classes[c][3 * s];
        QVERIFY(resultats_vides(e, premier) && resultats_vides(e, second));
        // Les autres semestres du redoublant ne bougent pas.
        for (int m = 1; m <= 6; ++m)
            if (m != premier && m != second)
                QVERIFY(std::memcmp(&e.resultats[m], &origine.resultats[m], sizeof e.resultats[m]) == 0);
    }
    const auto vide = nouvel_enregistrement();
    for (int s = 11; s <= 30; ++s)
        QVERIFY(memes_octets(f->classes[c][s], vide->classes[c][s]));
    QVERIFY(rotation_sans_dates_ni_binomes(*f, premier) && rotation_sans_dates_ni_binomes(*f, second));
    for (int m = 1; m <= 6; ++m)
        if (m != premier && m != second)
            QVERIFY(std::memcmp(&f->rotations[m], &avant->rotations[m], sizeof f->rotations[m]) == 0);
    for (int g = 1; g <= 2; ++g) {
        QVERIFY(memes_octets(f->savoirs_suivis[c + 1][g], avant->savoirs_suivis[c][g]));
        QVERIFY(memes_octets(f->savoirs_suivis[c][g], avant->savoirs_suivis[c][g]));
    }
    QVERIFY(!f->fusion);
}

void TestReglesClasses::transfert_refuse_au_dela_de_30() {
    auto f = nouvel_enregistrement();
    remplir_classe(*f, 1, 16, "S");
    remplir_classe(*f, 2, 15, "P");
    const auto avant = nouvel_enregistrement();
    *avant = *f;
    liste_classe source{noms_classe(*f, 1), QList<bool>(16, true)};
    liste_classe cible{noms_classe(*f, 2), QList<bool>(15, true)};
    QCOMPARE(eleves_apres_transfert(source, cible), 31);

    QVERIFY(!transferer_eleves(*f, 1, source, cible));

    QVERIFY(std::memcmp(f.get(), avant.get(), sizeof(TFichierSuivi)) == 0);
    QCOMPARE(source.noms.size(), 16);
    QCOMPARE(cible.noms.size(), 15);
    // Un de moins et le transfert passe : la classe atteint 30.
    source.coches[0] = false;
    QVERIFY(transferer_eleves(*f, 1, source, cible));
    QCOMPARE(noms_classe(*f, 2).size(), 30);
}

void TestReglesClasses::retrait_des_terminales_coches() {
    auto f = nouvel_enregistrement();
    remplir_classe(*f, 3, 4, "T");
    for (int m = 1; m <= 6; ++m)
        remplir_rotation(*f, m);
    const auto avant = nouvel_enregistrement();
    *avant = *f;
    liste_classe terminale{noms_classe(*f, 3), {true, false, true, false}};

    supprimer_eleves_coches(*f, terminale);

    QCOMPARE(terminale.noms, (QStringList{"T2", "T4"}));
    QCOMPARE(noms_classe(*f, 3), terminale.noms);
    for (int s = 1; s <= 2; ++s) {
        const TEleve& e = f->classes[3][s];
        QVERIFY(resultats_vides(e, 5) && resultats_vides(e, 6));
        for (int m = 1; m <= 4; ++m)
            QCOMPARE(e.resultats[m][1].note_TP, avant->classes[3][2 * s].resultats[m][1].note_TP);
    }
    QVERIFY(memes_octets(f->classes[3][3], nouvel_enregistrement()->classes[3][3]));
    QVERIFY(rotation_sans_dates_ni_binomes(*f, 5) && rotation_sans_dates_ni_binomes(*f, 6));
    QVERIFY(std::memcmp(&f->rotations[4], &avant->rotations[4], sizeof f->rotations[4]) == 0);
}

void TestReglesClasses::validation_ecrit_les_noms_par_place() {
    auto f = nouvel_enregistrement();
    remplir_classe(*f, 1, 3, "S");
    const auto avant = nouvel_enregistrement();
    *avant = *f;
    const QString long_nom = QString(120, QChar('x'));

    valider_classes(*f, "2019-2020 et un texte trop long", {QStringList{"S1", "Renommé"}, QStringList{long_nom}, {}});

    QCOMPARE(f->annee_scolaire.texte(), QString("2019-2020 et un text"));
    QCOMPARE(noms_classe(*f, 1), (QStringList{"S1", "Renommé"}));
    QCOMPARE(f->classes[2][1].nom.texte(), long_nom.left(100));
    // Seuls les noms changent : l'élève 3 perd son nom mais ses résultats restent à sa place.
    for (int s = 1; s <= 3; ++s)
        QVERIFY(std::memcmp(&f->classes[1][s].resultats, &avant->classes[1][s].resultats,
                            sizeof f->classes[1][s].resultats) == 0);
}

QTEST_SUIVI_MAIN(TestReglesClasses)
#include "test_regles_classes.moc"
