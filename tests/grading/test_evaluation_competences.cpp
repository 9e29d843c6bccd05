// Règles d'évaluation : résultat d'un TP, lettres, compte rendu, validation, bilan des compétences.
#include <cmath>
#include <cstring>

#include "data/edition.h"
#include "data/routines.h"
#include "grading/evaluation_competences.h"
#include "outils/outils.h"
#include "outils/outils_classes.h"
#include "outils/outils_notation.h"
#include "outils/outils_tp.h"

namespace {
// c indexes classes and m indexes TP and resultats in every test below.
constexpr int c = 2, m = 3;

// TP de 25 points : CP1-1 sur 10 (deux questions), CP2-1 sur 10, et une question de code 99, hors table.
void poser_TP_de_reference(TFichierSuivi& f, bool CP21_evaluee = true) {
    // Each question is given as repère, competence code and barème: 4 + 6 on code 11, 10 on code
    // 21 and 5 on code 99, for 25 points in all.
    poser_TP(f, m, 2, "Soudure", {{"1", 11, "4"}, {"2", 11, "6"}, {"3", 21, "10"}, {"4", 99, "5"}});
    TDefinitionTP& tp = f.TP[m][2];
    // Slot 1 is the number numero_competence gives code 11, and slot 4 the one it gives code 21.
    tp.points_competences[1] = 10;
    // pas_de_valeur leaves CP2-1 unevaluated, as in the "sous le ratio" row.
    tp.points_competences[4] = CP21_evaluee ? 10 : pas_de_valeur;
    // Reserved texts that valider_notation later counts as followed savoirs.
    tp.textes_reserves[1] = "S1.2 Radioactivité";
    tp.textes_reserves[3] = "S4.1 Contamination";
}
} // namespace

class TestEvaluationCompetences : public QObject {
    Q_OBJECT
private slots:
    // Notes are given for questions 1 to 4 in order, and all results are out of 20.
    void resultat_TP_data() {
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<bool>("CP21_evaluee");
        QTest::addColumn<double>("note_TP");
        QTest::addColumn<double>("CP11");
        QTest::addColumn<double>("CP21");
        QTest::addColumn<double>("moyenne");
        QTest::addColumn<QStringList>("erreurs");
        // Avant le calcul : note du TP -1, moyenne 7.
        const QStringList aucune;
        // The TP note is (4+3+5+5) / 25 × 20 = 13.6, CP1-1 is (4+3) / 10 × 20 = 14 and CP2-1 is 5
        // / 10 × 20 = 10. The average is (14+10) / 2 = 12, and the code 99 question counts only in
        // the TP note.
        QTest::newRow("toutes les notes")
            << QStringList{"4", "3", "5", "5"} << true << 13.6 << 14.0 << 10.0 << 12.0 << aucune;
        // The empty question keeps its 6 points in the totals: 14 / 25 × 20 = 11.2 and CP1-1 4 /
        // 10 × 20 = 8, for an average of 9. The empty note is reported.
        QTest::newRow("note manquante : ses points restent, la note baisse")
            << QStringList{"4", "", "5", "5"} << true << 11.2 << 8.0 << 10.0 << 9.0
            << QStringList{"Léa - Soudure - Question : 2 - note vide"};
        // With every note at 0 no TP note is computed and the preset average 7 stays, although
        // both competences are 0.
        QTest::newRow("tout à 0 : note du TP et moyenne gardées")
            << QStringList{"0", "0", "0", "0"} << true << -1.0 << 0.0 << 0.0 << 7.0 << aucune;
        // 50 ABS notes set the TP note and both competences to 100 and leave the average
        // untouched.
        QTest::newRow("absent") << QStringList(50, "ABS") << true << 100.0 << 100.0 << 100.0 << 7.0 << aucune;
        // 29 / 25 × 20 = 23.2 and CP1-1 14 / 10 × 20 = 28, so nothing is capped at the barème.
        QTest::newRow("au-dessus du barème, compté tel quel")
            << QStringList{"8", "6", "10", "5"} << true << 23.2 << 28.0 << 20.0 << 24.0 << aucune;
        // CP2-1 stays -1, and the average is CP1-1 alone, 14.
        QTest::newRow("compétence sous le ratio : -1 gardé")
            << QStringList{"4", "3", "5", "5"} << false << 13.6 << 14.0 << -1.0 << 14.0 << aucune;
        // "x" counts as no points but keeps its barème in the totals and, unlike an empty note,
        // raises no error: 13 / 25 × 20 = 10.4, CP1-1 is 6 and the average is 8.
        QTest::newRow("note illisible laissée hors des sommes")
            << QStringList{"x", "3", "5", "5"} << true << 10.4 << 6.0 << 10.0 << 8.0 << aucune;
    }
    void resultat_TP() {
        QFETCH(QStringList, notes);
        QFETCH(bool, CP21_evaluee);
        auto f = nouvel_enregistrement();
        poser_TP_de_reference(*f, CP21_evaluee);
        const int s = ajouter_eleve(*f, c, "Léa");
        // The notes go into result slot 5 while the TP is defined in slot 2, because results are
        // found by TP name.
        poser_notes(*f, c, s, m, 5, "Soudure", notes);
        TResultatTP& r = f->classes[c][s].resultats[m][5];
        // Preset so that the rows can show when the average is kept.
        r.moyenne_competences = 7;

        const QStringList erreurs = calculer_resultat_TP(*f, c, m, "Léa", "Soudure");
        QTEST(erreurs, "erreurs");
        QTEST(r.note_TP, "note_TP");
        QTEST(r.competences[1], "CP11");
        QTEST(r.competences[4], "CP21");
        // The loop below checks that every other competence from 1 to 31 still holds -1, the value
        // of an untouched result.
        QTEST(r.moyenne_competences, "moyenne");
        // Le code 99 n'a pas de numéro : aucune autre compétence n'est touchée.
        for (int i = 1; i <= 31; ++i)
            if (i != 1 && i != 4)
                QCOMPARE(r.competences[i], -1.0);
    }

