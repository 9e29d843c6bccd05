// Document de traitement de texte rempli à partir d'un modèle : cellules posées et complétées, paragraphes,
// fichier nouveau jamais écrasé, modèle manquant ou abîmé.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "outils/outils.h"
#include "outils/outils_rotations.h"
#include "shell/document_word.h"

namespace {
QString modele() {
    return QCoreApplication::applicationDirPath() + "/modele_planning.docx";
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestDocumentWord : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    // Checks the two write calls, both addressed as (table, row, column): fixer_texte replaces a
    // cell's text and ajouter_texte appends to it. Cell (1, 4, 1) already holds "TP1 : ", so
    // appending "Pompe & <vanne>" must give "TP1 : Pompe & <vanne>", with the & and angle brackets
    // kept as text. A "\r" stays in the text, a tab is stored apart, and the \x01 control
    // character is dropped.
    void cellules_posees_et_completees() {
        document_word doc;
        QVERIFY2(doc.ouvrir(modele()), qPrintable(doc.erreur()));
        QCOMPARE(doc.texte(1, 4, 1), QString("TP1 : "));
        QVERIFY(doc.fixer_texte(1, 1, 1, "Hiver\r2e ligne"));
        QVERIFY(doc.ajouter_texte(1, 4, 1, "Pompe & <vanne>"));
        QVERIFY(doc.ajouter_texte(2, 6, 1, "Alain"));
        QVERIFY(doc.ajouter_texte(2, 6, 1, "\rBéa\tB"));
        QVERIFY(doc.ajouter_texte(2, 7, 1, QString("sans\x01 contrôle")));
        QVERIFY(doc.fixer_texte(2, 1, 1, ""));
        const QString chemin = dossier.filePath("rempli.docx");
        QVERIFY2(doc.enregistrer(chemin), qPrintable(doc.erreur()));

        // Relu directement dans le XML écrit.
        const QList<QStringList> t1 = tableau_docx(chemin, 1);
        // Table 1 has 9 rows, so t1[3] is the fourth row, the one that held "TP1 : ", while the
        // untouched fifth row still reads "TP2 : ".
        QCOMPARE(t1.size(), 9);
        QCOMPARE(t1[0], QStringList{"Hiver\r2e ligne"});
        QCOMPARE(t1[3], QStringList{"TP1 : Pompe & <vanne>"});
        QCOMPARE(t1[4], QStringList{"TP2 : "});
        const QList<QStringList> t2 = tableau_docx(chemin, 2);
        QCOMPARE(t2.size(), 11);
        QCOMPARE(t2[0], QStringList{""});
        // t2[5] is row 6 of table 2, which has 7 cells; both appends went into its first cell, one
        // after the other.
        QCOMPARE(t2[5].size(), 7);
        QCOMPARE(t2[5][0], QString("Alain\rBéaB")); // la tabulation est un élément, pas du texte
        QCOMPARE(t2[6][0], QString("sans contrôle"));
        // Et par la classe elle-même, qui rend les tabulations.
        document_word relu;
        QVERIFY(relu.ouvrir(chemin));
        // Unlike the raw XML read above, reading back through the class returns the tab as "\t"
        // between "Béa" and "B".
        QCOMPARE(relu.texte(2, 6, 1), QString("Alain\rBéa\tB"));
        // Table 2 has 11 rows, so row 12 yields a null string, which is not the same as an empty
        // one.
        QVERIFY(relu.texte(2, 12, 1).isNull());
        // Le modèle n'a pas changé.
        document_word vierge;
        QVERIFY(vierge.ouvrir(modele()));
        // Saving went to a new path, so the template's first cell still holds its own heading.
        QCOMPARE(vierge.texte(1, 1, 1), QString("Nom de la rotation"));
    }

    // Each failed call returns false and leaves a message naming row, column, table and the
    // template path in native separators. Table 3, column 2 of table 1 and table 0 are all
    // refused, so table numbers start at 1.
    void cellule_absente() {
        document_word doc;
        QVERIFY(doc.ouvrir(modele()));
        QVERIFY(!doc.ajouter_texte(2, 12, 1, "x"));
        QCOMPARE(doc.erreur(), "Le modèle de document n'a pas de cellule (ligne 12, colonne 1) dans son tableau 2 : " +
                                   QDir::toNativeSeparators(modele()));
        QVERIFY(!doc.fixer_texte(3, 1, 1, "x"));
        QVERIFY(!doc.fixer_texte(1, 1, 2, "x"));
        QVERIFY(!doc.fixer_texte(0, 1, 1, "x"));
    }

    // An empty byte array means no file is written at all. "bonjour" is not a zip. The first 2000
    // bytes of the real template start like a zip but lose its end, and are reported the same way
    // as "bonjour".
    void modele_manquant_ou_abime_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("debut_message");
        QTest::newRow("manquant") << QByteArray() << "Le modèle de document est introuvable ou illisible : ";
        QTest::newRow("pas un zip") << QByteArray("bonjour")
                                    << "Le modèle de document n'est pas un document Word "
                                       "(.docx) valide : ";
        // Un vrai zip sans document : le modèle tronqué de sa fin n'en est plus un non plus.
        QTest::newRow("tronqué") << contenu(modele()).left(2000)
                                 << "Le modèle de document n'est pas un document Word (.docx) valide : ";
    }
    void modele_manquant_ou_abime() {
        QFETCH(QByteArray, octets);
        QFETCH(QString, debut_message);
        // The data tag goes into the file name, so each row gets its own file in the directory
        // shared by the class.
        const QString chemin = dossier.filePath(QString("modele_%1.docx").arg(QTest::currentDataTag()));
        if (!octets.isEmpty()) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(octets);
        }
        document_word doc;
        QVERIFY(!doc.ouvrir(chemin));
        QCOMPARE(doc.erreur(), debut_message + QDir::toNativeSeparators(chemin));
        // After a failed open, enregistrer must fail as well and create no file.
        QVERIFY(!doc.enregistrer(dossier.filePath("jamais.docx")));
        QVERIFY(!QFile::exists(dossier.filePath("jamais.docx")));
    }

    // enregistrer never overwrites: the existing file keeps "ancien" and the error names it. A
    // path whose parent directory does not exist fails too.
    void jamais_sur_un_fichier_existant() {
        const QString chemin = dossier.filePath("existant.docx");
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ancien");
        }
        document_word doc;
        QVERIFY(doc.ouvrir(modele()));
        QVERIFY(!doc.enregistrer(chemin));
        QCOMPARE(doc.erreur(), "Impossible d'écrire le document : " + QDir::toNativeSeparators(chemin));
        QCOMPARE(contenu(chemin), QByteArray("ancien"));
        QVERIFY(!doc.enregistrer(dossier.filePath("pas/de/dossier.docx")));
    }

    // Worked cases for chemin_nouveau_document: a taken name goes on from " (2)" to the first free
    // number, here " (3)". Path separators and the colon become "-", and the leading ".."
    // disappears. A name with nothing readable becomes "Document", a reserved Windows device name
    // gets "_", and a trailing dot is dropped before the extension.
    void chemin_d_un_nouveau_document_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QStringList>("existants");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("libre") << "Planning Hiver groupe A" << QStringList{} << "Planning Hiver groupe A.docx";
        QTest::newRow("pris deux fois") << "Planning" << QStringList{"Planning.docx", "Planning (2).docx"}
                                        << "Planning (3).docx";
        QTest::newRow("séparateurs") << "../R1/R2\\x: groupe" << QStringList{} << "-R1-R2-x- groupe.docx";
        QTest::newRow("rien de lisible") << "  ..  " << QStringList{} << "Document.docx";
        QTest::newRow("nom réservé de Windows") << "Aux" << QStringList{} << "Aux_.docx";
        QTest::newRow("point final") << "Planning TP." << QStringList{} << "Planning TP.docx";
    }
    void chemin_d_un_nouveau_document() {
        QFETCH(QString, nom);
        QFETCH(QStringList, existants);
        QFETCH(QString, attendu);
        QTemporaryDir d;
        // The files are created empty; only their existence matters to the name chosen.
        for (const QString& e : existants) {
            QFile f(d.filePath(e));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(chemin_nouveau_document(d.path(), nom, "docx"), d.filePath(attendu));
    }
};

QTEST_SUIVI_MAIN(TestDocumentWord)
#include "test_document_word.moc"
