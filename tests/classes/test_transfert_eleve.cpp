// Transfert d'un élève par un fichier .ELC : règles, fichier et fenêtres du menu Fichier.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <functional>

#include "classes/choisir_classe_import_eleve.h"
#include "classes/choisir_eleve_export.h"
#include "classes/regles_classes.h"
#include "classes/transfert_eleve.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_classes.h"
#include "outils/outils_editions.h"
#include "shell/Ecran_principal.h"

namespace {
// Lance l'action du menu et agit dans la fenêtre modale qu'elle ouvre.
template <class Fenetre> bool dans_la_fenetre(QAction* action, const std::function<void(Fenetre&)>& faire) {
    // Set only inside the timer callback, so it stays false when the active modal window is
    // missing or of another type.
    bool vue = false;
    // Minuteur local : s'il n'a pas servi (aucune fenêtre ouverte), il disparaît avec l'appel.
    QTimer minuteur;
    minuteur.setSingleShot(true);
    // The lambda captures locals by reference, which works because the timer cannot fire after
    // this function returns.
    QObject::connect(&minuteur, &QTimer::timeout, [&] {
        // A 0 ms single-shot fires once the modal window's own event loop runs, so only the first
        // modal window opened by the action is handled here. Message boxes raised inside faire are
        // answered by the dialogue scenario.
        if (auto* f = qobject_cast<Fenetre*>(QApplication::activeModalWidget())) {
            vue = true;
            faire(*f);
            // faire may already have closed the window; otherwise reject ends its loop so trigger
            // can return.
            if (f->isVisible())
                f->reject();
        }
    });
    minuteur.start(0);
    action->trigger();
    return vue;
}
} // namespace

// Tests export and import of one student record through the Fichier menu windows and through the
// import rules called directly.
class TestTransfertEleve : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> ecran;
    QTemporaryDir dossier;

    QString chemin(const QString& nom) const { return dossier.filePath(nom); }

private slots:
    void initTestCase();
    void init();
    void export_puis_import_dans_une_terminale_vide();
    void refus_de_l_importation_data();
    void refus_de_l_importation();
    void nom_de_100_caracteres();
    void fichier_de_mauvaise_taille_refuse();
    void export_sans_choix_ou_sans_ecraser();
    void menu_sans_fichier_ouvert();
    void la_classe_de_seconde_est_proposee_a_chaque_fois();
    void export_d_une_classe_a_trou();
};

void TestTransfertEleve::initTestCase() {
    QVERIFY(dossier.isValid());
    ecran = ecran_de_base();
}

// Each test starts from empty data with a named open file, an unmodified flag, and class 1 as the
// current class.
void TestTransfertEleve::init() {
    vider_fichier();
    fichier_modifie = false;
    titre_fichier = " - classe.SCO";
    classe_courante = 1;
}

