// Guide livré à côté du programme : présent là où "Aide" et F1 le cherchent, sans lien ni image cassés.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "outils/outils.h"
#include "shell/Ecran_principal.h"

class TestGuide : public QObject {
    Q_OBJECT
    QString guide = QCoreApplication::applicationDirPath() + "/" + Ecran_principal::fichier_aide;

private slots:
    void initTestCase() {
#ifdef Q_OS_WIN
        QSKIP("sous Windows l'aide est le .chm d'origine");
#endif
        QVERIFY2(QFile::exists(guide), qPrintable(guide));
    }

    // Chaque image, feuille de style ou page liée existe ; chaque ancre visée est définie une fois.
    void liens_et_images() {
        QFile f(guide);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        const QDir dossier = QFileInfo(guide).dir();
        QSet<QString> ancres;
        for (const auto& m : QRegularExpression(R"re(\sid="([^"]+)")re").globalMatch(html)) {
            QVERIFY2(!ancres.contains(m.captured(1)), qPrintable("ancre en double : " + m.captured(1)));
            ancres.insert(m.captured(1));
        }
        int images = 0;
        for (const auto& m : QRegularExpression(R"re(\s(?:href|src)="([^"]+)")re").globalMatch(html)) {
            const QString cible = m.captured(1);
            if (cible.startsWith('#'))
                QVERIFY2(ancres.contains(cible.mid(1)), qPrintable("ancre absente : " + cible));
            else {
            QVERIFY2(!cible.contains("://"), qPrintable("lien hors du guide : " + cible));
            QVERIFY2(QFileInfo(dossier.filePath(cible)).isFile(), qPrintable("fichier absent : " + cible));
            images += cible.endsWith(".png");
            }
    }
    QVERIFY(images > 0);
}
}
;

QTEST_SUIVI_MAIN(TestGuide)
#include "test_guide.moc"
