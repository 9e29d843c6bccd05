// Chaque page des deux éditions, remplie d'une promotion pleine, tient dans la zone disponible de l'écran où le
// test tourne (CTest le lance sur 1366 × 768, 1366 × 690, le portable à 125 % avec et sans titre et barre des tâches,
// 1920 × 1080 à 150 %, 1280 × 720 et 1280 × 642) avec sa barre de menu, jamais plus haute que 690 : aucun contrôle hors
// de son cadre ni de l'écran, aucun texte de bouton ou de libellé coupé.
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>

#include "bench/promotion.h"
#include "data/edition.h"
#include "data/globales.h"
#include "grading/parametres.h"
#include "outils/outils.h"
#include "outils/outils_ecran.h"
#include "outils/outils_editions.h"
#include "referential/competences_EP22_evaluees.h"
#include "sheets/apercu_impression.h"
#include "sheets/fiche.h"
#include "tp/ajouter_TP.h"
#include "tracking/fiche_eleve.h"
#include "tracking/notes_classe.h"
#include "tracking/regles_suivi.h"
#include "tracking/suivi_E321.h"
#include "tracking/suivi_classe.h"
#include "tracking/suivi_savoirs.h"
#include "tracking/synthese_classe.h"

Q_DECLARE_METATYPE(const Edition*)

namespace {
// La page telle que le menu la montre : remplie depuis le fichier ouvert.
void remplir_page(Ecran_principal* ecran, QWidget* page) {
    if (auto* p = dynamic_cast<suivi_classe*>(page))
        p->remplir();
    else if (auto* p = dynamic_cast<synthese_classe*>(page))
        p->remplir();
    else if (auto* p = dynamic_cast<notes_classe*>(page))
        p->remplir();
    else if (auto* p = dynamic_cast<fiche_eleve*>(page))
        p->remplir();
    else if (auto* p = dynamic_cast<suivi_E321*>(page)) {
        epreuve_choisie = p->epreuve.numero;
        p->remplir();
    } else if (auto* p = dynamic_cast<suivi_savoirs*>(page))
        p->afficher();
    else if (auto* p = dynamic_cast<parametres*>(page))
        p->remplir();
    else if (auto* p = dynamic_cast<graphique_eleve*>(page)) {
        auto* fiche = ecran->findChild<fiche_eleve*>();
        fiche->remplir();
        p->afficher(eleve_selectionne, remplir_graphique(fiche->fiche()));
    }
}
} // namespace

