// Impression de textes sur A4 dans un PDF : pages suivantes quand la page est pleine, un texte par page.
#include <QTemporaryDir>

#include "outils/outils.h"
#include "outils/outils_pdf.h"
#include "shell/impression.h"

class TestImpression : public QObject {
    Q_OBJECT
private slots:
    void texte_long_sur_plusieurs_pages() {
        QTemporaryDir dossier;
        QStringList long_texte;
        for (int i = 1; i <= 120; ++i)
            long_texte << "Ligne numéro " + QString::number(i);
        dialogues::Scenario s;
        // Two print dialogs are queued: the first prints to a.pdf, the second gets an empty path
        // and counts as refused, which makes the second call return false.
        s.imprimer(dossier.filePath("a.pdf")).imprimer({});
        QVERIFY(imprimer_textes({long_texte, {"Élève suivant"}}, "Essai"));
        QVERIFY(!imprimer_textes({long_texte}, "Essai")); // boîte d'impression refusée
        VERIFIER_SCENARIO(s);
        const QStringList pages = pages_pdf(dossier.filePath("a.pdf"));
        // Two pages or more hold the 120 lines, and "Élève suivant" starts a page of its own.
        QVERIFY(pages.size() >= 3);
        QVERIFY(pages.first().contains("Ligne numéro 1\n"));
        QVERIFY(pages[pages.size() - 2].contains("Ligne numéro 120"));
        QCOMPARE(pages.last().trimmed(), QString("Élève suivant"));
        const QString tout = pages.join("");
        for (int i = 1; i <= 120; ++i)
            QVERIFY(tout.contains("Ligne numéro " + QString::number(i) + "\n"));
    }
};

QTEST_SUIVI_MAIN(TestImpression)
#include "test_impression.moc"
