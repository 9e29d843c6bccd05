// Les entrées qui ont fait tomber une cible de fuzzing (fuzz/regressions/<cible>/), et les graines de chaque
// cible (fuzz/corpus/<cible>/), rejouées par la fonction d'entrée de la cible dans la construction de
// contrôle : un accès mémoire fautif, un comportement indéfini ou un indice hors d'un tableau arrête le test.
#include <QDir>
#include <QFile>

#include "data/chaine.h"
#include "fuzz/entrees.h"
#include "outils/outils.h"

class TestRegressionsFuzz : public QObject {
    Q_OBJECT
private slots:
    // Les cibles rendent leur enregistrement de travail intact après chaque entrée : vérifié ici à chaque fois.
    void initTestCase() { qputenv("FUZZ_VERIFIER_RESTAURATION", "1"); }

    void rejouer_data() {
        QTest::addColumn<int>("cible");
        QTest::addColumn<QString>("chemin");
        for (int i = 0; i < int(std::size(cibles_fuzz)); ++i)
            for (const char* dossier : {"regressions", "corpus"}) {
                const QDir d(QStringLiteral(DOSSIER_FUZZ "/%1/%2").arg(dossier, cibles_fuzz[i].nom));
                for (const QString& nom : d.entryList(QDir::Files, QDir::Name))
                    QTest::newRow(qPrintable(QStringLiteral("%1/%2/%3").arg(dossier, cibles_fuzz[i].nom, nom)))
                        << i << d.filePath(nom);
            }
    }
    void rejouer() {
        QFETCH(int, cible);
        QFETCH(QString, chemin);
        QFile f(chemin);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(chemin));
        const QByteArray octets = f.readAll();
        acces_hors_limites = 0;
        cibles_fuzz[cible].entree(reinterpret_cast<const uint8_t*>(octets.constData()), size_t(octets.size()));
        QCOMPARE(acces_hors_limites, 0L);
    }
};

QTEST_SUIVI_MAIN(TestRegressionsFuzz)
#include "test_regressions_fuzz.moc"