void TestTransfertEleve::export_puis_import_dans_une_terminale_vide() {
    remplir_classe(fichier, 2, 4, "P");
    // Student 3 of class 2 gets a grade so the byte comparison after import also covers the
    // results.
    noter(fichier, 2, 3, 4, 56, "Dernier TP", 100.0);
    const auto original = std::make_unique<TEleve>(fichier.classes[2][3]);
    const QString elc = chemin("eleve.ELC");

    dialogues::Scenario s;
    s.fichier(elc);
    const bool vue = dans_la_fenetre<choisir_eleve_export>(ecran->ui.actionExporter_eleve, [](auto& f) {
        QCOMPARE(f.windowTitle(), QString("Choisir un élève pour exporter ses compétences"));
        QCOMPARE(f.ui.liste_premiere->count(), 4);
        // The seconde class is empty, so setting a row there selects nothing; row 2 of the
        // première list then gives list 2 and 1-based slot 3.
        f.ui.liste_seconde->setCurrentRow(0); // classe vide : rien de choisi
        f.ui.liste_premiere->setCurrentRow(2);
        QCOMPARE(f.liste_export, 2);
        QCOMPARE(f.rang_export, 3);
        QTest::mouseClick(f.ui.Button1, Qt::LeftButton);
        QVERIFY(!f.isVisible());
    });
    QVERIFY(vue);
    // The file is exactly one TEleve record in size, and the export returns to the home page.
    QCOMPARE(QFileInfo(elc).size(), qint64(sizeof(TEleve)));
    QCOMPARE(ecran->ui.pages->currentWidget(), ecran->accueil());

    // Un autre fichier de suivi, terminale vide, reçoit l'élève à la place 1.
    vider_fichier();
    remplir_classe(fichier, 1, 2, "S");
    s.fichier(elc).ok();
    QVERIFY(dans_la_fenetre<choisir_classe_import_eleve>(ecran->ui.actionImporter_eleve, [](auto& f) {
        // Clicking the terminale radio button sets the global current class to 3 at once, and the
        // record lands in slot 1 of that class unchanged.
        QTest::mouseClick(f.ui.RadioButton3, Qt::LeftButton);
        QCOMPARE(classe_courante, 3);
        QTest::mouseClick(f.ui.Button1, Qt::LeftButton);
    }));
    QCOMPARE(s.textes, QStringList{"Importation des compétences de l'élève réussie !"});
    QVERIFY(std::memcmp(&fichier.classes[3][1], original.get(), sizeof(TEleve)) == 0);
    QVERIFY(fichier.classes[3][2].nom.vide());
    QVERIFY(fichier_modifie);
    VERIFIER_SCENARIO(s);
}

void TestTransfertEleve::refus_de_l_importation_data() {
    QTest::addColumn<int>("deja_la");
    QTest::addColumn<int>("trou"); // place laissée vide avant le dernier élève, 0 : aucune
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("message");
    const QString reussie = "Importation des compétences de l'élève réussie !";
    const QString complete = "La classe est complète, l'importation est impossible";
    const QString sans_nom = "Le fichier ne contient pas de nom d'élève, l'importation est impossible";
    // The name is compared exactly: "E2" collides with an existing student, while "e2" is
    // accepted.
    QTest::newRow("même nom") << 3 << 0 << "E2"
                              << "Un élève portant le même nom existe déjà, l'importation est impossible";
    QTest::newRow("classe complète") << 30 << 0 << "Nouveau" << complete;
    QTest::newRow("nom voisin accepté") << 3 << 0 << "e2" << reussie;
    // With 3 students and slot 2 emptied, the import goes to slot 4 and leaves the hole. With 30
    // filled and slot 4 emptied, the class is still full, because holes are not filled.
    QTest::newRow("après un trou") << 3 << 2 << "Nouveau" << reussie;
    QTest::newRow("place 30 prise après un trou") << 30 << 4 << "Nouveau" << complete;
    // An empty name and a name made only of spaces are both refused.
    QTest::newRow("sans nom") << 3 << 0 << "" << sans_nom;
    QTest::newRow("nom fait d'espaces") << 3 << 0 << "   " << sans_nom;
}

void TestTransfertEleve::refus_de_l_importation() {
    QFETCH(int, deja_la);
    QFETCH(int, trou);
    QFETCH(QString, nom);
    QFETCH(QString, message);
    auto f = nouvel_enregistrement();
    remplir_classe(*f, 2, deja_la, "E");
    if (trou)
        f->classes[2][trou].nom.vider();
    const auto avant = nouvel_enregistrement();
    *avant = *f;
    // The imported record is a copy of slot 1 with only its name changed, so success depends on
    // the name and free room only.
    auto eleve = std::make_unique<TEleve>(f->classes[2][1]);
    eleve->nom = nom;

    const resultat_import_eleve r = ajouter_eleve_importe(*f, 2, *eleve);

    QCOMPARE(message_import_eleve(r), message);
    if (r == resultat_import_eleve::reussi) {
        QVERIFY(f->classes[2][deja_la + 1].nom == nom);
        if (trou)
            QVERIFY(std::memcmp(&f->classes[2][trou], &avant->classes[2][trou], sizeof(TEleve)) == 0);
    } else {
        // Any refusal leaves the whole tracking file byte-identical.
        QVERIFY(std::memcmp(f.get(), avant.get(), sizeof(TFichierSuivi)) == 0);
    }
}

