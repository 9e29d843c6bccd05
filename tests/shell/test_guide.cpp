// Guide livré à côté de chaque programme : présent là où "Aide" et F1 le cherchent, sans lien ni image cassés.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "data/edition.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"

class TestGuide : public QObject {
    Q_OBJECT

private slots:
    // QSKIP in initTestCase skips every test of the class, so on Windows no guide row runs at all.
    void initTestCase() {
#ifdef Q_OS_WIN
        QSKIP("sous Windows l'aide est le .chm d'origine");
#endif
    }

    void liens_et_images_data() {
        QTest::addColumn<QString>("guide");
        QTest::newRow("DORE") << QCoreApplication::applicationDirPath() + "/" + edition_dore().fichier_aide;
        QTest::newRow("SEN") << dossier_fichiers_sen() + edition_sen().fichier_aide;
    }
    // Chaque image, feuille de style ou page liée existe ; chaque ancre visée est définie une fois.
    void liens_et_images() {
        QFETCH(QString, guide);
        // Aide and F1 must name the same file, otherwise the HTML checked below would not be the
        // one F1 opens.
        for (const Edition* e : {&edition_dore(), &edition_sen()})
            QCOMPARE(e->fichier_aide_F1, e->fichier_aide);
        QFile f(guide);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(guide));
        const QString html = QString::fromUtf8(f.readAll());
        const QDir dossier = QFileInfo(guide).dir();
        QSet<QString> ancres;
        // Anchors are gathered in a pass of their own so that a link to an anchor defined further
        // down still resolves; a repeated id fails at once.
        for (const auto& m : QRegularExpression(R"re(\sid="([^"]+)")re").globalMatch(html)) {
            QVERIFY2(!ancres.contains(m.captured(1)), qPrintable("ancre en double : " + m.captured(1)));
            ancres.insert(m.captured(1));
        }
        int images = 0;
        for (const auto& m : QRegularExpression(R"re(\s(?:href|src)="([^"]+)")re").globalMatch(html)) {
            const QString cible = m.captured(1);
            if (cible.startsWith('#')) {
                QVERIFY2(ancres.contains(cible.mid(1)), qPrintable("ancre absente : " + cible));
                continue;
            }
            // Targets containing "://" fail here, before the existence check, so an outside link
            // is reported as such and not as a missing file.
            QVERIFY2(!cible.contains("://"), qPrintable("lien hors du guide : " + cible));
            // Relative targets are resolved against the guide's own folder.
            QVERIFY2(QFileInfo(dossier.filePath(cible)).isFile(), qPrintable("fichier absent : " + cible));
            // The bool adds 0 or 1, counting PNG targets; at least one must exist.
            images += cible.endsWith(".png");
        }
        QVERIFY2(images > 0, "guide sans captures d'écran");
    }
};

QTEST_SUIVI_MAIN(TestGuide)
#include "test_guide.moc"
