// Ce que montrent les vues de suivi, calculé sur de petits enregistrements.
#include "data/globales.h"
#include "outils/outils.h"
#include "outils/outils_suivi.h"
#include "tracking/regles_suivi.h"

namespace {
// Valeur j posée au semestre (j mod 6) + 1, place j + 1 : une liste couvre tous les semestres.
void poser_valeurs(TFichierSuivi& f, int c, int s, int i, const QList<double>& valeurs) {
    // Each value gets its own slot j + 1, so values j and j + 6, which land in the same semester,
    // never overwrite each other; each also gets its own title TPj.
    for (int j = 0; j < valeurs.size(); ++j)
        poser_valeur(f, c, s, j % 6 + 1, j + 1, QString("TP%1").arg(j), i, valeurs[j]);
}
} // namespace

class TestReglesSuivi : public QObject {
    Q_OBJECT
    std::unique_ptr<TFichierSuivi> f;

private slots:
    // Runs before every test function and every data row, so values and thresholds set by one row
    // never reach the next; the old record is freed when the unique_ptr is reassigned.
    void init() { f = nouvel_enregistrement(); }

    // These rows pin rounding of halves away from zero (12.25 gives 12.3, -1.25 gives -1.3); 0.15,
    // whose double is slightly below 0.15, must still give 0.2, and 2.4499 must stay 2.4.
    void texte_une_decimale_data() {
        QTest::addColumn<double>("valeur");
        QTest::addColumn<QString>("texte");
        QTest::newRow("moitié vers le haut") << 12.25 << "12.3";
        QTest::newRow("9.96 devient 10.0") << 9.96 << "10.0";
        QTest::newRow("0.15 écrit en décimal") << 0.15 << "0.2";
        QTest::newRow("19.95 monte à 20.0") << 19.95 << "20.0";
        QTest::newRow("sous la moitié") << 2.4499 << "2.4";
        QTest::newRow("entier") << 10.0 << "10.0";
        QTest::newRow("zéro") << 0.0 << "0.0";
        QTest::newRow("négatif loin de zéro") << -1.25 << "-1.3";
        // 34.46 / 3 is 11.4866…, which rounds to 11.5.
        QTest::newRow("onze tiers") << 34.46 / 3 << "11.5";
        // A huge value must come out in full fixed notation, exactly as Qt formats it with one
        // decimal.
        QTest::newRow("valeur démesurée d'un fichier abîmé") << 1e300 << QString::number(1e300, 'f', 1);
    }
    void texte_une_decimale() {
        QFETCH(double, valeur);
        QFETCH(QString, texte);
        // The :: prefix calls the free function rather than this slot of the same name.
        QCOMPARE(::texte_une_decimale(valeur), texte);
    }