void TestTransfertEleve::nom_de_100_caracteres() {
    // A name of 100 accented characters survives the write and the read of the record unchanged.
    const QString nom = QString(100, QChar(u'é'));
    fichier.classes[1][1].nom = nom;
    QString erreur;
    QVERIFY2(exporter_eleve(fichier, 1, 1, chemin("long.ELC"), &erreur), qPrintable(erreur));
    auto lu = std::make_unique<TEleve>();
    QVERIFY2(lire_fichier_eleve(chemin("long.ELC"), *lu, &erreur), qPrintable(erreur));
    QCOMPARE(lu->nom.texte(), nom);
}

void TestTransfertEleve::fichier_de_mauvaise_taille_refuse() {
    QFile court(chemin("court.ELC"));
    QVERIFY(court.open(QIODevice::WriteOnly));
    // The file is one byte shorter than a record and must be refused with a message naming it.
    court.write(QByteArray(sizeof(TEleve) - 1, '\0'));
    court.close();
    remplir_classe(fichier, 1, 1, "S");
    const auto avant = nouvel_enregistrement();
    *avant = fichier;

    dialogues::Scenario s;
    // The second file choice is cancelled, which gives no message, so only one text is collected.
    s.fichier(court.fileName()).ok().fichier("");
    QVERIFY(dans_la_fenetre<choisir_classe_import_eleve>(ecran->ui.actionImporter_eleve, [](auto& f) {
        QTest::mouseClick(f.ui.Button1, Qt::LeftButton);
        QVERIFY(f.isVisible());                          // la fenêtre reste ouverte pour choisir un autre fichier
        QTest::mouseClick(f.ui.Button1, Qt::LeftButton); // boîte annulée
        QVERIFY(f.isVisible());
    }));
    QCOMPARE(s.textes.size(), 1);
    QVERIFY2(s.textes[0].contains("court.ELC") && s.textes[0].contains("293"), qPrintable(s.textes[0]));
    QVERIFY(std::memcmp(&fichier, avant.get(), sizeof fichier) == 0);
    QVERIFY(!fichier_modifie);
    VERIFIER_SCENARIO(s);
}

void TestTransfertEleve::export_sans_choix_ou_sans_ecraser() {
    remplir_classe(fichier, 3, 2, "T");
    QFile existant(chemin("existant.ELC"));
    QVERIFY(existant.open(QIODevice::WriteOnly));
    existant.write("ancien");
    existant.close();

    dialogues::Scenario s;
    // Answers: cancelled choice, existing file with "non" to overwriting, then a path in a missing
    // folder whose failure message gets ok.
    s.fichier("").fichier(existant.fileName()).non().fichier(chemin("absent/eleve.ELC")).ok();
    QVERIFY(dans_la_fenetre<choisir_eleve_export>(ecran->ui.actionExporter_eleve, [](auto& f) {
        QTest::mouseClick(f.ui.Button1, Qt::LeftButton); // aucun élève choisi : rien
        f.ui.liste_terminale->setCurrentRow(1);
        QTest::mouseClick(f.ui.Button1, Qt::LeftButton); // boîte annulée
        QVERIFY(f.isVisible());
        QTest::mouseClick(f.ui.Button1, Qt::LeftButton); // ne pas écraser
        QVERIFY(f.isVisible());
        QTest::mouseClick(f.ui.Button1, Qt::LeftButton); // dossier inexistant : échec signalé
        QVERIFY(f.isVisible());
        // Button2 closes the window without exporting; the existing file keeps its content and no
        // new file appears.
        QTest::mouseClick(f.ui.Button2, Qt::LeftButton);
    }));
    QCOMPARE(s.textes.size(), 2);
    QCOMPARE(s.textes[0], QString("Ecraser existant.ELC ?"));
    QVERIFY2(s.textes[1].contains("eleve.ELC") && s.textes[1].contains("n'a pas pu être enregistré"),
             qPrintable(s.textes[1]));
    QVERIFY(!QFileInfo::exists(chemin("absent/eleve.ELC")));
    QVERIFY(existant.open(QIODevice::ReadOnly));
    QCOMPARE(existant.readAll(), QByteArray("ancien"));
    VERIFIER_SCENARIO(s);
}

