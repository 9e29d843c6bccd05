// Suivi des savoirs : choix de la classe et du groupe, page dessinée, molette.
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "referential/arbre_savoirs.h"
#include "shell/Ecran_principal.h"
#include "tracking/choisir_classe_suivi_savoirs.h"
#include "tracking/suivi_savoirs.h"

namespace {
// Coin haut gauche de la ligne du nœud sur la page : 15 pixels par nœud, 15 de plus par section.
QPoint coin_ligne(const QString& texte) {
    // Walks the tree in display order, adding 15 pixels per node and a further 15 for each level-0
    // node after the first. For example, with a level-0 node at index 1, a level-1 node at index 2
    // lands at {10 + 30, 30 + 15} = {40, 45}.
    const auto& arbre = arbre_savoirs();
    int sections = 0;
    for (size_t i = 0; i < arbre.size(); ++i) {
        if (arbre[i].niveau == 0 && i > 0)
            ++sections;
        if (arbre[i].texte == texte)
            return {10 + 30 * arbre[i].niveau, 15 * int(i) + 15 * sections};
    }
    // A text that matches no node yields {-1, -1}, a point outside any page image.
    return {-1, -1};
}

// Clique sur un bouton du dialogue modal dès qu'il s'ouvre.
void cliquer_dans_le_choix(const char* bouton, std::function<void(choisir_classe_suivi_savoirs*)> avant = {}) {
    // The zero-delay timer fires only once an event loop is running, which is the modal dialog's
    // own loop. So this must be called before the call that opens the dialog, because that call
    // blocks until the dialog closes. Capturing by copy keeps bouton and avant alive after this
    // function has returned.
    QTimer::singleShot(0, [=] {
        auto* d = qobject_cast<choisir_classe_suivi_savoirs*>(QApplication::activeModalWidget());
        QVERIFY(d);
        // avant runs first, so list selections it makes are in place before the button press reads
        // them.
        if (avant)
            avant(d);
        d->findChild<QPushButton*>(bouton)->click();
    });
}
} // namespace

class TestSuiviSavoirs : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> fenetre;
    suivi_savoirs* page = nullptr;

