// Règles des TP : numérotation des lignes, insertion et suppression de lignes et de TP, annulation.
#include <cstring>
#include <limits>

#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_tp.h"
#include "tp/regles_TP.h"

namespace {
// Joue une suite de "T" (ajouter titre) et "Q" (ajouter question) ; rend le premier refus.
QString jouer(LignesTP& l, const QString& actions, const Numerotation& n) {
    // Any character other than 'T' is played as a question; the loop stops at the first refusal,
    // so later actions are never tried.
    for (QChar a : actions) {
        const QString refus = a == 'T' ? ajouter_titre(l, n) : ajouter_question(l, n);
        if (!refus.isEmpty())
            return refus;
    }
    // An empty result means every action was accepted, which is also what an empty action string
    // gives.
    return {};
}

// Lignes de l'éditeur : repère de la liste, compétence et barème rangés dans le TP à la même ligne.
QStringList rangees(const TDefinitionTP& tp, const LignesTP& l) {
    // reperes is indexed from 0 but tp.questions from 1, so row k of the list reads questions[k];
    // a title row with competence -1 and no bareme reads "A/-1/".
    QStringList r;
    for (int k = 1; k <= l.reperes.size(); ++k)
        r << l.reperes[k - 1] + "/" + QString::number(tp.questions[k].competence) + "/" +
                 tp.questions[k].bareme.texte();
    return r;
}

// Only the two styles are set; every other field of Numerotation keeps its default value.
Numerotation styles(Style titres, Style questions) {
    Numerotation n;
    n.titres = titres;
    n.questions = questions;
    return n;
}

// A, A1 (CP41, 10), A2 (CP41, 5), B, B1 (CP23, 2) dans le TP 1 du semestre 3.
TDefinitionTP& TP_exemple(TFichierSuivi& f) {
    // Each entry is repere, competence, bareme; -1 with an empty bareme marks a title row. The
    // returned reference points into f and is valid only while f lives.
    poser_TP(f, 3, 1, "Moteur", {{"A", -1, ""}, {"A1", 41, "10"}, {"A2", 41, "5"}, {"B", -1, ""}, {"B1", 23, "2"}});
    return f.TP[3][1];
}
} // namespace

class TestReglesTP : public QObject {
    Q_OBJECT
private slots:
    // Styles travel as int in the data table and are turned back into Style with a cast in
    // numerotation().
    void numerotation_data() {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<int>("titres");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("attendu");
        const int L = int(Style::lettres), C = int(Style::chiffres);
        // Under letter titles and digit questions, each title restarts its own question count: A1,
        // A2, then B1.
        QTest::newRow("styles par défaut") << "TQQTQ" << L << C << QStringList{"A", "A1", "A2", "B", "B1"};
        QTest::newRow("sous-numérotation par lettres") << "TQQ" << L << L << QStringList{"A", "Aa", "Ab"};
        QTest::newRow("titres par chiffres") << "TQTQ" << C << C << QStringList{"1", "11", "2", "21"};
        // Eleven titles in letters run A to K without refusal; the digit limit of 9 titles does
        // not apply to letters.
        QTest::newRow("onzième titre") << "TTTTTTTTTTT" << L << C
                                       << QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    }
    void numerotation() {
        QFETCH(QString, actions);
        QFETCH(int, titres);
        QFETCH(int, questions);
        QFETCH(QStringList, attendu);
        LignesTP l;
        // Every action must be accepted before the resulting reperes are compared.
        QCOMPARE(jouer(l, actions, styles(Style(titres), Style(questions))), QString());
        QCOMPARE(l.reperes, attendu);
    }

