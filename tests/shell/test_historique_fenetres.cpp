// Annuler et Rétablir par les vraies fenêtres, sur une promotion pleine : chaque action annulée rend le fichier
// enregistré octet pour octet tel qu'il était avant elle, rétablie tel qu'après ; le clavier, le menu Edition,
// la marque de modification et la page montrée suivent.
#include <QCryptographicHash>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>

#include "bench/promotion.h"
#include "classes/menu_classes.h"
#include "classes/saisie_classes.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/historique.h"
#include "data/routines.h"
#include "grading/menu_notation.h"
#include "grading/menu_parametres.h"
#include "grading/notation_TP.h"
#include "grading/parametres.h"
#include "outils/outils.h"
#include "outils/outils_rotations.h"
#include "outils/outils_tp.h"
#include "shell/Ecran_principal.h"
#include "tp/liste_TP.h"
#include "tp/menu_TP.h"

namespace {
const QString tp_note = "TP 1 du semestre 1";

QByteArray empreinte(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}
} // namespace

class TestHistoriqueFenetres : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> fenetre;
    saisie_classes* classes = nullptr;
    liste_TP* liste = nullptr;
    notation_TP* notation = nullptr;
    parametres* page_parametres = nullptr;
    std::unique_ptr<QTemporaryDir> dossier;
    int enregistrements = 0;

    QAction* annuler() const { return fenetre->action("actionAnnuler"); }
    QAction* retablir() const { return fenetre->action("actionRetablir"); }

    // Une promotion pleine où la seconde a une place libre, un TP noté question par question au semestre 1 et
    // la rotation qui le fait noter à deux élèves.
    QString promotion_sur_le_disque() {
        auto f = nouvel_enregistrement();
        remplir_promotion(*f);
        vider_eleve(*f, 1, 30);
        poser_TP(*f, 1, 1, tp_note, {{"1", 11, "10"}, {"2", 12, "4"}, {"3", 21, "6"}});
        poser_rotation(*f, 1, 1, 1, "Rotation 1", {tp_note}, {}, {"Élève 1-1/Élève 1-2"});
        const QString chemin = dossier->filePath("promotion.SCO");
        QString erreur;
        if (!ecrire_fichier_suivi(chemin, *f, &erreur))
            qFatal("%s", qPrintable(erreur));
        return chemin;
    }
    void ouvrir(const QString& chemin) {
        dialogues::Scenario s;
        s.fichier(chemin);
        fenetre->ui.actionOuvrir->trigger();
        VERIFIER_SCENARIO(s);
        QVERIFY(!fichier_modifie);
    }
    // Empreinte du fichier tel que l'écrit "Enregistrer un fichier de suivi sous ...", sous un nom neuf.
    void enregistrer_sous(QByteArray* e) {
        const QString chemin = dossier->filePath(QString("etat%1.SCO").arg(++enregistrements));
        dialogues::Scenario s;
        s.fichier(chemin);
        fenetre->ui.actionEnregistrer_sous->trigger();
        VERIFIER_SCENARIO(s);
        *e = empreinte(chemin);
        QVERIFY(!e->isEmpty());
        QFile::remove(chemin);
    }
    QByteArray enregistre_sous() {
        QByteArray e;
        enregistrer_sous(&e);
        return e;
    }
    void touches(int touche, Qt::KeyboardModifiers modificateurs) {
        QTest::keyClick(fenetre.get(), Qt::Key(touche), modificateurs);
    }

    // Les actions d'un enseignant, chacune par ses boutons.
    void ajouter_un_eleve() {
        fenetre->ui.actionSaisie_eleves->trigger();
        QCOMPARE(fenetre->ui.pages->currentWidget(), classes);
        classes->ui.nom_eleve->setText("Nouvel élève");
        classes->ui.Button1->click();
        classes->ui.Button20->click();
    }
    void ouvrir_la_notation() {
        classe_courante = 1;
        semestre_courant = 1;
        groupe_courant = 1;
        rotation_courante = 1;
        nom_groupe_courant = "1";
        notation->afficher();
        fenetre->afficher_fenetre(notation);
        notation->ui.ListBox1->setCurrentRow(0);
        notation->ui.ListBox2->setCurrentRow(0);
    }
    void valider_la_notation() {
        dialogues::Scenario s;
        s.oui();
        notation->ui.Button5->click();
        VERIFIER_SCENARIO(s);
        fenetre->afficher_fenetre(fenetre->accueil());
    }
    void supprimer_un_TP() {
        fenetre->ui.actionListe_TP->trigger();
        liste->ui.semestre_2->setChecked(true);
        liste->ui.StringGrid1->selectRow(2);
        dialogues::Scenario s;
        s.oui();
        s.oui();
        liste->ui.Button3->click();
        VERIFIER_SCENARIO(s);
        fenetre->afficher_fenetre(fenetre->accueil());
    }
    void passer_a_l_annee_suivante() {
        fenetre->ui.actionSaisie_eleves->trigger();
        dialogues::Scenario s;
        for (int i = 0; i < 6; ++i)
            s.oui();
        classes->ui.Button22->click(); // terminale : tout cocher
        classes->ui.Button13->click();
        classes->ui.Button21->click(); // première
        classes->ui.SpeedButton2->click();
        classes->ui.Button17->click(); // seconde
        classes->ui.SpeedButton1->click();
        VERIFIER_SCENARIO(s);
        classes->ui.Button20->click();
    }

