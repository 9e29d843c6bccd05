// Éditeur de la fiche d'activité : enregistrer, ouvrir, savoirs associés, limites, types de séquence, fermeture.
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "referential/arbre_savoirs.h"
#include "referential/referentiel_SEN.h"
#include "sheets/ajouter_activite.h"
#include "sheets/choisir_CI_fiche.h"
#include "sheets/fiche.h"
#include "sheets/supprimer_activite.h"
#include "shell/Ecran_principal.h"

namespace {
// Exact prompt texts, compared against the texts the scenario records.
const QString question_fiche = "Voulez vous enregistrer la fiche ?";
const QString question_associer = "Voulez vous associer les savoirs à l'outil de suivi ?";

// Agit dans le dialogue modal de type T dès qu'il s'ouvre.
template <class T> void dans_le_dialogue(std::function<void(T*)> action) {
    // The timer has no context object and fires once the modal dialog's event loop runs. A failing
    // QVERIFY here returns only from the lambda: the failure is recorded and the action is
    // skipped.
    QTimer::singleShot(0, [action] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(d);
        action(d);
    });
}
} // namespace

// Each test gets a fresh main window and fiche page from init, and cleanup destroys them. The
// temporary folder lasts for all tests.
class TestEditeurFiche : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    std::unique_ptr<Ecran_principal> fenetre;
    fiche* page = nullptr;

    // Fills every field so a reopened sheet can be checked field by field. Index 1 of niveau shows
    // "Première", index 4 of option shows "TR" and index 2 of type_sequence shows "Cours".
    void taper_une_fiche() {
        page->ui.repere->setText("R-7");
        page->ui.niveau->setCurrentIndex(1);
        page->ui.option->setCurrentIndex(4);
        page->ui.type_sequence->setCurrentIndex(2);
        page->ui.systeme->setText("Portail");
        page->ui.lieu->setText("Atelier");
        page->ui.temps_prevu->setText("2 h");
        page->ui.centre_interet->setText("CI2 - Acquisition");
        page->ui.prerequis->setPlainText("Loi d'Ohm\nSchéma");
        page->ui.savoirs->setPlainText("S1 savoir");
        page->ui.evaluation->setPlainText("Oral");
    }

