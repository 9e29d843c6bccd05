// Règles des rotations sur de petits enregistrements : suppression, enregistrement, binômes de l'année,
// planning et glisser-déposer.
#include <cstring>

#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_classes.h"
#include "outils/outils_rotations.h"
#include "outils/outils_tp.h"
#include "rotations/regles_rotations.h"

// Registers SorteListe with the meta-type system, so it can be used as a QTest data column.
Q_DECLARE_METATYPE(SorteListe)

namespace {
// Formats each listed rotation as "numero:nom", so that lists, numbers included, compare as plain
// strings.
QStringList noms(const QList<RotationListee>& l) {
    QStringList n;
    for (const RotationListee& r : l)
        n << QString("%1:%2").arg(r.numero).arg(r.nom);
    return n;
}

// Binômes de la saisie : les six premiers au groupe 1, les suivants au groupe 2.
std::array<QStringList, 12> binomes(const QList<QStringList>& listes) {
    // Inputs past listes.size() stay empty. Indexes 0 to 5 fill group 1 and indexes 6 to 11 fill
    // group 2.
    std::array<QStringList, 12> b;
    for (int k = 0; k < listes.size(); ++k)
        b[k] = listes[k];
    return b;
}
} // namespace

class TestReglesRotations : public QObject {
    Q_OBJECT
private slots:
    // Each row fills n rotations of semester 3 and deletes rotation r. restantes is the list left
    // after the following rotations move up.
    void suppression_fait_remonter_les_suivantes_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("r");
        QTest::addColumn<QStringList>("restantes");
        QTest::newRow("2 sur 4") << 4 << 2 << QStringList{"1:R1", "2:R3", "3:R4"};
        QTest::newRow("la dernière de 3") << 3 << 3 << QStringList{"1:R1", "2:R2"};
        QTest::newRow("la seule") << 1 << 1 << QStringList{};
        QTest::newRow("la dernière d'un semestre plein") << 5 << 5 << QStringList{"1:R1", "2:R2", "3:R3", "4:R4"};
        QTest::newRow("la première d'un semestre plein") << 5 << 1 << QStringList{"1:R2", "2:R3", "3:R4", "4:R5"};
    }
    void suppression_fait_remonter_les_suivantes() {
        QFETCH(int, n);
        QFETCH(int, r);
        QFETCH(QStringList, restantes);
        auto f = nouvel_enregistrement();
        for (int k = 1; k <= n; ++k) {
            // Group 1 holds the name Rk and the TP G1-k. Group 2 has no name, and holds the TP
            // G2-k with the date 0k.
            poser_rotation(*f, 3, 1, k, "R" + QString::number(k), {"G1-" + QString::number(k)});
            poser_rotation(*f, 3, 2, k, "", {"G2-" + QString::number(k)}, {"0" + QString::number(k)});
        }
        // Au-delà de la dernière rotation listée, « Valider » a pu écrire des binômes dans des rotations sans nom.
        for (int k = n + 1; k <= 5; ++k)
            for (int g = 1; g <= 2; ++g)
                poser_rotation(*f, 3, g, k, "", {}, {}, {"B" + QString::number(k) + "/" + QString::number(g)});
        const auto avant = nouvel_enregistrement();
        // Takes a byte-for-byte copy of the whole record before the deletion. The unnamed slots
        // past n are later compared against this copy, byte for byte.
        std::memcpy(static_cast<void*>(avant.get()), f.get(), sizeof(TFichierSuivi));
        // A rotation in semester 4 must survive a deletion in semester 3.
        poser_rotation(*f, 4, 1, 1, "Autre semestre", {"X"});
        supprimer_rotation(*f, 3, r);
        QCOMPARE(noms(rotations_du_semestre(*f, 3)), restantes);
        // Le groupe 2 suit le groupe 1, numéro pour numéro ; la dernière place est vide dans les deux.
        for (int k = 1; k < n; ++k) {
            // After the deletion, slot k holds what was at k when k < r, and what was at k + 1
            // otherwise. For n = 4 and r = 2, slot 2 now holds G1-3.
            const QString origine = QString::number(k < r ? k : k + 1);
            // TP_de_rotation formats each TP as "TP@date". Group 1 has no dates, so nothing
            // follows the '@'.
            QCOMPARE(TP_de_rotation(f->rotations[3][1][k]), QStringList{"G1-" + origine + "@"});
            QCOMPARE(TP_de_rotation(f->rotations[3][2][k]), QStringList{"G2-" + origine + "@0" + origine});
        }
        const TRotation vide{};
        for (int g = 1; g <= 2; ++g) {
            // Slot n, freed by the move, is zeroed in both groups.
            QVERIFY(std::memcmp(&f->rotations[3][g][n], &vide, sizeof(TRotation)) == 0);
            // The unnamed slots past n, which hold only pairs, keep every byte.
            for (int k = n + 1; k <= 5; ++k)
                QVERIFY2(std::memcmp(&f->rotations[3][g][k], &avant->rotations[3][g][k], sizeof(TRotation)) == 0,
                         qPrintable(QString("rotation %1 du groupe %2 changée").arg(k).arg(g)));
        }
        QCOMPARE(noms(rotations_du_semestre(*f, 4)), QStringList{"1:Autre semestre"});
        // The first free number is now n, since rotations 1 to n-1 stay filled. With a single
        // rotation, it returns 1.
        QCOMPARE(rotation_libre(*f, 3), n);
    }

    // Un fichier venu d'ailleurs peut avoir un trou : chaque ligne garde son numéro de rotation.
    void liste_d_un_semestre_avec_un_trou() {
        auto f = nouvel_enregistrement();
        poser_rotation(*f, 2, 1, 1, "Hiver", {});
        poser_rotation(*f, 2, 1, 3, "Printemps", {});
        // A rotation keeps its number even with a gap, so the first free number is 2.
        QCOMPARE(noms(rotations_du_semestre(*f, 2)), (QStringList{"1:Hiver", "3:Printemps"}));
        QCOMPARE(rotation_libre(*f, 2), 2);
        supprimer_rotation(*f, 2, 1);
        // Deleting rotation 1 moves Printemps from 3 to 2: every following slot moves up by one,
        // including the gap.
        QCOMPARE(noms(rotations_du_semestre(*f, 2)), QStringList{"2:Printemps"});
        for (int r = 1; r <= 5; ++r)
            poser_rotation(*f, 2, 1, r, "R", {});
        // When all five rotations are used, rotation_libre returns 0.
        QCOMPARE(rotation_libre(*f, 2), 0);
    }

    // Un binôme d'un seul nom laisse l'ancien second nom dans les autres rotations ; la rotation enregistrée,
    // vidée d'abord, l'a vide.
    void enregistrement_binomes_dans_les_cinq_rotations() {
        auto f = nouvel_enregistrement();
        for (int r = 1; r <= 5; ++r)
            for (int g = 1; g <= 2; ++g)
                poser_rotation(*f, 3, g, r, g == 1 ? "R" + QString::number(r) : "", {"T"}, {},
                               {"A/B", "C/D", "", "", "", "", "P7/P8"});
        SaisieRotation s;
        s.nom = "Nouvelle rotation très longue";
        // Group 1 gets "E" alone at position 0 and "F","G" at position 2. Group 2 gets "H" alone
        // at its first position.
        s.binomes = binomes({{"E"}, {}, {"F", "G"}, {}, {}, {}, {"H"}});
        enregistrer_rotation(*f, 3, 2, s);

        // The name is cut to 20 characters and stored in group 1 only; group 2's name stays empty.
        QCOMPARE(f->rotations[3][1][2].nom_rotation.texte(), QString("Nouvelle rotation tr")); // 20 caractères
        QVERIFY(f->rotations[3][2][2].nom_rotation.vide());
        // The saved rotation is emptied first, so it keeps only the new input. The list stops at
        // the last pair that is filled, and its empty positions read "/".
        QCOMPARE(binomes_de_rotation(f->rotations[3][1][2]), (QStringList{"E/", "/", "F/G"}));
        QCOMPARE(binomes_de_rotation(f->rotations[3][2][2]), QStringList{"H/"});
        for (int r : {1, 3, 4, 5}) {
            // In the other rotations, an empty input keeps the old pair (C/D). An input with one
            // name replaces only the first name (E/B). Position 6, beyond the six entries the
            // group is given, is left as it was.
            QCOMPARE(binomes_de_rotation(f->rotations[3][1][r]),
                     (QStringList{"E/B", "C/D", "F/G", "/", "/", "/", "P7/P8"}));
            QCOMPARE(binomes_de_rotation(f->rotations[3][2][r]),
                     (QStringList{"H/B", "C/D", "/", "/", "/", "/", "P7/P8"}));
            QCOMPARE(TP_de_rotation(f->rotations[3][1][r]), QStringList{"T@"});
        }
        // Semester 4 is left untouched.
        QCOMPARE(binomes_de_rotation(f->rotations[4][1][1]), QStringList{});
    }

    // Au-delà de 8 TP, le groupe n'enregistre ni TP ni date ; les dates au-delà des TP sont perdues.
    void enregistrement_des_TP_et_des_dates_data() {
        QTest::addColumn<int>("nombre_TP");
        QTest::addColumn<int>("nombre_dates");
        QTest::addColumn<QStringList>("enregistres");
        QTest::newRow("8 TP, 8 dates") << 8 << 8 << QStringList{"T1@d1", "T2@d2", "T3@d3", "T4@d4",
                                                                "T5@d5", "T6@d6", "T7@d7", "T8@d8"};
        QTest::newRow("9 TP") << 9 << 9 << QStringList{};
        QTest::newRow("2 TP, 3 dates") << 2 << 3 << QStringList{"T1@d1", "T2@d2"};
        // TPs without a matching date get an empty date after the '@'.
        QTest::newRow("3 TP, 1 date") << 3 << 1 << QStringList{"T1@d1", "T2@", "T3@"};
    }
    void enregistrement_des_TP_et_des_dates() {
        QFETCH(int, nombre_TP);
        QFETCH(int, nombre_dates);
        QFETCH(QStringList, enregistres);
        auto f = nouvel_enregistrement();
        // Group 2 of rotation 1 already holds older data. Each case checks what replaces it.
        poser_rotation(*f, 5, 2, 1, "", {"Ancien"}, {"ancienne date"});
        SaisieRotation s;
        s.nom = "R";
        for (int i = 1; i <= nombre_TP; ++i)
            s.TP[1] << "T" + QString::number(i);
        for (int i = 1; i <= nombre_dates; ++i)
            s.dates[1] << "d" + QString::number(i);
        // s.TP[0] and s.dates[0] belong to group 1, and index 1 belongs to group 2. Group 1 is
        // saved normally whatever happens to group 2.
        s.TP[0] = QStringList{"G1"};
        s.dates[0] = QStringList{"01/10/2024"};
        enregistrer_rotation(*f, 5, 1, s);
        // With nine TPs, group 2 ends up empty: the old "Ancien" entry is gone too, not kept.
        QCOMPARE(TP_de_rotation(f->rotations[5][2][1]), enregistres);
        QCOMPARE(TP_de_rotation(f->rotations[5][1][1]), QStringList{"G1@01/10/2024"});
    }

    void semestre_voisin_et_classe_data() {
        QTest::addColumn<int>("semestre");
        QTest::addColumn<int>("voisin");
        QTest::addColumn<int>("classe");
        // Semesters pair as 1-2, 3-4 and 5-6, and each pair forms one class. For example, semester
        // 6 has the neighbour 5 and belongs to class 3.
        QTest::newRow("1") << 1 << 2 << 1;
        QTest::newRow("2") << 2 << 1 << 1;
        QTest::newRow("3") << 3 << 4 << 2;
        QTest::newRow("6") << 6 << 5 << 3;
    }
    void semestre_voisin_et_classe() {
        QFETCH(int, semestre);
        QFETCH(int, voisin);
        QFETCH(int, classe);
        QCOMPARE(semestre_voisin(semestre), voisin);
        QCOMPARE(classe_du_semestre(semestre), classe);
    }

    // "Appliquer aux autres rotation de l'année" : seuls les binômes du semestre voisin changent.
    void binomes_appliques_au_semestre_voisin() {
        auto f = nouvel_enregistrement();
        poser_rotation(*f, 4, 1, 1, "Voisine", {"T"}, {"d"}, {"X/Y"});
        poser_rotation(*f, 3, 1, 1, "Courante", {"U"}, {}, {"Z/W"});
        // The pairs are written to every rotation of both groups of semester 4, not only to the
        // rotations that exist.
        ecrire_binomes(*f, semestre_voisin(3), binomes({{"A"}, {}, {}, {}, {}, {}, {"C"}}));
        for (int r = 1; r <= 5; ++r) {
            // A single name keeps an old second name where one existed (Y in rotation 1). The
            // other rotations had none, so they get "A/".
            QCOMPARE(binomes_de_rotation(f->rotations[4][1][r]), QStringList{r == 1 ? "A/Y" : "A/"});
            QCOMPARE(binomes_de_rotation(f->rotations[4][2][r]), QStringList{"C/"});
        }
        // The name and the TPs of the neighbouring semester stay as they were. Semester 3 itself
        // is not touched.
        QCOMPARE(f->rotations[4][1][1].nom_rotation.texte(), QString("Voisine"));
        QCOMPARE(TP_de_rotation(f->rotations[4][1][1]), QStringList{"T@d"});
        QCOMPARE(binomes_de_rotation(f->rotations[3][1][1]), QStringList{"Z/W"});
    }

    // Ce que l'éditeur montre : nom du groupe 2 s'il en a un, élèves hors binômes, TP hors des deux groupes.
    void lecture_pour_l_editeur() {
        auto f = nouvel_enregistrement();
        for (const char* nom : {"Alain", "Béa", "Chloé", "Dan"})
            ajouter_eleve(*f, 2, nom);
        ajouter_eleve(*f, 1, "Seconde");
        // Class slot 6 is set directly and leaves a gap, yet it still appears among the free
        // students.
        f->classes[2][6].nom = "Après un trou";
        for (int k = 1; k <= 4; ++k)
            poser_TP(*f, 3, k, "TP" + QString::number(k));
        poser_rotation(*f, 3, 1, 2, "Nom 1", {"TP1", "TP2"}, {"d1"}, {"Alain/", "", "Retiré/Dan"});
        poser_rotation(*f, 3, 2, 2, "Nom 2", {"TP2"}, {"e1", "e2"}, {"/Béa"});
        // Group 2's name is used because it is not empty. The pairs come from both groups.
        // "Retiré" is kept even though it is not a student. "/Béa" drops the empty first name.
        const SaisieRotation s = lire_rotation(*f, 3, 2);
        QCOMPARE(s.nom, QString("Nom 2"));
        QCOMPARE(s.binomes[0], QStringList{"Alain"});
        QCOMPARE(s.binomes[2], (QStringList{"Retiré", "Dan"}));
        QCOMPARE(s.binomes[6], QStringList{"Béa"});
        QCOMPARE(s.TP[0], (QStringList{"TP1", "TP2"}));
        QCOMPARE(s.dates[1], (QStringList{"e1", "e2"}));
        // The free students are those of the class who appear in no pair; Alain, Béa and Dan are
        // taken.
        QCOMPARE(eleves_libres(*f, 3, s), (QStringList{"Chloé", "Après un trou"}));
        // The free TPs are those of the semester that appear in neither group.
        QCOMPARE(TP_libres(*f, 3, s), (QStringList{"TP3", "TP4"}));
        // Rotation 1 was never set, so its name reads as empty.
        QCOMPARE(lire_rotation(*f, 3, 1).nom, QString());
    }

    void libelles_des_groupes() {
        auto f = nouvel_enregistrement();
        f->parametres_suivi.nom_groupe_1 = "A";
        // Semesters 1 and 2 label their groups by number. Semester 3 group 1 uses nom_groupe_1.
        // Semester 6 group 2 gives an empty label.
        QCOMPARE(libelle_groupe(*f, 1, 1), QString("1"));
        QCOMPARE(libelle_groupe(*f, 2, 2), QString("2"));
        QCOMPARE(libelle_groupe(*f, 3, 1), QString("A"));
        QCOMPARE(libelle_groupe(*f, 6, 2), QString());
    }

    void controle_avant_planning_data() {
        QTest::addColumn<int>("nombre_TP");
        QTest::addColumn<int>("nombre_dates");
        QTest::addColumn<QStringList>("messages");
        // The messages are compared as exact strings.
        const QString tp = "Le nombre de TP ne correspond au nombre de binomes pour le groupe B";
        const QString dates = "Le nombre de dates ne correspond au nombre de binomes pour le groupe B";
        QTest::newRow("autant que de binômes") << 4 << 4 << QStringList{};
        QTest::newRow("un TP de moins") << 3 << 4 << QStringList{tp};
        QTest::newRow("une date de plus") << 4 << 5 << QStringList{dates};
        QTest::newRow("les deux") << 5 << 0 << QStringList{tp, dates};
    }
    void controle_avant_planning() {
        QFETCH(int, nombre_TP);
        QFETCH(int, nombre_dates);
        QFETCH(QStringList, messages);
        SaisieRotation s;
        // Groupe 2 : quatre binômes dont un d'un seul nom et un trou ; le groupe 1 n'entre pas en compte.
        s.binomes = binomes({{"a", "b"}, {}, {}, {}, {}, {}, {"A", "B"}, {"C"}, {}, {"D", "E"}, {"F", "G"}});
        for (int i = 0; i < nombre_TP; ++i)
            s.TP[1] << QString::number(i);
        for (int i = 0; i < nombre_dates; ++i)
            s.dates[1] << QString::number(i);
        QCOMPARE(binomes_remplis(s, 2), 4);
        // When both counts differ, the TP message comes before the date message.
        QCOMPARE(controler_planning(s, 2, "B"), messages);
    }

    void grille_du_planning() {
        QList<QList<int>> grille;
        for (int p = 1; p <= 4; ++p) {
            grille.append(QList<int>());
            for (int c = 1; c <= 4; ++c)
                grille.last() << TP_du_planning(p, c, 4);
        }
        // For four pairs, each row is the previous row shifted by one TP. Pair p on date c gets TP
        // ((p + c - 2) mod 4) + 1.
        QCOMPARE(grille, (QList<QList<int>>{{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}}));
        // Quelle que soit la taille, chaque binôme passe sur chaque TP et deux binômes ne partagent jamais
        // un TP à la même date.
        for (int D = 1; D <= 6; ++D)
            for (int i = 1; i <= D; ++i) {
                QSet<int> ligne, colonne;
                for (int j = 1; j <= D; ++j) {
                    ligne << TP_du_planning(i, j, D);
                    colonne << TP_du_planning(j, i, D);
                }
                QCOMPARE(ligne.size(), D);
                QCOMPARE(colonne.size(), D);
            }
    }

    // deposer returns an empty optional when a drop is refused. Otherwise it returns both lists as
    // they are after the drop.
    void glisser_deposer_data() {
        QTest::addColumn<SorteListe>("source");
        QTest::addColumn<QStringList>("elements_source");
        QTest::addColumn<QList<int>>("choisis");
        QTest::addColumn<SorteListe>("cible");
        QTest::addColumn<QStringList>("elements_cible");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<bool>("accepte");
        QTest::addColumn<QStringList>("source_apres");
        QTest::addColumn<QStringList>("cible_apres");
        using S = SorteListe;
        const QStringList eleves{"A", "B", "C"};
        // choisis holds indexes into the source list. A ligne of -1 appends at the end of the
        // target.
        QTest::newRow("élève vers binôme vide") << S::eleves << eleves << QList<int>{1} << S::binome << QStringList{}
                                                << -1 << true << QStringList{"A", "C"} << QStringList{"B"};
        // The chosen items arrive in source order (A, C), whatever the order of the indexes.
        QTest::newRow("deux élèves vers binôme vide")
            << S::eleves << eleves << QList<int>{2, 0} << S::binome << QStringList{} << -1 << true << QStringList{"B"}
            << QStringList{"A", "C"};
        // A pair holds at most two names, so a drop that would go past two is refused as a whole.
        QTest::newRow("binôme plein") << S::eleves << eleves << QList<int>{0} << S::binome << QStringList{"X", "Y"}
                                      << -1 << false << eleves << QStringList{"X", "Y"};
        QTest::newRow("deux élèves vers binôme d'un nom")
            << S::eleves << eleves << QList<int>{0, 1} << S::binome << QStringList{"X"} << -1 << false << eleves
            << QStringList{"X"};
        QTest::newRow("binôme vers élèves, au milieu")
            << S::binome << QStringList{"X", "Y"} << QList<int>{1} << S::eleves << eleves << 1 << true
            << QStringList{"X"} << QStringList{"A", "Y", "B", "C"};
        QTest::newRow("binôme vers binôme") << S::binome << QStringList{"X"} << QList<int>{0} << S::binome
                                            << QStringList{} << -1 << false << QStringList{"X"} << QStringList{};
        QTest::newRow("catalogue vers groupe 1, ordre gardé")
            << S::catalogue_TP << QStringList{"T1", "T2", "T3"} << QList<int>{2, 0} << S::TP_groupe_1
            << QStringList{"U1", "U2"} << 1 << true << QStringList{"T2"} << QStringList{"U1", "T1", "T3", "U2"};
        // From group 1 to group 2, the TP is copied and the source is left unchanged.
        QTest::newRow("groupe 1 vers groupe 2 : copie")
            << S::TP_groupe_1 << QStringList{"T1", "T2"} << QList<int>{1} << S::TP_groupe_2 << QStringList{"U1"} << 0
            << true << QStringList{"T1", "T2"} << QStringList{"T2", "U1"};
        // A ligne past the end of the target, such as 5 for one item, appends at the end.
        QTest::newRow("groupe 2 vers catalogue, sous le dernier")
            << S::TP_groupe_2 << QStringList{"T1", "T2"} << QList<int>{0} << S::catalogue_TP << QStringList{"C1"} << 5
            << true << QStringList{"T2"} << QStringList{"C1", "T1"};
        // A TP that is already in the catalogue leaves its group without being added to the
        // catalogue a second time.
        QTest::newRow("retour au catalogue d'un TP qui y est déjà")
            << S::TP_groupe_1 << QStringList{"T1"} << QList<int>{0} << S::catalogue_TP << QStringList{"T1"} << -1
            << true << QStringList{} << QStringList{"T1"};
        // If the first chosen TP is already in the target, the whole drop is refused.
        QTest::newRow("premier TP déjà dans la cible")
            << S::TP_groupe_2 << QStringList{"T1", "T2"} << QList<int>{0, 1} << S::TP_groupe_1 << QStringList{"T1"}
            << -1 << false << QStringList{"T1", "T2"} << QStringList{"T1"};
        QTest::newRow("copie du groupe 1 vers le groupe 2 qui a le premier")
            << S::TP_groupe_1 << QStringList{"T1", "T2"} << QList<int>{0, 1} << S::TP_groupe_2 << QStringList{"T1"}
            << -1 << false << QStringList{"T1", "T2"} << QStringList{"T1"};
        // Here only the second TP is already in the target: the drop is accepted, the duplicate is
        // skipped, and both TPs leave the catalogue.
        QTest::newRow("second TP déjà dans la cible")
            << S::catalogue_TP << QStringList{"T1", "T2"} << QList<int>{0, 1} << S::TP_groupe_1 << QStringList{"T2"}
            << -1 << true << QStringList{} << QStringList{"T2", "T1"};
        // Moving between student lists and TP lists, dropping onto the same list, and dropping
        // with nothing chosen are all refused.
        QTest::newRow("élève vers TP") << S::eleves << eleves << QList<int>{0} << S::TP_groupe_1 << QStringList{} << -1
                                       << false << eleves << QStringList{};
        QTest::newRow("TP vers élèves") << S::catalogue_TP << QStringList{"T1"} << QList<int>{0} << S::eleves << eleves
                                        << -1 << false << QStringList{"T1"} << eleves;
        QTest::newRow("groupe 1 sur lui-même")
            << S::TP_groupe_1 << QStringList{"T1", "T2"} << QList<int>{0} << S::TP_groupe_1 << QStringList{"T1", "T2"}
            << -1 << false << QStringList{"T1", "T2"} << QStringList{"T1", "T2"};
        QTest::newRow("rien de choisi") << S::eleves << eleves << QList<int>{} << S::binome << QStringList{} << -1
                                        << false << eleves << QStringList{};
    }
    void glisser_deposer() {
        QFETCH(SorteListe, source);
        QFETCH(QStringList, elements_source);
        QFETCH(QList<int>, choisis);
        QFETCH(SorteListe, cible);
        QFETCH(QStringList, elements_cible);
        QFETCH(int, ligne);
        QFETCH(bool, accepte);
        QFETCH(QStringList, source_apres);
        QFETCH(QStringList, cible_apres);
        const auto d = deposer(source, elements_source, choisis, cible, elements_cible, ligne);
        QCOMPARE(d.has_value(), accepte);
        // The lists after the drop are checked only when the drop was accepted.
        if (d) {
            QCOMPARE(d->source, source_apres);
            QCOMPARE(d->cible, cible_apres);
        }
    }
};

QTEST_SUIVI_MAIN(TestReglesRotations)
#include "test_regles_rotations.moc"
