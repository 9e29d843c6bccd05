// Suivi des savoirs : lignes marquées d'après les savoirs suivis, couleurs des exigences par option.
#include "outils/outils.h"
#include "referential/arbre_savoirs.h"
#include "tracking/regles_suivi_savoirs.h"

namespace {
// Returns the position of the first tree node whose text matches exactly, or -1 when none does.
int indice(const QString& texte) {
    const auto& arbre = arbre_savoirs();
    for (size_t i = 0; i < arbre.size(); ++i)
        if (arbre[i].texte == texte)
            return int(i);
    return -1;
}
} // namespace

class TestReglesSuiviSavoirs : public QObject {
    Q_OBJECT
private slots:
    void liste_vide_rien_de_marque() {
        auto f = nouvel_enregistrement();
        f->savoirs_suivis[1][2][1].texte = "Les centrales";
        f->savoirs_suivis[1][2][1].nombre = 1;
        // The list for class 1, group 1 is empty; the entry in group 2 must not mark anything
        // here, and every tree node stays 0.
        for (int m : marquer_savoirs(*f, 1, 1))
            QCOMPARE(m, 0);
    }

    // Une rubrique marque les lignes qui la suivent jusqu'à la prochaine rubrique de son niveau ;
    // une ligne seule ne marque qu'elle-même ; une entrée après un trou compte aussi.
    void une_rubrique_marque_ses_lignes() {
        auto f = nouvel_enregistrement();
        // Entry 2 is left empty, which creates the gap that entry 3 follows.
        auto& s = f->savoirs_suivis[2][1];
        s[1].texte = "S1-1.3 Composants passifs";
        s[1].nombre = 2;
        s[3].texte = "Fibre optique";
        s[3].nombre = 5;
        // A text absent from the tree marks nothing.
        s[4].texte = "ligne qui n'est pas dans l'arbre";
        s[4].nombre = 9;
        const auto m = marquer_savoirs(*f, 2, 1);
        const int debut = indice("S1-1.3 Composants passifs");
        // A mark carries the entry's nombre, here 2.
        QCOMPARE(m[debut], 2);
        for (const char* t : {"Résistances, condensateurs, bobines", "Les filtres passifs", "Filtre passe-bande"})
            QCOMPARE(m[indice(t)], 2);
        QCOMPARE(m[debut - 1], 0); // "Rendement", avant la rubrique
        QCOMPARE(m[indice("S1-1.4 Composants actifs")], 0);
        QCOMPARE(m[indice("Fibre optique")], 5);
        QCOMPARE(m[indice("Raccordement optique")], 0);
        int marques = 0;
        for (int x : m)
            marques += x != 0;
        // Seven marks in all, so nothing outside the rubric, the lone line and their ranges is
        // marked.
        QCOMPARE(marques, 7);
    }

    // Une rubrique de niveau 1 s'arrête à la suivante ; la dernière section s'arrête au bout de l'arbre ;
    // une entrée plus loin dans la liste écrase la marque sans s'ajouter.
    void bornes_et_ecrasement() {
        auto f = nouvel_enregistrement();
        auto& s = f->savoirs_suivis[3][2];
        s[1].texte = "S0-6 Les systèmes électroniques industriels embarqué";
        s[1].nombre = 1;
        s[2].texte = "S7 Communication - relation clientèle - ressources documentaires";
        s[2].nombre = 3;
        s[3].texte = "Chaînes de mesure";
        s[3].nombre = 4;
        const auto m = marquer_savoirs(*f, 3, 2);
        // The level-1 rubric S0-6 marks its subsection but stops before S1.
        QCOMPARE(m[indice("S0-6.1 Les automatismes industriels")], 1);
        // The later entry wins: 4 replaces the earlier mark and is not added to it.
        QCOMPARE(m[indice("Chaînes de mesure")], 4);
        QCOMPARE(m[indice("S1 Domaines physiques spécifiques d’application")], 0);
        QCOMPARE(m[indice("S6-4 Valorisation des produits en fin de vie")], 0);
        // The S7 entry marks up to the last node of the tree.
        QCOMPARE(m.back(), 3);
        QCOMPARE(m[indice("S7-1 Communication orale")], 3);
    }

    void couleurs_data() {
        QTest::addColumn<int>("classe");
        QTest::addColumn<QString>("groupe");
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QColor>("couleur");
        // Yellow, orange and red are the colours the rows below expect for each option and class.
        const QColor jaune(0xFF, 0xFF, 0x80), orange(0xFF, 0xA8, 0x51), rouge(0xFF, 0x35, 0x35);
        QTest::newRow("TR en première : S0-5 niveau 3") << 2 << "TR"
                                                        << "S0-5.1 La téléphonie" << jaune;
        QTest::newRow("TR en première : S0-1 sans couleur") << 2 << "TR"
                                                            << "Les centrales" << QColor(Qt::white);
        QTest::newRow("TR en terminale : S0-5 niveau 3") << 3 << "TR"
                                                         << "Téléphonie mobile" << orange;
        QTest::newRow("habilitation en première : niveau 4") << 2 << "EIE"
                                                             << "Premiers secours" << orange;
        QTest::newRow("habilitation en terminale : niveau 4") << 3 << "AVM"
                                                              << "Premiers secours" << rouge;
        // Class 1 is never coloured, whatever the requirement.
        QTest::newRow("seconde : jamais de couleur") << 1 << "TR"
                                                     << "Premiers secours" << QColor(Qt::white);
        QTest::newRow("groupe qui n'est pas une option") << 3 << "1"
                                                         << "Premiers secours" << QColor(Qt::white);
        // A line whose requirement is -1 stays white.
        QTest::newRow("titre sans exigence (-1)") << 3 << "AVP"
                                                  << "S1-2 Multimédia" << QColor(Qt::white);
        QTest::newRow("dernière option, EIE") << 3 << "EIE"
                                              << "S0-6.1 Les automatismes industriels" << orange;
    }
    void couleurs() {
        QFETCH(int, classe);
        QFETCH(QString, groupe);
        QFETCH(QString, ligne);
        QFETCH(QColor, couleur);
        const NoeudSavoir& n = arbre_savoirs()[indice(ligne)];
        // The last argument 0 is an untreated line; 1 gives green, as checked below.
        QCOMPARE(couleur_savoir(classe, position_option(groupe), n.code, 0), couleur);
        // Une ligne traitée est verte, quelle que soit son exigence.
        QCOMPARE(couleur_savoir(classe, position_option(groupe), n.code, 1), QColor(0x00, 0xD9, 0x6C));
    }

    void legende() {
        // Class 1's legend holds only the treated entry; classes 2 and 3 add the coloured levels.
        QCOMPARE(int(legende_savoirs(1).size()), 1);
        QCOMPARE(legende_savoirs(1)[0].texte, QString("Savoirs traités :"));
        const auto premiere = legende_savoirs(2);
        QCOMPARE(premiere[1].texte, QString("Non traités, niveau taxonomique 3 :"));
        QCOMPARE(premiere[1].couleur, QColor(0xFF, 0xFF, 0x80));
        // In class 3 the third entry is red, whereas class 2 shows yellow for level 3.
        QCOMPARE(legende_savoirs(3)[2].couleur, QColor(0xFF, 0x35, 0x35));
    }
};

QTEST_SUIVI_MAIN(TestReglesSuiviSavoirs)
#include "test_regles_suivi_savoirs.moc"