    // Une compétence (CP4-5) d'un élève : la classe et la fiche en tirent chacune leur statut.
    void statuts_data() {
        QTest::addColumn<QList<double>>("valeurs");
        QTest::addColumn<QList<int>>("seuils"); // N1, N2, N3
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QStringList>("fiche"); // statut, évaluations, validations, moyenne
        // With the usual thresholds N1 = 8, N2 = 2 and N3 = 12, one 7.5 gives ED and two give NA;
        // -1 marks thresholds never set.
        const QList<int> jamais{-1, -1, -1}, normaux{8, 2, 12};
        QTest::newRow("seuils jamais posés")
            << QList<double>{5} << jamais << "AC" << QStringList{"AC", "1", "1", "5.0"};
        // The sheet averages (0 + 14) / 2 = 7.0, below N1 with 2 evaluations, so NA. The class
        // drops the 0 and keeps one 14 ≥ 12, but one evaluation is below N2, so EC.
        QTest::newRow("0 ignoré par la classe, compté par la fiche")
            << QList<double>{0.0, 14} << normaux << "EC" << QStringList{"NA", "2", "1", "7.0"};
        QTest::newRow("N3 exactement valide")
            << QList<double>{12, 12} << normaux << "AC" << QStringList{"AC", "2", "2", "12.0"};
        // The mean shows as 12.0 but is still compared unrounded, so 11.99 stays below N3.
        QTest::newRow("juste sous N3") << QList<double>{11.99, 11.99} << normaux << "EC"
                                       << QStringList{"EC", "2", "0", "12.0"};
        // Per the row name, the 100 entries are absences: only 15 is counted, which gives one
        // evaluation and one validation.
        QTest::newRow("absent ne compte jamais")
            << QList<double>{100, 100, 15} << normaux << "EC" << QStringList{"EC", "1", "1", "15.0"};
        QTest::newRow("seulement absent") << QList<double>{100} << normaux << "" << QStringList{"", "", "", ""};
        // The sheet counts a lone 0 as one evaluation with mean 0.0, below N1, so ED; the class
        // shows nothing.
        QTest::newRow("seulement 0") << QList<double>{0} << normaux << "" << QStringList{"ED", "1", "0", "0.0"};
        // poser_valeurs puts the six values in semesters 1 to 6, so every semester is counted.
        QTest::newRow("six semestres comptent")
            << QList<double>{13, 13, 13, 13, 13, 13} << normaux << "AC" << QStringList{"AC", "6", "6", "13.0"};
        QTest::newRow("difficulté avant N2")
            << QList<double>{7.5} << normaux << "ED" << QStringList{"ED", "1", "0", "7.5"};
        QTest::newRow("non acquis à N2") << QList<double>{7.5, 7.5} << normaux << "NA"
                                         << QStringList{"NA", "2", "0", "7.5"};
    }
    void statuts() {
        QFETCH(QList<double>, valeurs);
        QFETCH(QList<int>, seuils);
        QFETCH(QString, classe);
        QFETCH(QStringList, fiche);
        // k is the competence column under test; status arrays start at 0, so its index is k - 1.
        const int k = 12;
        poser_seuils(*f, k, seuils[0], seuils[1], seuils[2]);
        f->classes[1][1].nom = "Martin";
        poser_valeurs(*f, 1, 1, k, valeurs);

        const auto lignes = remplir_suivi_classe(*f, 1);
        QCOMPARE(int(lignes.size()), 1);
        // One status per competence, 15 in all; every column but k must stay empty, because only k
        // has values.
        QStringList attendus(15);
        attendus[k - 1] = classe;
        QCOMPARE(lignes[0].statuts, attendus);

        const FicheEleve e = remplir_fiche_eleve(*f, 1, "Martin");
        QCOMPARE(e.place, 1);
        QCOMPARE((QStringList{e.statuts[k - 1], e.evaluations[k - 1], e.validations[k - 1], e.moyennes[k - 1]}), fiche);
        // The sheet has one result line per stored value, absences included.
        QCOMPARE(int(e.lignes.size()), int(valeurs.size()));

        // L'épreuve E32 exclut les mêmes valeurs que la classe ; CP4-5 y est la quatrième compétence.
        const EpreuveCCF* E32 = epreuve_choisie_CCF(321);
        // Stops the test before dereferencing a null pointer if 321 selects no test.
        QVERIFY(E32);
        QCOMPARE(E32->entetes[3], "CP4.5");
        QCOMPARE(remplir_suivi_epreuve(*f, 1, *E32)[0].statuts[3], classe);
    }

    // Une classe avec un trou : chaque ligne porte la place de son élève, pas son rang.
    void lignes_portent_la_place() {
        // Place 2 is left unnamed, which leaves a gap between the two pupils.
        f->classes[2][1].nom = "Alice";
        f->classes[2][3].nom = "Chloé";
        poser_valeur(*f, 2, 3, 5, 1, "TP", 1, 15);
        const auto lignes = remplir_suivi_classe(*f, 2);
        QCOMPARE(int(lignes.size()), 2);
        // The second line reports place 3, not rank 2.
        QCOMPARE(lignes[1].place, 3);
        QCOMPARE(lignes[1].nom, "Chloé");
        QCOMPARE(lignes[1].statuts[0], "AC");
        QVERIFY(lignes[0].statuts.join("").isEmpty());
        // Only named places count: 2 pupils, although the highest place is 3.
        QCOMPARE(nombre_eleves(*f, 2), 2);
    }

    // Épreuve : statuts de toutes ses compétences dès qu'une valeur compte, même ailleurs.
    void epreuve_statuts_sans_evaluation_data() {
        QTest::addColumn<int>("N2");
        QTest::addColumn<double>("valeur");
        QTest::addColumn<QStringList>("statuts");
        // With N2 = 1, competence 11 has no value and stays empty. With N2 = 0, zero evaluations
        // already reach N2, so it shows AC.
        QTest::newRow("N2 = 1 : cases vides sans évaluation") << 1 << 15.0 << QStringList{"AC", ""};
        QTest::newRow("N2 = 0 : acquis sans évaluation") << 0 << 15.0 << QStringList{"AC", "AC"};
        // A lone 0 is never counted, so neither competence gets a status.
        QTest::newRow("seulement 0 : rien ne compte") << 0 << 0.0 << QStringList{"", ""};
    }
    void epreuve_statuts_sans_evaluation() {
        QFETCH(int, N2);
        QFETCH(double, valeur);
        QFETCH(QStringList, statuts);
        // Thresholds are set on all 31 competences, so competence 11 has an N2 even without
        // values.
        for (int i = 1; i <= 31; ++i)
            poser_seuils(*f, i, 8, N2, 12);
        f->classes[1][1].nom = "Martin";
        poser_valeur(*f, 1, 1, 1, 1, "TP", 7, valeur); // CP3-1, première compétence de E31
        const EpreuveCCF* E31 = epreuve_choisie_CCF(22);
        QVERIFY(E31);
        // E31 covers competences 7 and 11, so the row holds exactly two statuses.
        QCOMPARE(E31->competences, (QList<int>{7, 11}));
        QCOMPARE(remplir_suivi_epreuve(*f, 1, *E31)[0].statuts, statuts);
    }

