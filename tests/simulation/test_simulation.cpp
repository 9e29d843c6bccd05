// Simulation d'une année d'enseignant sous pannes : une courte campagne sur des graines fixes (chaque action vérifiée
// contre le modèle), et les suites fautives gardées dans simulation/regressions/, rejouées.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "data/edition.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "simulation/monde.h"
#include "simulation/points_de_crash.h"
#include "simulation/reduction.h"

namespace {
// Sur le disque en mémoire quand il y en a un : la campagne écrit des dizaines de fichiers de 28,9 Mo.
std::unique_ptr<QTemporaryDir> dossier_de_travail() {
    const QString memoire = "/dev/shm";
    return QFileInfo(memoire).isWritable() ? std::make_unique<QTemporaryDir>(memoire + "/test_simulation-XXXXXX")
                                           : std::make_unique<QTemporaryDir>();
}

QString recit(const Issue& issue) {
    QString t;
    for (int k = 0; k < issue.descriptions.size(); ++k)
        t += QString("\n  %1. %2").arg(k + 1).arg(issue.descriptions[k]);
    return t + "\n  → " + issue.violation;
}
} // namespace

class TestSimulation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        utiliser_edition(edition_dore());
        renoncer_aux_droits_de_root();
    }

    void suite_ecrite_puis_relue() {
        const std::vector<Action> suite = generer_actions(7, 50);
        std::vector<Action> relue;
        QString erreur;
        QVERIFY2(lire_suite(ecrire_suite(suite, {"une description # avec un dièse"}), relue, &erreur),
                 qPrintable(erreur));
        QVERIFY(relue == suite);
        QVERIFY(generer_actions(7, 50) == suite);
    }

    // Un millier d'actions (SIMULATION_PAS pour plus) : une violation est réduite, puis montrée pas à pas.
    void campagne_courte() {
        const qint64 voulus =
            qEnvironmentVariableIsSet("SIMULATION_PAS") ? qEnvironmentVariableIntValue("SIMULATION_PAS") : 1000;
        const auto d = dossier_de_travail();
        QElapsedTimer chrono;
        chrono.start();
        qint64 pas = 0;
        for (quint64 graine = 1; pas < voulus; ++graine) {
            const std::vector<Action> suite = generer_actions(graine, 100);
            const Issue issue = jouer_suite(suite, d->filePath("graine"));
            pas += issue.pas;
            if (!issue.violation.isEmpty()) {
                const std::vector<Action> courte = reduire(suite, d->filePath("réduction"));
                const Issue rejeu = jouer_suite(courte, d->filePath("réduction"));
                QFAIL(qPrintable(QString("graine %1, réduite à %2 actions :").arg(graine).arg(courte.size()) +
                                 recit(rejeu) + "\n" + ecrire_suite(courte)));
            }
        }
        qInfo("%lld pas, %.1f par seconde", pas, double(pas) * 1000 / double(std::max<qint64>(1, chrono.elapsed())));
    }

    // Les suites qui ont trouvé une faute du programme, rejouées une fois la faute corrigée.
    void regressions_data() {
        QTest::addColumn<QString>("chemin");
        const QDir d(DOSSIER_REGRESSIONS_SIMULATION);
        for (const QString& nom : d.entryList({"*.txt"}, QDir::Files))
            QTest::newRow(qPrintable(nom)) << d.filePath(nom);
    }
    void regressions() {
        QFETCH(QString, chemin);
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        std::vector<Action> suite;
        QString erreur;
        QVERIFY2(lire_suite(QString::fromUtf8(f.readAll()), suite, &erreur), qPrintable(erreur));
        const auto d = dossier_de_travail();
        const Issue issue = jouer_suite(suite, d->filePath("rejeu"));
        QVERIFY2(issue.violation.isEmpty(), qPrintable(recit(issue)));
        QCOMPARE(issue.pas, int(suite.size()));
    }

    // Chaque opération qui écrit, arrêtée net à chacun de ses appels au système de fichiers : rien ne se perd.
    void points_de_crash_data() {
        QTest::addColumn<QString>("operation");
        for (const QString& o : operations_ecrivantes())
            QTest::newRow(qPrintable(o)) << o;
    }
    void points_de_crash() {
        QFETCH(QString, operation);
        const auto d = dossier_de_travail();
        const BilanPoints b = essayer_points_de_crash(PROGRAMME_SIMULATION, operation, d->path());
        QVERIFY2(b.pertes.isEmpty(), qPrintable(b.pertes.join('\n')));
        QCOMPARE(b.essais, int(b.appels.size()) + 1);
        qInfo("%s : %lld arrêts essayés, %lld restes, %lld verrous repris après dix secondes", qPrintable(operation),
              qlonglong(b.essais), qlonglong(b.restes.size()), qlonglong(b.attentes.size()));
    }
};

QTEST_SUIVI_MAIN(TestSimulation)
#include "test_simulation.moc"
