// Démarrage : tout écran convient, couleurs par défaut, boîtes standard en français.

#include <QTemporaryDir>

#include "data/fichiers.h"
#include "outils/outils.h"
#include "outils/outils_fichiers.h"
#include "shell/demarrage.h"

class TestDemarrage : public QObject {
    Q_OBJECT
private slots:
    // Tout écran convient, même plus petit que 1024 × 768 (un portable à 125 % laisse 1093 × 614) : aucune boîte
    // n'arrête le lancement, et les couleurs par défaut sont posées.
    void tout_ecran_convient() {
        dialogues::Scenario s;
        initialiser_ecran();
        VERIFIER_SCENARIO(s);
        QVERIFY2(s.textes.isEmpty(), qPrintable(s.textes.join('\n')));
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
