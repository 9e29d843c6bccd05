// Démarrage : contrôle de la hauteur d'écran, couleurs par défaut, boîtes standard en français.

#include <QTemporaryDir>

#include "data/fichiers.h"
#include "outils/outils.h"
#include "outils/outils_fichiers.h"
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

    // Un enregistrement qui dépasse la taille de fichier permise est un échec signalé, pas la fin du programme.
    void depassement_de_taille_signale_sans_tuer() {
        if (!processus_fils_disponibles())
            QSKIP("processus fils POSIX indisponibles");
        preparer_application(*qApp);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("soudure.TPC");
        ConditionsFils limite;
        limite.taille_fichier_max = 4096;
        const ResultatFils fils = dans_un_processus_fils(
            [&] {
                TDefinitionTP tp{};
                QString erreur;
                return ecrire_fichier_TP(chemin, tp, &erreur) ? QString("réussi") : erreur;
            },
            limite);
        QCOMPARE(fils.signal, 0);
        QVERIFY(fils.termine);
        QVERIFY2(fils.texte.endsWith("il dépasse la taille de fichier permise."), qPrintable(fils.texte));
    }
};

QTEST_SUIVI_MAIN(TestDemarrage)
#include "test_demarrage.moc"
