// Démarrage : contrôle de la hauteur d'écran, couleurs par défaut, boîtes standard en français.

#include "outils/outils.h"
#include "shell/demarrage.h"

class TestDemarrage : public QObject {
    Q_OBJECT
private slots:
    void hauteur_d_ecran_data() {
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("1024 × 768") << 768 << true;
        QTest::newRow("760 pixels") << 760 << true;
        QTest::newRow("1280 × 720") << 720 << false;
    }
    void hauteur_d_ecran() {
        QFETCH(int, hauteur);
        QFETCH(bool, accepte);
        dialogues::Scenario s;
        if (!accepte)
            s.ok();
        QCOMPARE(initialiser_ecran(hauteur), accepte);
        VERIFIER_SCENARIO(s);
        if (!accepte)
            QCOMPARE(s.textes, QStringList{"La résolution du moniteur ( au moins 1024x768 ) ne permet pas de "
                                           "lancer l'application"});
        QCOMPARE(couleurs_referentiel[1], QColor(255, 255, 225));
        QCOMPARE(couleurs_referentiel[5], QColor(157, 185, 235));
        QCOMPARE(couleurs_referentiel[10], QColor(216, 228, 248));
    }

    void boites_standard_en_francais() {
        preparer_application(*qApp);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annuler"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QString("&Nom de fichier :"));
    }
};

QTEST_SUIVI_MAIN(TestDemarrage)
#include "test_demarrage.moc"