    // Chaque limite refuse la ligne de trop avec un message et laisse la liste telle quelle.
    void limites_data() {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QChar>("action");
        QTest::addColumn<int>("titres");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("refus");
        const int L = int(Style::lettres), C = int(Style::chiffres);
        // QString(26, 'T') plays A to Z, so the next title has no letter left and is refused.
        QTest::newRow("27e titre par lettres") << QString(26, 'T') << QChar('T') << L << C
                                               << "Un TP ne peut pas avoir plus de 26 titres numérotés A, B, C !";
        // One title and 26 questions fill a to z; the 27th question is refused.
        QTest::newRow("27e question par lettres")
            << "T" + QString(26, 'Q') << QChar('Q') << L << L
            << "Un titre ne peut pas avoir plus de 26 questions numérotées a, b, c !";
        QTest::newRow("10e titre par chiffres") << QString(9, 'T') << QChar('T') << C << C
                                                << "Un TP ne peut pas avoir plus de 9 titres numérotés 1, 2, 3 !";
        // One title plus 49 questions makes 50 lines; the 51st is refused although its number
        // would still be valid.
        QTest::newRow("51e ligne") << "T" + QString(49, 'Q') << QChar('Q') << L << C
                                   << "Un TP ne peut pas avoir plus de 50 lignes !";
    }
    void limites() {
        QFETCH(QString, avant);
        QFETCH(QChar, action);
        QFETCH(int, titres);
        QFETCH(int, questions);
        QFETCH(QString, refus);
        const Numerotation n = styles(Style(titres), Style(questions));
        LignesTP l;
        QCOMPARE(jouer(l, avant, n), QString());
        const QStringList reperes = l.reperes;
        // The single QChar is turned into a one-character QString, so jouer plays exactly one
        // action.
        QCOMPARE(jouer(l, action, n), refus);
        QCOMPARE(l.reperes, reperes);
    }

    void inserer_au_dessus_de_A2() {
        auto f = nouvel_enregistrement();
        TDefinitionTP& tp = TP_exemple(*f);
        // l is built from the rows already stored in tp, so its counters match the example.
        LignesTP l = lire_lignes(tp);
        QCOMPARE(inserer_ligne(tp, l, 3, Numerotation()), QString());
        // L'ancienne A2 (devenue A3) et la dernière ligne gardent compétence et barème ; la nouvelle est vide.
        QCOMPARE(rangees(tp, l), (QStringList{"A/-1/", "A1/41/10", "A2/-1/", "A3/41/5", "B/-1/", "B1/23/2"}));
        // After the shift six rows fill slots 1 to 6; slot 7 must be empty, so the old last row is
        // moved, not copied.
        QVERIFY(tp.questions[7].repere.vide() && tp.questions[7].competence == -1);
        // The counters describe the end of the list: two titles, and one question (B1) under the
        // last title.
        QCOMPARE(l.compteur_titres, 2);
        QCOMPARE(l.compteur_questions, 1);
    }

    void inserer_refuse_ou_sans_effet_data() {
        QTest::addColumn<int>("ligne");
        QTest::addColumn<bool>("automatique");
        QTest::addColumn<QString>("refus");
        QTest::newRow("numérotation manuelle") << 3 << false << "Le nom de l'item doit être saisi avant l'insertion !";
        QTest::newRow("première ligne") << 1 << true << "";
        QTest::newRow("aucune ligne choisie") << 0 << true << "";
    }
    void inserer_refuse_ou_sans_effet() {
        QFETCH(int, ligne);
        QFETCH(bool, automatique);
        QFETCH(QString, refus);
        auto f = nouvel_enregistrement();
        TDefinitionTP& tp = TP_exemple(*f);
        // Snapshot of the stored rows, checked after the call to prove tp was not touched.
        const QStringList avant = lignes_TP(tp);
        LignesTP l = lire_lignes(tp);
        Numerotation n;
        n.automatique = automatique;
        QCOMPARE(inserer_ligne(tp, l, ligne, n), refus);
        // l must still match a fresh read of tp, so no half-applied insertion remains in either.
        QCOMPARE(l.reperes, lire_lignes(tp).reperes);
        QCOMPARE(lignes_TP(tp), avant);
    }

    void inserer_au_dela_de_26_questions_par_lettres() {
        auto f = nouvel_enregistrement();
        // An empty TP slot; the list is filled by jouer only, and tp is reached only through
        // inserer_ligne.
        TDefinitionTP& tp = f->TP[3][1];
        const Numerotation n = styles(Style::lettres, Style::lettres);
        LignesTP l;
        QCOMPARE(jouer(l, "T" + QString(26, 'Q'), n), QString());
        const QStringList avant = l.reperes;
        // Inserting a line would renumber the last question to the 27th letter, so the insertion
        // is refused and the list kept.
        QVERIFY(!inserer_ligne(tp, l, 3, n).isEmpty());
        QCOMPARE(l.reperes, avant);
    }

