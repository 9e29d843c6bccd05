// Programmes des deux éditions composés comme au lancement : titre, textes de l'accueil, menu exact, et chaque
// commande du menu mène quelque part.
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "grading/parametres.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_suivi.h"
#include "referential/competences_EP22_evaluees.h"
#include "sheets/fiche.h"
#include "tp/liste_TP.h"
#include "tracking/entete_suivi.h"
#include "tracking/fiche_eleve.h"
#include "tracking/suivi_E321.h"
#include "tracking/suivi_classe.h"

// Lets the QTest data columns below hold pointers to the two editions.
Q_DECLARE_METATYPE(const Edition*)

namespace {
// An absent or unreadable file yields an empty array, so it simply compares unequal to the
// expected bytes.
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Texte que le menu montre : la lettre du raccourci n'y est que soulignée.
QString texte_lu(const QAction* a) {
    return QString(a->text()).remove('&');
}

// "Menu › Commande" pour chaque commande, dans l'ordre du menu ; séparateurs ignorés.
void parcourir(const QList<QAction*>& actions, const QString& chemin, QStringList& textes, QList<QAction*>& feuilles) {
    // Depth first: a submenu only adds its text to its children's path, and each leaf appends its
    // path to textes and its action to feuilles, so both lists stay in step index for index.
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        // Top-level entries carry no prefix: "Aide" stays "Aide", while Ouvrir under Fichier
        // becomes "Fichier › Ouvrir un fichier de suivi".
        const QString ici = chemin.isEmpty() ? texte_lu(a) : chemin + " › " + texte_lu(a);
        if (a->menu()) {
            parcourir(a->menu()->actions(), ici, textes, feuilles);
        } else {
            textes << ici;
            feuilles << a;
        }
    }
}

// Expected leaf paths of the DORE menu in display order; accueil compares them exactly, so any
// change of wording, spacing or order fails.
const QStringList menu_dore{
    "Fichier › Ouvrir un fichier de suivi",
    "Fichier › Enregistrer le fichier de suivi",
    "Fichier › Enregistrer un fichier de suivi sous ...",
    "Fichier › Importer des compétences d'un autre fichier de suivi",
    "Fichier › Exporter les compétences d'un élève",
    "Fichier › Importer les compétences d'un élève",
    "Fichier › Tout fermer",
    "Edition › Annuler",
    "Edition › Rétablir",
    "Saisie des élèves",
    "Evaluation par compétences › Paramètres",
    "Evaluation par compétences › Ajouter, modifier des TP par semestre",
    "Evaluation par compétences › Importer des TP(s) d 'un autre fichier de suivi",
    "Evaluation par compétences › Rotation, ajouter, modifier",
    "Evaluation par compétences › Noter les TP d'une rotation",
    "Evaluation par compétences › Suivi des compétences d'une classe",
    "Evaluation par compétences › Synthèse de la classe",
    "Evaluation par compétences › Suivi des compétences CCF › E21",
    "Evaluation par compétences › Suivi des compétences CCF › E22",
    "Evaluation par compétences › Suivi des compétences CCF › E31",
    "Evaluation par compétences › Suivi des compétences CCF › E32",
    "Evaluation par compétences › Moyennes des TP par semestre",
    "Aide",
    "MAJ",
    "A propos",
    "Quitter",
};

