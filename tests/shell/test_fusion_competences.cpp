// Fusion des résultats d'un autre fichier de suivi : règles sur de petits enregistrements, puis la commande
// du menu pilotée sur la vraie fenêtre principale.
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>

#include "data/fichiers.h"
#include "data/globales.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "shell/Ecran_principal.h"
#include "shell/TP_communs_trouves.h"
#include "shell/fusion_competences.h"

namespace {
// Résultat reconnaissable du TP `titre` : note, moyenne, une compétence et une question notée.
void poser_resultat(TEleve& e, int m, int d, const QString& titre, double note) {
    // The average is note + 1 and competence 4 is note + 2, so copied values are easy to
    // recognise: a note of 15 gives 16 and 17. The question at index 1 is filled in so that a test
    // can check it did not come across.
    TResultatTP& r = e.resultats[m][d];
    r.nom_TP = titre;
    r.note_TP = note;
    r.moyenne_competences = note + 1;
    r.competences[4] = note + 2;
    r.questions[1].repere = QStringLiteral("A1");
    r.questions[1].note = QStringLiteral("3");
}

// Lists the TP names of semester m in place order and drops the empty names at the end, so empty
// places before the last name stay visible as "".
QStringList titres(const TEleve& e, int m) {
    QStringList l;
    for (const TResultatTP& r : e.resultats[m])
        l << r.nom_TP.texte();
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// The report dialog is modal, so trigger() blocks in its event loop. The zero-delay timer fires
// inside that loop, reads title, label and memo joined by "|", and accepts the dialog so that
// trigger() can return. If no TP_communs_trouves is the active modal widget, the text stays empty.
QString saisir_rapport(QAction* action) {
    QString texte;
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<TP_communs_trouves*>(QApplication::activeModalWidget())) {
            texte = f->windowTitle() + "|" + f->ui.Label1->text() + "|" + f->ui.Memo1->toPlainText();
            f->accept();
        }
    });
    action->trigger();
    return texte;
}
} // namespace

class TestFusionCompetences : public QObject {
    Q_OBJECT
private slots:
    // Le résultat manquant arrive après la dernière place occupée (une place vide avant elle reste vide),
    // avec la note, la moyenne et les compétences de l'autre fichier, sans ses questions.
    void resultat_ajoute_apres_la_derniere_place() {
        // Dupont sits at place 1 here and at place 5 in the other file, so students are matched by
        // name, not by position. Here he holds Soudure at place 2 of semester 3, with place 1
        // empty. The other file adds Soudure and Mesures, so only Mesures is missing; it must land
        // at place 3, after the last occupied place.
        auto f = nouvel_enregistrement();
        auto autre = nouvel_enregistrement();
        f->classes[2][1].nom = QStringLiteral("Dupont");
        poser_resultat(f->classes[2][1], 3, 2, "Soudure", 12);
        autre->classes[2][5].nom = QStringLiteral("Dupont");
        poser_resultat(autre->classes[2][5], 3, 1, "Soudure", 8);
        poser_resultat(autre->classes[2][5], 3, 2, "Mesures", 15);

        const FusionCompetences r = fusionner_competences(*f, *autre);

        QVERIFY(r.modifie);
        QCOMPARE(r.rapport, (QStringList{"Semestre 3 :", "", "Mesures"}));
        const TEleve& e = f->classes[2][1];
        QCOMPARE(titres(e, 3), (QStringList{"", "Soudure", "Mesures"}));
        // The Soudure already present keeps its own 12, not the other file's 8.
        QCOMPARE(e.resultats[3][2].note_TP, 12.0);
        const TResultatTP& ajoute = e.resultats[3][3];
        QCOMPARE(ajoute.note_TP, 15.0);
        QCOMPARE(ajoute.moyenne_competences, 16.0);
        QCOMPARE(ajoute.competences[4], 17.0);
        QCOMPARE(ajoute.competences[5], -1.0);
        QVERIFY(ajoute.questions[1].note.vide() && ajoute.questions[1].repere.vide());
        // Une seconde fusion n'ajoute rien.
        const FusionCompetences encore = fusionner_competences(*f, *autre);
        QVERIFY(!encore.modifie);
        QVERIFY(encore.rapport.isEmpty());
        QCOMPARE(titres(e, 3), (QStringList{"", "Soudure", "Mesures"}));
    }

    // Noms différents (casse, espace) : rien n'est ajouté.
    void noms_differents_n_ajoutent_rien_data() {
        QTest::addColumn<QString>("nom");
        QTest::newRow("casse") << "dupont";
        QTest::newRow("espace final") << "Dupont ";
        QTest::newRow("autre classe") << "";
    }
    // In the empty-name row, Dupont sits in class 2 of the other file while this file has him in
    // class 1, so matching is also per class. The memcmp against a copy made beforehand checks
    // that not a single byte of the record changed.
    void noms_differents_n_ajoutent_rien() {
        QFETCH(QString, nom);
        auto f = nouvel_enregistrement();
        auto autre = nouvel_enregistrement();
        f->classes[1][1].nom = QStringLiteral("Dupont");
        if (nom.isEmpty()) {
            autre->classes[2][1].nom = QStringLiteral("Dupont");
            poser_resultat(autre->classes[2][1], 1, 1, "Soudure", 8);
        } else {
            autre->classes[1][1].nom = nom;
            poser_resultat(autre->classes[1][1], 1, 1, "Soudure", 8);
        }
        const auto avant = nouvel_enregistrement();
        *avant = *f;
        const FusionCompetences r = fusionner_competences(*f, *autre);
        QVERIFY(!r.modifie);
        QVERIFY(r.rapport.isEmpty());
        QVERIFY(std::memcmp(f.get(), avant.get(), sizeof(TFichierSuivi)) == 0);
    }

