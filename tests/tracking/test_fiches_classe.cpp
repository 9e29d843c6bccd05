// "Imprimer toutes les fiches" de la vue de la classe : fiche et graphique de chaque élève, relus dans le PDF.
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <numeric>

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

    // Une terminale pleine : pour chaque élève, dans l'ordre de la classe, sa fiche avec une ligne par résultat
    // (les titres de ses TP, dans l'ordre de la fenêtre), sur plusieurs pages s'il le faut, l'en-tête répété,
    // puis son graphique ; son nom et le numéro de page sur chacune. Un élève sans résultat a sa fiche vide.
    void classe_de_trente() {
        auto titre = [](int s, int j) {
            return QString("Mesure %1-%2").arg(s, 2, 10, QChar('0')).arg(j, 3, 10, QChar('0'));
        };
        // L'élève 3 a cent résultats sur deux semestres : trois pages de fiche au moins ; l'élève 7 aucun.
        auto nombre = [](int s) { return s == 3 ? 100 : s == 7 ? 0 : s % 4 + 1; };
        for (int s = 1; s <= 30; ++s) {
            fichier.classes[3][s].nom = QString("Élève n°%1").arg(s, 2, 10, QChar('0'));
            for (int j = 1; j <= nombre(s); ++j)
                poser_valeur(fichier, 3, s, j <= 56 ? 5 : 6, (j - 1) % 56 + 1, titre(s, j), 1 + (s + j) % 15, 12);
        }
        ouvrir_vue(3);
        const QString pdf = dossier.filePath("trente.pdf");
        QCOMPARE(imprimer(pdf), QStringList());
        const QStringList lues = pages_pdf(pdf);
        // Les lignes dans l'ordre de la page, de haut en bas.
        const QStringList en_colonnes = pages_pdf(pdf, true);
        QCOMPARE(en_colonnes.size(), lues.size());
        int n = 0;
        for (int s = 1; s <= 30; ++s) {
            const QString nom = QString("Élève n°%1").arg(s, 2, 10, QChar('0'));
            auto page_de = [&](int i) { return QString("page %1, %2 : %3").arg(i + 1).arg(nom, lues.value(i)); };
            QString fiche;
            const int premiere = n;
            for (; n < lues.size() && lues[n].contains("Fiche individuelle de l'élève"); ++n) {
                QVERIFY2(lues[n].contains(nom) && numero_de_page(lues[n], n + 1), qPrintable(page_de(n)));
                // Le bilan sur la première page seulement ; le titre, le nom et les codes sur chacune.
                QVERIFY2(lues[n].contains("Nombre de fois évaluée") == (n == premiere), qPrintable(page_de(n)));
                QVERIFY2(lues[n].contains("Intitulé") && lues[n].contains("CP1-1") && lues[n].contains("CP5-3"),
                         qPrintable(page_de(n)));
                fiche += en_colonnes[n];
            }
            QVERIFY2(n > premiere, qPrintable(page_de(n)));
            if (s == 3)
                QVERIFY2(n - premiere >= 3, qPrintable(page_de(n)));
            QVERIFY2(n < lues.size() && lues[n].contains("Compétence en cours d'acquisition") &&
                         lues[n].contains(nom) && numero_de_page(lues[n], n + 1),
                     qPrintable(page_de(n)));
            ++n;
            // Les titres de ses résultats, chacun une fois, dans l'ordre.
            qsizetype position = 0;
            for (int j = 1; j <= nombre(s); ++j) {
                const qsizetype trouve = fiche.indexOf(titre(s, j), position);
                QVERIFY2(trouve >= 0, qPrintable(titre(s, j) + "\n" + fiche));
                position = trouve + 1;
            }
            QCOMPARE(fiche.count("Mesure "), nombre(s));
            QCOMPARE(fiche.contains("12.0"), nombre(s) > 0);
        }
        QCOMPARE(n, lues.size());

        // Les lignes imprimées sont celles que montre la fiche de l'élève dans la fenêtre.
        classe_courante = 3;
        eleve_selectionne = "Élève n°03";
        pages.fiche->remplir();
        const QTableWidget* grille = pages.fiche->ui.StringGrid1;
        QCOMPARE(grille->rowCount(), 100);
        for (int r = 0; r < grille->rowCount(); ++r)
            QCOMPARE(grille->item(r, 1)->text(), titre(3, r + 1));
    }

    // Découpage des lignes en pages, aux bornes : une page pleine, une ligne de plus, la page suivante pleine ;
    // une page pleine ne déborde pas sous la page. En portrait, et sur une page basse où l'en-tête prend
    // presque tout.
    void decoupage_des_pages_data() {
        QTest::addColumn<QRect>("page");
        QTest::newRow("portrait") << QRect(0, 0, 2000, 2800);
        QTest::newRow("page basse") << QRect(0, 0, 2000, 500);
    }
    void decoupage_des_pages() {
        QFETCH(QRect, page);
        FicheEleve f;
        f.lignes.assign(1000, LigneResultat{"Mesure", QStringList(15, "12.5")});
        const QList<int> pleines = decouper_resultats(page, f);
        QCOMPARE(std::accumulate(pleines.begin(), pleines.end(), 0), 1000);
        const int premiere = pleines[0], suivantes = pleines[1];
        QVERIFY(premiere >= 3 && suivantes > premiere);
        const struct {
            int lignes;
            QList<int> pages;
        } cas[] = {{0, {0}},
                   {1, {1}},
                   {premiere, {premiere}},
                   {premiere + 1, {premiere, 1}},
                   {premiere + suivantes, {premiere, suivantes}},
                   {premiere + suivantes + 1, {premiere, suivantes, 1}}};
        for (const auto& c : cas) {
            f.lignes.resize(c.lignes);
            QCOMPARE(decouper_resultats(page, f), c.pages);
        }
        f.lignes.resize(1000);
        for (const auto& [debut, nombre] : {std::pair{0, premiere}, std::pair{premiere, suivantes}}) {
            QImage image(page.width(), page.height() + 100, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            {
                QPainter p(&image);
                dessiner_page_resultats(p, page, "Alice", f, debut, nombre);
            }
            for (int y = page.height(); y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    QVERIFY2(qAlpha(image.pixel(x, y)) == 0, qPrintable(QString("débord en %1, %2").arg(x).arg(y)));
            // La dernière ligne est bien dessinée : le bas de la page n'est pas vide.
            bool dessine = false;
            for (int y = page.height() * 9 / 10; y < page.height() && !dessine; ++y)
                dessine = qAlpha(image.pixel(page.width() / 2, y)) != 0;
            QVERIFY(dessine);
        }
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