    // Un fichier abîmé peut porter, dans les autres compétences du résultat, des valeurs énormes ou NaN :
    // la moyenne ne doit devenir ni infinie ni NaN (elle se propagerait à toutes les vues de suivi).
    void valeurs_abimees_hors_de_la_moyenne_data() {
        // NaN and infinity in competences 20 and 21 are skipped, giving (14+10) / 2 = 12. Two
        // values of 1e308 are finite, but their sum overflows, so the preset 7 is kept.
        QTest::addColumn<double>("valeur");
        QTest::addColumn<double>("moyenne");
        QTest::newRow("NaN écarté") << std::nan("") << 12.0;
        QTest::newRow("infini écarté") << HUGE_VAL << 12.0;
        QTest::newRow("somme qui déborde : moyenne gardée") << 1e308 << 7.0;
    }
    void valeurs_abimees_hors_de_la_moyenne() {
        QFETCH(double, valeur);
        auto f = nouvel_enregistrement();
        poser_TP_de_reference(*f);
        const int s = ajouter_eleve(*f, c, "Léa");
        poser_notes(*f, c, s, m, 1, "Soudure", {"4", "3", "5", "5"});
        TResultatTP& r = f->classes[c][s].resultats[m][1];
        r.moyenne_competences = 7;
        // Both get the same value, so that 1e308 + 1e308 overflows.
        r.competences[20] = r.competences[21] = valeur;
        calculer_resultat_TP(*f, c, m, "Léa", "Soudure");
        QTEST(r.moyenne_competences, "moyenne");
        // The TP note does not depend on the other competences.
        QCOMPARE(r.note_TP, 13.6);
    }