    // Un même TP ajouté à deux élèves n'est listé qu'une fois ; un en-tête de semestre vient quand le semestre
    // change d'un TP ajouté au suivant, même si ce TP-là était déjà listé.
    void compte_rendu_par_semestre_data() {
        QTest::addColumn<QStringList>("alain"); // "semestre:titre" ajoutés à chaque élève, dans l'ordre
        QTest::addColumn<QStringList>("zoe");
        QTest::addColumn<QStringList>("rapport");
        QTest::newRow("mêmes TP") << QStringList{"1:Soudure", "2:Pompe"} << QStringList{"1:Soudure", "2:Pompe"}
                                  << QStringList{"Semestre 1 :", "", "Soudure", "", "Semestre 2 :", "", "Pompe"};
        QTest::newRow("retour au semestre 1 par un TP déjà listé")
            << QStringList{"1:Soudure", "2:Pompe"} << QStringList{"1:Soudure", "1:Vanne"}
            << QStringList{"Semestre 1 :", "", "Soudure", "", "Semestre 2 :", "", "Pompe", "Vanne"};
    }
    void compte_rendu_par_semestre() {
        QFETCH(QStringList, alain);
        QFETCH(QStringList, zoe);
        QFETCH(QStringList, rapport);
        auto f = nouvel_enregistrement();
        auto autre = nouvel_enregistrement();
        // The loop index is both the student's place in class 1 of each file and the choice of
        // list: Alain at 1, Zoé at 2.
        for (int s = 1; s <= 2; ++s) {
            const QString nom = s == 1 ? "Alain" : "Zoé";
            f->classes[1][s].nom = nom;
            autre->classes[1][s].nom = nom;
            // Next free place per semester, indexed directly by semester number, so size 7 covers
            // semesters 1 to 6. For example "1:Soudure" then "1:Vanne" use places 1 and 2 of
            // semester 1.
            int places[7] = {};
            for (const QString& r : s == 1 ? alain : zoe) {
                const int m = r.section(':', 0, 0).toInt();
                poser_resultat(autre->classes[1][s], m, ++places[m], r.section(':', 1), 10);
            }
        }
        const FusionCompetences r = fusionner_competences(*f, *autre);
        QCOMPARE(r.rapport, rapport);
    }

    // Les 56 places de l'autre fichier sont examinées ; un semestre plein nomme ce qu'il n'a pas reçu.
    void semestre_presque_plein_puis_plein() {
        // In semester 5, places 1 to 55 are taken here. The other file brings Vanne at place 54
        // and Pompe at place 56. Vanne takes place 56, the only free one. Pompe then finds all 56
        // places taken and is named under the second heading, with its semester and student. Its
        // being found at place 56 shows the last place of the other file is scanned.
        auto f = nouvel_enregistrement();
        auto autre = nouvel_enregistrement();
        f->classes[3][1].nom = QStringLiteral("Dupont");
        autre->classes[3][1].nom = QStringLiteral("Dupont");
        for (int d = 1; d <= 55; ++d)
            poser_resultat(f->classes[3][1], 5, d, QString("TP %1").arg(d), 10);
        poser_resultat(autre->classes[3][1], 5, 54, "Vanne", 9);
        poser_resultat(autre->classes[3][1], 5, 56, "Pompe", 9);

        const FusionCompetences r = fusionner_competences(*f, *autre);

        QVERIFY(r.modifie);
        QCOMPARE(f->classes[3][1].resultats[5][56].nom_TP.texte(), QString("Vanne"));
        QCOMPARE(r.rapport, (QStringList{"Semestre 5 :", "", "Vanne", "",
                                         "Non importés, les 56 places du semestre de l'élève sont occupées :", "",
                                         "Semestre 5, Dupont : Pompe"}));
    }