// Same for the SEN edition, whose menu adds Référentiel and Fiche and has no MAJ entry.
const QStringList menu_sen{
    "Fichier › Ouvrir un fichier de suivi",
    "Fichier › Enregistrer le fichier de suivi",
    "Fichier › Enregistrer un fichier de suivi sous ...",
    "Fichier › Tout fermer",
    "Fichier › Importer un autre fichier de suivi",
    "Fichier › Ouvrir une fiche",
    "Fichier › Enregistrer la fiche",
    "Edition › Annuler",
    "Edition › Rétablir",
    "Référentiel › Référentiel des activités",
    "Référentiel › Référentiel de certification",
    "Référentiel › Savoirs",
    "Référentiel › Tableau croisé Compétences/Savoirs",
    "Référentiel › Tableau croisé Compétences/Activités",
    "Saisie des élèves",
    "Evaluation par compétences › Paramètres",
    "Evaluation par compétences › Compétences  BEP/BAC PRO SEN",
    "Evaluation par compétences › Ajouter, modifier des TP par semestre",
    "Evaluation par compétences › Rotation, ajouter, modifier",
    "Evaluation par compétences › Noter les TP d'une rotation",
    "Evaluation par compétences › Suivi des compétences d'une classe",
    "Evaluation par compétences › Synthèse de la classe",
    "Evaluation par compétences › Moyennes des TP par semestre",
    "Evaluation par compétences › Suivi des compétences CCF › EP1",
    "Evaluation par compétences › Suivi des compétences CCF › EP2.2",
    "Evaluation par compétences › Suivi des compétences CCF › E32-1",
    "Evaluation par compétences › Suivi des compétences CCF › E32-2",
    "Evaluation par compétences › Suivi des compétences CCF › E32-3",
    "Suivi des savoirs",
    "Fiche › Nouveau",
    "Fiche › Exporter dans Word",
    "Fiche › Aperçu avant impression",
    "Fiche › Imprimer",
    "Aide",
    "A propos",
    "Quitter",
};
} // namespace