    // Les lignes remontent avec leur compétence et leur barème ; la ligne libérée est vide.
    void supprimer_ligne_et_renumeroter() {
        auto f = nouvel_enregistrement();
        TDefinitionTP& tp = TP_exemple(*f);
        LignesTP l = lire_lignes(tp);
        QCOMPARE(supprimer_ligne(tp, l, 2, Numerotation()), QString());
        QCOMPARE(rangees(tp, l), (QStringList{"A/-1/", "A1/41/5", "B/-1/", "B1/23/2"}));
        // Une question ajoutée ensuite arrive sur une ligne sans compétence ni barème.
        QCOMPARE(ajouter_question(l, Numerotation()), QString());
        QCOMPARE(l.reperes.last(), "B2");
        QCOMPARE(tp.questions[5].competence, -1);
        QVERIFY(tp.questions[5].bareme.vide());
    }

    // Au-delà de neuf questions, les repères de trois caractères ("A10") se renumérotent aussi.
    void renumeroter_au_dela_de_neuf_questions_data() {
        QTest::addColumn<bool>("insertion");
        QTest::addColumn<QString>("derniers");
        QTest::newRow("insertion au-dessus de A2") << true << "A10 A11 A12";
        QTest::newRow("suppression de A1") << false << "A9 A10";
    }
    void renumeroter_au_dela_de_neuf_questions() {
        QFETCH(bool, insertion);
        QFETCH(QString, derniers);
        auto f = nouvel_enregistrement();
        TDefinitionTP& tp = f->TP[3][1];
        LignesTP l;
        // One title and eleven questions give A, A1 to A11: twelve lines, two of them with
        // three-character reperes.
        QCOMPARE(jouer(l, "T" + QString(11, 'Q'), Numerotation()), QString());
        QCOMPARE(l.reperes.last(), "A11");
        const QString refus =
            insertion ? inserer_ligne(tp, l, 3, Numerotation()) : supprimer_ligne(tp, l, 2, Numerotation());
        QCOMPARE(refus, QString());
        // The number of expected tokens is the blank count plus one: "A10 A11 A12" gives 3, so the
        // last three reperes are joined and compared.
        QCOMPARE(l.reperes.mid(l.reperes.size() - derniers.count(' ') - 1).join(' '), derniers);
        // compteur_questions counts the questions under the last title: 11 plus or minus one.
        QCOMPARE(l.compteur_questions, insertion ? 12 : 10);
    }

    void supprimer_le_seul_titre_vide_tout() {
        auto f = nouvel_enregistrement();
        poser_TP(*f, 3, 1, "Moteur", {{"A", -1, ""}, {"A1", 41, "10"}});
        TDefinitionTP& tp = f->TP[3][1];
        LignesTP l = lire_lignes(tp);
        // With A as the only title, deleting it takes its question A1 too and leaves a TP without
        // lines.
        QCOMPARE(supprimer_ligne(tp, l, 1, Numerotation()), QString());
        QVERIFY(l.reperes.isEmpty());
        QCOMPARE(l.compteur_titres, 0);
        QVERIFY(lignes_TP(tp).isEmpty());
    }

    // Les questions du premier titre n'auraient plus de titre : refusé, rien ne change.
    void supprimer_le_premier_titre_suivi_de_questions() {
        auto f = nouvel_enregistrement();
        TDefinitionTP& tp = TP_exemple(*f);
        const QStringList avant = lignes_TP(tp);
        LignesTP l = lire_lignes(tp);
        // A1 and A2 would be left before any title while B remains, so the deletion is refused
        // with a message.
        QVERIFY(!supprimer_ligne(tp, l, 1, Numerotation()).isEmpty());
        QCOMPARE(l.reperes, lire_lignes(tp).reperes);
        QCOMPARE(lignes_TP(tp), avant);
    }