    void table_des_epreuves() {
        QCOMPARE(epreuves_CCF().size(), size_t(4));
        for (const EpreuveCCF& e : epreuves_CCF()) {
            QCOMPARE(e.entetes.size(), e.competences.size());
            for (int j = 0; j < e.competences.size(); ++j) {
                // Competence numbers start at 1; the table starts at 0.
                const ColonneCompetence& c = table_competences()[e.competences[j] - 1];
                QCOMPARE(c.epreuve, e.nom);
                // A header is the code with dashes turned to dots, e.g. CP4-5 becomes CP4.5.
                QCOMPARE(QString(c.code).replace('-', '.'), e.entetes[j]);
            }
        }
        QVERIFY(!epreuve_choisie_CCF(3));
        // E21 uses the shared file E2.rtf, while E31 has its own.
        QCOMPARE(fichier_definition_epreuve("E21"), "definition_epreuves/E2.rtf");
        QCOMPARE(fichier_definition_epreuve("E31"), "definition_epreuves/E31.rtf");
    }

    // Notes : ABS, notes manquantes, arrondi, rouge sous 10, deux TP d'un même titre.
    void notes_des_TP() {
        poser_TP_titre(1, "Pompe");
        poser_TP_titre(2, "Vanne");
        // These titles are written in f->TP[3], index 3 being the value later passed to
        // remplir_notes_classe.
        poser_TP_titre(4, "Pompe"); // même titre, emplacement 3 libre
        f->classes[2][1].nom = "Alice";
        poser_note_TP(*f, 2, 1, 3, 1, "Pompe", 12.25);
        poser_note_TP(*f, 2, 1, 3, 7, "Vanne", 9.96);
        f->classes[2][2].nom = "Bruno";
        poser_note_TP(*f, 2, 2, 3, 1, "Vanne", valeur_absent);
        poser_note_TP(*f, 2, 2, 3, 2, "Pompe", 10);
        poser_note_TP(*f, 2, 2, 4, 1, "Vanne", 2); // autre semestre : ne compte pas ici
        f->classes[2][3].nom = "Chloé";
        poser_note_TP(*f, 2, 3, 3, 1, "Pompe", valeur_absent);
        poser_note_TP(*f, 2, 3, 3, 2, "Vanne", pas_de_valeur);

        const TableauNotes t = remplir_notes_classe(*f, 2, 3);
        // Three columns: slots 1, 2 and 4; untitled slot 3 is skipped.
        QCOMPARE(t.TPs.size(), 3);
        QCOMPARE(t.TPs[2].numero, 4);
        QCOMPARE(t.TPs[2].titre, "Pompe");
        QCOMPARE(int(t.lignes.size()), 3);
        // Flattens a line to its mean followed by each note, with "!" added where the text is red.
        const auto textes = [](const LigneNotes& l) {
            QStringList r{l.moyenne.texte + (l.moyenne.rouge ? "!" : "")};
            for (const CaseNote& c : l.notes)
                r << c.texte + (c.rouge ? "!" : "");
            return r;
        };
        // (12.25 + 9.96 + 12.25) / 3 = 11.49 : la note de Pompe compte sous ses deux colonnes.
        QCOMPARE(textes(t.lignes[0]), (QStringList{"11.5", "12.3", "10.0!", "12.3"}));
        // Bruno's Pompe 10 fills both Pompe columns, Vanne is ABS and his semester-4 note is
        // ignored; a 10.0 mean is not red.
        QCOMPARE(textes(t.lignes[1]), (QStringList{"10.0", "10.0", "ABS", "10.0"}));
        // Chloé has only an absence and a missing note: her mean is empty and the missing note
        // leaves a blank cell.
        QCOMPARE(textes(t.lignes[2]), (QStringList{"", "ABS", "", "ABS"}));
    }

