// "Imprimer toutes les fiches" de la vue de la classe : fiche et graphique de chaque élève, relus dans le PDF.
#include <QComboBox>
#include <QDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_pdf.h"
#include "outils/outils_suivi.h"
#include "shell/Ecran_principal.h"
#include "tracking/dessin_fiche_eleve.h"
#include "tracking/fiche_eleve.h"
#include "tracking/menu_suivi.h"
#include "tracking/suivi_classe.h"

namespace {
// Ouvre la vue de la classe c par le menu et son choix de classe.
void ouvrir_vue(int c) {
    bool vu = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            vu = true;
            d->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(c - 1);
            d->findChild<QPushButton*>("Button1")->click();
        }
    });
    ecran_principal->ui.actionSuivi_classe->trigger();
    QVERIFY2(vu, "le choix de la classe ne s'est pas ouvert");
}

bool numero_de_page(const QString& page, int n) {
    // pdftotext resserre les espaces de "- n -" : le numéro seul sur sa ligne suffit.
    return page.contains(
        QRegularExpression(QString("^\\s*-\\s*%1\\s*-\\s*$").arg(n), QRegularExpression::MultilineOption));
}
} // namespace

class TestFichesClasse : public QObject {
    Q_OBJECT
    PagesSuivi pages{};
    QTemporaryDir dossier;

    // Clic sur "Imprimer toutes les fiches", le PDF choisi dans la boîte d'impression ; les textes montrés.
    QStringList imprimer(const QString& pdf, int messages = 0) {
        dialogues::Scenario s;
        if (messages == 0)
            s.imprimer(pdf);
        for (int i = 0; i < messages; ++i)
            s.ok();
        QTest::mouseClick(pages.classe->ui.imprimer_fiches, Qt::LeftButton);
        [&] { VERIFIER_SCENARIO(s); }();
        return s.textes;
    }

private slots:
    void initTestCase() {
        ecran_de_base().release();
        pages = brancher_suivi(ecran_principal);
        QVERIFY(dossier.isValid());
    }
    void init() {
        vider_fichier();
        titre_fichier = " - essai.SCO";
    }

    // Trente élèves : soixante pages, fiche puis graphique de chacun dans l'ordre de la classe, son nom et
    // le numéro de page sur chacune ; un élève sans résultat a sa fiche vide.
    void classe_de_trente() {
        for (int s = 1; s <= 30; ++s) {
            fichier.classes[3][s].nom = QString("Élève n°%1").arg(s, 2, 10, QChar('0'));
            if (s != 7)
                poser_valeur(fichier, 3, s, 5, 1, "Pompe", 1 + s % 15, 12);
        }
        ouvrir_vue(3);
        const QString pdf = dossier.filePath("trente.pdf");
        QCOMPARE(imprimer(pdf), QStringList());
        const QStringList lues = pages_pdf(pdf);
        QCOMPARE(lues.size(), 60);
        for (int n = 0; n < 60; ++n) {
            const QString nom = QString("Élève n°%1").arg(n / 2 + 1, 2, 10, QChar('0'));
            QVERIFY2(lues[n].contains(nom), qPrintable(QString("page %1 : %2").arg(n + 1).arg(lues[n])));
            QVERIFY2(numero_de_page(lues[n], n + 1), qPrintable(lues[n]));
            const bool fiche = n % 2 == 0;
            QVERIFY(lues[n].contains("Nombre de fois évaluée") == fiche);
            QVERIFY(lues[n].contains("Compétence en cours d'acquisition") != fiche);
        }
        // La fiche de l'élève sans résultat : la grille, vide ; celle d'un autre porte son compte.
        QVERIFY(lues[12].contains("Acquisition de la compétence"));
        QVERIFY(!lues[12].contains("12.0"));
        QVERIFY(lues[14].contains("12.0"));
    }