    // En numérotation manuelle, supprimer une ligne ne vide pas le TP et ne renumérote rien.
    void supprimer_en_manuel() {
        auto f = nouvel_enregistrement();
        // Reperes out of sequence (Q7) show that manual mode renumbers nothing.
        poser_TP(*f, 3, 1, "Moteur", {{"Q1", 41, "3"}, {"Q2", 42, "4"}, {"Q7", 43, "5"}});
        TDefinitionTP& tp = f->TP[3][1];
        LignesTP l = lire_lignes(tp);
        Numerotation n;
        n.automatique = false;
        QCOMPARE(supprimer_ligne(tp, l, 2, n), QString());
        QCOMPARE(rangees(tp, l), (QStringList{"Q1/41/3", "Q7/43/5"}));
        // Slot 3, freed by Q7 moving up, must be cleared.
        QVERIFY(tp.questions[3].repere.vide() && tp.questions[3].competence == -1);
    }

    void ligne_sans_repere_data() {
        QTest::addColumn<QStringList>("colonne");
        QTest::addColumn<int>("ligne");
        // 0 means no gap; a trailing empty entry is not a gap, a blank " " in the middle is, and
        // the gap is given as a 1-based line, here 2.
        QTest::newRow("complète") << QStringList{"A", "A1"} << 0;
        QTest::newRow("dernière ligne vide") << QStringList{"A", "A1", ""} << 0;
        QTest::newRow("trou") << QStringList{"A", " ", "A2"} << 2;
    }
    void ligne_sans_repere() {
        QFETCH(QStringList, colonne);
        QFETCH(int, ligne);
        // The :: reaches the free function, since this slot has the same name.
        QCOMPARE(::ligne_sans_repere(colonne), ligne);
    }

    void inserer_TP_avant_la_ligne_2() {
        auto f = nouvel_enregistrement();
        // Three TPs in semester 4, told apart by their competence 41, 42 and 43.
        for (int k = 1; k <= 3; ++k)
            poser_TP(*f, 4, k, QString("TP %1").arg(k), {{"A", -1, ""}, {"A1", 40 + k, "2"}});
        // Inserting at slot 2 shifts TP 2 and TP 3 to slots 3 and 4 and leaves an empty TP at slot
        // 2.
        QVERIFY(inserer_TP(*f, 4, 2));
        QCOMPARE(titres_TP(*f, 4), (QStringList{"TP 1", "", "TP 2", "TP 3"}));
        QVERIFY(lignes_TP(f->TP[4][2]).isEmpty());
        // Slot 3 now holds the former TP 2, with its competence 42.
        QCOMPARE(lignes_TP(f->TP[4][3]), (QStringList{"A/-1/", "A1/42/2"}));
        QCOMPARE(f->TP[4][4].numero, 3); // un TP déplacé garde son numéro jusqu'au prochain enregistrement
    }

    void semestre_plein() {
        auto f = nouvel_enregistrement();
        // 28 TPs fill semester 2.
        for (int k = 1; k <= 28; ++k)
            poser_TP(*f, 2, k, QString("TP %1").arg(k));
        // 0 means no free slot; the insertion is refused and slot 5 keeps its TP.
        QCOMPARE(nouvel_emplacement_TP(*f, 2), 0);
        QVERIFY(!inserer_TP(*f, 2, 5));
        QCOMPARE(nombre_TP(*f, 2), 28);
        QCOMPARE(f->TP[2][5].intitule.texte(), "TP 5");
    }

    void supprimer_TP_et_nettoyer_les_rotations() {
        auto f = nouvel_enregistrement();
        for (int k = 1; k <= 3; ++k)
            poser_TP(*f, 4, k, QString("TP %1").arg(k), {{"A", -1, ""}, {"A1", 40 + k, "2"}});
        TRotation& r1 = f->rotations[4][1][1];
        r1.TP_rotation[2].nom_TP = "TP 1";
        r1.TP_rotation[2].date = "12/03/2024";
        r1.TP_rotation[3].nom_TP = "TP 2";
        f->rotations[4][2][5].TP_rotation[8].nom_TP = "TP 1";
        f->rotations[3][1][1].TP_rotation[1].nom_TP = "TP 1"; // autre semestre : intact
        f->rotations[4][1][2].TP_rotation[1].nom_TP = "tp 1"; // comparaison exacte
        f->classes[2][1].resultats[4][1].nom_TP = "TP 1";

        // Deleting slot 1 shifts the later TPs down and clears the freed last slot; rotation
        // entries of semester 4 whose name matches exactly lose that name.
        supprimer_TP(*f, 4, 1);

        QCOMPARE(titres_TP(*f, 4), (QStringList{"TP 2", "TP 3"}));
        QCOMPARE(lignes_TP(f->TP[4][1]), (QStringList{"A/-1/", "A1/42/2"}));
        QVERIFY(lignes_TP(f->TP[4][3]).isEmpty());
        QVERIFY(r1.TP_rotation[2].nom_TP.vide());
        // Only the TP name of the rotation entry is cleared; its date stays.
        QCOMPARE(r1.TP_rotation[2].date.texte(), "12/03/2024");
        QCOMPARE(r1.TP_rotation[3].nom_TP.texte(), "TP 2");
        QVERIFY(f->rotations[4][2][5].TP_rotation[8].nom_TP.vide());
        QCOMPARE(f->rotations[3][1][1].TP_rotation[1].nom_TP.texte(), "TP 1");
        QCOMPARE(f->rotations[4][1][2].TP_rotation[1].nom_TP.texte(), "tp 1");
        QCOMPARE(f->classes[2][1].resultats[4][1].nom_TP.texte(), "TP 1");
    }

