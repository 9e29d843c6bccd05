// Simulation d'une année d'enseignant sous pannes : les suites d'actions s'écrivent et se relisent à l'identique.
#include "data/edition.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "simulation/actions.h"
#include "simulation/monde.h"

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
};

QTEST_SUIVI_MAIN(TestSimulation)
#include "test_simulation.moc"