private slots:
    void init() {
        // Removing the stored sequence types makes each test start from the default list. The
        // sequence-types test relies on this setting surviving between page instances.
        QSettings().remove("fiche/types_sequence");
        vider_fichier();
        fichier_modifie = false;
        fiche_modifiee = false;
        fenetre = std::make_unique<Ecran_principal>();
        // L'éditeur est celui de l'édition SEN : il lit les fichiers de son dossier.
        utiliser_edition(edition_sen());
        page = brancher_fiche(fenetre.get());
    }
    void cleanup() { fenetre.reset(); }

    void enregistrer_puis_ouvrir() {
        dialogues::Scenario s;
        // nouvelle_fiche also shows the page.
        page->nouvelle_fiche();
        QVERIFY(page->isVisible());
        taper_une_fiche();
        QVERIFY(fiche_modifiee);
        const QString chemin = dossier.filePath("seance.SEN");
        // "Non" declines the association, then the file dialog returns chemin.
        s.non().fichier(chemin);
        QCOMPARE(page->enregistrer_fiche(), fiche::Enregistrement::fait);
        QVERIFY(!fiche_modifiee);
        QVERIFY(!fichier_modifie); // sans association, le fichier de suivi ne change pas
        // The saved file has this exact size; the invalid-size test writes a file one byte
        // shorter.
        QCOMPARE(QFileInfo(chemin).size(), 32770);

        page->nouvelle_fiche();
        QCOMPARE(page->ui.repere->text(), QString());
        QCOMPARE(page->ui.prerequis->toPlainText(), QString());
        QCOMPARE(page->ui.type_sequence->currentIndex(), 0);

        s.fichier(chemin);
        // With no unsaved changes, opening asks nothing. s.textes ends up holding only the
        // association prompt from the save.
        page->ouvrir_fiche();
        QCOMPARE(page->ui.repere->text(), QString("R-7"));
        QCOMPARE(page->ui.niveau->currentText(), QString("Première"));
        // Opening a Première sheet also sets the current class to 2.
        QCOMPARE(classe_courante, 2);
        QCOMPARE(page->ui.option->currentText(), QString("TR"));
        QCOMPARE(page->ui.type_sequence->currentText(), QString("Cours"));
        QCOMPARE(page->ui.sequence->text(), QString("Cours"));
        QCOMPARE(page->ui.systeme->text(), QString("Portail"));
        QCOMPARE(page->ui.lieu->text(), QString("Atelier"));
        QCOMPARE(page->ui.temps_prevu->text(), QString("2 h"));
        QCOMPARE(page->ui.centre_interet->text(), QString("CI2 - Acquisition"));
        QCOMPARE(page->ui.prerequis->toPlainText(), QString("Loi d'Ohm\nSchéma"));
        QCOMPARE(page->ui.evaluation->toPlainText(), QString("Oral"));
        QVERIFY(!fiche_modifiee);
        QCOMPARE(s.textes, QStringList({question_associer}));
        VERIFIER_SCENARIO(s);
    }

    // Option et type de séquence viennent des deux derniers octets, pas de leurs textes ; une place hors de la
    // liste, ou sur une des deux commandes, ne change rien.
    void positions_des_deux_derniers_octets_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("option_montree");
        QTest::addColumn<QString>("type_montre");
        QTest::newRow("dans les listes") << 4 << 1 << "TR"
                                         << "Travaux dirigés";
        QTest::newRow("derniers de chaque liste") << 6 << 7 << "TC"
                                                  << "Habilitation électrique";
        QTest::newRow("commande Ajouter") << 0 << 8 << "ASI"
                                          << "Travaux pratiques";
        QTest::newRow("hors des listes") << 7 << 255 << "AVM"
                                         << "Travaux pratiques";
    }
    void positions_des_deux_derniers_octets() {
        QFETCH(int, option);
        QFETCH(int, type);
        QFETCH(QString, option_montree);
        QFETCH(QString, type_montre);
        auto f = std::make_unique<TFicheActivite>();
        // The texts ASI and Cours are written but ignored on opening. The unknown level text
        // "Quatrième" leaves niveau at index 2 as set below.
        vider_fiche(*f);
        f->option = "ASI";
        f->type_sequence = "Cours";
        f->niveau = "Quatrième";
        f->position_option = uint8_t(option);
        // The cast keeps 255 within one byte, giving the out-of-list case.
        f->position_type = uint8_t(type);
        const QString chemin = dossier.filePath("positions.SEN");
        QString erreur;
        QVERIFY(ecrire_fichier_fiche(chemin, *f, &erreur));
        // Option is set to row 1 beforehand, so an out-of-range position leaves "AVM" showing.
        page->ui.option->setCurrentIndex(1);
        page->ui.niveau->setCurrentIndex(2);
        fiche_modifiee = false;
        dialogues::Scenario s;
        s.fichier(chemin);
        page->ouvrir_fiche();
        QCOMPARE(page->ui.option->currentText(), option_montree);
        QCOMPARE(page->ui.type_sequence->currentText(), type_montre);
        QCOMPARE(page->ui.niveau->currentText(), QString("Terminale")); // niveau inconnu : liste inchangée
        // Opening never adds a type: the list keeps its 10 entries.
        QCOMPARE(page->ui.type_sequence->count(), 10);
        VERIFIER_SCENARIO(s);
    }

    void fichier_de_mauvaise_taille() {
        const QString chemin = dossier.filePath("court.SEN");
        QFile court(chemin);
        QVERIFY(court.open(QIODevice::WriteOnly));
        // One byte shorter than a saved sheet, so the open is refused.
        court.write(QByteArray(32769, '\x03'));
        court.close();
        taper_une_fiche();
        dialogues::Scenario s;
        // "Non" answers the save question raised by the typed sheet, then the file is chosen, then
        // "OK" closes the error box.
        s.non().fichier(chemin).ok();
        page->ouvrir_fiche();
        QCOMPARE(s.textes.size(), 2);
        QCOMPARE(s.textes[0], question_fiche);
        QVERIFY2(s.textes[1].contains("n'est pas un fichier de fiche d'activité valide"), qPrintable(s.textes[1]));
        // L'éditeur garde ce qu'il montrait, toujours à enregistrer.
        QCOMPARE(page->ui.repere->text(), QString("R-7"));
        QCOMPARE(page->ui.prerequis->toPlainText(), QString("Loi d'Ohm\nSchéma"));
        QVERIFY(fiche_modifiee);
        VERIFIER_SCENARIO(s);
    }

    void savoirs_comptes_dans_les_deux_groupes_avec_TC() {
        fichier.parametres_suivi.nom_groupe_1 = "G1";
        QVERIFY(!page->ui.associer->isEnabled());
        // The signal switches the option list to the groups: the named group, the unnamed one
        // shown as "2", and a third entry. It also enables association without marking the sheet.
        emit fenetre->fichier_ouvert();
        QVERIFY(!fiche_modifiee);
        QCOMPARE(page->ui.option->count(), 3);
        QCOMPARE(page->ui.option->itemText(0), QString("G1"));
        QCOMPARE(page->ui.option->itemText(1), QString("2"));
        QVERIFY(page->ui.associer->isEnabled());
        taper_une_fiche();
        // Entry 2 is the one that counts the knowledge lines in both groups.
        page->ui.option->setCurrentIndex(2);
        page->ui.savoirs->setPlainText("S1 savoir\nS4 autre");

        // Un enregistrement qui échoue ne compte rien.
        dialogues::Scenario s;
        // The path lies in a missing folder, so the save fails. Nothing is counted, and both flags
        // stay as they were.
        s.oui().fichier(dossier.filePath("absent/seance.SEN")).ok();
        QCOMPARE(page->enregistrer_fiche(), fiche::Enregistrement::echoue);
        QVERIFY(page->ui.associer->isChecked());
        QVERIFY(fichier.savoirs_suivis[2][1][1].texte.vide());
        QVERIFY(!fichier_modifie);
        QVERIFY(fiche_modifiee);

        const QString chemin = dossier.filePath("tc.SEN");
        // The association box is now checked, so this save asks no association question. The next
        // save hits an existing file and takes "Oui" to overwrite.
        s.fichier(chemin);
        QCOMPARE(page->enregistrer_fiche(), fiche::Enregistrement::fait);
        s.fichier(chemin).oui();
        QCOMPARE(page->enregistrer_fiche(), fiche::Enregistrement::fait);
        for (int g = 1; g <= 2; ++g) {
            QCOMPARE(fichier.savoirs_suivis[2][g][1].texte.texte(), QString("S1 savoir"));
            // The two successful saves each count once, giving 2 for both lines in both groups of
            // class 2.
            QCOMPARE(fichier.savoirs_suivis[2][g][1].nombre, 2);
            QCOMPARE(fichier.savoirs_suivis[2][g][2].nombre, 2);
        }
        QVERIFY(fichier_modifie);
        QCOMPARE(s.textes.last(), "Ecraser tc.SEN ?");
        VERIFIER_SCENARIO(s);
    }

    // "Ajouter" d'un choix dans un arbre ajoute le texte du nœud au bloc ; le choix reste ouvert pour d'autres.
    void choix_dans_un_arbre_data() {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("bloc");
        QTest::addColumn<QString>("noeud");
        QTest::newRow("activités") << "bouton_taches"
                                   << "taches" << arbre_activites_SEN()[0].texte;
        QTest::newRow("savoirs") << "bouton_savoirs"
                                 << "savoirs" << arbre_savoirs()[0].texte;
        QTest::newRow("compétences") << "bouton_competences"
                                     << "competences" << arbre_competences_SEN()[0].texte;
    }
    void choix_dans_un_arbre() {
        QFETCH(QString, bouton);
        QFETCH(QString, bloc);
        QFETCH(QString, noeud);
        // Button1 is pressed twice to add the node's text twice, then Button4 closes the dialog;
        // the block then holds the text on two lines.
        dans_le_dialogue<QDialog>([](QDialog* d) {
            auto* arbre = d->findChild<QTreeWidget*>("TreeView1");
            arbre->setCurrentItem(arbre->topLevelItem(0));
            d->findChild<QPushButton*>("Button1")->click();
            d->findChild<QPushButton*>("Button1")->click();
            d->findChild<QPushButton*>("Button4")->click();
        });
        page->findChild<QPushButton*>(bouton)->click();
        QCOMPARE(page->findChild<QPlainTextEdit*>(bloc)->toPlainText(), noeud + "\n" + noeud);
    }

    // Les centres d'intérêt de l'édition, lus dans son dossier ; la description suit la ligne choisie.
    void choix_du_centre_d_interet_data() {
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("description");
        QTest::newRow("première ligne") << 0 << "CI1 - Multimédia"
                                        << "Audiovisuel multimédia (AVM)";
        QTest::newRow("dernière ligne") << 5 << "CI6 - Électrodomestique"
                                        << "Électrodomestique (ED)";
    }
    void choix_du_centre_d_interet() {
        QFETCH(int, ligne);
        QFETCH(QString, centre);
        QFETCH(QString, description);
        QString montree;
        // Captured by reference, so montree keeps the description read inside the dialog. The list
        // opens on row 0 with six entries.
        dans_le_dialogue<choisir_CI_fiche>([&](choisir_CI_fiche* d) {
            QCOMPARE(d->ui.ListBox1->count(), 6);
            QCOMPARE(d->ui.ListBox1->currentRow(), 0);
            d->ui.ListBox1->setCurrentRow(ligne);
            montree = d->ui.RichEdit1->toPlainText();
            d->ui.Button1->click();
        });
        // The old text must be replaced, not appended to.
        page->ui.centre_interet->setText("ancien");
        page->ui.bouton_CI->click();
        QCOMPARE(page->ui.centre_interet->text(), centre);
        QVERIFY2(montree.contains(description), qPrintable(montree));
    }

    // Les savoirs vont à la classe du niveau de la fiche, quelle que soit la classe choisie ailleurs.
    void savoirs_comptes_dans_la_classe_du_niveau_data() {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<int>("classe");
        QTest::newRow("Seconde") << 0 << 1;
        QTest::newRow("Première") << 1 << 2;
        QTest::newRow("Terminale") << 2 << 3;
    }
    void savoirs_comptes_dans_la_classe_du_niveau() {
        QFETCH(int, niveau);
        QFETCH(int, classe);
        emit fenetre->fichier_ouvert();
        taper_une_fiche();
        page->ui.niveau->setCurrentIndex(niveau);
        page->ui.option->setCurrentIndex(0);
        // Une vue de suivi a choisi une autre classe depuis.
        classe_courante = classe % 3 + 1;
        dialogues::Scenario s;
        // A distinct file name per row avoids the overwrite question.
        s.oui().fichier(dossier.filePath(QString("niveau %1.SEN").arg(classe)));
        QCOMPARE(page->enregistrer_fiche(), fiche::Enregistrement::fait);
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(fichier.savoirs_suivis[c][1][1].texte.texte(), c == classe ? QString("S1 savoir") : QString());
        VERIFIER_SCENARIO(s);
    }

    void tout_fermer_permet_l_association() {
        QVERIFY(!page->ui.associer->isEnabled());
        // tout_fermer enables association and leaves the sheet unmarked.
        fenetre->tout_fermer();
        QVERIFY(page->ui.associer->isEnabled());
        QVERIFY(!fiche_modifiee);
    }

    // Au-delà de sa limite, un bloc le dit après chaque changement ; les lignes restent à l'écran.
    void limite_de_lignes_data() {
        QTest::addColumn<QString>("bloc");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<bool>("message");
        QTest::newRow("prerequis 7") << "prerequis" << 7 << false;
        QTest::newRow("prerequis 8") << "prerequis" << 8 << true;
        QTest::newRow("evaluation 8") << "evaluation" << 8 << true;
        QTest::newRow("taches 11") << "taches" << 11 << false;
        QTest::newRow("taches 12") << "taches" << 12 << true;
    }
    void limite_de_lignes() {
        QFETCH(QString, bloc);
        QFETCH(int, lignes);
        QFETCH(bool, message);
        auto* memo = page->findChild<QPlainTextEdit*>(bloc);
        QVERIFY(memo);
        QStringList l;
        for (int i = 1; i <= lignes; ++i)
            l << QString::number(i);
        dialogues::Scenario s;
        // An "OK" is queued only when a message is expected; an unexpected message box would find
        // no answer.
        if (message)
            s.ok();
        // The check runs during setPlainText; the text itself is kept whole, even past the limit.
        memo->setPlainText(l.join('\n'));
        QCOMPARE(s.textes, message ? QStringList{message_lignes_max} : QStringList());
        QCOMPARE(memo->toPlainText(), l.join('\n'));
        VERIFIER_SCENARIO(s);
    }

    void caracteres_au_dela_coupes() {
        // Longer text is cut to each block's limit: 322 characters for prerequis and 506 for
        // competences.
        page->ui.prerequis->setPlainText(QString(400, 'a'));
        QCOMPARE(page->ui.prerequis->toPlainText().size(), 322);
        page->ui.competences->setPlainText(QString(600, 'b'));
        QCOMPARE(page->ui.competences->toPlainText().size(), 506);
    }

    // Les choix dans les arbres ajoutent une ligne, sauf quand le bloc en tient déjà plus de 10.
    void ajout_depuis_un_arbre_data() {
        QTest::addColumn<int>("deja");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("bloc vide") << 0 << true;
        QTest::newRow("10 lignes") << 10 << true;
        QTest::newRow("11 lignes") << 11 << false;
    }
    void ajout_depuis_un_arbre() {
        QFETCH(int, deja);
        QFETCH(bool, accepte);
        QStringList l;
        for (int i = 1; i <= deja; ++i)
            l << QString::number(i);
        page->ui.savoirs->setPlainText(l.join('\n'));
        dialogues::Scenario s;
        if (!accepte)
            s.ok();
        // A block with 10 lines still accepts an 11th, but 11 lines refuse a 12th and stay
        // unchanged. The empty block splits into one element, so adding gives deja + 1.
        QCOMPARE(page->ajouter_ligne(page->ui.savoirs, "S2 nouveau"), accepte);
        QCOMPARE(page->ui.savoirs->toPlainText().split('\n').size(), accepte ? deja + 1 : deja);
        if (accepte)
            QVERIFY(page->ui.savoirs->toPlainText().endsWith("S2 nouveau"));
        QCOMPARE(s.textes, accepte ? QStringList() : QStringList{message_lignes_max});
        VERIFIER_SCENARIO(s);
    }

    void chaque_changement_marque_la_fiche() {
        const std::vector<std::function<void()>> changements = {
            [&] { page->ui.repere->setText("x"); },
            [&] { page->ui.niveau->setCurrentIndex(2); },
            [&] { page->ui.option->setCurrentIndex(3); },
            [&] { page->ui.type_sequence->setCurrentIndex(5); },
            [&] { page->ui.lieu->setText("y"); },
            [&] { page->ui.temps_prevu->setText("1 h"); },
            [&] { page->ui.competences->setPlainText("C2-1"); },
        };
        // The flag is cleared before each change, so each change must mark the sheet on its own.
        for (size_t i = 0; i < changements.size(); ++i) {
            fiche_modifiee = false;
            changements[i]();
            QVERIFY2(fiche_modifiee, qPrintable(QString("changement %1").arg(i)));
        }
        // Setting niveau to index 2 (Terminale) set the current class to 3.
        QCOMPARE(classe_courante, 3);
    }

    void types_de_sequence_gardes_d_un_lancement_a_l_autre() {
        QComboBox* types = page->ui.type_sequence;
        // Index 3 is the choice expected back after a declined "Ajouter".
        types->setCurrentIndex(3);
        // "Ajouter" puis Non : le choix précédent revient.
        dialogues::Scenario s;
        s.non();
        dans_le_dialogue<ajouter_activite>([](ajouter_activite* d) {
            d->ui.Edit1->setText("Câblage");
            d->ui.Button1->click();
        });
        // setCurrentIndex does not emit activated, so the test emits it to run the command at
        // index 8, "Ajouter".
        types->setCurrentIndex(8);
        emit types->activated(8);
        QCOMPARE(types->currentIndex(), 3);
        QCOMPARE(types->count(), 10);

        // After "Oui", "Câblage" goes in before the commands, pushing Ajouter to 9 and Supprimer
        // to 10.
        s.oui();
        dans_le_dialogue<ajouter_activite>([](ajouter_activite* d) {
            d->ui.Edit1->setText("Câblage");
            d->ui.Button1->click();
        });
        types->setCurrentIndex(8);
        emit types->activated(8);
        QCOMPARE(types->currentText(), QString("Câblage"));
        QCOMPARE(types->itemText(9), QString("Ajouter"));
        QCOMPARE(types->itemText(10), QString("Supprimer"));

        s.oui();
        dans_le_dialogue<supprimer_activite>([](supprimer_activite* d) {
            // Row 2 is "Cours", as the confirmation text shows; after deleting, the list shows
            // index 0.
            QCOMPARE(d->ui.ListBox1->count(), 9); // sans les deux commandes
            d->ui.ListBox1->setCurrentRow(2);
            d->ui.Button1->click();
        });
        types->setCurrentIndex(10);
        emit types->activated(10);
        QCOMPARE(types->currentIndex(), 0);
        QCOMPARE(s.textes, QStringList({"Ajouter l'activité Câblage ?", "Ajouter l'activité Câblage ?",
                                        "Supprimer l'activité Cours ?"}));

        // Un nouveau lancement retrouve la liste de l'utilisateur.
        fiche autre;
        QStringList attendus = types_sequence_par_defaut;
        attendus.removeOne("Cours");
        attendus << "Câblage";
        QCOMPARE(autre.types_sequence(), attendus);
        VERIFIER_SCENARIO(s);
    }

    // Fermer le programme avec une fiche modifiée : la question dit ce que fait "Oui".
    void fermeture_avec_une_fiche_modifiee() {
        fenetre->show();
        page->ui.repere->setText("R-9");
        dialogues::Scenario s;
        // "Non" to the sheet question and "Non" to closing keep the program open.
        s.non().non();
        QVERIFY(!fenetre->close());
        QCOMPARE(s.textes, QStringList({question_fiche, "Fermer l'application ?"}));

        // Oui puis enregistrement annulé : le programme reste ouvert, sans autre question.
        s.textes.clear();
        // An empty path from the file dialog cancels the save; close stops with no close question.
        s.oui().fichier("");
        QVERIFY(!fenetre->close());
        QCOMPARE(s.textes, QStringList({question_fiche}));

        s.textes.clear();
        const QString chemin = dossier.filePath("fermeture.SEN");
        // "Oui", a path and "Oui" to closing: the sheet is written, the flag cleared and the
        // window closes.
        s.oui().fichier(chemin).oui();
        QVERIFY(fenetre->close());
        QVERIFY(QFile::exists(chemin));
        QVERIFY(!fiche_modifiee);
        QCOMPARE(s.textes, QStringList({question_fiche, "Fermer l'application ?"}));
        VERIFIER_SCENARIO(s);
    }

    // La mise à jour quitte le programme : la fiche est proposée d'abord, et un enregistrement annulé l'arrête.
    void mise_a_jour_avec_une_fiche_modifiee() {
        page->ui.repere->setText("R-9");
        dialogues::Scenario s;
        // The cancelled save stops the update before any program is launched, as the empty
        // programmes list shows.
        s.oui().fichier("");
        fenetre->ui.actionMAJ->trigger();
        QCOMPARE(s.textes, QStringList{question_fiche});
        QVERIFY(s.programmes.isEmpty());
        VERIFIER_SCENARIO(s);
    }
};

QTEST_SUIVI_MAIN(TestEditeurFiche)
#include "test_editeur_fiche.moc"
