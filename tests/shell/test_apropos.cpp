// Boîte A propos : neuf lignes déchiffrées à chaque ouverture, défilement pendant l'affichage.
#include <QTimer>

#include "outils/outils.h"
#include "shell/Ecran_principal.h"
#include "shell/apropos.h"

class TestAPropos : public QObject {
    Q_OBJECT
private slots:
    void ouverte_deux_fois() {
        Ecran_principal fenetre;
        for (int fois = 1; fois <= 2; ++fois) {
            QStringList lignes;
            bool defilait = false;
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
            QCOMPARE(lignes[2], QString("sur Installations Nucléaires"));
            QVERIFY(defilait);
        }
    }
};

QTEST_SUIVI_MAIN(TestAPropos)
#include "test_apropos.moc"
