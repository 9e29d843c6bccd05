// Classeurs de tableur : écrits par libxlsxwriter, relus dans l'archive (textes, nombres, couleurs, volets
// figés, largeurs) ; jamais par-dessus un fichier, rien de laissé derrière un échec.
#include <QDir>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "outils/outils.h"
#include "outils/outils_classeur.h"
#include "shell/classeur.h"

namespace {
CaseClasseur texte(const QString& t, QColor fond = QColor(), bool gras = false) {
    CaseClasseur c{t};
    c.fond = fond;
    c.gras = gras;
    return c;
}

FeuilleClasseur feuille_essai() {
    FeuilleClasseur f;
    f.nom = "Notes semestre 5";
    f.titre = "Notes des TP de la classe de terminale du semestre 5 - essai.SCO";
    CaseClasseur couche = texte("Réglage d'une pompe centrifuge", QColor(0xFF, 0xFF, 0xC1), true);
    couche.vertical = true;
    f.entetes = {{{}, {}, couche},
                 {texte("N°", {}, true), texte("Elève", {}, true), texte("TP1", QColor(0xFF, 0xCB, 0x97))}};
    CaseClasseur rouge = case_nombre("9.5");
    rouge.encre = Qt::red;
    rouge.gras = true;
    CaseClasseur noire = case_nombre("12");
    noire.encre = Qt::black;
    f.lignes = {{case_nombre("1"), texte("Marie-Françoise de La Tour d'Auvergne", {}, true), rouge},
                {case_nombre("2"), texte("Zoé"), case_nombre("ABS")},
                {case_nombre("3"), texte("Œdipe"), noire},
                {case_nombre("4"), texte("Ana"), texte("AC", QColor(0x00, 0xC6, 0x63))}};
    f.notes = {"TP1 = Réglage d'une pompe centrifuge"};
    return f;
}

QStringList fichiers(const QString& dossier) {
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden);
}
} // namespace

