// Captures d'écran du guide : les vraies fenêtres du programme, hors écran, sur un fichier de suivi
// d'exemple, enregistrées en PNG dans le dossier donné (editions/<édition>/aide/images par le script).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/composition.h"
#include "classes/saisie_classes.h"
#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "grading/choisir_classe.h"
#include "grading/menu_notation.h"
#include "grading/notation_TP.h"
#include "grading/noter_TP.h"
#include "outils/outils_classes.h"
#include "outils/outils_editions.h"
#include "outils/outils_notation.h"
#include "outils/outils_rotations.h"
#include "outils/outils_suivi.h"
#include "outils/outils_tp.h"
#include "rotations/menu_rotations.h"
#include "rotations/rotation_TP.h"
#include "sheets/fiche.h"
#include "shell/Ecran_principal.h"
#include "shell/demarrage.h"
#include "shell/dialogues.h"
#include "tp/ajouter_TP.h"
#include "tp/liste_TP.h"
#include "tracking/fiche_eleve.h"
#include "tracking/menu_suivi.h"
#include "tracking/suivi_classe.h"

namespace {
// sortie is the output folder set by main; erreurs counts failed saves and decides the exit code.
QDir sortie;
int erreurs = 0;

void enregistrer(QWidget* w, const QString& nom) {
    // Pending events run first, so layout and paint requests finish before the grab.
    QApplication::processEvents();
    // A failed save is reported and counted, but capturing goes on with the next window.
    if (!w->grab().save(sortie.filePath(nom + ".png"))) {
        std::fprintf(stderr, "capture impossible : %s\n", qPrintable(nom));
        ++erreurs;
    }
}

// Déclenche la commande ; chaque fenêtre modale qui s'ouvre est capturée sous le nom suivant puis
// reçoit la réponse prévue.
void piloter(QAction* commande, const QStringList& noms, const std::function<void(QWidget*)>& repondre) {
    // Polled every 10 ms. A modal dialog opened by trigger runs its own event loop, which still
    // delivers these timer events, so the lambda can capture and answer it from inside.
    QTimer minuteur;
    // deja_vu holds the last handled dialog, so each modal window is captured and answered only
    // once even if it stays open over several ticks.
    QWidget* deja_vu = nullptr;
    int n = 0;
    minuteur.setInterval(10);
    QObject::connect(&minuteur, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == deja_vu)
            return;
        deja_vu = w;
        // Names are used in order; dialogs beyond the list, or with an empty list, are answered
        // without a capture.
        if (n < noms.size())
            enregistrer(w, noms[n++]);
        repondre(w);
    });
    // The timer lives on this function's stack and ends when piloter returns after trigger, so
    // only dialogs opened during the command are driven.
    minuteur.start();
    commande->trigger();
}