    // Chaque cas d'"Annuler" rend le semestre exactement tel qu'il était avant "+" ou "Voir, modifier".
    void annuler_data() {
        QTest::addColumn<QString>("cas");
        QTest::newRow("nouveau à la suite") << "ajout";
        QTest::newRow("nouveau inséré avant la ligne 2") << "insertion";
        QTest::newRow("copie dans un nouveau") << "copie";
        QTest::newRow("TP modifié") << "edition";
        QTest::newRow("TP modifié puis copié") << "edition+copie";
    }
    void annuler() {
        QFETCH(QString, cas);
        auto f = nouvel_enregistrement();
        for (int k = 1; k <= 3; ++k)
            poser_TP(*f, 4, k, QString("TP %1").arg(k), {{"A", -1, ""}, {"A1", 40 + k, "2"}});
        // avant is a byte-for-byte snapshot of the whole file before any change, compared with
        // memcmp once Annuler has run.
        auto avant = nouvel_enregistrement();
        std::memcpy(static_cast<void*>(avant.get()), f.get(), sizeof(TFichierSuivi));

        // k is the slot the editor works on; nouveau marks a TP created by "+", copie covers
        // "copie" and "edition+copie", edition both edition cases.
        int k = 0;
        bool nouveau = false, copie = cas.contains("copie"), edition = cas.startsWith("edition");
        TDefinitionTP tampon;
        if (edition) {
            k = 2;
            // tampon keeps TP 2 as it was before editing, for annuler_TP to put back.
            tampon = f->TP[4][2];
        } else {
            nouveau = true;
            k = cas == "insertion" ? 2 : nouvel_emplacement_TP(*f, 4);
            if (cas == "insertion")
                QVERIFY(inserer_TP(*f, 4, 2));
        }
        // Ce que l'éditeur a pu changer en place : une copie, une compétence, un barème.
        if (copie) {
            // The copy fills slot k with TP 1 and blanks its title, as a new copy gets.
            f->TP[4][k] = f->TP[4][1];
            f->TP[4][k].intitule.vider();
        }
        // Changes made in place on row 2 (A1), which annuler_TP must undo whatever the case.
        f->TP[4][k].questions[2].competence = 53;
        f->TP[4][k].questions[2].bareme = "7";

        annuler_TP(*f, 4, k, nouveau, copie, edition, tampon);

        QCOMPARE(titres_TP(*f, 4), (QStringList{"TP 1", "TP 2", "TP 3"}));
        for (int j = 1; j <= 3; ++j)
            QVERIFY2(std::memcmp(&f->TP[4][j], &avant->TP[4][j], sizeof(TDefinitionTP)) == 0, qPrintable(cas));
        QVERIFY(lignes_TP(f->TP[4][4]).isEmpty());
    }