class TestClasseur : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void cleanup() {
        for (const QString& f : fichiers(dossier.path()))
            QFile::remove(dossier.filePath(f));
    }

    // Une note est un nombre montré avec ses décimales ; "ABS", un texte vide ou une lettre restent du texte.
    void case_nombre_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("nombre");
        QTest::addColumn<double>("valeur");
        QTest::newRow("note") << "12.3" << true << 12.3;
        QTest::newRow("zéro") << "0.0" << true << 0.0;
        QTest::newRow("entier") << "17" << true << 17.0;
        QTest::newRow("absent") << "ABS" << false << 0.0;
        QTest::newRow("abs") << "abs" << false << 0.0;
        QTest::newRow("vide") << "" << false << 0.0;
        QTest::newRow("infini") << "inf" << false << 0.0;
        QTest::newRow("virgule") << "12,3" << false << 0.0;
    }
    void case_nombre() {
        QFETCH(QString, texte);
        QFETCH(bool, nombre);
        QFETCH(double, valeur);
        const CaseClasseur c = ::case_nombre(texte);
        QCOMPARE(c.texte, texte);
        QCOMPARE(c.nombre.has_value(), nombre);
        if (nombre)
            QCOMPARE(*c.nombre, valeur);
    }

    // Nom d'onglet admis par les tableurs : 31 caractères, sans []:*?/\ ni caractère de contrôle, sans apostrophe
    // au bord ; un nom qui n'en garde rien prend le rang de la feuille.
    void onglet_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("onglet");
        QTest::newRow("tel quel") << "Notes semestre 5"
                                  << "Notes semestre 5";
        QTest::newRow("interdits") << "Suivi [1/2]: a*b?c\\d\te"
                                   << "Suivi -1-2-- a-b-c-d-e";
        QTest::newRow("31 caractères") << QString(31, QChar(0xE9)) << QString(31, QChar(0xE9));
        QTest::newRow("trop long") << "Suivi des compétences de terminale"
                                   << "Suivi des compétences de termin";
        const QString sourire = QString::fromUtf8("\U0001F600"); // deux unités UTF-16
        QTest::newRow("coupé dans un caractère") << QString(30, 'a') + sourire + "b" << QString(30, 'a');
        QTest::newRow("apostrophes") << "'Bilan d'Ana'"
                                     << "Bilan d'Ana";
        QTest::newRow("vide") << ""
                              << "Feuille 2";
        QTest::newRow("blancs") << "   "
                                << "Feuille 2";
        QTest::newRow("apostrophes seules") << "''"
                                            << "Feuille 2";
    }
    void onglet() {
        QFETCH(QString, nom);
        QFETCH(QString, onglet);
        FeuilleClasseur premiere = feuille_essai(), seconde = feuille_essai();
        seconde.nom = nom;
        const ClasseurPrepare p = preparer_classeur({premiere, seconde});
        QCOMPARE(p.feuilles.size(), 2);
        QCOMPARE(QString::fromUtf8(p.feuilles[1].onglet), onglet);
    }

    // Les cases qui se ressemblent partagent un style ; une case vide n'est écrite que pour son fond ; le retrait
    // reste dans ce qu'un tableur admet.
    void preparation() {
        FeuilleClasseur f;
        f.nom = "Essai";
        CaseClasseur decalee = texte("Ana");
        decalee.a_gauche = true;
        decalee.retrait = 40;
        f.lignes = {{texte("A", Qt::green), texte("B", Qt::green), texte(""), texte("", Qt::green), decalee},
                    {::case_nombre("12.50"), ::case_nombre("3.25"), ::case_nombre("7")}};
        const ClasseurPrepare p = preparer_classeur({f, f});
        QCOMPARE(p.feuilles.size(), 2);
        const FeuillePreparee& lue = p.feuilles[0];
        QCOMPARE(lue.cases.size(), 7); // pas de titre, la case vide sans fond n'est pas écrite
        QCOMPARE(lue.cases[0].style, lue.cases[1].style);
        QCOMPARE(lue.cases[2].texte, QByteArray());
        QCOMPARE(lue.cases[2].colonne, 3);
        QCOMPARE(lue.cases[2].style, lue.cases[0].style);
        QCOMPARE(p.styles[lue.cases[3].style].retrait, 15);
        QCOMPARE(lue.cases[4].style, lue.cases[5].style); // deux décimales
        QCOMPARE(p.styles[lue.cases[4].style].decimales, 2);
        QCOMPARE(p.styles[lue.cases[6].style].decimales, 0);
        QCOMPARE(*lue.cases[5].nombre, 3.25);
        QCOMPARE(lue.lignes_figees, 1);
        // La seconde feuille reprend les styles de la première.
        QCOMPARE(p.styles.size(), 4);
        QCOMPARE(p.feuilles[1].cases[0].style, lue.cases[0].style);
        QCOMPARE(QString::fromUtf8(p.feuilles[1].onglet), "Essai");
    }

    // Graphique préparé : les lignes du corps, une série par colonne restée dans la feuille, nommée par la dernière
    // ligne d'en-tête, sans étiquette là où elle est nulle ou vide ; rien sans ligne ni série.
    void graphique_prepare_data() {
        QTest::addColumn<int>("lignes");
        QTest::addColumn<int>("entetes");
        QTest::addColumn<QList<int>>("colonnes");
        QTest::addColumn<QList<int>>("gardees");
        QTest::newRow("deux séries") << 3 << 2 << QList<int>{1, 2} << QList<int>{1, 2};
        QTest::newRow("sans en-tête : séries sans nom") << 3 << 0 << QList<int>{1} << QList<int>{1};
        QTest::newRow("colonnes hors de la feuille laissées")
            << 2 << 1 << QList<int>{-1, 2, 16384, 16383} << QList<int>{2, 16383};
        QTest::newRow("aucune série dans la feuille") << 2 << 1 << QList<int>{-1, 16384} << QList<int>{};
        QTest::newRow("sans ligne") << 0 << 1 << QList<int>{1} << QList<int>{};
    }
    void graphique_prepare() {
        QFETCH(int, lignes);
        QFETCH(int, entetes);
        QFETCH(QList<int>, colonnes);
        QFETCH(QList<int>, gardees);
        FeuilleClasseur f;
        f.nom = "Synthèse";
        f.titre = "Titre";
        for (int e = 0; e < entetes; ++e)
            f.entetes << QList<CaseClasseur>{texte("Code"), texte("AC"), texte("EC")};
        // Valeurs de la colonne 1 : 0, 1, 2… ; de la colonne 2 : 5, "ABS", 5…
        for (int r = 0; r < lignes; ++r)
            f.lignes << QList<CaseClasseur>{texte(QString("C%1").arg(r)), ::case_nombre(QString::number(r)),
                                            r % 2 ? texte("ABS") : ::case_nombre("5")};
        GraphiqueClasseur g{"Répartition", 0, {}};
        for (int c : colonnes)
            g.series << SerieClasseur{c, Qt::green};
        f.graphique = g;
        const FeuillePreparee p = preparer_classeur({f}).feuilles.value(0);
        QCOMPARE(p.graphique.has_value(), !gardees.isEmpty());
        if (!p.graphique)
            return;
        const int corps = 1 + entetes;
        QCOMPARE(p.graphique->premiere_ligne, corps);
        QCOMPARE(p.graphique->derniere_ligne, corps + lignes - 1);
        QCOMPARE(p.graphique->colonne, 4); // à droite des trois colonnes, après une colonne vide
        QCOMPARE(p.graphique->ligne, corps);
        QList<int> lues;
        for (const SeriePreparee& s : p.graphique->series) {
            lues << s.colonne;
            QCOMPARE(s.ligne_nom, entetes > 0 ? corps - 1 : -1);
            // Hors de la feuille, ou dans une colonne sans nombre : jamais d'étiquette.
            QList<int> sans;
            for (int r = 0; r < lignes; ++r)
                if (s.colonne == 1 ? r == 0 : s.colonne == 2 ? r % 2 == 1 : true)
                    sans << r;
            QCOMPARE(s.sans_etiquette, sans);
        }
        QCOMPARE(lues, gardees);
    }

    // Relu : le graphique d'une feuille au nom à apostrophe lit les cases de sa feuille ; celle-ci s'imprime en
    // paysage, sur la largeur d'une page.
    void graphique_relu() {
        FeuilleClasseur f;
        f.nom = "Synthèse d'été";
        f.titre = "Titre";
        f.entetes = {{texte("Code"), texte("AC"), texte("NA")}};
        f.lignes = {{texte("C1"), ::case_nombre("3"), ::case_nombre("0")},
                    {texte("C2"), ::case_nombre("0"), ::case_nombre("4")}};
        f.graphique = GraphiqueClasseur{"Répartition", 0, {{1, QColor(0x00, 0xC6, 0x63)}, {2, QColor(0xFF, 0, 0)}}};
        const QString chemin = dossier.filePath("Graphique.xlsx");
        QCOMPARE(ecrire_classeur(chemin, {f}), QString());
        const QList<FeuilleLue> lues = lire_classeur(chemin);
        QCOMPARE(lues.value(0).graphiques.size(), 1);
        const GraphiqueLu g = lues[0].graphiques[0];
        QCOMPARE(g.titre, "Répartition");
        QCOMPARE(g.direction, "bar");
        QCOMPARE(g.groupement, "stacked");
        QVERIFY(g.categories_de_haut_en_bas);
        QCOMPARE(g.series.size(), 2);
        QCOMPARE(g.series[1].couleur, QColor(0xFF, 0, 0));
        QCOMPARE(cases_de_la_plage(lues, g.series[1].nom).value(0).texte, "NA");
        QStringList categories, valeurs;
        for (const CaseLue& x : cases_de_la_plage(lues, g.series[1].categories))
            categories << x.texte;
        for (const CaseLue& x : cases_de_la_plage(lues, g.series[1].valeurs))
            valeurs << x.affiche();
        QCOMPARE(categories, (QStringList{"C1", "C2"}));
        QCOMPARE(valeurs, (QStringList{"0", "4"}));
        QCOMPARE(g.series[0].sans_etiquette, QList<int>{1});
        QCOMPARE(g.series[1].sans_etiquette, QList<int>{0});
        QVERIFY(lues[0].paysage && lues[0].une_page_de_large);
        // Sans graphique, la mise en page reste celle du tableur.
        QCOMPARE(ecrire_classeur(dossier.filePath("Sans.xlsx"), {feuille_essai()}), QString());
        QVERIFY(!lire_classeur(dossier.filePath("Sans.xlsx")).value(0).paysage);
    }

    // Relu cellule par cellule : textes, nombres et leur format, fonds, encre, gras, texte couché,
    // titre et titres des colonnes figés, colonnes assez larges pour leurs textes.
    void relu() {
        const QString chemin = dossier.filePath("Notes.xlsx");
        QCOMPARE(ecrire_classeur(chemin, {feuille_essai()}), QString());
        QCOMPARE(fichiers(dossier.path()), QStringList{"Notes.xlsx"});
        // Les droits d'un fichier neuf du dossier, pas ceux, privés, du nom provisoire.
        QFile temoin(dossier.filePath("témoin"));
        QVERIFY(temoin.open(QIODevice::WriteOnly));
        temoin.close();
        QCOMPARE(QFileInfo(chemin).permissions(), temoin.permissions());
        temoin.remove();
        const QList<FeuilleLue> lues = lire_classeur(chemin);
        QCOMPARE(lues.size(), 1);
        const FeuilleLue& f = lues[0];
        QCOMPARE(f.nom, "Notes semestre 5");
        QCOMPARE(f.affiche(0, 0), "Notes des TP de la classe de terminale du semestre 5 - essai.SCO");
        QCOMPARE(f.lignes_figees, 3);
        QCOMPARE(f.affiche(1, 2), "Réglage d'une pompe centrifuge");
        QCOMPARE(f.case_(1, 2).rotation, 90);
        QCOMPARE(f.case_(1, 2).fond, QColor(0xFF, 0xFF, 0xC1));
        QVERIFY(f.hauteurs.value(1) >= 6 * 30); // le titre couché tient dans sa ligne
        QCOMPARE(f.affiche(2, 1), "Elève");
        QVERIFY(f.case_(2, 1).gras);
        QCOMPARE(f.case_(2, 2).fond, QColor(0xFF, 0xCB, 0x97));
        QVERIFY(!f.case_(2, 2).gras);

        const CaseLue note = f.case_(3, 2);
        QVERIFY(note.nombre);
        QCOMPARE(note.valeur, 9.5);
        QCOMPARE(note.affiche(), "9.5");
        QCOMPARE(note.encre, QColor(Qt::red));
        QVERIFY(note.gras);
        QVERIFY(f.case_(3, 0).nombre);
        QCOMPARE(f.affiche(3, 0), "1");
        QCOMPARE(f.affiche(3, 1), "Marie-Françoise de La Tour d'Auvergne");
        QVERIFY(!f.case_(4, 2).nombre);
        QCOMPARE(f.affiche(4, 2), "ABS");
        QCOMPARE(f.affiche(5, 1), "Œdipe");
        QCOMPARE(f.affiche(5, 2), "12");
        QCOMPARE(f.case_(5, 2).encre, QColor(Qt::black)); // le noir n'est pas "sans couleur"
        QCOMPARE(f.case_(6, 2).fond, QColor(0x00, 0xC6, 0x63));
        QVERIFY(!f.case_(6, 1).fond.isValid());
        QCOMPARE(f.affiche(8, 0), "TP1 = Réglage d'une pompe centrifuge");
        // Le nom le plus long tient dans sa colonne ; les notes n'ont pas la largeur du titre couché.
        QVERIFY(f.largeurs.value(1) >= QString("Marie-Françoise de La Tour d'Auvergne").size());
        QVERIFY(f.largeurs.value(2) < 10);
    }

    // Un fichier qui existe n'est jamais remplacé ; un texte trop long pour un tableur fait échouer
    // l'écriture sans laisser de fichier, pas même le provisoire.
    void echecs() {
        const QString chemin = dossier.filePath("Suivi.xlsx");
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ancien");
        }
        QCOMPARE(ecrire_classeur(chemin, {feuille_essai()}),
                 "Impossible d'écrire le classeur : " + QDir::toNativeSeparators(chemin));
        QFile ancien(chemin);
        QVERIFY(ancien.open(QIODevice::ReadOnly));
        QCOMPARE(ancien.readAll(), QByteArray("ancien"));
        QCOMPARE(fichiers(dossier.path()), QStringList{"Suivi.xlsx"});

        FeuilleClasseur trop_long = feuille_essai();
        trop_long.lignes[1][1].texte = QString(40000, 'x');
        const QString autre = dossier.filePath("Autre.xlsx");
        QVERIFY(!ecrire_classeur(autre, {trop_long}).isEmpty());
        QCOMPARE(fichiers(dossier.path()), QStringList{"Suivi.xlsx"});
    }

    // Un classeur neuf a les droits que le masque de l'utilisateur laisse à un fichier neuf, pas ceux, privés,
    // d'un nom provisoire. Le masque est posé ici, par le test seul, le temps d'un export.
    void droits_selon_le_masque_data() {
        QTest::addColumn<int>("masque");
        QTest::addColumn<int>("droits");
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("027") << 027 << 0640;
        QTest::newRow("077") << 077 << 0600;
    }
    void droits_selon_le_masque() {
        QFETCH(int, masque);
        QFETCH(int, droits);
        const QString chemin = dossier.filePath("Droits.xlsx");
        const mode_t avant = ::umask(mode_t(masque));
        const QString erreur = ecrire_classeur(chemin, {feuille_essai()});
        ::umask(avant);
        QCOMPARE(erreur, QString());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(chemin).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), droits);
        QCOMPARE(fichiers(dossier.path()), QStringList{"Droits.xlsx"});
    }

    // Dans les documents, sous un nom libre, puis ouvert par le bureau ; un dossier impossible à écrire
    // est dit à l'utilisateur et rien ne s'ouvre.
    void exporter() {
        for (const QString attendu : {"Suivi terminale 2026-12-13.xlsx", "Suivi terminale 2026-12-13 (2).xlsx"}) {
            dialogues::Scenario s;
            s.documents_dans(dossier.path());
            const QString chemin = exporter_classeur("Suivi terminale 2026-12-13", {feuille_essai()});
            VERIFIER_SCENARIO(s);
            QCOMPARE(chemin, dossier.filePath(attendu));
            QCOMPARE(s.documents, QStringList{chemin});
            QCOMPARE(lire_classeur(chemin).value(0).affiche(4, 1), "Zoé");
        }
        dialogues::Scenario s;
        const QString absent = dossier.filePath("absent");
        s.documents_dans(absent).ok();
        QCOMPARE(exporter_classeur("Suivi", {feuille_essai()}), QString());
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes,
                 QStringList{"Impossible d'écrire le classeur : " + QDir::toNativeSeparators(absent + "/Suivi.xlsx")});
        QVERIFY(s.documents.isEmpty());
    }
};

QTEST_SUIVI_MAIN(TestClasseur)
#include "test_classeur.moc"