    // Places vides sautées ; deux homonymes ont chacun leur propre fiche, celle de leur place.
    void places_vides_et_homonymes() {
        poser_seuils(fichier, 1, 8, 2, 12);
        fichier.classes[1][1].nom = "Alice";
        fichier.classes[1][3].nom = "Alice";
        fichier.classes[1][4].nom = "Bruno";
        poser_valeur(fichier, 1, 1, 1, 1, "TP", 1, 15);
        poser_valeur(fichier, 1, 3, 1, 1, "TP", 1, 7.5);
        ouvrir_vue(1);
        const QString pdf = dossier.filePath("homonymes.pdf");
        imprimer(pdf);
        const QStringList lues = pages_pdf(pdf);
        QCOMPARE(lues.size(), 6);
        QVERIFY(lues[0].contains("Alice") && lues[0].contains("EC") && !lues[0].contains("ED"));
        QVERIFY(lues[2].contains("Alice") && lues[2].contains("ED") && !lues[2].contains("EC"));
        QVERIFY(lues[4].contains("Bruno"));
    }

    // La fiche d'un élève seul s'imprime comme dans les fiches de la classe : la même page, ses textes.
    void fiche_seule_comme_dans_la_classe() {
        fichier.classes[1][1].nom = "Alice";
        poser_valeur(fichier, 1, 1, 1, 1, "TP", 4, 13.25);
        classe_courante = 1;
        eleve_selectionne = "Alice";
        pages.classe->fiche_demandee();
        const QString seule = dossier.filePath("seule.pdf");
        {
            dialogues::Scenario s;
            s.imprimer(seule);
            QTest::mouseClick(pages.fiche->ui.Button1, Qt::LeftButton);
            VERIFIER_SCENARIO(s);
        }
        ouvrir_vue(1);
        const QString classe = dossier.filePath("classe.pdf");
        imprimer(classe);
        const QStringList lue = pages_pdf(seule), dans_la_classe = pages_pdf(classe);
        QCOMPARE(lue.size(), 1);
        for (const QString t :
             {"Fiche individuelle de l'élève", "Alice", "Moyenne des notes obtenues", "13.3", "CP2-1"}) {
            QVERIFY2(lue[0].contains(t), qPrintable(t + "\n" + lue[0]));
            QVERIFY2(dans_la_classe.value(0).contains(t), qPrintable(t + "\n" + dans_la_classe.value(0)));
        }
    }

    // Édition SEN, depuis son dossier : ses 31 compétences sur la fiche, et toute sa liste sous le graphique.
    void fiches_SEN() {
        choisir_edition(edition_sen());
        const QString dossier_dore = dossier_programme;
        dossier_programme = dossier_fichiers_sen();
        fichier.classes[1][1].nom = "Martin";
        poser_valeur(fichier, 1, 1, 1, 1, "TP", 31, 12);
        const QString pdf = dossier.filePath("sen.pdf");
        int nombre = 0;
        {
            dialogues::Scenario s; // aucune boîte : la liste de SEN vient de sa table
            QPrinter imprimante(QPrinter::HighResolution);
            imprimante.setOutputFormat(QPrinter::PdfFormat);
            imprimante.setOutputFileName(pdf);
            nombre = dessiner_fiches_classe(imprimante, fichier, 1, liste_des_competences());
            VERIFIER_SCENARIO(s);
        }
        const QString derniere = edition().competences.back().libelle;
        const QString titre = edition().competences.back().titre.section(' ', 0, 2);
        choisir_edition(edition_dore());
        dossier_programme = dossier_dore;
        QCOMPARE(nombre, 2);
        const QStringList lues = pages_pdf(pdf);
        QCOMPARE(lues.size(), 2);
        QVERIFY2(lues[0].contains(derniere), qPrintable(derniere + "\n" + lues[0]));
        QVERIFY2(lues[1].simplified().contains(titre), qPrintable(titre + "\n" + lues[1]));
    }

    // Classe vidée depuis l'ouverture de la vue : le message de la vue, aucune boîte d'impression.
    void classe_vide() {
        fichier.classes[2][1].nom = "Zoé";
        ouvrir_vue(2);
        fichier.classes[2][1].nom.vider();
        const QString pdf = dossier.filePath("vide.pdf");
        QCOMPARE(imprimer(pdf, 1), QStringList{"Aucun élève pour cette classe."});
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_SUIVI_MAIN(TestFichesClasse)
#include "test_fiches_classe.moc"