    void rien_ecrit_sans_correspondance() {
        auto f = nouvel_enregistrement();
        poser_TP_de_reference(*f);
        const int s = ajouter_eleve(*f, c, "Léa");
        poser_notes(*f, c, s, m, 1, "Autre", {"4"});
        // A full copy of the record, compared byte for byte afterwards to prove that none of the
        // four calls wrote anything.
        const auto avant = std::make_unique<TFichierSuivi>(*f);
        QCOMPARE(calculer_resultat_TP(*f, c, m, "Léa", "Soudure"), QStringList()); // pas de place pour ce TP
        QCOMPARE(calculer_resultat_TP(*f, c, m, "Léo", "Soudure"), QStringList()); // élève inconnu
        QCOMPARE(calculer_resultat_TP(*f, c, m, "Léa", "Inconnu"), QStringList()); // TP inconnu
        QCOMPARE(calculer_resultat_TP(*f, c, m, "Léa", "soudure"), QStringList()); // casse exacte
        QVERIFY(std::memcmp(avant.get(), f.get(), sizeof(TFichierSuivi)) == 0);
    }

    // With two students of the same name only the later one is computed: (2+3+5+5) / 25 × 20 = 12,
    // while the first keeps -1.
    void homonymes_le_dernier_eleve() {
        auto f = nouvel_enregistrement();
        poser_TP_de_reference(*f);
        const int premier = ajouter_eleve(*f, c, "Léa");
        const int dernier = ajouter_eleve(*f, c, "Léa");
        poser_notes(*f, c, premier, m, 1, "Soudure", {"4", "6", "10", "5"});
        poser_notes(*f, c, dernier, m, 1, "Soudure", {"2", "3", "5", "5"});
        calculer_resultat_TP(*f, c, m, "Léa", "Soudure");
        QCOMPARE(f->classes[c][premier].resultats[m][1].note_TP, -1.0);
        QCOMPARE(f->classes[c][dernier].resultats[m][1].note_TP, 12.0);
    }