    void intitule_pris_data() {
        QTest::addColumn<QString>("titre");
        QTest::addColumn<int>("emplacement");
        QTest::addColumn<bool>("pris");
        QTest::newRow("titre d'un autre TP") << "TP 2" << 4 << true;
        // Blanks around the title are ignored, case is not, and the slot's own title never counts
        // as taken.
        QTest::newRow("espaces autour") << "  TP 2 " << 4 << true;
        QTest::newRow("casse différente") << "tp 2" << 4 << false;
        QTest::newRow("son propre titre") << "TP 2" << 2 << false;
        // Fifty 'x' plus "fin" matches slot 3's fifty 'x', so the comparison is made on the first
        // 50 characters.
        QTest::newRow("tronqué à 50 caractères") << QString(50, 'x') + "fin" << 4 << true;
    }
    void intitule_pris() {
        QFETCH(QString, titre);
        QFETCH(int, emplacement);
        QFETCH(bool, pris);
        auto f = nouvel_enregistrement();
        poser_TP(*f, 5, 1, "TP 1");
        poser_TP(*f, 5, 2, "TP 2");
        poser_TP(*f, 5, 3, QString(50, 'x'));
        // The :: reaches the free function, since this slot has the same name.
        QCOMPARE(::intitule_pris(*f, 5, emplacement, titre), pris);
        QVERIFY(!::intitule_pris(*f, 6, emplacement, titre)); // un autre semestre ne compte pas
    }

    void enregistrer() {
        auto f = nouvel_enregistrement();
        // Three stored rows, of which the row X keeps competence 42 and bareme 4 while the entry
        // gives only two reperes.
        poser_TP(*f, 3, 2, "", {{"A", -1, ""}, {"A1", 41, "10"}, {"X", 42, "4"}});
        f->TP[3][2].textes_reserves[1] = "savoir";
        f->TP[3][2].activites[3] = "ancienne";
        SaisieTP s;
        s.intitule = "  Pompe  ";
        s.groupe = 2;
        s.ratio = "30";
        // The third row gets no repere and is stored as "/42/4": its competence and bareme stay,
        // its repere is cleared.
        s.reperes = {"A", "A1"};
        s.activites = {"T1.1", "T2.3"};
        // After saving, the title is trimmed, numero takes the slot 2, textes_reserves[1] is
        // cleared and activities are rewritten from index 1, clearing the old third one.
        enregistrer_TP(*f, 3, 2, s);
        const TDefinitionTP& tp = f->TP[3][2];
        QCOMPARE(tp.intitule.texte(), "Pompe");
        QCOMPARE(tp.numero, 2);
        QCOMPARE(tp.groupe, 2);
        QCOMPARE(tp.ratio.texte(), "30");
        QCOMPARE(lignes_TP(tp), (QStringList{"A/-1/", "A1/41/10", "/42/4"}));
        QVERIFY(tp.textes_reserves[1].vide());
        QCOMPARE(tp.activites[1].texte(), "T1.1");
        QCOMPARE(tp.activites[2].texte(), "T2.3");
        QVERIFY(tp.activites[3].vide());
    }

    void colonnes_de_la_liste() {
        TDefinitionTP tp;
        auto f = nouvel_enregistrement();
        poser_TP(*f, 1, 7, "Soudure");
        tp = f->TP[1][7];
        // 17 columns: the number, the title, then one per competence points value, all empty while
        // no points are set.
        QStringList vide = colonnes_liste_TP(tp, 7);
        QCOMPARE(vide.size(), 17);
        QCOMPARE(vide.mid(0, 2), (QStringList{"7", "Soudure"}));
        QCOMPARE(vide.mid(2), QStringList(15, QString()));
        // Points index i shows in column i + 1: index 1 in column 2, 8 in 9, 15 in 16.
        tp.points_competences[1] = 20;
        tp.points_competences[8] = 5;
        tp.points_competences[15] = 17.6;
        const QStringList c = colonnes_liste_TP(tp, 7);
        QCOMPARE(c[2], "20");
        // Values are shown rounded on two characters: 5 gives " 5" and 17.6 gives "18"; a value
        // left at zero shows nothing.
        QCOMPARE(c[9], " 5");
        QCOMPARE(c[16], "18");
        QCOMPARE(c[3], QString());
        // Un poids qui n'est pas un nombre fini (fichier abîmé) n'est pas montré.
        tp.points_competences[2] = std::numeric_limits<double>::quiet_NaN();
        tp.points_competences[3] = std::numeric_limits<double>::infinity();
        const QStringList abime = colonnes_liste_TP(tp, 7);
        QCOMPARE(abime[3], QString());
        QCOMPARE(abime[4], QString());
    }
};

QTEST_SUIVI_MAIN(TestReglesTP)
#include "test_regles_TP.moc"