// Une classe de seconde de six élèves, trois TP au premier semestre, les seuils par défaut.
void remplir_exemple() {
    // Starts from an emptied file; the fixed name and title only feed the captured window titles.
    vider_fichier();
    nom_fichier_suivi = "/home/enseignant/Documents/Seconde TIIN 2026.SCO";
    titre_fichier = " - Seconde TIIN 2026.SCO";
    for (int i = 1; i <= 15; ++i)
        poser_seuils(fichier, i, 8, 2, 12);
    fichier.parametres_suivi.nom_groupe_1 = "A";
    fichier.parametres_suivi.nom_groupe_2 = "B";
    poser_TP(fichier, 1, 1, "Tri des déchets en zone contrôlée",
             {{"1", 11, "4"}, {"2", 11, "6"}, {"3", 21, "5"}, {"4", 31, "5"}});
    poser_TP(fichier, 1, 2, "Pose d'un sas vinyle", {{"1", 21, "8"}, {"2", 22, "6"}, {"3", 41, "6"}});
    poser_TP(fichier, 1, 3, "Mesure de débit de dose", {{"1", 12, "10"}, {"2", 51, "10"}});
    // Every competence of the three TP is first set to -1; then only the ones each TP works get
    // points, with the same indices as the competences table below.
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= 15; ++i)
            fichier.TP[1][k].points_competences[i] = -1.0;
    fichier.TP[1][1].points_competences[1] = 10;
    fichier.TP[1][1].points_competences[4] = 5;
    fichier.TP[1][1].points_competences[7] = 5;
    fichier.TP[1][2].points_competences[4] = 8;
    fichier.TP[1][2].points_competences[5] = 6;
    fichier.TP[1][2].points_competences[8] = 6;
    fichier.TP[1][3].points_competences[2] = 10;
    fichier.TP[1][3].points_competences[13] = 10;
    const QStringList noms{"Bernard Léa", "Dupuis Tom", "Fabre Inès", "Garnier Hugo", "Martin Chloé", "Roux Yanis"};
    for (const QString& n : noms)
        ajouter_eleve(fichier, 1, n);
    const QStringList titres{"Tri des déchets en zone contrôlée", "Pose d'un sas vinyle", "Mesure de débit de dose"};
    // A 0 ends a row early, so the third TP works only competences 2 and 13.
    const int competences[3][3] = {{1, 4, 7}, {4, 5, 8}, {2, 13, 0}};
    // Deux semestres de résultats, Dupuis Tom en difficulté : tous les statuts apparaissent.
    for (int m = 1; m <= 2; ++m)
        for (int s = 1; s <= noms.size(); ++s)
            for (int t = 0; t < 3; ++t) {
                // Second-semester results use the title with " (2)" appended.
                const QString titre = m == 1 ? titres[t] : titres[t] + " (2)";
                for (int j = 0; j < 3 && competences[t][j]; ++j) {
                    // For s = 1, t = 0, j = 0, m = 1: (5+0+0+4) % 13 + 6 = 15. Values range from 6
                    // to 18, and from 0 to 12 for pupil 2, who gets 6 less.
                    const double v = (s * 5 + t * 7 + j * 3 + m * 4) % 13 + 6 - (s == 2 ? 6 : 0);
                    poser_valeur(fichier, 1, s, m, t + 1, titre, competences[t][j], v);
                }
                // TP marks range from 9 to 17, and from 4 to 12 for pupil 2; for example, s = 1, t
                // = 0, m = 1 gives 4 + 9 = 13.
                poser_note_TP(fichier, 1, s, m, t + 1, titre, (s * 3 + t * 5 + m) % 9 + 9 - (s == 2 ? 5 : 0));
            }
    poser_notes(fichier, 1, 1, 1, 1, titres[0], {"3", "5", "4", "4.5"});
    poser_rotation(fichier, 1, 1, 1, "Rotation 1", titres.mid(0, 2), {"15/09/2026", "22/09/2026"},
                   {"Bernard Léa/Dupuis Tom", "Fabre Inès/Garnier Hugo"});
    // Cleared after filling, so the captures start with the file marked unmodified.
    fichier_modifie = false;
    semestre_courant = 1;
}
// Édition SEN : ses fenêtres propres (accueil, référentiel, paramètres, fiche d'activité), composées
// comme par son programme.
int captures_sen() {
    // The SEN screen is composed on its own from an empty file; after each action is triggered,
    // the whole main window is grabbed.
    const auto ecran = ecran_compose(edition_sen());
    vider_fichier();
    fichier_modifie = false;
    ecran->afficher_fenetre(ecran->accueil());
    enregistrer(ecran.get(), "accueil");
    ecran->action("actionReferentiel_activites")->trigger();
    enregistrer(ecran.get(), "referentiel");
    ecran->action("actionParametres")->trigger();
    enregistrer(ecran.get(), "parametres");
    // The activity sheet page is found among the screen's children and filled by its own afficher,
    // not by a menu action.
    auto* editeur = ecran->findChild<fiche*>();
    editeur->afficher();
    enregistrer(ecran.get(), "fiche");
    ecran->afficher_fenetre(ecran->accueil());
    fichier_modifie = false;
    return erreurs ? 1 : 0;
}
} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen only when none is set, so the program can also run on a
    // visible display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Two forms are accepted: one folder, or a folder followed by "sen". Anything else prints the
    // usage and exits with code 2.
    const bool sen = argc == 3 && QByteArray(argv[2]) == "sen";
    if (argc != 2 && !sen) {
        std::fprintf(stderr, "usage : captures DOSSIER [sen]\n");
        return 2;
    }
    sortie = QDir(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the folder along with any missing parents.
    if (!sortie.mkpath(".")) {
        std::fprintf(stderr, "dossier impossible à créer : %s\n", argv[1]);
        return 1;
    }
    preparer_application(app);
    initialiser_ecran();
    // Aucune boîte de message attendue : une boîte imprévue arrête le programme au lieu d'attendre.
    dialogues::mode_test = true;
    if (sen)
        return captures_sen();

    const auto base = ecran_de_base();
    Ecran_principal& ecran = *base;
    ecran.ui.Image1->setPixmap(logo_dore(QSize(150, 150)));
    rotation_TP* rotations = brancher_rotations(&ecran);
    notation_TP* notation = brancher_notation(&ecran);
    const PagesSuivi suivi = brancher_suivi(&ecran);
    remplir_exemple();
    ecran.activer_menus_TP();
    ecran.ui.actionEnregistrer->setEnabled(true);

    ecran.afficher_fenetre(ecran.accueil());
    enregistrer(&ecran, "accueil");

    ecran.ui.actionSaisie_eleves->trigger();
    enregistrer(&ecran, "saisie_classes");

    ecran.ui.actionParametres->trigger();
    enregistrer(&ecran, "parametres");

    ecran.ui.actionListe_TP->trigger();
    auto* liste = ecran.findChild<liste_TP*>();
    liste->choisir_semestre(1);
    // Row 1 (the second TP) is selected before voir_modifier opens it in the editor.
    liste->ui.StringGrid1->selectRow(1);
    enregistrer(&ecran, "liste_TP");
    liste->voir_modifier();
    enregistrer(&ecran, "editeur_TP");

    ecran.ui.actionRotations->trigger();
    enregistrer(&ecran, "rotation_TP");
    rotations->liste(1)->setCurrentRow(0);
    rotations->voir(1);
    enregistrer(&ecran, "saisir_rotation");

    // Noter opens choisir_classe, then noter_TP. Each is answered with its first entries and
    // confirmed, which leads to the grading page for rotation row 0; that rotation has pupils in
    // the example.
    piloter(ecran.ui.actionNoter, {"choisir_classe", "noter_TP"}, [](QWidget* w) {
        if (auto* d = qobject_cast<choisir_classe*>(w)) {
            d->ui.ComboBox1->setCurrentIndex(0);
            d->ui.ComboBox2->setCurrentIndex(0);
            d->ui.ComboBox3->setCurrentIndex(0);
            d->ui.Button1->click();
        } else if (auto* d = qobject_cast<noter_TP*>(w)) {
            d->ui.ListBox1->setCurrentRow(0);
            d->ui.Button1->click();
        }
    });
    // Selecting the first rows of the page's two lists fills it before the capture.
    notation->ui.ListBox1->setCurrentRow(0);
    notation->ui.ListBox2->setCurrentRow(0);
    enregistrer(&ecran, "notation_TP");

    // The tracking-class chooser is driven by widget names. A missing combo is skipped, but
    // Button1 must exist.
    const auto choisir_classe_suivi = [](QWidget* w) {
        if (auto* c = w->findChild<QComboBox*>("ComboBox1"))
            c->setCurrentIndex(0);
        if (auto* s = w->findChild<QComboBox*>("ComboBox2"))
            s->setCurrentIndex(0);
        w->findChild<QPushButton*>("Button1")->click();
    };
    piloter(ecran.ui.actionSuivi_classe, {"choisir_classe_suivi"}, choisir_classe_suivi);
    enregistrer(&ecran, "suivi_classe");
    // The pupil sheet reads the pupil from eleve_selectionne and is filled by remplir before being
    // shown.
    eleve_selectionne = "Bernard Léa";
    suivi.fiche->remplir();
    ecran.afficher_fenetre(suivi.fiche);
    enregistrer(&ecran, "fiche_eleve");
    // These commands open the same chooser; the empty name list answers it without a capture.
    piloter(ecran.ui.actionMoyennes_TP, {}, choisir_classe_suivi);
    enregistrer(&ecran, "notes_classe");
    piloter(ecran.ui.actionE31, {}, choisir_classe_suivi);
    enregistrer(&ecran, "suivi_epreuve");

    ecran.afficher_fenetre(ecran.accueil());
    // The exit code is 1 if any capture failed, 0 otherwise.
    fichier_modifie = false;
    return erreurs ? 1 : 0;
}
