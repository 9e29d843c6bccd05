// Planning d'une rotation écrit dans le modèle livré, relu dans le XML du document produit.
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include "outils/outils.h"
#include "outils/outils_rotations.h"
#include "rotations/planning.h"

namespace {
// The template is looked up next to the test executable, so it must be deployed there.
QString modele() {
    return QCoreApplication::applicationDirPath() + "/modele_planning.docx";
}
} // namespace

// Holds a temporary folder that lives as long as the test object. Every test writes its own file
// name inside it.
class TestPlanning : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void planning_de_quatre_binomes() {
        auto f = nouvel_enregistrement();
        // Group 1 carries the rotation name "Hiver", while group 2 has no name of its own. The
        // planning of group 2 still shows "Hiver", so the title is read from group 1.
        poser_rotation(*f, 3, 1, 2, "Hiver", {"Autre groupe"});
        poser_rotation(*f, 3, 2, 2, "", {"Pompe", "Vanne", "Moteur", "Capteur"},
                       {"02/10/2024", "09/10/2024", "16/10/2024", "23/10/2024"},
                       {"Alain/Béa", "Chloé/", "Dan/Eve", "Fay/Gil"});
        const QString chemin = dossier.filePath("planning.docx");
        // An empty returned string means the document was written without error.
        QCOMPARE(ecrire_planning(*f, 3, 2, 2, 4, "Groupe B", modele(), chemin), QString());

        const QList<QStringList> t1 = tableau_docx(chemin, 1);
        QCOMPARE(t1.size(), 9);
        QCOMPARE(t1[0], QStringList{"Hiver"});
        QStringList titres;
        // Rows 3 to 8 of the first table hold six TP titles. The two titles beyond the four given
        // TPs stay as "TP5 : " and "TP6 : ".
        for (int i = 3; i < 9; ++i)
            titres << t1[i];
        QCOMPARE(titres,
                 (QStringList{"TP1 : Pompe", "TP2 : Vanne", "TP3 : Moteur", "TP4 : Capteur", "TP5 : ", "TP6 : "}));

        const QList<QStringList> t2 = tableau_docx(chemin, 2);
        QCOMPARE(t2.size(), 11);
        QCOMPARE(t2[0], QStringList{"Groupe B"});
        // Row 4 is the date header, with seven columns; the two date columns beyond the four dates
        // are empty.
        QCOMPARE(t2[4],
                 (QStringList{"Binômes \\ Dates", "02/10/2024", "09/10/2024", "16/10/2024", "23/10/2024", "", ""}));
        // Within each pair, the two names are joined by \r. Each pair moves one TP further per
        // date: pair 2 goes TP2, TP3, TP4, then wraps to TP1 on the fourth date. The two rows
        // without a pair hold only "\r".
        const QStringList grille[] = {{"Alain\rBéa", "TP1", "TP2", "TP3", "TP4", "", ""},
                                      {"Chloé\r", "TP2", "TP3", "TP4", "TP1", "", ""},
                                      {"Dan\rEve", "TP3", "TP4", "TP1", "TP2", "", ""},
                                      {"Fay\rGil", "TP4", "TP1", "TP2", "TP3", "", ""},
                                      {"\r", "", "", "", "", "", ""},
                                      {"\r", "", "", "", "", "", ""}};
        for (int p = 0; p < 6; ++p)
            QCOMPARE(t2[5 + p], grille[p]);
    }

    // Dans le traitement de texte, chaque colonne de dates tient une date entière ("25/01/2016") sur une ligne,
    // dans la police du document, et le tableau tient dans la largeur de la page.
    void colonnes_des_dates_assez_larges() {
        auto f = nouvel_enregistrement();
        const QString chemin = dossier.filePath("dates.docx");
        QCOMPARE(ecrire_planning(*f, 1, 1, 1, 6, "Groupe 1", modele(), chemin), QString());
        pugi::xml_document document, styles;
        const QByteArray xml = partie_docx(chemin, "word/document.xml");
        const QByteArray xml_styles = partie_docx(chemin, "word/styles.xml");
        QVERIFY(document.load_buffer(xml.constData(), size_t(xml.size())));
        QVERIFY(styles.load_buffer(xml_styles.constData(), size_t(xml_styles.size())));
        // Reads a width attribute "w:w" as an integer, in twentieths of a point.
        auto nombre = [](const pugi::xpath_node& n) { return n.node().attribute("w:w").as_int(); };

        // Police par défaut du document (taille en demi-points) et marges des cellules.
        const pugi::xml_node defaut = styles.select_node("//w:docDefaults/w:rPrDefault/w:rPr").node();
        QFont police(QString::fromUtf8(defaut.child("w:rFonts").attribute("w:ascii").value()));
        // Une taille en pixels de 20 par point : la largeur se lit en vingtièmes de point, comme les colonnes.
        police.setPixelSize(defaut.child("w:sz").attribute("w:val").as_int() * 10);
        const pugi::xml_node marges = styles.select_node("//w:style[@w:type='table']/w:tblPr/w:tblCellMar").node();
        // The left and right cell margins are taken off each column, because the text can use only
        // the width between them.
        const int marge =
            marges.child("w:left").attribute("w:w").as_int() + marges.child("w:right").attribute("w:w").as_int();
        const double date = QFontMetricsF(police).horizontalAdvance("25/01/2016");
        // A date measured this way is well over 900. A font or size that failed to load would
        // shrink the measure and let the width checks pass too easily.
        QVERIFY(date > 900);

        // tbl[2] is the planning grid: one names column followed by six date columns.
        const pugi::xpath_node_set colonnes = document.select_nodes("/w:document/w:body/w:tbl[2]/w:tblGrid/w:gridCol");
        QCOMPARE(colonnes.size(), size_t(7));
        const pugi::xpath_node_set cases =
            document.select_nodes("/w:document/w:body/w:tbl[2]/w:tr[5]/w:tc/w:tcPr/w:tcW");
        QCOMPARE(cases.size(), size_t(7));
        int total = 0;
        for (size_t c = 0; c < colonnes.size(); ++c) {
            total += nombre(colonnes[c]);
            // The names column is counted in the total width but is not held to the date width.
            if (c == 0)
                continue;
            QVERIFY2(nombre(colonnes[c]) - marge >= date && nombre(cases[c]) - marge >= date,
                     qPrintable(QString("colonne %1 : %2 vingtièmes de point pour une date de %3")
                                    .arg(c + 1)
                                    .arg(nombre(colonnes[c]) - marge)
                                    .arg(date)));
        }
        const pugi::xml_node section = document.select_node("/w:document/w:body/w:sectPr").node();
        // The usable width is the page width minus the left and right page margins.
        const int largeur = section.child("w:pgSz").attribute("w:w").as_int() -
                            section.child("w:pgMar").attribute("w:left").as_int() -
                            section.child("w:pgMar").attribute("w:right").as_int();
        QVERIFY2(total <= largeur, qPrintable(QString("%1 > %2").arg(total).arg(largeur)));
    }

    void modele_manquant() {
        auto f = nouvel_enregistrement();
        const QString absent = dossier.filePath("absent/modele_planning.docx");
        const QString chemin = dossier.filePath("jamais.docx");
        // With no template, the function returns the message naming the template path in native
        // form and writes no output document.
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
        // With an empty label, the name ends at "groupe", with no trailing text.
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
