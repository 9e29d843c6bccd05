// Planning d'une rotation écrit dans le modèle livré, relu dans le XML du document produit.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "outils/outils.h"
#include "outils/outils_rotations.h"
#include "rotations/planning.h"

namespace {
QString modele() {
    return QCoreApplication::applicationDirPath() + "/modele_planning.docx";
}
} // namespace

class TestPlanning : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void planning_de_quatre_binomes() {
        auto f = nouvel_enregistrement();
        poser_rotation(*f, 3, 1, 2, "Hiver", {"Autre groupe"});
        poser_rotation(*f, 3, 2, 2, "", {"Pompe", "Vanne", "Moteur", "Capteur"},
                       {"02/10/2024", "09/10/2024", "16/10/2024", "23/10/2024"},
                       {"Alain/Béa", "Chloé/", "Dan/Eve", "Fay/Gil"});
        const QString chemin = dossier.filePath("planning.docx");
        QCOMPARE(ecrire_planning(*f, 3, 2, 2, 4, "Groupe B", modele(), chemin), QString());

        const QList<QStringList> t1 = tableau_docx(chemin, 1);
        QCOMPARE(t1.size(), 9);
        QCOMPARE(t1[0], QStringList{"Hiver"});
        QStringList titres;
        for (int i = 3; i < 9; ++i)
            titres << t1[i];
        QCOMPARE(titres,
                 (QStringList{"TP1 : Pompe", "TP2 : Vanne", "TP3 : Moteur", "TP4 : Capteur", "TP5 : ", "TP6 : "}));

        const QList<QStringList> t2 = tableau_docx(chemin, 2);
        QCOMPARE(t2.size(), 11);
        QCOMPARE(t2[0], QStringList{"Groupe B"});
        QCOMPARE(t2[4],
                 (QStringList{"Binômes \\ Dates", "02/10/2024", "09/10/2024", "16/10/2024", "23/10/2024", "", ""}));
        const QStringList grille[] = {{"Alain\rBéa", "TP1", "TP2", "TP3", "TP4", "", ""},
                                      {"Chloé\r", "TP2", "TP3", "TP4", "TP1", "", ""},
                                      {"Dan\rEve", "TP3", "TP4", "TP1", "TP2", "", ""},
                                      {"Fay\rGil", "TP4", "TP1", "TP2", "TP3", "", ""},
                                      {"\r", "", "", "", "", "", ""},
                                      {"\r", "", "", "", "", "", ""}};
        for (int p = 0; p < 6; ++p)
            QCOMPARE(t2[5 + p], grille[p]);
    }

    void modele_manquant() {
        auto f = nouvel_enregistrement();
        const QString absent = dossier.filePath("absent/modele_planning.docx");
        const QString chemin = dossier.filePath("jamais.docx");
        QCOMPARE(ecrire_planning(*f, 1, 1, 1, 0, "Groupe 1", absent, chemin),
                 "Le modèle de document est introuvable ou illisible : " + QDir::toNativeSeparators(absent));
        QVERIFY(!QFile::exists(chemin));
    }

    void nom_du_document_data() {
        QTest::addColumn<QString>("rotation");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<QString>("nom");
        QTest::newRow("groupe nommé") << "Hiver"
                                      << "A"
                                      << "Planning Hiver groupe A";
        QTest::newRow("libellé vide") << "Hiver"
                                      << ""
                                      << "Planning Hiver groupe";
    }
    void nom_du_document() {
        QFETCH(QString, rotation);
        QFETCH(QString, libelle);
        QFETCH(QString, nom);
        QCOMPARE(nom_document_planning(rotation, libelle), nom);
    }
};

QTEST_SUIVI_MAIN(TestPlanning)
#include "test_planning.moc"