    // Chaque ligne importée ajoute 1 (3 ici, 5 là-bas : 4) ; une ligne nouvelle arrive avec 1.
    void savoirs_comptes_une_fois_par_ligne_importee() {
        // S1.1 exists in both files, so its count goes from 3 to 4, not up by the other file's 5.
        // S2.4 exists only in the other file and arrives at the next line with 1, not 7. This
        // change sets modifie without adding to the report, and group [2][2] stays empty.
        auto f = nouvel_enregistrement();
        auto autre = nouvel_enregistrement();
        f->savoirs_suivis[2][1][1].texte = QStringLiteral("S1.1 Structure de la matière");
        f->savoirs_suivis[2][1][1].nombre = 3;
        autre->savoirs_suivis[2][1][1].texte = QStringLiteral("S1.1 Structure de la matière");
        autre->savoirs_suivis[2][1][1].nombre = 5;
        autre->savoirs_suivis[2][1][2].texte = QStringLiteral("S2.4 Radioprotection");
        autre->savoirs_suivis[2][1][2].nombre = 7;
        const FusionCompetences r = fusionner_competences(*f, *autre);
        QVERIFY(r.modifie);
        QVERIFY(r.rapport.isEmpty());
        QCOMPARE(f->savoirs_suivis[2][1][1].nombre, 4);
        QCOMPARE(f->savoirs_suivis[2][1][2].texte.texte(), QString("S2.4 Radioprotection"));
        QCOMPARE(f->savoirs_suivis[2][1][2].nombre, 1);
        QVERIFY(f->savoirs_suivis[2][2][1].texte.vide());
    }

    // La commande du menu : compte rendu, titre, menus des TP, puis "Enregistrer" écrit le fichier ouvert.
    void importer_puis_enregistrer() {
        // Both files are written to disk first, in their own block. The scenario then answers the
        // first file dialog (opening) with cohorte.SCO and the second (import) with collegue.SCO.
        QTemporaryDir dossier;
        const QString ouvert = dossier.filePath("cohorte.SCO");
        const QString autre_chemin = dossier.filePath("collegue.SCO");
        {
            auto f = nouvel_enregistrement();
            auto autre = nouvel_enregistrement();
            f->classes[1][1].nom = QStringLiteral("Dupont");
            autre->classes[1][4].nom = QStringLiteral("Dupont");
            poser_resultat(autre->classes[1][4], 2, 1, "Soudure", 14);
            QString erreur;
            QVERIFY(ecrire_fichier_suivi(ouvert, *f, &erreur));
            QVERIFY(ecrire_fichier_suivi(autre_chemin, *autre, &erreur));
        }
        fichier_modifie = false;
        const auto fenetre_compose = ecran_de_base();
        Ecran_principal& fenetre = *fenetre_compose;
        dialogues::Scenario s;
        s.fichier(ouvert).fichier(autre_chemin);
        fenetre.ui.actionOuvrir->trigger();
        const QString rapport = saisir_rapport(fenetre.ui.actionImporter_competences);
        QCOMPARE(rapport, QString("Importation de données|Fichiers importés  :|Semestre 2 :\n\nSoudure"));
        QVERIFY(fenetre.windowTitle().endsWith(" - Fichier importation - collegue.SCO"));
        // The merge sets the record's fusion flag, marks the file modified and disables the four
        // TP commands checked below.
        QVERIFY(fichier.fusion);
        QVERIFY(fichier_modifie);
        for (QAction* a : {fenetre.ui.actionListe_TP, fenetre.ui.actionRotations, fenetre.ui.actionNoter,
                           fenetre.ui.actionMoyennes_TP})
            QVERIFY(!a->isEnabled());

        // Annulée, l'importation rend aussi le titre et les menus des TP ; rétablie, elle les reprend.
        fenetre.action("actionAnnuler")->trigger();
        QVERIFY(fenetre.windowTitle().endsWith(" - cohorte.SCO"));
        QVERIFY(!fichier.fusion);
        QVERIFY(!fichier_modifie);
        QVERIFY(fenetre.ui.actionListe_TP->isEnabled());
        fenetre.action("actionRetablir")->trigger();
        QVERIFY(fenetre.windowTitle().endsWith(" - Fichier importation - collegue.SCO"));
        QVERIFY(fichier.fusion);
        QVERIFY(!fenetre.ui.actionListe_TP->isEnabled());

        // Saving the open file asks nothing (no message), clears the modified state, and writes
        // the fusion flag and the imported result, which are checked by reading the file back.
        fenetre.ui.actionEnregistrer->trigger();
        VERIFIER_SCENARIO(s);
        QVERIFY(s.textes.isEmpty());
        QVERIFY(!fichier_modifie);
        auto relu = nouvel_enregistrement();
        QString erreur;
        QVERIFY(lire_fichier_suivi(ouvert, *relu, &erreur));
        QVERIFY(relu->fusion);
        QCOMPARE(relu->classes[1][1].resultats[2][1].nom_TP.texte(), QString("Soudure"));
        QCOMPARE(relu->classes[1][1].resultats[2][1].note_TP, 14.0);
    }

    void sans_fichier_ouvert() {
        // An empty titre_fichier is how the window is told that no file is open. The command then
        // shows exactly one message, closed by the scenario's ok.
        titre_fichier.clear();
        const auto fenetre_compose = ecran_de_base();
        Ecran_principal& fenetre = *fenetre_compose;
        dialogues::Scenario s;
        s.ok();
        fenetre.ui.actionImporter_competences->trigger();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Pour importer un fichier, vous devez avoir ouvert un fichier de suivi"});
    }
};

QTEST_SUIVI_MAIN(TestFusionCompetences)
#include "test_fusion_competences.moc"
