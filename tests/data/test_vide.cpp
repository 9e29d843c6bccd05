/*
 * Holds one slot that always passes, so the test harness itself runs.
 */
#include "outils/outils.h"
class TestVide : public QObject { Q_OBJECT private slots: void rien() { QVERIFY(true); } };
QTEST_SUIVI_MAIN(TestVide)
#include "test_vide.moc"