// Shared state: fermeture keeps closing whatever modal dialog is open and records its class in
// fenetres_modales, and choisir_la_classe switches it from cancelling to validating the class
// choice of an exam. Tests clear the list and set the flag around the command they trigger.
class TestComposition : public QObject {
    Q_OBJECT
    QTimer fermeture;
    // Class names of modal dialogs in the order they appeared; only the timer appends, tests clear
    // it before each command.
    QStringList fenetres_modales;
    bool choisir_la_classe = false; // le choix de la classe d'une épreuve est validé au lieu d'être annulé

private slots:
    // A modal dialog runs its own event loop, in which this 1 ms timer still fires; without it a
    // command opening a modal box would block inside trigger() and the test would hang.
    void initTestCase() {
        // Chaque fenêtre modale (choix de classe, A propos…) est notée puis refermée par "Annuler".
        connect(&fermeture, &QTimer::timeout, this, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                fenetres_modales << d->metaObject()->className();
                // Only the exam class choice is validated, through its Button1, so the exam view
                // can open; every other modal is rejected.
                if (choisir_la_classe && fenetres_modales.last() == "choisir_classe_E321")
                    d->findChild<QPushButton*>("Button1")->click();
                else
                    d->reject();
            }
        });
        fermeture.start(1);
    }
    // Every test writes to these globals, so the DORE edition, the shared record and both
    // modification flags are reset after each one.
    void cleanup() {
        choisir_edition(edition_dore());
        vider_fichier();
        fichier_modifie = false;
        fiche_modifiee = false;
    }

    // Each row gives the edition, its exact window title, the visible home labels in top-to-bottom
    // order and the full menu.
    void accueil_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QStringList>("libelles");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("DORE") << &edition_dore()
                              << "Bac Pro Techniques d'Interventions sur Installations Nucléaires - Outil de suivi V1.0"
                              << QStringList{"Bac Pro Techniques d'Interventions sur Installations Nucléaires",
                                             "Outil d'évaluation et de diagnostic orienté compétences"}
                              << menu_dore;
        QTest::newRow("SEN") << &edition_sen() << "Bac Pro Systèmes Electroniques Numériques - Outil de suivi"
                             << QStringList{"Bac Pro sen", "- Référentiel", "- Fiche activité",
                                            "- Outil d'évaluation et de diagnostic orienté compétences",
                                            "- Outil de suivi des savoirs"}
                             << menu_sen;
    }
    // Le titre suit le nom du fichier enregistré ; la version ne paraît que dans le titre DORE.
    void accueil() {
        QFETCH(const Edition*, ed);
        QFETCH(QString, titre);
        QFETCH(QStringList, libelles);
        QFETCH(QStringList, menu);
        // Composed as at launch; the title is checked before any file is saved.
        const auto ecran = ecran_compose(*ed);
        QCOMPARE(ecran->windowTitle(), titre);
        QStringList visibles;
        int bas_precedent = 0;
        // Only labels not hidden count, and their texts must equal libelles in order.
        for (QLabel* l : {ecran->ui.Label1, ecran->ui.Label2, ecran->ui.Label3, ecran->ui.Label4, ecran->ui.Label5})
            if (!l->isHidden()) {
                visibles << l->text();
                // Lus de haut en bas dans l'ordre de l'édition, sans se chevaucher.
                QVERIFY2(l->geometry().top() >= bas_precedent, qPrintable(l->text()));
                bas_precedent = l->geometry().bottom();
            }
        QCOMPARE(visibles, libelles);
        // The home image must have been loaded.
        QVERIFY(!ecran->ui.Image1->pixmap().isNull());

        QStringList textes;
        QList<QAction*> feuilles;
        // Collects the leaf paths of the whole menu bar for the exact comparison.
        parcourir(ecran->menuBar()->actions(), QString(), textes, feuilles);
        QCOMPARE(textes, menu);

        // The scenario answers the save dialog with cohorte.SCO inside a temporary directory.
        QTemporaryDir dossier;
        dialogues::Scenario s;
        s.fichier(dossier.filePath("cohorte.SCO"));
        ecran->ui.actionEnregistrer_sous->trigger();
        VERIFIER_SCENARIO(s);
        QCOMPARE(ecran->windowTitle(), titre + " - cohorte.SCO");
    }

    // Un fichier enregistré par une édition, ouvert puis enregistré par l'autre, revient octet pour octet :
    // seuils des 31 compétences, ratio, noms des groupes et choix de l'EP2.2 compris.
    void fichier_d_une_edition_a_l_autre_data() {
        QTest::addColumn<const Edition*>("premiere");
        QTest::addColumn<const Edition*>("seconde");
        QTest::newRow("SEN puis DORE") << &edition_sen() << &edition_dore();
        QTest::newRow("DORE puis SEN") << &edition_dore() << &edition_sen();
    }
    void fichier_d_une_edition_a_l_autre() {
        QFETCH(const Edition*, premiere);
        QFETCH(const Edition*, seconde);
        // A new record filled across many fields, so that a field lost or shifted by either
        // edition would change the saved bytes.
        auto source = nouvel_enregistrement();
        TFichierSuivi& f = *source;
        f.annee_scolaire = "2025-2026";
        f.classes[2][1].nom = "Martin, Léa";
        for (int i = 1; i <= 31; ++i) {
            // Thresholds vary with i: i = 1 gives 8, 2, 12 and i = 2 gives 9, 1, 13.
            poser_seuils(f, i, 7 + i % 3, 1 + i % 2, 11 + i % 4);
            poser_valeur(f, 2, 1, 3, i, QString("TP %1").arg(i), i, i % 20);
        }
        f.TP[3][1].intitule = "Maintenance";
        f.TP[3][1].groupe = 2;
        f.TP[3][1].questions[1].competence = 58;
        f.TP[3][1].questions[1].repere = "1";
        f.TP[3][1].questions[1].bareme = "4";
        f.TP[3][1].points_competences[23] = 20;
        f.parametres_suivi.ratio_defaut = 40;
        f.parametres_suivi.nom_groupe_1 = "AVM";
        f.parametres_suivi.nom_groupe_2 = "TR";
        f.parametres_suivi.competences_EP22 = "0010000011000000000001";
        f.rotations[3][1][1].nom_rotation = "R1";
        f.savoirs_suivis[2][1][1].texte = "S1-1 Grandeurs électriques";
        f.savoirs_suivis[2][1][1].nombre = 3;

        // Cleared here so the final check sees only what opening and saving did to the activity
        // sheet flag.
        fiche_modifiee = false;
        QTemporaryDir dossier;
        const QString premier = dossier.filePath("premier.SCO"), second = dossier.filePath("second.SCO");
        {
            const auto ecran = ecran_compose(*premiere);
            // The prepared record is copied byte for byte into the global fichier that Enregistrer
            // sous writes out.
            std::memcpy(static_cast<void*>(&fichier), &f, sizeof f);
            dialogues::Scenario s;
            s.fichier(premier);
            ecran->ui.actionEnregistrer_sous->trigger();
            VERIFIER_SCENARIO(s);
        }
        const QByteArray octets = contenu(premier);
        // The saved file is the record itself: exactly sizeof(TFichierSuivi) bytes, identical to
        // f.
        QCOMPARE(octets.size(), int(sizeof(TFichierSuivi)));
        QVERIFY(std::memcmp(octets.constData(), &f, sizeof f) == 0);
        {
            const auto ecran = ecran_compose(*seconde);
            dialogues::Scenario s;
            // Two answers queued in order: the first for Ouvrir, the second for Enregistrer sous.
            // Paramètres is shown in between, so displaying the settings in the other edition must
            // leave the record unchanged.
            s.fichier(premier).fichier(second);
            ecran->ui.actionOuvrir->trigger();
            ecran->ui.actionParametres->trigger();
            ecran->ui.actionEnregistrer_sous->trigger();
            VERIFIER_SCENARIO(s);
            // No message box may appear during the round trip.
            QVERIFY(s.textes.isEmpty());
        }
        // The second edition's save must reproduce the first file exactly.
        QVERIFY(contenu(second) == octets);
        // Ouvrir un fichier de suivi ne touche pas à la fiche d'activité en cours.
        QVERIFY(!fiche_modifiee);
    }

    // Vues des épreuves SEN : titre et colonnes de chacune ; l'EP2.2 passe par le choix de ses compétences,
    // montre "x" pour une compétence non choisie, "VA" sur le vert de l'acquis pour une compétence choisie.
    void vues_CCF_SEN_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QStringList>("statuts");
        // Title template shared by the three E32 situations: %1 is the situation number, %2 its
        // ordinal.
        const QString situation = "Suivi des compétences de l'épreuve E32-%1 Préparation, installation, mise en "
                                  "service, maintenance d’un système électronique - %2 situation";
        QTest::newRow("EP1") << "EP1"
                             << "Suivi des compétences de l'épreuve EP1 - Certification intermédiaire"
                             << QStringList{"", "VA"};
        QTest::newRow("EP2.2") << "EP2.2"
                               << "Suivi des compétences de l'épreuve EP2.2 - Certification intermédiaire"
                               << QStringList{"x", "x", "x", "x", "x", "VA", "x", "x", "x", "x", "x", "x", "x"};
        // QStringList(3) is three empty strings: E32-1 has three status columns and none shows a
        // status.
        QTest::newRow("E32-1") << "E32-1" << situation.arg(1).arg("1ère") << QStringList(3);
        QTest::newRow("E32-2") << "E32-2" << situation.arg(2).arg("2ème") << QStringList{"", "", "VA", "", "", ""};
        QTest::newRow("E32-3") << "E32-3" << situation.arg(3).arg("3ème") << QStringList(4);
    }
    void vues_CCF_SEN() {
        QFETCH(QString, menu);
        QFETCH(QString, titre);
        QFETCH(QStringList, statuts);
        const auto ecran = ecran_compose(edition_sen());
        ecran->show();
        // The same thresholds for every competence: 8, 2 and 12.
        for (int i = 1; i <= 31; ++i)
            poser_seuils(fichier, i, 8, 2, 12);
        fichier.classes[1][1].nom = "Martin";
        for (int k : {3, 12})
            for (int m : {1, 2})
                poser_valeur(fichier, 1, 1, m, k, QString("TP %1").arg(k), k, 15);
        fichier.parametres_suivi.competences_EP22 = "000000001"; // case 9 : C4-3
        QAction* action = nullptr;
        // The exam command is found in menuCCF by its displayed text; if several match, the last
        // one is kept.
        for (QAction* a : ecran->findChild<QMenu*>("menuCCF")->actions())
            if (texte_lu(a) == menu)
                action = a;
        QVERIFY(action);
        // Set just before triggering so the timer validates the class choice. It is reset right
        // after, so later dialogs are cancelled again.
        choisir_la_classe = true;
        fenetres_modales.clear();
        action->trigger();
        // Only EP2.2 first shows the page that picks its evaluated competences. Box 9 must reflect
        // the 1 in position 9 of competences_EP22 and box 3 the 0, and then Button1 goes on.
        if (auto* choix = qobject_cast<competences_EP22_evaluees*>(ecran->ui.pages->currentWidget())) {
            QVERIFY(choix->case_competence(9)->isChecked());
            QVERIFY(!choix->case_competence(3)->isChecked());
            choix->ui.Button1->click();
        }
        choisir_la_classe = false;
        // Whichever exam was chosen, exactly one modal appeared: the exam class choice.
        QCOMPARE(fenetres_modales, QStringList{"choisir_classe_E321"});
        auto* vue = qobject_cast<suivi_E321*>(ecran->ui.pages->currentWidget());
        QVERIFY(vue);
        QCOMPARE(ecran->windowTitle(), titre);
        QTableWidget* g = vue->ui.StringGrid1;
        // Two leading columns, then one per expected status.
        QCOMPARE(g->columnCount(), 2 + statuts.size());
        QStringList lus;
        for (int j = 0; j < statuts.size(); ++j)
            lus << (g->item(0, 2 + j) ? g->item(0, 2 + j)->text() : QString());
        QCOMPARE(lus, statuts);
        // Toutes les colonnes tiennent dans la grille, et "VA" est peint sur le vert de l'acquis.
        const int derniere = g->columnViewportPosition(g->columnCount() - 1) + g->columnWidth(g->columnCount() - 1);
        QVERIFY(derniere <= g->viewport()->width());
        const QImage image = g->viewport()->grab().toImage();
        for (int j = 0; j < statuts.size(); ++j)
            if (statuts[j] == "VA") {
                const QRect r = g->visualItemRect(g->item(0, 2 + j));
                // Sampled 2 pixels inside the cell's top-left corner, away from the grid lines;
                // 0x00C663 is the expected green.
                QCOMPARE(image.pixelColor(r.left() + 2, r.top() + 2), QColor(0x00, 0xC6, 0x63));
            }
    }

    // Depuis le dossier de chaque édition : le graphique liste toutes ses compétences et survoler chaque case
    // de l'en-tête du suivi de la classe n'ouvre aucune boîte ; sur une compétence sans épreuve, le panneau
    // garde ce qu'il montrait.
    void suivi_sans_boite_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::newRow("DORE") << &edition_dore();
        QTest::newRow("SEN") << &edition_sen();
    }
    void suivi_sans_boite() {
        QFETCH(const Edition*, ed);
        const auto ecran = ecran_compose(*ed);
        ecran->show();
        fichier.classes[1][1].nom = "Martin";
        classe_courante = 1;
        auto* vue = ecran->findChild<suivi_classe*>();
        auto* graphique = ecran->findChild<graphique_eleve*>();
        dialogues::Scenario s;
        vue->remplir();
        ecran->afficher_fenetre(vue);
        // Hovers every column on header bands 0, 1 and -1; any message box would land in s.textes
        // and fail the check below.
        for (int colonne = 0; colonne < vue->ui.StringGrid1->columnCount(); ++colonne)
            for (int bande : {0, 1, -1})
                vue->survoler(colonne, bande);
        // Starts at 2 because each check needs the preceding competence. When competence k has no
        // exam, its column k + 1 is hovered right after column k, and the panel must keep the text
        // the previous column put there.
        for (int k = 2; k <= int(ed->competences.size()); ++k)
            if (ed->competences[k - 1].epreuve.isEmpty()) {
                vue->survoler(k, 0); // la colonne de la compétence k - 1
                const QString montre = vue->ui.RichEdit1->toPlainText();
                QVERIFY(!montre.isEmpty());
                vue->survoler(k + 1, 0);
                QCOMPARE(vue->ui.RichEdit1->toPlainText(), montre);
            }
        // Even an empty Graphique lists every competence, one line each, starting with its label
        // and a space.
        graphique->afficher("Martin", Graphique{});
        const QStringList liste = graphique->ui.Memo1->toPlainText().split('\n');
        QCOMPARE(liste.size(), int(ed->competences.size()));
        for (int k = 1; k <= liste.size(); ++k)
            QVERIFY2(liste[k - 1].startsWith(ed->competences[k - 1].libelle + " "), qPrintable(liste[k - 1]));
        QVERIFY2(s.textes.isEmpty(), qPrintable(s.textes.join('\n')));
        VERIFIER_SCENARIO(s);
    }

    // Le menu "Fiche" ramène l'éditeur avec la fiche telle qu'on l'a laissée.
    void menu_fiche_ramene_la_fiche() {
        const auto ecran = ecran_compose(edition_sen());
        ecran->show();
        // Opens a new sheet and edits two of its fields, then moves to another page.
        ecran->action("actionNouvelle_fiche")->trigger();
        auto* editeur = qobject_cast<fiche*>(ecran->ui.pages->currentWidget());
        QVERIFY(editeur);
        editeur->ui.repere->setText("R-12");
        editeur->ui.prerequis->setPlainText("Loi d'Ohm\nSchéma");
        ecran->action("actionListe_TP")->trigger();
        QVERIFY(ecran->ui.pages->currentWidget() != editeur);
        auto* menu = ecran->findChild<QMenu*>("menuFiche");
        // Just opening the Fiche menu, before any command is chosen, must bring the editor back
        // with its fields intact.
        menu->popup(QPoint());
        QCOMPARE(ecran->ui.pages->currentWidget(), editeur);
        menu->hide();
        QCOMPARE(editeur->ui.repere->text(), QString("R-12"));
        QCOMPARE(editeur->ui.prerequis->toPlainText(), QString("Loi d'Ohm\nSchéma"));
        // The edits alone mark the sheet as modified.
        QVERIFY(fiche_modifiee);
    }

    // Une couleur d'épreuve ou de famille est la même dans les paramètres, le suivi de la classe et la liste
    // des TP.
    void memes_couleurs_partout_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::newRow("DORE") << &edition_dore();
        QTest::newRow("SEN") << &edition_sen();
    }
    void memes_couleurs_partout() {
        QFETCH(const Edition*, ed);
        const auto ecran = ecran_compose(*ed);
        fichier.classes[1][1].nom = "Martin";
        classe_courante = 1;
        semestre_courant = 1;
        auto* reglages = ecran->findChild<parametres*>();
        // remplir must succeed before the settings list can be read.
        QVERIFY(reglages->remplir());
        auto* vue = ecran->findChild<suivi_classe*>();
        vue->remplir();
        auto* liste = ecran->findChild<liste_TP*>();
        liste->afficher_liste_TP();
        auto* entete = static_cast<entete_suivi*>(vue->ui.StringGrid1->horizontalHeader());
        // The settings list has one row per competence: row k - 1 holds competence k, column 0 its
        // exam colour and column 1 its family colour.
        QCOMPARE(reglages->ui.liste->rowCount(), int(ed->competences.size()));
        for (int k = 1; k <= int(ed->competences.size()); ++k) {
            const QString code = ed->competences[k - 1].libelle;
            const QColor epreuve = reglages->ui.liste->item(k - 1, 0)->background().color();
            const QColor famille = reglages->ui.liste->item(k - 1, 1)->background().color();
            // The header and the TP list put competence k in column k + 1, after two leading
            // columns (competence 1 in column 2). Band 0 carries the exam colour and band 1 the
            // family colour.
            QVERIFY2(entete->case_entete(k + 1, 0).fond == epreuve, qPrintable(code));
            QVERIFY2(entete->case_entete(k + 1, 1).fond == famille, qPrintable(code));
            QVERIFY2(liste->ui.StringGrid1->item(0, k + 1)->background().color() == famille, qPrintable(code));
        }
    }

    // Toutes les colonnes de la liste des TP et du suivi de la classe se voient d'un coup sur un écran de
    // 1366 pixels de large.
    void toutes_les_colonnes_se_voient_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::newRow("DORE") << &edition_dore();
        QTest::newRow("SEN") << &edition_sen();
    }
    void toutes_les_colonnes_se_voient() {
        QFETCH(const Edition*, ed);
        const auto ecran = ecran_compose(*ed);
        fichier.classes[1][1].nom = "Martin";
        classe_courante = 1;
        auto* vue = ecran->findChild<suivi_classe*>();
        vue->remplir();
        for (QWidget* page : {static_cast<QWidget*>(ecran->findChild<liste_TP*>()), static_cast<QWidget*>(vue)}) {
            ecran->afficher_fenetre(page);
            // With this page shown, the whole window must fit a screen 1366 pixels wide.
            QVERIFY2(ecran->width() <= 1366, qPrintable(page->objectName()));
            auto* g = page->findChild<QTableWidget*>("StringGrid1");
            QCOMPARE(g->columnCount(), 2 + int(ed->competences.size()));
            // The last column's right edge inside the viewport: every column is visible without
            // scrolling.
            const int derniere = g->columnViewportPosition(g->columnCount() - 1) + g->columnWidth(g->columnCount() - 1);
            QVERIFY2(derniere <= g->viewport()->width(), qPrintable(page->objectName()));
            // The grid's right edge must also lie inside the width the page declares in its
            // taille_page property.
            QVERIFY2(g->geometry().right() < page->property("taille_page").toSize().width(),
                     qPrintable(page->objectName()));
        }
    }

    // Chaque commande montre une page, ouvre une fenêtre, un document ou une boîte : aucune ne reste sans effet.
    void chaque_commande_agit_data() {
        // One expected effect per leaf command, in menu order except MAJ, which the test moves
        // last. DORE has 26 entries, ending with the program MAJ launches.
        QTest::addColumn<const Edition*>("ed");
        QTest::addColumn<QStringList>("effets");
        QTest::newRow("DORE") << &edition_dore()
                              << QStringList{
                                     "boîte dialogue inattendu : boîte d'ouverture *.SCO (*.SCO *.sco)",
                                     "inactive",
                                     "boîte dialogue inattendu : boîte d'enregistrement *.SCO (*.SCO *.sco)",
                                     "boîte Pour importer un fichier, vous devez avoir ouvert un fichier de suivi",
                                     "boîte Pour exporter les compétences d'un élève, vous devez avoir ouvert un "
                                     "fichier de suivi",
                                     "boîte Pour importer les compétences d'un élève, vous devez avoir ouvert un "
                                     "fichier de suivi",
                                     "accueil",
                                     "inactive",
                                     "inactive",
                                     "page saisie_classes",
                                     "page parametres",
                                     "page liste_TP",
                                     "boîte Pour importer un fichier, vous devez avoir ouvert un fichier de suivi",
                                     "page rotation_TP",
                                     "fenêtre choisir_classe",
                                     "fenêtre choisir_classe_suivi",
                                     "fenêtre choisir_classe_suivi",
                                     "fenêtre choisir_classe_E321",
                                     "fenêtre choisir_classe_E321",
                                     "fenêtre choisir_classe_E321",
                                     "fenêtre choisir_classe_E321",
                                     "fenêtre choisir_classe_notes_TP",
                                     "document index.html",
                                     "fenêtre TAboutBox",
                                     "boîte Fermer l'application ?",
                                     "programme DemarrageDizadevDORE",
                                 };
        QTest::newRow("SEN") << &edition_sen()
                             << QStringList{
                                    "boîte dialogue inattendu : boîte d'ouverture *.SCO (*.SCO *.sco)",
                                    "inactive",
                                    "boîte dialogue inattendu : boîte d'enregistrement *.SCO (*.SCO *.sco)",
                                    "accueil",
                                    "boîte Pour importer un fichier, vous devez avoir ouvert un fichier de suivi",
                                    "boîte dialogue inattendu : boîte d'ouverture *.SEN (*.SEN *.sen)",
                                    "boîte Voulez vous associer les savoirs à l'outil de suivi ?",
                                    "inactive",
                                    "inactive",
                                    "page referentiel",
                                    "page referentiel_certification",
                                    "page savoirs_seid",
                                    "page Tableau_compet_savoirs",
                                    "page Tableau_compet_activites",
                                    "page saisie_classes",
                                    "page parametres",
                                    "page correspondance_competences",
                                    "page liste_TP",
                                    "page rotation_TP",
                                    "fenêtre choisir_classe",
                                    "fenêtre choisir_classe_suivi",
                                    "fenêtre choisir_classe_suivi",
                                    "fenêtre choisir_classe_notes_TP",
                                    "fenêtre choisir_classe_E321",
                                    "page competences_EP22_evaluees",
                                    "fenêtre choisir_classe_E321",
                                    "fenêtre choisir_classe_E321",
                                    "fenêtre choisir_classe_E321",
                                    "fenêtre choisir_classe_suivi_savoirs",
                                    "page fiche",
                                    "document Fiche.docx",
                                    "fenêtre apercu_impression",
                                    "boîte dialogue inattendu : boîte d'impression",
                                    "document index.html",
                                    "fenêtre TAboutBox",
                                    "boîte Fermer l'application ?",
                                };
    }
    void chaque_commande_agit() {
        QFETCH(const Edition*, ed);
        QFETCH(QStringList, effets);
        const auto ecran = ecran_compose(*ed);
        ecran->show();
        QStringList textes;
        QList<QAction*> feuilles;
        parcourir(ecran->menuBar()->actions(), QString(), textes, feuilles);
        QTemporaryDir documents;
        // "MAJ" ferme le programme : essayée en dernier.
        std::stable_partition(feuilles.begin(), feuilles.end(), [](QAction* a) { return texte_lu(a) != "MAJ"; });
        QStringList obtenus;
        for (QAction* a : feuilles) {
            // Back to the home page before each command, so a page change can be told from staying
            // home.
            ecran->afficher_fenetre(ecran->accueil());
            fenetres_modales.clear();
            dialogues::Scenario s;
            s.documents_dans(documents.path());
            // A disabled command is not triggered and is recorded as inactive.
            if (!a->isEnabled()) {
                obtenus << "inactive";
                continue;
            }
            // Top-level windows already visible, used to spot any window the command opens.
            QWidgetList visibles;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    visibles << w;
            a->trigger();
            QWidget* page = ecran->ui.pages->currentWidget();
            QWidget* nouvelle = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !visibles.contains(w))
                    nouvelle = w;
            // The first matching effect wins: a modal seen by the timer, a new window, a page
            // change, an opened document, a launched program, a message box, otherwise home. SEN's
            // EP2.2 shows a page before any modal, so it is recorded as a page.
            if (!fenetres_modales.isEmpty())
                obtenus << "fenêtre " + fenetres_modales.first();
            else if (nouvelle) {
                obtenus << "fenêtre " + QString(nouvelle->metaObject()->className());
                // Hidden so the next command starts with the same windows on screen.
                nouvelle->hide();
            } else if (page != ecran->accueil())
                obtenus << "page " + QString(page->metaObject()->className());
            else if (!s.documents.isEmpty())
                obtenus << "document " + QFileInfo(s.documents.first()).fileName();
            else if (!s.programmes.isEmpty())
                obtenus << "programme " + QString(s.programmes.first()).remove(dossier_programme);
            else if (!s.erreurs.isEmpty() || !s.textes.isEmpty())
                obtenus << "boîte " + (s.textes + s.erreurs).first();
            else
                obtenus << "accueil";
        }
        // Both lists must match entry for entry, so adding, removing or reordering a command
        // changes the expected list.
        QCOMPARE(obtenus, effets);
    }
};

QTEST_SUIVI_MAIN(TestComposition)
#include "test_composition.moc"