void TestTransfertEleve::menu_sans_fichier_ouvert() {
    // An empty title means no open file: both actions show their message and open no window.
    titre_fichier.clear();
    dialogues::Scenario s;
    s.ok().ok();
    ecran->ui.actionExporter_eleve->trigger();
    ecran->ui.actionImporter_eleve->trigger();
    QCOMPARE(s.textes,
             (QStringList{"Pour exporter les compétences d'un élève, vous devez avoir ouvert un fichier de suivi",
                          "Pour importer les compétences d'un élève, vous devez avoir ouvert un fichier de suivi"}));
    VERIFIER_SCENARIO(s);
}

void TestTransfertEleve::la_classe_de_seconde_est_proposee_a_chaque_fois() {
    const QString elc = chemin("seconde.ELC");
    remplir_classe(fichier, 3, 1, "T");
    QString erreur;
    QVERIFY(exporter_eleve(fichier, 3, 1, elc, &erreur));
    vider_fichier();

    // With no scenario, choosing terminale and then cancelling with Button2 must raise no dialog.
    QVERIFY(dans_la_fenetre<choisir_classe_import_eleve>(ecran->ui.actionImporter_eleve, [](auto& f) {
        f.ui.RadioButton3->setChecked(true);
        QTest::mouseClick(f.ui.Button2, Qt::LeftButton);
    }));
    dialogues::Scenario s;
    s.fichier(elc).ok();
    QVERIFY(dans_la_fenetre<choisir_classe_import_eleve>(ecran->ui.actionImporter_eleve, [](auto& f) {
        // The next opening is back on seconde, so the import goes to class 1 and the terminale
        // stays empty.
        QVERIFY(f.ui.RadioButton1->isChecked());
        QTest::mouseClick(f.ui.Button1, Qt::LeftButton);
    }));
    QCOMPARE(noms_classe(fichier, 1), QStringList{"T1"});
    QVERIFY(noms_classe(fichier, 3).isEmpty());
    VERIFIER_SCENARIO(s);
}

// Une classe avec une place vide avant ses derniers élèves : la ligne choisie exporte son propre élève ;
// désélectionné d'un Ctrl+clic, plus aucun élève n'est choisi et "Valider" ne fait rien.
void TestTransfertEleve::export_d_une_classe_a_trou() {
    remplir_classe(fichier, 2, 3, "P");
    // Emptying slot 2 leaves two rows, where row 1 maps to slot 3.
    fichier.classes[2][2].nom.vider();
    const QString elc = chemin("trou.ELC");
    QFile::remove(elc);
    dialogues::Scenario s;
    s.fichier(elc);
    QVERIFY(dans_la_fenetre<choisir_eleve_export>(ecran->ui.actionExporter_eleve, [](auto& f) {
        QListWidget* l = f.ui.liste_premiere;
        QCOMPARE(l->count(), 2);
        l->setCurrentRow(1);
        QCOMPARE(f.rang_export, 3);
        const QRect ligne = l->visualItemRect(l->item(1));
        // A Ctrl-click on the selected row deselects it and resets liste_export to -1.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, ligne.center());
        QVERIFY(l->selectedItems().isEmpty());
        QCOMPARE(f.liste_export, -1);
        QTest::mouseClick(f.ui.Button1, Qt::LeftButton); // rien de choisi : aucun dialogue
        QVERIFY(f.isVisible());
        l->setCurrentRow(1);
        QTest::mouseClick(f.ui.Button1, Qt::LeftButton);
    }));
    VERIFIER_SCENARIO(s);
    auto lu = std::make_unique<TEleve>();
    QString erreur;
    QVERIFY2(lire_fichier_eleve(elc, *lu, &erreur), qPrintable(erreur));
    // The exported record is the one at slot 3, checked through its name and its results.
    QCOMPARE(lu->nom.texte(), QString("P3"));
    QCOMPARE(lu->resultats[1][1].note_TP, fichier.classes[2][3].resultats[1][1].note_TP);
}

QTEST_SUIVI_MAIN(TestTransfertEleve)
#include "test_transfert_eleve.moc"