private slots:
    void init() {
        // Each test starts from a fresh main window; cleanup destroys it afterwards.
        fenetre = ecran_de_base();
        // Le suivi des savoirs est celui de l'édition SEN, avec son dossier.
        utiliser_edition(edition_sen());
        page = brancher_suivi_savoirs(fenetre.get());
        // The global file is emptied so that no class names, group names or followed knowledge
        // items leak from one test to the next.
        vider_fichier();
        // This suffix is what ends the window title checked after the dialog is accepted.
        titre_fichier = " - cohorte.SCO";
    }
    void cleanup() { fenetre.reset(); }

    void choix_de_la_classe_et_du_groupe() {
        // A leftover group name is planted so the next block can show that building the dialog
        // clears it.
        nom_groupe_choisi = "ancien";
        {
            choisir_classe_suivi_savoirs d(fenetre.get());
            QCOMPARE(nom_groupe_choisi, QString());
            QCOMPARE(d.ui.ListBox1->currentRow(), 0);
            // With an emptied file and no group names, the group list offers the plain numbers 1
            // and 2.
            QCOMPARE(d.ui.ListBox2->item(0)->text(), QString("1"));
            QCOMPARE(d.ui.ListBox2->item(1)->text(), QString("2"));
        }
        fichier.parametres_suivi.nom_groupe_2 = "TR";
        // Rows are zero-based, so row 1 in each list picks class 2 and group 2. The group's name
        // then comes from nom_groupe_2.
        cliquer_dans_le_choix("Button1", [](choisir_classe_suivi_savoirs* d) {
            d->ui.ListBox1->setCurrentRow(1);
            d->ui.ListBox2->setCurrentRow(1);
        });
        suivre_les_savoirs(fenetre.get(), page);
        QCOMPARE(classe_courante, 2);
        QCOMPARE(groupe_choisi, 2);
        QCOMPARE(nom_groupe_choisi, QString("TR"));
        QCOMPARE(fenetre->ui.pages->currentWidget(), page);
        QCOMPARE(fenetre->windowTitle(), QString("Suivi des savoirs de la classe de première - cohorte.SCO"));
        QVERIFY(fenetre->menuBar()->isVisible());

        // Button2 closes the dialog without a choice, and the main window falls back to its home
        // page.
        cliquer_dans_le_choix("Button2");
        suivre_les_savoirs(fenetre.get(), page);
        QCOMPARE(fenetre->ui.pages->currentWidget(), fenetre->accueil());
    }

    // Ce que la page montre : ligne traitée en vert, exigences de l'option TR en première, légende.
    void page_dessinee_data() {
        QTest::addColumn<int>("classe");
        QTest::addColumn<QString>("groupe");
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QColor>("fond");
        const QColor vert(0x00, 0xD9, 0x6C), jaune(0xFF, 0xFF, 0x80), orange(0xFF, 0xA8, 0x51);
        QTest::newRow("ligne traitée") << 2 << "TR"
                                       << "Fibre optique" << vert;
        QTest::newRow("première TR, S0-5") << 2 << "TR"
                                           << "Téléphonie mobile" << jaune;
        QTest::newRow("première TR, S0-1") << 2 << "TR"
                                           << "Les centrales" << QColor(Qt::white);
        QTest::newRow("terminale TR, S0-5") << 3 << "TR"
                                            << "Téléphonie mobile" << orange;
        QTest::newRow("seconde, aucune exigence") << 1 << "TR"
                                                  << "Téléphonie mobile" << QColor(Qt::white);
        QTest::newRow("seconde, ligne traitée") << 1 << "TR"
                                                << "Fibre optique" << vert;
    }
    void page_dessinee() {
        QFETCH(int, classe);
        QFETCH(QString, groupe);
        QFETCH(QString, ligne);
        QFETCH(QColor, fond);
        for (int g = 1; g <= 2; ++g) {
            // The same item is marked in both groups, so the expected green does not depend on
            // which group is shown.
            fichier.savoirs_suivis[classe][g][1].texte = "Fibre optique";
            fichier.savoirs_suivis[classe][g][1].nombre = 1;
        }
        classe_courante = classe;
        groupe_choisi = 1;
        nom_groupe_choisi = groupe;
        page->afficher();
        fenetre->afficher_fenetre(page);
        const QImage image = page->image()->grab().toImage();
        // The drawn page has a fixed size, so pixel coordinates from coin_ligne and the legend
        // checks stay stable.
        QCOMPARE(image.size(), QSize(985, 4600));
        QCOMPARE(image.pixelColor(coin_ligne(ligne)), fond);
        // Légende : une case en seconde, trois ensuite, à droite de textes plus longs.
        const QColor vert(0x00, 0xD9, 0x6C);
        // In seconde the legend has one box further left; later classes show three boxes stacked
        // 15 pixels apart at x 905.
        if (classe == 1) {
            QCOMPARE(image.pixelColor(785, 20), vert);
            QCOMPARE(image.pixelColor(905, 35), QColor(Qt::white));
        } else {
            QCOMPARE(image.pixelColor(905, 20), vert);
            QCOMPARE(image.pixelColor(905, 35), classe == 2 ? QColor(0xFF, 0xFF, 0x80) : QColor(0xFF, 0xA8, 0x51));
            QCOMPARE(image.pixelColor(905, 50), classe == 2 ? QColor(0xFF, 0xA8, 0x51) : QColor(0xFF, 0x35, 0x35));
        }
    }

    void molette_dix_pixels_par_cran() {
        classe_courante = 1;
        page->afficher();
        fenetre->afficher_fenetre(page);
        QScrollBar* barre = page->ui.ScrollBox1->verticalScrollBar();
        // A maximum above 100 leaves room to scroll, so the values below are not clamped by the
        // range.
        QVERIFY(barre->maximum() > 100);
        QWidget* vue = page->ui.ScrollBox1->viewport();
        const QPoint milieu = vue->rect().center();
        // A delta of -240 is two notches of 120 downwards. At 10 pixels per notch, the bar moves
        // from 0 to 20.
        QWheelEvent bas(milieu, vue->mapToGlobal(milieu), {}, {0, -240}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vue, &bas);
        QCOMPARE(barre->value(), 20);
        // One notch upwards (+120) brings the bar back by 10, from 20 to 10.
        QWheelEvent haut(milieu, vue->mapToGlobal(milieu), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vue, &haut);
        QCOMPARE(barre->value(), 10);
    }
};

QTEST_SUIVI_MAIN(TestSuiviSavoirs)
#include "test_suivi_savoirs.moc"
