// Règles de la saisie des classes, sur de petits enregistrements.
#include <cstring>

#include "classes/regles_classes.h"
#include "outils/outils.h"
#include "outils/outils_classes.h"

namespace {
// Compares the whole object representation byte for byte, so every field and every unused slot
// must match the reference, not only the fields a reader would look at.
template <class T> bool memes_octets(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Checks every TP result of semester m for student e against blank values: empty TP name, note
// -1.0, empty note for question 1 and -1.0 for competence 1; only index 1 of questions and
// competences is inspected.
bool resultats_vides(const TEleve& e, int m) {
    for (const TResultatTP& r : e.resultats[m])
        if (!r.nom_TP.vide() || r.note_TP != -1.0 || !r.questions[1].note.vide() || r.competences[1] != -1.0)
            return false;
    return true;
}

// For both groups, checks the first rotation of semester m: its name must still be "R" followed by
// m and its first TP must still be named "TP" followed by m. The first TP's date and the first
// pair's two students must be empty. It therefore expects dates and pairs to be cleared while
// names are kept.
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

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows that the slot
// of the same name reads with QFETCH.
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
    void ordre_alphabetique_d_une_liste_fabriquee();
    void suppression_apres_un_trou();
    void transfert_vers_une_classe_a_trou();
    void transfert_d_une_classe_pleine_data();
    void transfert_d_une_classe_pleine();
    void transfert_refuse_au_dela_de_30();
    void retrait_des_terminales_coches();
    void validation_ecrit_les_noms_par_place();
};

// Each row gives the size of the starting list, an optional gap, the typed text, the expected
// outcome, and the expected last name and last place after the call.
void TestReglesClasses::ajout_d_un_nom_data() {
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("trou"); // place laissée vide avant les derniers élèves, 0 : aucune
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<int>("resultat");
    QTest::addColumn<QString>("dernier");
    QTest::addColumn<int>("place");
    // The outcomes are stored as int because the column is declared int; they are compared after
    // the same conversion.
    const int ajoute = int(resultat_ajout::ajoute), vide = int(resultat_ajout::vide),
              pleine = int(resultat_ajout::classe_pleine), doublon = int(resultat_ajout::doublon);
    // Surrounding blanks are trimmed before the name is stored.
    QTest::newRow("nom nettoyé") << 2 << 0 << "  Martin Paul " << ajoute << "Martin Paul" << 3;
    QTest::newRow("vide") << 2 << 0 << "" << vide << "E2" << 2;
    QTest::newRow("blancs seuls") << 2 << 0 << "   " << vide << "E2" << 2;
    QTest::newRow("doublon") << 2 << 0 << "E1" << doublon << "E2" << 2;
    QTest::newRow("doublon précédé d'un blanc") << 2 << 0 << " E1" << doublon << "E2" << 2;
    // Duplicate detection is case sensitive: "e1" is accepted next to "E1".
    QTest::newRow("casse différente") << 2 << 0 << "e1" << ajoute << "e1" << 3;
    // Ce que le fichier gardera, montré dès la saisie : pas de "?" à la place d'une lettre accentuée.
    QTest::newRow("lettres hors de Windows-1252") << 2 << 0 << " Nguyễn Thị Łucja" << ajoute << "Nguyên Thi Lucja" << 3;
    // The typed text is brought to representable letters before the duplicate check, so "Ē1"
    // becomes "E1" and is refused.
    QTest::newRow("doublon une fois rapproché") << 2 << 0 << "Ē1" << doublon << "E2" << 2;
    // A lone combining accent disappears in the conversion, which leaves nothing, so the input
    // counts as empty.
    QTest::newRow("accent seul") << 2 << 0 << "\u0301" << vide << "E2" << 2;
    QTest::newRow("accent seul devant le nom") << 2 << 0 << "\u0301 Martin" << ajoute << "Martin" << 3;
    QTest::newRow("30e élève") << 29 << 0 << "Dernier" << ajoute << "Dernier" << 30;
    // With 30 names the add is refused and the list is left as it was, so the last entry is still
    // E30 at place 30.
    QTest::newRow("31e élève") << 30 << 0 << "Trop" << pleine << "E30" << 30;
    QTest::newRow("après un trou") << 2 << 2 << "Nouveau" << ajoute << "Nouveau" << 4;
    // 29 names with a gap at 5 occupy places 1–4 and 6–30. The last place is already 30, so the
    // class is full even with only 29 names.
    QTest::newRow("place 30 prise après un trou") << 29 << 5 << "Trop" << pleine << "E29" << 30;
}

void TestReglesClasses::ajout_d_un_nom() {
    QFETCH(int, nombre);
    QFETCH(int, trou);
    QFETCH(QString, saisie);
    QFETCH(int, resultat);
    QFETCH(QString, dernier);
    QFETCH(int, place);
    liste_classe l;
    for (int i = 1; i <= nombre; ++i) {
        l.noms << "E" + QString::number(i);
        l.coches << true;
        // From the gap onward, places shift by one: nombre 2 with trou 2 gives places {1, 3}, so
        // "Nouveau" gets 4 and the gap is not filled.
        l.places << (trou && i >= trou ? i + 1 : i);
    }
    QCOMPARE(int(ajouter_nom(l, saisie)), resultat);
    // The list grows by exactly one entry, and only when the add succeeds.
    QCOMPARE(l.noms.size(), nombre + (resultat == int(resultat_ajout::ajoute) ? 1 : 0));
    QCOMPARE(l.noms.last(), dernier);
    QCOMPARE(l.places.last(), place);
    // The checked flags form a parallel list and must keep the same length as the names.
    QCOMPARE(l.coches.size(), l.noms.size());
}

void TestReglesClasses::eleve_note_data() {
    QTest::addColumn<int>("semestre");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("eleve_note");
    QTest::addColumn<int>("eleve");
    QTest::addColumn<bool>("note");
    // Semester 0 means nothing is recorded; the test then skips the call to noter.
    QTest::newRow("sans TP") << 0 << 0 << 1 << 1 << false;
    QTest::newRow("TP au semestre 1") << 1 << 1 << 1 << 1 << true;
    QTest::newRow("TP à la dernière place du semestre 6") << 6 << 56 << 1 << 1 << true;
    // Student 2 is noted but student 1 is queried, so the note must not be attributed to the wrong
    // place.
    QTest::newRow("autre élève noté") << 3 << 2 << 2 << 1 << false;
    // Students 1 and 3 are both "Dupont"; the note is found by place 3, not by name.
    QTest::newRow("homonyme noté après lui") << 3 << 2 << 3 << 3 << true;
    // Place 31 lies beyond the 30 places of a class, and the expected answer there is false.
    QTest::newRow("place hors de la classe") << 1 << 1 << 1 << 31 << false;
}

void TestReglesClasses::eleve_note() {
    QFETCH(int, semestre);
    QFETCH(int, place);
    QFETCH(int, eleve_note);
    QFETCH(int, eleve);
    QFETCH(bool, note);
    auto f = nouvel_enregistrement();
    // Un fichier venu d'ailleurs peut avoir deux élèves du même nom : seule compte la place.
    ajouter_eleve(*f, 2, "Dupont");
    ajouter_eleve(*f, 2, "Durand");
    ajouter_eleve(*f, 2, "Dupont");
    // noter takes the class, the student place, the semester, the TP slot, a TP name and a mark,
    // in that order; row 201 reads the mark back through the same indices.
    if (semestre)
        noter(*f, 2, eleve_note, semestre, place, "TP", 12);
    QCOMPARE(eleve_a_des_TP_notes(*f, 2, eleve), note);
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
    // The snapshot is taken by full assignment into a second fresh record, so later checks compare
    // against the state before the call.
    const auto avant = nouvel_enregistrement();
    *avant = *f;

    supprimer_eleve(*f, 1, place);

    // Builds the expected names. Example: taille 3 with place 2 removed gives {E1, E3}.
    QStringList restants;
    for (int s = 1; s <= taille; ++s)
        if (s != place)
            restants << "E" + QString::number(s);
    QCOMPARE(noms_classe(*f, 1), restants);
    for (int s = 1; s < taille; ++s) {
        // Recovers the original place from the digits after "E". In that example, slot 2 must
        // equal the former slot 3.
        const int origine = restants[s - 1].mid(1).toInt();
        QVERIFY(memes_octets(f->classes[1][s], avant->classes[1][origine]));
    }
    // The slot freed at the end must be identical to the same slot of a brand-new record. For
    // taille 30 this shows that place 30 becomes free.
    QVERIFY(memes_octets(f->classes[1][taille], nouvel_enregistrement()->classes[1][taille]));
}

void TestReglesClasses::ordre_alphabetique_avec_un_nom_ajoute() {
    auto f = nouvel_enregistrement();
    for (const char* nom : {"Martin", "bernard", "Durand"})
        ajouter_eleve(*f, 3, nom);
    // Gives each student a distinct mark, 11 to 13, in semester 5, so that any mix-up of records
    // shows in the byte comparison.
    for (int s = 1; s <= 3; ++s)
        noter(*f, 3, s, 5, 1, "TP", 10 + s);
    const auto avant = nouvel_enregistrement();
    *avant = *f;

    // "Albert" vient d'être ajouté à la liste : il n'est pas encore dans le fichier.
    liste_classe l = lire_classe(*f, 3, false);
    QCOMPARE(ajouter_nom(l, "Albert"), resultat_ajout::ajoute);
    // Index 0 is Martin's flag. After sorting, it must travel with Martin to the last row.
    l.coches[0] = true;
    ordre_alphabetique(*f, 3, l);

    // "bernard" sorts before "Durand", so the order ignores case.
    QCOMPARE(l.noms, (QStringList{"Albert", "bernard", "Durand", "Martin"}));
    QCOMPARE(l.coches, (QList<bool>{false, false, false, true}));
    QCOMPARE(l.places, (QList<int>{1, 2, 3, 4}));
    // Albert, who existed only in the list, now occupies slot 1 with blank semester 5 results.
    QVERIFY(f->classes[3][1].nom == QString("Albert"));
    QVERIFY(resultats_vides(f->classes[3][1], 5));
    QVERIFY(memes_octets(f->classes[3][2], avant->classes[3][2]));
    QVERIFY(memes_octets(f->classes[3][3], avant->classes[3][3]));
    // Martin's record moves intact from slot 1 to slot 4. bernard and Durand happen to keep slots
    // 2 and 3.
    QVERIFY(memes_octets(f->classes[3][4], avant->classes[3][1]));
    QVERIFY(f->classes[3][5].nom.vide());
}

void TestReglesClasses::ordre_alphabetique_un_enregistrement_par_nom() {
    // Deux élèves du même nom (fichier venu d'ailleurs), une place vide entre eux : chacun garde ses
    // résultats, rien n'est dupliqué.
    auto f = nouvel_enregistrement();
    f->classes[1][1].nom = "Zoé";
    f->classes[1][2].nom = "Alain";
    noter(*f, 1, 2, 1, 1, "TP", 9);
    f->classes[1][4].nom = "Alain";
    noter(*f, 1, 4, 1, 1, "TP", 15);
    // The empty place 3 is skipped when the list is read, so the list holds places {1, 2, 4}.
    liste_classe l = lire_classe(*f, 1, true);
    QCOMPARE(l.places, (QList<int>{1, 2, 4}));
    ordre_alphabetique(*f, 1, l);
    // The two equal names keep the order of their former places, 2 then 4, which is why the marks
    // read 9 then 15.
    QCOMPARE(noms_classe(*f, 1), (QStringList{"Alain", "Alain", "Zoé"}));
    QCOMPARE(f->classes[1][1].resultats[1][1].note_TP, 9.0);
    QCOMPARE(f->classes[1][2].resultats[1][1].note_TP, 15.0);
    QVERIFY(f->classes[1][4].nom.vide());
    // Unlike a deletion, sorting renumbers the places from 1 and closes the gap; the former slot 4
    // is emptied.
    QCOMPARE(l.places, (QList<int>{1, 2, 3}));
}

// Liste venue d'ailleurs : ordre inverse (les élèves tournent entre leurs places), deux lignes sur la même place
// (l'élève est recopié pour chacune), une place hors de la classe, une place sans élève mais avec des résultats
// (la ligne n'emmène que son nom) ; l'élève de place qu'aucune ligne ne nomme n'est plus dans la classe.
void TestReglesClasses::ordre_alphabetique_d_une_liste_fabriquee() {
    auto f = nouvel_enregistrement();
    const QStringList noms{"E", "D", "C", "B", "A"};
    for (int s = 1; s <= 5; ++s) {
        f->classes[2][s].nom = noms[s - 1];
        noter(*f, 2, s, 3, 1, "TP", 10 + s);
    }
    f->classes[2][6].nom = "Oublié";
    // Slot 7 has a mark but no name. The row "Zed" that points at it must take only its own name,
    // not this 99.
    f->classes[2][7].resultats[3][1].note_TP = 99;
    const auto avant = nouvel_enregistrement();
    *avant = *f;
    liste_classe l;
    l.noms = {"E", "D", "C", "B", "A", "A bis", "Zed", "Yves"};
    l.places = {1, 2, 3, 4, 5, 5, 7, 31};
    l.coches = {false, false, false, false, false, true, false, false};
    ordre_alphabetique(*f, 2, l);

    QCOMPARE(l.noms, (QStringList{"A", "A bis", "B", "C", "D", "E", "Yves", "Zed"}));
    QCOMPARE(l.places, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(l.coches, (QList<bool>{false, true, false, false, false, false, false, false}));
    // The comparison is byte for byte, so slot 2 ("A bis") holds an exact copy of A's record,
    // including the name stored in the file.
    for (const auto& [place, origine] : {std::pair{1, 5}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 1}})
        QVERIFY2(memes_octets(f->classes[2][place], avant->classes[2][origine]), qPrintable(QString::number(place)));
    const auto vide = nouvel_enregistrement();
    // "Yves" (place 31) and "Zed" get their names in slots 7 and 8, but blank results.
    for (const auto& [place, nom] : {std::pair{7, "Yves"}, {8, "Zed"}}) {
        QVERIFY(f->classes[2][place].nom == QString(nom));
        QVERIFY(memes_octets(f->classes[2][place].resultats, vide->classes[2][place].resultats));
    }
    // Slots 9 to 30 are blank, so "Oublié", whom no row names, and the stray mark 99 are both
    // gone.
    for (int s = 9; s <= 30; ++s)
        QVERIFY(memes_octets(f->classes[2][s], vide->classes[2][s]));
    // Only class 2 is rewritten; classes 1 and 3 must be untouched.
    QVERIFY(memes_octets(f->classes[1], avant->classes[1]));
    QVERIFY(memes_octets(f->classes[3], avant->classes[3]));
}

// Une place vide avant un élève : chaque commande agit sur la place de la ligne, le trou reste.
void TestReglesClasses::suppression_apres_un_trou() {
    auto f = nouvel_enregistrement();
    remplir_classe(*f, 2, 4, "P");
    f->classes[2][2].nom.vider(); // P2 n'a plus de nom : ses résultats restent à la place 2
    const auto avant = nouvel_enregistrement();
    *avant = *f;
    liste_classe l = lire_classe(*f, 2, true);
    // Place 2 has results but no name, so it produces no row; row index 1 is therefore P3.
    QCOMPARE(l.noms, (QStringList{"P1", "P3", "P4"}));

    supprimer_ligne_eleve(*f, 2, l, 1); // P3

    QCOMPARE(l.noms, (QStringList{"P1", "P4"}));
    // P4 moves from place 4 to 3 while the gap at 2 stays, and its results stay there too.
    QCOMPARE(l.places, (QList<int>{1, 3}));
    QVERIFY(memes_octets(f->classes[2][2], avant->classes[2][2]));
    QVERIFY(memes_octets(f->classes[2][3], avant->classes[2][4]));
    // The second list of the three goes to class 2. Names are written by place, so place 2 is
    // still unnamed afterwards.
    valider_classes(*f, "2020-2021", {liste_classe{}, l, liste_classe{}});
    QVERIFY(f->classes[2][2].nom.vide());
    QVERIFY(memes_octets(f->classes[2][3], avant->classes[2][4]));
}

// Transfert vers une classe qui a une place vide et un nom ajouté mais pas encore validé : l'élève
// transféré va après eux, le nom en attente prend sa place, le trou n'est pas comblé.
void TestReglesClasses::transfert_vers_une_classe_a_trou() {
    auto f = nouvel_enregistrement();
    remplir_classe(*f, 1, 1, "S");
    remplir_classe(*f, 2, 3, "P");
    f->classes[2][2].nom.vider();
    const auto avant = nouvel_enregistrement();
    *avant = *f;
    liste_classe source = lire_classe(*f, 1, true);
    liste_classe cible = lire_classe(*f, 2, false);
    // "Nouveau" gets place 4, after the last occupied place 3, and is not yet in the file.
    QCOMPARE(ajouter_nom(cible, "Nouveau"), resultat_ajout::ajoute);

    QVERIFY(transferer_eleves(*f, 1, source, cible));

    // The transferred student goes after the pending name, at place 5; the gap at 2 is not filled.
    QCOMPARE(cible.noms, (QStringList{"P1", "P3", "Nouveau", "S1"}));
    QCOMPARE(cible.places, (QList<int>{1, 3, 4, 5}));
    QVERIFY(memes_octets(f->classes[2][2], avant->classes[2][2]));
    // The transfer also writes the pending name into the file at its place.
    QCOMPARE(f->classes[2][4].nom.texte(), QString("Nouveau"));
    QVERIFY(memes_octets(f->classes[2][5], avant->classes[1][1]));
    QVERIFY(source.noms.isEmpty());

    // La place 30 prise après un trou : plus de place pour un transfert, même à 29 élèves.
    auto g = nouvel_enregistrement();
    remplir_classe(*g, 1, 1, "S");
    remplir_classe(*g, 2, 30, "P");
    g->classes[2][7].nom.vider();
    source = lire_classe(*g, 1, true);
    cible = lire_classe(*g, 2, false);
    // 29 names plus one moving student counts 30, which is within the cap.
    QCOMPARE(eleves_apres_transfert(source, cible), 30);
    // The next free place would be 31, so room is judged by places, not by the number of names.
    QVERIFY(!places_pour_transfert(source, cible));
    QVERIFY(!transferer_eleves(*g, 1, source, cible));
}

void TestReglesClasses::transfert_d_une_classe_pleine_data() {
    QTest::addColumn<int>("classe");
    QTest::newRow("seconde vers première") << 1;
    QTest::newRow("première vers terminale") << 2;
}

void TestReglesClasses::transfert_d_une_classe_pleine() {
    QFETCH(int, classe);
    // premier and second are the class's two semesters: class 1 gives 1 and 2, class 2 gives 3 and
    // 4.
    const int c = classe, premier = 2 * c - 1, second = 2 * c;
    auto f = nouvel_enregistrement();
    remplir_classe(*f, c, 30, "E");
    for (int m = 1; m <= 6; ++m)
        remplir_rotation(*f, m);
    for (int g = 1; g <= 2; ++g) {
        f->savoirs_suivis[c][g][1].texte = "savoir " + QString::number(g);
        f->savoirs_suivis[c][g][1].nombre = 3;
        // Stale entries in the next class must be overwritten entirely; "ancien 2" must not
        // survive.
        f->savoirs_suivis[c + 1][g][1].texte = "ancien";
        f->savoirs_suivis[c + 1][g][2].texte = "ancien 2";
    }
    // Set so the test can check that a transfer clears it.
    f->fusion = true;
    const auto avant = nouvel_enregistrement();
    *avant = *f;

    // Un élève sur trois redouble : 20 cochés, 10 non cochés.
    liste_classe source = lire_classe(*f, c, false), cible;
    QStringList passent, redoublent;
    for (int k = 1; k <= 30; ++k) {
        // k not divisible by 3 is checked: 20 students move up, and E3, E6, …, E30 repeat the
        // year.
        source.coches[k - 1] = k % 3 != 0;
        (k % 3 != 0 ? passent : redoublent) << "E" + QString::number(k);
    }

    QVERIFY(transferer_eleves(*f, c, source, cible));

    QCOMPARE(cible.noms, passent);
    // Moved students arrive unchecked, and both lists are renumbered from place 1.
    QCOMPARE(cible.coches, QList<bool>(20, false));
    QCOMPARE(source.noms, redoublent);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(cible.places[i], i + 1);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(source.places[i], i + 1);
    QCOMPARE(noms_classe(*f, c + 1), passent);
    // Each student who moves up is copied byte for byte into class c+1, in list order.
    for (int n = 1; n <= 20; ++n)
        QVERIFY2(memes_octets(f->classes[c + 1][n], avant->classes[c][passent[n - 1].mid(1).toInt()]),
                 qPrintable(passent[n - 1]));
    QCOMPARE(noms_classe(*f, c), redoublent);
    for (int s = 1; s <= 10; ++s) {
        const TEleve& e = f->classes[c][s];
        // Repeater s was E(3s), so its former slot is 3s: s=2 comes from slot 6.
        const TEleve& origine = avant->classes[c][3 * s];
        // The repeated year's two semesters are blanked; the other semesters stay as they were.
        QVERIFY(resultats_vides(e, premier) && resultats_vides(e, second));
        // Les autres semestres du redoublant ne bougent pas.
        for (int m = 1; m <= 6; ++m)
            if (m != premier && m != second)
                QVERIFY(std::memcmp(&e.resultats[m], &origine.resultats[m], sizeof e.resultats[m]) == 0);
    }
    const auto vide = nouvel_enregistrement();
    for (int s = 11; s <= 30; ++s)
        QVERIFY(memes_octets(f->classes[c][s], vide->classes[c][s]));
    // The rotations of the repeated semesters lose their dates and pairs; all other semesters'
    // rotations are untouched.
    QVERIFY(rotation_sans_dates_ni_binomes(*f, premier) && rotation_sans_dates_ni_binomes(*f, second));
    for (int m = 1; m <= 6; ++m)
        if (m != premier && m != second)
            QVERIFY(std::memcmp(&f->rotations[m], &avant->rotations[m], sizeof f->rotations[m]) == 0);
    for (int g = 1; g <= 2; ++g) {
        // Class c's tracked knowledge is copied to c+1, and class c keeps its own.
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
    liste_classe source = lire_classe(*f, 1, true);
    liste_classe cible = lire_classe(*f, 2, true);
    // 16 moving students plus 15 already there make 31.
    QCOMPARE(eleves_apres_transfert(source, cible), 31);

    QVERIFY(!transferer_eleves(*f, 1, source, cible));

    // A refused transfer leaves the whole record unchanged, with no partial write.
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
    liste_classe terminale = lire_classe(*f, 3, false);
    terminale.coches = {true, false, true, false};

    // No class number is passed; the list read from class 3 determines which places are removed.
    supprimer_eleves_coches(*f, terminale);

    QCOMPARE(terminale.noms, (QStringList{"T2", "T4"}));
    // T2 and T4 close up to places 1 and 2.
    QCOMPARE(terminale.places, (QList<int>{1, 2}));
    QCOMPARE(noms_classe(*f, 3), terminale.noms);
    for (int s = 1; s <= 2; ++s) {
        const TEleve& e = f->classes[3][s];
        QVERIFY(resultats_vides(e, 5) && resultats_vides(e, 6));
        for (int m = 1; m <= 4; ++m)
            QCOMPARE(e.resultats[m][1].note_TP, avant->classes[3][2 * s].resultats[m][1].note_TP);
    }
    QVERIFY(memes_octets(f->classes[3][3], nouvel_enregistrement()->classes[3][3]));
    QVERIFY(rotation_sans_dates_ni_binomes(*f, 5) && rotation_sans_dates_ni_binomes(*f, 6));
    // Only semesters 5 and 6 are reset; the rotation of semester 4 stays intact.
    QVERIFY(std::memcmp(&f->rotations[4], &avant->rotations[4], sizeof f->rotations[4]) == 0);
}

void TestReglesClasses::validation_ecrit_les_noms_par_place() {
    auto f = nouvel_enregistrement();
    remplir_classe(*f, 1, 3, "S");
    const auto avant = nouvel_enregistrement();
    *avant = *f;
    // 120 characters is more than the 100 that the file keeps for a name.
    const QString long_nom = QString(120, QChar('x'));

    valider_classes(*f, "2019-2020 et un texte trop long",
                    {liste_classe{{"S1", "Renommé"}, {true, true}, {1, 2}}, liste_classe{{long_nom}, {false}, {1}},
                     liste_classe{}});

    // The year is cut to its first 20 characters.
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