    // The letter follows the share of the barème: E under 20 %, D from 20 %, C from 40 %, B from
    // 60 %, and A from 80 % up to the barème itself. A note above the barème or a negative note
    // gets no letter.
    void lettre_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("bareme");
        QTest::addColumn<QString>("lettre");
        QTest::newRow("0") << "0"
                           << "10"
                           << "E";
        QTest::newRow("juste sous 20 %") << "1.99"
                                         << "10"
                                         << "E";
        QTest::newRow("20 %") << "2"
                              << "10"
                              << "D";
        QTest::newRow("40 %") << "4"
                              << "10"
                              << "C";
        QTest::newRow("60 %") << "6"
                              << "10"
                              << "B";
        QTest::newRow("juste sous 80 %") << "7.99"
                                         << "10"
                                         << "B";
        QTest::newRow("80 %") << "8"
                              << "10"
                              << "A";
        QTest::newRow("le barème") << "10"
                                   << "10"
                                   << "A";
        QTest::newRow("au-dessus du barème") << "10.01"
                                             << "10"
                                             << "";
        QTest::newRow("négative") << "-0.5"
                                  << "10"
                                  << "";
        // In double arithmetic 0.6 / 3 lands slightly under 0.2, so this row checks that the
        // boundary still gives D.
        QTest::newRow("20 % d'un barème de 3, sans erreur d'arrondi") << "0.6"
                                                                      << "3"
                                                                      << "D";
        // ABS is read as 0, so 0 / 4 gives E.
        QTest::newRow("ABS compte 0") << "ABS"
                                      << "4"
                                      << "E";
    }
    void lettre() {
        QFETCH(QString, note);
        QFETCH(QString, bareme);
        QTEST(lettre_note(note, bareme), "lettre");
    }

    // Le même contrôle sert la grille et la saisie question par question.
    void controle_d_une_note_data() {
        // The control takes both the note and the barème as typed text.
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("bareme");
        QTest::addColumn<int>("controle");
        const int acceptee = int(ControleNote::acceptee), interdite = int(ControleNote::caracteres_interdits),
                  au_dessus = int(ControleNote::au_dessus_du_bareme);
        QTest::newRow("vide : efface") << ""
                                       << "10" << acceptee;
        QTest::newRow("le barème") << "10"
                                   << "10" << acceptee;
        QTest::newRow("juste au-dessus") << "10.01"
                                         << "10" << au_dessus;
        QTest::newRow("décimale sous un barème décimal") << "2.5"
                                                         << "2.5" << acceptee;
        // A lone point is accepted although it is not a number.
        QTest::newRow("point seul, pas un nombre") << "."
                                                   << "10" << acceptee;
        // When the barème is not a number, no upper limit applies.
        QTest::newRow("barème qui n'est pas un nombre") << "99"
                                                        << "" << acceptee;
        QTest::newRow("virgule") << "8,5"
                                 << "10" << interdite;
        QTest::newRow("signe moins") << "-1"
                                     << "10" << interdite;
        QTest::newRow("ABS tapé") << "ABS"
                                  << "10" << interdite;
        // U+0663 is a digit from a script other than ASCII, and it is refused like a letter.
        QTest::newRow("chiffre d'une autre écriture") << QString(QChar(0x0663)) << "10" << interdite;
    }
    void controle_d_une_note() {
        QFETCH(QString, note);
        QFETCH(QString, bareme);
        QTEST(int(controler_note(note, bareme)), "controle");
    }

    // La règle de saisie des deux modes : seule la ligne saisie change, et seulement comme le contrôle le dit.
    void saisie_d_une_note_data() {
        // Each row gives the note already on the line, the text typed, the expected control result
        // and the note left on the line.
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("controle");
        QTest::addColumn<QString>("apres");
        const int acceptee = int(ControleNote::acceptee), interdite = int(ControleNote::caracteres_interdits),
                  au_dessus = int(ControleNote::au_dessus_du_bareme);
        QTest::newRow("rangée") << ""
                                << "8.5" << acceptee << "8.5";
        QTest::newRow("le barème") << "3"
                                   << "10" << acceptee << "10";
        // A note above the barème empties the line instead of keeping the old note.
        QTest::newRow("au-dessus : vidée") << "8"
                                           << "10.01" << au_dessus << "";
        // Forbidden characters leave the old note in place.
        QTest::newRow("caractères interdits : inchangée") << "8"
                                                          << "8a" << interdite << "8";
        QTest::newRow("effacée") << "8"
                                 << "" << acceptee << "";
        // controler_note forbids a typed ABS, yet retyping it over an existing ABS is accepted and
        // kept.
        QTest::newRow("ABS gardé tel quel") << "ABS"
                                            << "ABS" << acceptee << "ABS";
        QTest::newRow("ABS remplacé") << "ABS"
                                      << "4" << acceptee << "4";
    }
    void saisie_d_une_note() {
        QFETCH(QString, avant);
        QFETCH(QString, texte);
        QFETCH(QString, apres);
        // Three lines: a heading with no barème, the edited line, and a neighbour that must keep
        // "7".
        QList<NoteSaisie> lignes{{"A", "", ""}, {"A1", avant, "10"}, {"A2", "7", "10"}};
        QTEST(int(saisir_note(lignes, 1, texte)), "controle");
        QCOMPARE(lignes[1].note, apres);
        QCOMPARE(lignes[0].note, QString());
        // The loop below checks that the indexes -1 and 3, outside the list, are refused as
        // caracteres_interdits.
        QCOMPARE(lignes[2].note, QString("7"));
        for (const qsizetype hors : {qsizetype(-1), qsizetype(3)})
            QCOMPARE(int(saisir_note(lignes, hors, "1")), int(ControleNote::caracteres_interdits));
    }

    // A letter gives a fixed share of the barème with two decimals: A 100 %, B 75 %, C 50 %, D 25
    // % and E 0. Any other letter gives an empty text, and B on 4 gives 3.00 while C on 3 gives
    // 1.50.
    void note_d_une_lettre_data() {
        QTest::addColumn<QString>("lettre");
        QTest::addColumn<QString>("bareme");
        QTest::addColumn<QString>("note");
        QTest::newRow("B sur 4") << "B"
                                 << "4"
                                 << "3.00";
        QTest::newRow("A sur 4") << "A"
                                 << "4"
                                 << "4.00";
        QTest::newRow("D sur 10") << "D"
                                  << "10"
                                  << "2.50";
        QTest::newRow("C sur 3") << "C"
                                 << "3"
                                 << "1.50";
        QTest::newRow("E") << "E"
                           << "4"
                           << "0.00";
        QTest::newRow("autre lettre") << "F"
                                      << "4"
                                      << "";
    }
    void note_d_une_lettre() {
        QFETCH(QString, lettre);
        QFETCH(QString, bareme);
        QTEST(note_lettre(lettre, bareme), "note");
    }

    // The report is the TP name, one "repère : note/barème" line per question, the TP note on 20,
    // then an empty line.
    void rapport_data() {
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<int>("erreurs");
        QTest::newRow("noté") << QStringList{"4", "3", "5", "5"}
                              << QStringList{"Soudure", "1 : 4/4",        "2 : 3/6", "3 : 5/10",
                                             "4 : 5/5", "Note : 13.6/20", ""}
                              << 0;
        // An empty note reads "pas de note" and adds one error; the TP note is 11.2, as in
        // resultat_TP.
        QTest::newRow("une note vide") << QStringList{"4", "", "5", "5"}
                                       << QStringList{"Soudure",  "1 : 4/4", "2 : pas de note/6",
                                                      "3 : 5/10", "4 : 5/5", "Note : 11.2/20",
                                                      ""}
                                       << 1;
        // An absent student gets a single "ABSENT" line.
        QTest::newRow("absent") << QStringList(50, "ABS") << QStringList{"Soudure", "ABSENT", ""} << 0;
        // With every note at 0 the TP note is not computed and shows as "-".
        QTest::newRow("tout à 0 : pas de note calculée")
            << QStringList{"0", "0", "0", "0"}
            << QStringList{"Soudure", "1 : 0/4", "2 : 0/6", "3 : 0/10", "4 : 0/5", "Note : -/20", ""} << 0;
    }
    void rapport() {
        QFETCH(QStringList, notes);
        auto f = nouvel_enregistrement();
        poser_TP_de_reference(*f);
        const int s = ajouter_eleve(*f, c, "Léa");
        poser_notes(*f, c, s, m, 3, "Soudure", notes);
        QStringList erreurs;
        QTEST(rapport_resultat_TP(*f, c, m, "Léa", "Soudure", &erreurs), "lignes");
        QTEST(int(erreurs.size()), "erreurs");
        // An unknown TP, or a student with no result, gives an empty report.
        QCOMPARE(rapport_resultat_TP(*f, c, m, "Léa", "Inconnu"), QStringList());
        ajouter_eleve(*f, c, "Tom");
        QCOMPARE(rapport_resultat_TP(*f, c, m, "Tom", "Soudure"), QStringList());
    }

    // Léa has Soudure and a Levage TP whose single question, on code 12, scores 5 / 10, which
    // gives 10 for competence 2. Tom's Levage note is empty.
    void validation_de_la_rotation() {
        auto f = nouvel_enregistrement();
        poser_TP_de_reference(*f);
        poser_TP(*f, m, 3, "Levage", {{"a", 12, "10"}});
        f->TP[m][3].points_competences[2] = 20;
        f->TP[m][3].textes_reserves[20] = "S1.2 Radioactivité";
        const int lea = ajouter_eleve(*f, c, "Léa"), tom = ajouter_eleve(*f, c, "Tom");
        poser_notes(*f, c, lea, m, 1, "Soudure", {"4", "3", "5", "5"});
        poser_notes(*f, c, lea, m, 2, "Levage", {"5"});
        poser_notes(*f, c, tom, m, 1, "Levage", {""});

        // Only Tom's empty note is reported. In table [c][2], chosen by the argument 2, S1.2 is
        // counted twice because both TPs reserve it, and S4.1 once.
        const QStringList erreurs = valider_notation(*f, c, m, 2, {"Léa", "Tom"}, {"Soudure", "Levage"}, true);
        QCOMPARE(erreurs, QStringList{"Tom - Levage - Question : a - note vide"});
        QCOMPARE(f->classes[c][lea].resultats[m][1].note_TP, 13.6);
        QCOMPARE(f->classes[c][lea].resultats[m][2].competences[2], 10.0);
        const auto& savoirs = f->savoirs_suivis[c][2];
        QCOMPARE(savoirs[1].texte.texte(), QString("S1.2 Radioactivité"));
        QCOMPARE(savoirs[1].nombre, 2);
        QCOMPARE(savoirs[2].texte.texte(), QString("S4.1 Contamination"));
        QCOMPARE(savoirs[2].nombre, 1);
        QVERIFY(f->savoirs_suivis[c][1][1].texte.vide());

        // Sans élève, rien n'est calculé et aucun savoir n'est compté.
        QCOMPARE(valider_notation(*f, c, m, 2, {}, {"Soudure"}, true), QStringList());
        // The unchanged count proves that the call with no student added nothing.
        QCOMPARE(savoirs[1].nombre, 2);
    }

    void ecriture_des_notes() {
        auto f = nouvel_enregistrement();
        const int s = ajouter_eleve(*f, c, "Léa");
        poser_notes(*f, c, s, m, 1, "Autre", {"1"});
        // The first free result slot is 2, since slot 1 holds "Autre"; "10.00" is stored as
        // "10.0".
        QCOMPARE(enregistrer_notes(*f, c, m, "Léa", "Soudure", {{"1", "4"}, {"2", "10.00"}}), Ecriture::faite);
        const TResultatTP& r = f->classes[c][s].resultats[m][2];
        QCOMPARE(r.nom_TP.texte(), QString("Soudure"));
        // Asking for 3 notes returns an empty third, since only two were written.
        QCOMPARE(notes_de(*f, c, s, m, 2, 3), QStringList({"4", "10.0", ""}));
        QCOMPARE(r.questions[2].repere.texte(), QString("2"));

        // Marking absent fills all 50 questions with ABS and keeps the repères already stored.
        QCOMPARE(marquer_absent(*f, c, m, "Léa", "Soudure"), Ecriture::faite);
        QCOMPARE(notes_de(*f, c, s, m, 2, 50), QStringList(50, "ABS"));
        QCOMPARE(r.questions[1].repere.texte(), QString("1"));
        // An unknown student is reported and nothing is written.
        QCOMPARE(enregistrer_notes(*f, c, m, "Inconnu", "Soudure", {{"1", "4"}}), Ecriture::eleve_inconnu);
    }

    // With all 56 result slots used by other TPs, a new TP can be neither written nor marked
    // absent, and the record stays identical byte for byte.
    void cinquante_six_places_prises() {
        auto f = nouvel_enregistrement();
        const int s = ajouter_eleve(*f, c, "Léa");
        for (int d = 1; d <= 56; ++d)
            poser_notes(*f, c, s, m, d, "TP " + QString::number(d), {"1"});
        const auto avant = std::make_unique<TFichierSuivi>(*f);
        QCOMPARE(enregistrer_notes(*f, c, m, "Léa", "Soudure", {{"1", "4"}}), Ecriture::plus_de_place);
        QCOMPARE(marquer_absent(*f, c, m, "Léa", "Soudure"), Ecriture::plus_de_place);
        QVERIFY(std::memcmp(avant.get(), f.get(), sizeof(TFichierSuivi)) == 0);
        // Le TP de la dernière place reste modifiable.
        QCOMPARE(enregistrer_notes(*f, c, m, "Léa", "TP 56", {{"1", "2"}}), Ecriture::faite);
        QCOMPARE(notes_de(*f, c, s, m, 56, 1), QStringList{"2"});
    }

    // Compétence CP1-1 d'un élève : 12, 0, absent, non évaluée, 15, et une place libre qui ne compte pas.
    void bilan_data() {
        // vue picks an exclusion list, and N1, N2 and N3 become seuils[1][1], seuils[2][1] and
        // seuils[3][1] of competence 1.
        QTest::addColumn<int>("vue");
        QTest::addColumn<int>("N1");
        QTest::addColumn<int>("N2");
        QTest::addColumn<int>("N3");
        QTest::addColumn<int>("evaluations");
        QTest::addColumn<int>("validations");
        QTest::addColumn<double>("somme");
        QTest::addColumn<QString>("statut");
        // 0 is excluded, leaving 12 and 15: 2 evaluations, both at least N3 = 12. The average 27 /
        // 2 = 13.5 reaches N1 = 10 and the 2 validations reach N2 = 2, so the status is AC.
        QTest::newRow("suivi de classe : 0 ignoré") << 0 << 10 << 2 << 12 << 2 << 2 << 27.0 << "AC";
        // 0 counts as an evaluation, and 27 / 3 = 9 is under N1 = 10, so the status is NA.
        QTest::newRow("fiche élève : 0 compté") << 1 << 10 << 2 << 12 << 3 << 2 << 27.0 << "NA";
        QTest::newRow("épreuves : 0 ignoré") << 2 << 10 << 2 << 12 << 2 << 2 << 27.0 << "AC";
        // Only 15 reaches N3 = 15, so 1 validation stays under N2 = 3, while the average 13.5
        // reaches N1 = 8: the status is EC.
        QTest::newRow("N3 égal à la valeur : validée") << 0 << 8 << 3 << 15 << 2 << 1 << 27.0 << "EC";
        // With the thresholds unset, all three values validate, 0 included.
        QTest::newRow("seuils jamais fixés") << 1 << -1 << -1 << -1 << 3 << 3 << 27.0 << "AC";
    }
    void bilan() {
        QFETCH(int, vue);
        QFETCH(int, N1);
        QFETCH(int, N2);
        QFETCH(int, N3);
        auto f = nouvel_enregistrement();
        const int s = ajouter_eleve(*f, 1, "Léa");
        TEleve& e = f->classes[1][s];
        // Each entry is semester, slot and value. Absent and pas_de_valeur are counted in none of
        // the three views.
        const double valeurs[][3] = {{1, 1, 12}, {1, 2, 0}, {3, 1, valeur_absent}, {4, 7, pas_de_valeur}, {6, 56, 15}};
        for (const auto& [sem, d, v] : valeurs) {
            e.resultats[int(sem)][int(d)].nom_TP = "TP";
            e.resultats[int(sem)][int(d)].competences[1] = v;
        }
        e.resultats[2][1].competences[1] = 20; // place libre : ignorée
        f->parametres_suivi.seuils[1][1] = N1;
        f->parametres_suivi.seuils[2][1] = N2;
        f->parametres_suivi.seuils[3][1] = N3;
        // vue selects which of the three exclusion lists bilan_eleve uses.
        const QList<double>* exclues[] = {&exclues_suivi_classe, &exclues_fiche_eleve, &exclues_epreuves};
        const bilans_competences b = bilan_eleve(*f, e, *exclues[vue]);
        QTEST(int(b[1].nombre_evaluations), "evaluations");
        QTEST(int(b[1].nombre_validations), "validations");
        QTEST(b[1].somme_valeurs, "somme");
        QTEST(statut_bilan(*f, 1, b[1]), "statut");
        // Competence 2 received no value, so it has no evaluation.
        QCOMPARE(b[2].nombre_evaluations, 0);
    }

    void lettre_acquis_de_l_edition() {
        Edition autre = edition_dore();
        autre.lettre_acquis = "VA";
        choisir_edition(autre);
        auto f = nouvel_enregistrement();
        // One evaluation worth 15 with one validation gives the edition's acquired letter,
        // replaced here by "VA".
        const QString statut = statut_bilan(*f, 1, {1, 1, 15.0});
        // The default edition is restored before the comparison, since a failing QCOMPARE returns
        // at once and would leave "VA" in place for later tests.
        choisir_edition(edition_dore());
        QCOMPARE(statut, QString("VA"));
    }
};

QTEST_SUIVI_MAIN(TestEvaluationCompetences)
#include "test_evaluation_competences.moc"