private slots:
    void init() {
        vider_fichier();
        titre_fichier.clear();
        nom_fichier_suivi.clear();
        dossier = std::make_unique<QTemporaryDir>();
        fenetre = std::make_unique<Ecran_principal>();
        page_parametres = brancher_parametres(fenetre.get());
        classes = brancher_classes(fenetre.get());
        liste = brancher_TP(fenetre.get());
        notation = brancher_notation(fenetre.get());
        fenetre->show();
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    }
    void cleanup() {
        fenetre.reset();
        fichier_modifie = false;
    }

    // Élève ajouté, notes saisies puis validées, TP supprimé, passage à l'année suivante : Ctrl+Z défait chacun
    // à son tour (le fichier enregistré est celui d'avant), Ctrl+Y et Ctrl+Maj+Z les refont (celui d'après).
    void chaque_action_se_defait_et_se_refait() {
        ouvrir(promotion_sur_le_disque());
        QCOMPARE(annuler()->text(), QString("Annuler"));
        QVERIFY(!annuler()->isEnabled() && !retablir()->isEnabled());
        QList<QByteArray> etats{enregistre_sous()};
        QStringList noms;
        auto fait = [&](const QString& nom) {
            QCOMPARE(annuler()->text(), "Annuler " + nom);
            QVERIFY(annuler()->isEnabled());
            noms << nom;
            etats << enregistre_sous();
            QCOMPARE(etats.last() == etats.value(etats.size() - 2), false);
        };
        ajouter_un_eleve();
        QCOMPARE(fichier.classes[1][30].nom.texte(), QString("Nouvel élève"));
        fait("Valider les classes");
        ouvrir_la_notation();
        // Chaque frappe range la note ; celles d'une même cellule ne font qu'une action.
        notation->saisie_note(0, "1");
        notation->saisie_note(0, "12");
        fait("Saisir une note");
        notation->saisie_note(1, "3");
        fait("Saisir une note");
        valider_la_notation();
        fait("Valider la notation");
        supprimer_un_TP();
        fait("Supprimer un TP");
        passer_a_l_annee_suivante();
        QCOMPARE(fichier.classes[3][1].nom.texte(), QString("Élève 2-1"));
        fait("Passer à l'année suivante");

        for (int i = int(noms.size()) - 1; i >= 0; --i) {
            QCOMPARE(annuler()->text(), "Annuler " + noms[i]);
            touches(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(retablir()->text(), "Rétablir " + noms[i]);
            QVERIFY2(enregistre_sous() == etats[i], qPrintable(noms[i]));
        }
        QVERIFY(!annuler()->isEnabled());
        QCOMPARE(annuler()->text(), QString("Annuler"));
        for (int i = 0; i < int(noms.size()); ++i) {
            touches(i % 2 ? Qt::Key_Y : Qt::Key_Z,
                    i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(annuler()->text(), "Annuler " + noms[i]);
            QVERIFY2(enregistre_sous() == etats[i + 1], qPrintable(noms[i]));
        }
        QVERIFY(!retablir()->isEnabled());
        QCOMPARE(retablir()->text(), QString("Rétablir"));
    }

    // Revenu par Annuler à l'état ouvert, le fichier n'a plus rien à enregistrer : quitter ne pose que la
    // dernière question. Rétablir le rend modifié.
    void retour_a_l_etat_ouvert() {
        ouvrir(promotion_sur_le_disque());
        ajouter_un_eleve();
        supprimer_un_TP();
        QVERIFY(fichier_modifie);
        touches(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(fichier_modifie);
        touches(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!fichier_modifie);
        touches(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(fichier_modifie);
        touches(Qt::Key_Z, Qt::ControlModifier);
        dialogues::Scenario s;
        s.oui();
        QVERIFY(fenetre->close());
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Fermer l'application ?"});
    }

    // "Supprimer le TP" auquel l'enseignant répond Non ne laisse rien à enregistrer ni à annuler.
    void commande_refusee_sans_action() {
        ouvrir(promotion_sur_le_disque());
        fenetre->ui.actionListe_TP->trigger();
        liste->ui.semestre_2->setChecked(true);
        liste->ui.StringGrid1->selectRow(0);
        dialogues::Scenario s;
        s.non();
        liste->ui.Button3->click();
        VERIFIER_SCENARIO(s);
        QVERIFY(!fichier_modifie);
        QVERIFY(!annuler()->isEnabled());
    }

    // Un seuil tapé puis la page quittée sans autre clic : rangé dans le fichier, c'est une action qui s'annule
    // (avant, il entrait sans nom dans l'action suivante).
    void seuil_range_en_quittant_les_parametres() {
        ouvrir(promotion_sur_le_disque());
        const QByteArray ouvert = enregistre_sous();
        fenetre->ui.actionParametres->trigger();
        QCOMPARE(fenetre->ui.pages->currentWidget(), page_parametres);
        QTableWidgetItem* seuil = page_parametres->ui.liste->item(0, 2);
        QVERIFY(seuil);
        seuil->setText(seuil->text() == "7" ? "8" : "7");
        fenetre->afficher_fenetre(fenetre->accueil());
        QCOMPARE(annuler()->text(), QString("Annuler Modifier les paramètres"));
        const QByteArray modifie = enregistre_sous();
        QVERIFY(modifie != ouvert);
        touches(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(enregistre_sous(), ouvert);
        QVERIFY(!fichier_modifie);
        touches(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(enregistre_sous(), modifie);
    }

    // Sur la grille de notation, sans barre de menu, Ctrl+Z défait la note et la grille la montre ; sur une page
    // de saisie (classes), Annuler et Rétablir ne font rien tant qu'elle n'est pas validée.
    void raccourcis_sur_les_pages_sans_menu() {
        ouvrir(promotion_sur_le_disque());
        ouvrir_la_notation();
        QVERIFY(!fenetre->menuBar()->isVisible());
        const QString avant = notation->ui.grille->item(0, notation_TP::col_note)->text();
        notation->saisie_note(0, "7");
        QCOMPARE(notation->ui.grille->item(0, notation_TP::col_note)->text(), QString("7"));
        touches(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(notation->ui.grille->item(0, notation_TP::col_note)->text(), avant);
        QVERIFY(!fichier_modifie);
        touches(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(notation->ui.grille->item(0, notation_TP::col_note)->text(), QString("7"));

        fenetre->ui.actionSaisie_eleves->trigger();
        QCOMPARE(annuler()->text(), QString("Annuler"));
        QVERIFY(!annuler()->isEnabled());
        classes->ui.nom_eleve->setText("En cours");
        classes->ui.Button1->click();
        touches(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(classes->liste(1).noms.last(), QString("En cours"));
        QCOMPARE(fichier.classes[1][1].resultats[1][1].questions[1].note.texte(), QString("7"));
        classes->ui.Button19->click();
        QCOMPARE(annuler()->text(), QString("Annuler Saisir une note"));
    }
};

QTEST_SUIVI_MAIN(TestHistoriqueFenetres)
#include "test_historique_fenetres.moc"