class TestPagesEcran : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QScreen* ecran = QGuiApplication::primaryScreen();
        qInfo("Écran : %d × %d disponibles, à l'échelle %g", ecran->availableGeometry().width(),
              ecran->availableGeometry().height(), ecran->devicePixelRatio());
    }
    void cleanup() {
        vider_fichier();
        fichier_modifie = false;
    }

    void chaque_page_tient_a_l_ecran_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::newRow("DORE") << &edition_dore();
        QTest::newRow("SEN") << &edition_sen();
    }
    void chaque_page_tient_a_l_ecran() {
        QFETCH(const Edition*, ed);
        const auto ecran = ecran_compose(*ed);
        remplir_promotion(fichier);
        classe_courante = 3;
        semestre_courant = 5;
        eleve_selectionne = "Élève 3-1";
        ecran->show();
        QStackedWidget* pages = ecran->ui.pages;
        QStringList defauts;
        for (int i = 0; i < pages->count(); ++i) {
            QWidget* page = pages->widget(i);
            dialogues::Scenario s;
            remplir_page(ecran.get(), page);
            ecran->afficher_fenetre(page);
            QCoreApplication::processEvents();
            VERIFIER_SCENARIO(s);
            const QString nom = page->metaObject()->className() + QString(" ") + page->windowTitle().left(40);
            defauts << defauts_de_place(ecran.get(), nom);
            if (ecran->width() > 1366 || ecran->height() > 690)
                defauts << QString("%1 : fenêtre de %2 × %3").arg(nom).arg(ecran->width()).arg(ecran->height());
            // La page entière sous la barre de menu, dans la fenêtre.
            const QRect place(page->mapTo(ecran.get(), QPoint(0, 0)), page->size());
            if (!ecran->rect().contains(place) ||
                (ecran->menuBar()->isVisible() && place.top() < ecran->menuBar()->geometry().bottom()))
                defauts << nom + " : la page sort de la fenêtre ou passe sous le menu";
        }
        QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join('\n')));
    }

    // L'aperçu de la fiche d'activité (SEN, « Fiche » > « Aperçu avant impression ») s'ouvre agrandi, et rendu à sa
    // taille normale (ce qu'il garde sans gestionnaire de fenêtres qui l'agrandisse) il tient dans la zone
    // disponible ; la page A4 y défile en entier.
    void apercu_de_la_fiche_tient_a_l_ecran() {
        const auto ecran = ecran_compose(edition_sen());
        ecran->show();
        auto* commande = ecran->findChild<QAction*>("actionApercu_fiche");
        QVERIFY(commande);
        {
            dialogues::Scenario s;
            commande->trigger();
            VERIFIER_SCENARIO(s);
        }
        apercu_impression* apercu = ecran->findChild<fiche*>()->apercu();
        QVERIFY(apercu && apercu->isVisible());
        // Agrandie, elle prend la place que lui donne le gestionnaire de fenêtres ; sa taille normale est la sienne.
        QVERIFY(apercu->isMaximized());
        apercu->showNormal();
        QCoreApplication::processEvents();
        const QStringList defauts = defauts_de_place(apercu, "aperçu à sa taille normale");
        for (const QString& d : defauts)
            qWarning("%s", qPrintable(d));
        QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join('\n')));
        const QScrollArea* zone = apercu->ui.ScrollBox1;
        QVERIFY(zone->widget()->height() <= zone->viewport()->height() + zone->verticalScrollBar()->maximum());
        QVERIFY(zone->widget()->width() <= zone->viewport()->width() + zone->horizontalScrollBar()->maximum());
    }

    // Les 31 compétences SEN de la fiche d'un élève se voient toutes sans défilement de côté, sur la largeur de
    // l'écran.
    void fiche_SEN_sans_defilement_de_cote() {
        const auto ecran = ecran_compose(edition_sen());
        remplir_promotion(fichier);
        classe_courante = 3;
        eleve_selectionne = "Élève 3-1";
        auto* fiche = ecran->findChild<fiche_eleve*>();
        fiche->remplir();
        ecran->afficher_fenetre(fiche);
        QCoreApplication::processEvents();
        auto* g = fiche->ui.StringGrid1;
        QCOMPARE(g->columnCount(), int(edition_sen().competences.size()) + 2);
        if (ecran->screen()->availableGeometry().width() >= 1366) {
            const int derniere = g->columnViewportPosition(g->columnCount() - 1) + g->columnWidth(g->columnCount() - 1);
            QVERIFY2(derniere <= g->viewport()->width(),
                     qPrintable(QString("%1 > %2").arg(derniere).arg(g->viewport()->width())));
        }
    }

    // Les codes sous les barres du graphique se lisent chacun en entier, sans toucher leurs voisins, au-dessus de
    // la liste des compétences : les 15 DORE sur un rang, les 31 SEN sur deux. Le même dessin sert l'impression.
    void codes_du_graphique_lisibles_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::addColumn<int>("rangs");
        QTest::newRow("DORE") << &edition_dore() << 1;
        QTest::newRow("SEN") << &edition_sen() << 2;
    }
    void codes_du_graphique_lisibles() {
        QFETCH(const Edition*, ed);
        QFETCH(int, rangs);
        const auto ecran = ecran_compose(*ed);
        remplir_promotion(fichier);
        classe_courante = 3;
        eleve_selectionne = "Élève 3-1";
        auto* fiche = ecran->findChild<fiche_eleve*>();
        fiche->remplir();
        const Graphique g = remplir_graphique(fiche->fiche());
        QCOMPARE(int(g.barres.size()), int(ed->competences.size()));
        QFont police("Arial");
        police.setPixelSize(11);
        const QFontMetrics mesure(police);
        const std::vector<QRect> places = places_des_codes(g, mesure);
        QSet<int> lignes;
        std::vector<QRect> textes;
        for (int k = 0; k < int(places.size()); ++k) {
            const int largeur = mesure.horizontalAdvance(g.barres[k].libelle);
            QVERIFY2(largeur <= places[k].width(), qPrintable(g.barres[k].libelle));
            QRect texte(0, places[k].y(), largeur, places[k].height());
            texte.moveCenter(places[k].center());
            for (const QRect& autre : textes)
                QVERIFY2(!autre.adjusted(-1, 0, 1, 0).intersects(texte), qPrintable(g.barres[k].libelle));
            textes.push_back(texte);
            lignes << texte.y();
            QVERIFY(texte.bottom() < 464);
        }
        QCOMPARE(lignes.size(), rangs);
    }
};

QTEST_SUIVI_MAIN(TestPagesEcran)
#include "test_pages_ecran.moc"