    // Homonymes : la fiche est celle du dernier ; ses lignes suivent les semestres puis les places.
    void fiche_du_dernier_homonyme() {
        f->classes[1][1].nom = "Martin";
        f->classes[1][2].nom = "Martin";
        poser_valeur(*f, 1, 1, 1, 1, "Autre", 1, 20);
        poser_valeur(*f, 1, 2, 3, 1, "Second", 2, valeur_absent);
        poser_valeur(*f, 1, 2, 1, 9, "Premier", 2, 12.25);
        // Only the last homonym (place 2) is read, so place 1's value of 20 does not appear.
        const FicheEleve e = remplir_fiche_eleve(*f, 1, "Martin");
        QCOMPARE(e.place, 2);
        QCOMPARE(int(e.lignes.size()), 2);
        // Lines follow semesters: "Premier" (semester 1, slot 9) precedes "Second" (semester 3),
        // whatever the order in which they were written.
        QCOMPARE(e.lignes[0].nom_TP, "Premier");
        // Values are indexed by competence minus one; competence 2's 12.25 shows as 12.3.
        QCOMPARE(e.lignes[0].valeurs[1], "12.3");
        QCOMPARE(e.lignes[0].valeurs[0], "");
        // On the sheet an absence reads "abs" in lower case, unlike "ABS" in the notes table.
        QCOMPARE(e.lignes[1].valeurs[1], "abs");
        QCOMPARE(e.evaluations[0], "");
        // Names match case-sensitively; place 0 means no pupil was found.
        QCOMPARE(remplir_fiche_eleve(*f, 1, "martin").place, 0);
    }

    void echelle_du_graphique_data() {
        QTest::addColumn<int>("plus_grand");
        QTest::addColumn<int>("echelle");
        // The scale is 300 / the largest count with halves rounded to even: 300 / 8 = 37.5 gives
        // 38, 300 / 24 = 12.5 gives 12, and 300 / 56 ≈ 5.36 gives 5.
        QTest::newRow("8 : 37,5 arrondi au pair") << 8 << 38;
        QTest::newRow("24 : 12,5 arrondi au pair") << 24 << 12;
        QTest::newRow("1") << 1 << 300;
        QTest::newRow("56 places pleines") << 56 << 5;
    }
    void echelle_du_graphique() {
        QFETCH(int, plus_grand);
        QFETCH(int, echelle);
        f->classes[1][1].nom = "Martin";
        // There are 56 slots per semester: value d goes to semester (d - 1) / 56 + 1, so 56 values
        // exactly fill semester 1.
        for (int d = 1; d <= plus_grand; ++d)
            poser_valeur(*f, 1, 1, (d - 1) / 56 + 1, (d - 1) % 56 + 1, QString("TP%1").arg(d), 3, 5);
        const Graphique g = remplir_graphique(remplir_fiche_eleve(*f, 1, "Martin"));
        QCOMPARE(g.echelle, echelle);
        // The bar of competence 3 is the scale times its count of results.
        QCOMPARE(g.barres[2].hauteur_1, echelle * plus_grand);
    }

    // Barres : une compétence sans statut prend la couleur de la précédente (noir avant la première).
    void barres_du_graphique() {
        poser_seuils(*f, 2, 8, 2, 12);
        f->classes[1][1].nom = "Martin";
        poser_valeur(*f, 1, 1, 1, 1, "A", 2, 7);
        // 7 and 8 average 7.5, below N1 after N2 = 2 evaluations, so competence 2 is NA.
        poser_valeur(*f, 1, 1, 1, 2, "B", 2, 8);
        const Graphique g = remplir_graphique(remplir_fiche_eleve(*f, 1, "Martin"));
        QCOMPARE(int(g.barres.size()), 15);
        // The largest count is 2, so the scale is 300 / 2 = 150.
        QCOMPARE(g.echelle, 150);
        QCOMPARE(g.barres[0].couleur_2, QColor(Qt::black));
        QCOMPARE(g.barres[1].statut, "NA");
        QCOMPARE(g.barres[1].couleur_2, QColor(0xFF, 0, 0));
        // Neither value reaches N3, so the second bar has no height and its label reads "0".
        QCOMPARE(g.barres[1].hauteur_2, 0);
        QCOMPARE(g.barres[1].etiquette_2, "0");
        // Competence 3 has no status, so it takes competence 2's red.
        QCOMPARE(g.barres[2].couleur_2, QColor(0xFF, 0, 0));
        QCOMPARE(g.barres[1].couleur_1, QColor(0, 0xFF, 0xFF));
        QCOMPARE(g.barres[14].libelle, "CP53");
        // An empty sheet gives a scale of 0.
        QCOMPARE(remplir_graphique(FicheEleve{}).echelle, 0);
    }

private:
    void poser_TP_titre(int k, const QString& titre) { f->TP[3][k].intitule = titre; }
};

QTEST_SUIVI_MAIN(TestReglesSuivi)
#include "test_regles_suivi.moc"
