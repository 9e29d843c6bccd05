// Boîte A propos : neuf lignes déchiffrées à chaque ouverture, défilement pendant l'affichage.
#include <QTimer>

#include "data/edition.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "shell/apropos.h"

// Registers const Edition* as a metatype so the data table can hold a pointer to each edition and
// QFETCH can read it back.
Q_DECLARE_METATYPE(const Edition*)

class TestAPropos : public QObject {
    Q_OBJECT
private slots:
    void ouverte_deux_fois_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::addColumn<QString>("diplome");
        QTest::newRow("DORE") << &edition_dore() << "sur Installations Nucléaires";
        QTest::newRow("SEN") << &edition_sen() << "Electroniques Numériques";
    }
    void ouverte_deux_fois() {
        QFETCH(const Edition*, ed);
        QFETCH(QString, diplome);
        const auto ecran = ecran_compose(*ed);
        Ecran_principal& fenetre = *ecran;
        // Two openings in a row: each one must again give the nine lines and a scrolling panel.
        for (int fois = 1; fois <= 2; ++fois) {
            QStringList lignes;
            bool defilait = false;
            // trigger() below blocks in the modal box's event loop. This zero-delay timer, queued
            // just before, runs inside that loop. It copies the box's lines and scroll state into
            // the captured locals, then accept() closes the box so trigger() returns and the
            // checks run.
            QTimer::singleShot(0, this, [&] {
                auto* boite = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
                QVERIFY(boite);
                QCOMPARE(boite->windowTitle(), QString("A propos"));
                QCOMPARE(boite->size(), QSize(239, 160));
                lignes = boite->ui.SecretPanel1->lignes();
                defilait = boite->ui.SecretPanel1->defile();
                boite->accept();
            });
            fenetre.ui.actionA_propos->trigger();
            QCOMPARE(lignes.size(), 9);
            QCOMPARE(lignes.first(), QString("Outil de suivi"));
            QCOMPARE(lignes[2], diplome);
            QVERIFY(defilait);
        }
        // Puts the DORE edition back as the chosen one so later tests start from it.
        choisir_edition(edition_dore());
    }
};

QTEST_SUIVI_MAIN(TestAPropos)
#include "test_apropos.moc"
