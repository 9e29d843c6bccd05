// Liste d'élèves de l'établissement (CSV) : lecture des fichiers, ajout aux classes, et la saisie des
// classes qui l'importe.
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <functional>
#include <sys/stat.h>

#include "classes/importer_liste_eleves.h"
#include "classes/liste_csv.h"
#include "classes/regles_classes.h"
#include "classes/saisie_classes.h"
#include "data/approche_cp1252.h"
#include "data/cp1252.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_classes.h"
#include "outils/outils_editions.h"
#include "shell/listes.h"

namespace {
// Wraps the literal's bytes unchanged, so each row reaches the reader in the source's own
// encoding. Building from a `const char*` stops at the first null byte, so content that needs
// exact bytes or a fixed length is built with an explicit size instead.
QByteArray utf8(const char* texte) {
    return QByteArray(texte);
}

// Noms écrits en Windows-1252 : "é" = E9, "è" = E8, "Œ" = 8C.
QByteArray cp1252(const char* octets) {
    // Same as `utf8`: the bytes are kept as written. Only the escapes in the argument decide the
    // encoding, so the reader must detect it without a BOM.
    return QByteArray(octets);
}

QByteArray utf16le(const QString& texte) {
    // Starts with the little-endian byte-order mark, which the reader can use to detect UTF-16.
    QByteArray b("\xFF\xFE");
    // Iterates UTF-16 code units, so a character outside the basic plane is already split into its
    // two surrogates here. Each unit is written low byte first: 'N' (0x004E) gives 4E 00.
    for (QChar c : texte) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// Gives real binary content, an 8 × 8 PNG encoded in memory, for the rows where the file must be
// refused as not being text.
QByteArray image_png() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return b;
}

// Builds a class in the shape the import works on: three parallel lists with one entry per name,
// none checked, places numbered from 1. The test later checks that added names continue this
// numbering without gaps.
liste_classe classe_de(const QStringList& noms) {
    liste_classe l;
    for (int i = 0; i < noms.size(); ++i) {
        l.noms << noms[i];
        l.coches << false;
        l.places << i + 1;
    }
    return l;
}

// Numbered names from 1 to n: ("E", 3) gives E1, E2, E3. Used to fill a class to 28 or 29 names,
// so that the free places can be counted exactly.
QStringList numerotes(const QString& prefixe, int n) {
    QStringList noms;
    for (int i = 1; i <= n; ++i)
        noms << prefixe + QString::number(i);
    return noms;
}
} // namespace

// One main window and its class entry page are shared by every test. The global `fichier` is
// emptied before each test, so only the widgets carry state from one test to the next.
class TestImportListe : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> ecran;
    saisie_classes* page = nullptr;
    // Temporary folder that holds the files the tests write, and also the named pipe; it is
    // removed with the test object.
    QTemporaryDir dossier;

    // Returns the full path of the written file. A failed open or a short write stops the whole
    // run, because every later check would rest on a file that does not exist.
    QString ecrire(const QString& nom, const QByteArray& contenu) {
        QFile f(dossier.filePath(nom));
        if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
            qFatal("écriture impossible : %s", qPrintable(f.fileName()));
        return f.fileName();
    }
    // Class numbers run from 1 to 3 and index the three lists in that order; any other value reads
    // outside the array.
    QListWidget* liste(int c) const {
        return std::array{page->ui.eleves_2nd, page->ui.eleves_1ere, page->ui.eleves_ter}[c - 1];
    }
    // Clic sur "Importer une liste d'élèves (CSV)" ; `choix` agit sur la boîte des noms lus, si elle s'ouvre.
    bool importer(const std::function<void(importer_liste_eleves*)>& choix) {
        // Set by the timer only if the import dialog was the active modal widget. That is how a
        // caller tells "the dialog opened" apart from "a message was shown instead".
        bool ouverte = false;
        // Queued before the click, the zero timer fires inside the event loop that the click
        // starts. The modal dialog is therefore already open when `choix` runs on it.
        QTimer::singleShot(0, this, [&] {
            if (auto* d = qobject_cast<importer_liste_eleves*>(QApplication::activeModalWidget())) {
                ouverte = true;
                choix(d);
                // Closes the dialog if `choix` left it open, so that the modal loop ends and the
                // click returns.
                if (d->isVisible())
                    d->reject();
            }
        });
        QTest::mouseClick(page->ui.importer_liste, Qt::LeftButton);
        return ouverte;
    }

private slots:
    void initTestCase() {
        // Every file the tests write lives in this folder, so nothing can run without it.
        QVERIFY(dossier.isValid());
        ecran = ecran_de_base();
        page = ecran->findChild<saisie_classes*>();
        QVERIFY(page);
    }
    void init() {
        // Each test starts from an empty tracking file that is not marked modified, so
        // `fichier_modifie` checks only see that test's own changes.
        vider_fichier();
        fichier_modifie = false;
    }

    // Séparateurs, encodages, titres ou non, colonnes en trop, lignes blanches, guillemets.
    void lecture_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QStringList>("noms");
        // Names come out as "NAME, First name". The column titles are recognised and skipped, and
        // the class column is ignored.
        QTest::newRow("point-virgule, titres") << utf8("Nom;Prénom;Classe\nDUPONT;Jérôme;TNUC\nŒUVRE;Zoé;TNUC\n")
                                               << QStringList{"DUPONT, Jérôme", "ŒUVRE, Zoé"};
        QTest::newRow("virgule, sans titres, CRLF")
            << utf8("MARTIN,Éloïse\r\nBERNARD,Luc\r\n") << QStringList{"MARTIN, Éloïse", "BERNARD, Luc"};
        QTest::newRow("tabulation, titres en capitales")
            << utf8("NOM\tPRENOM\tDate de naissance\nPETIT\tAnaïs\t01/02/2008\nROUX\tNoé\t03/04/2008")
            << QStringList{"PETIT, Anaïs", "ROUX, Noé"};
        // The UTF-8 byte-order mark is dropped before the first title is read; otherwise "Nom"
        // would not be recognised.
        QTest::newRow("UTF-8 avec BOM") << utf8("\xEF\xBB\xBFNom;Prénom\r\nCŒUR;Hélène\r\n")
                                        << QStringList{"CŒUR, Hélène"};
        QTest::newRow("Windows-1252") << cp1252("Nom;Pr\xE9nom\r\nC\x8CUR;H\xE9l\xE8ne\r\nL\xC9VY;Ma\xEBl\r\n")
                                      << QStringList{"CŒUR, Hélène", "LÉVY, Maël"};
        QTest::newRow("UTF-16 avec BOM (texte Unicode d'un tableur)")
            << utf16le("Nom\tPrénom\r\nŒIL\tJosé\r\n") << QStringList{"ŒIL, José"};
        QTest::newRow("une colonne Elève")
            << utf8("Elève\nDUPONT Jean\nMARTIN Zoé\n") << QStringList{"DUPONT, Jean", "MARTIN, Zoé"};
        QTest::newRow("une colonne sans titre")
            << utf8("DUPONT Jean\nŒIL   Anaïs\n") << QStringList{"DUPONT, Jean", "ŒIL, Anaïs"};
        QTest::newRow("colonnes en trop, lignes blanches")
            << utf8("Classe;Nom;Prénom;Né(e) le\n\nTNUC;DURAND;Paul;01/02/2008\n;;;\n   "
                    "\nTNUC;LEROY;Inès;03/04/2008\n\n")
            << QStringList{"DURAND, Paul", "LEROY, Inès"};
        QTest::newRow("colonne NOM Prénom après la classe")
            << utf8("Classe;NOM Prénom\nTNUC;DUPONT Jean\nTNUC;ŒUVRE Zoé") << QStringList{"DUPONT, Jean", "ŒUVRE, Zoé"};
        // Inside quotes the separator is kept, and a doubled quote becomes one quote, as in common
        // CSV.
        QTest::newRow("guillemets et point-virgule dedans")
            << utf8("\"Nom\";\"Prénom\"\n\"DE LA TOUR; DU PIN\";\"Marie\"\n\"O'\"\"NEIL\";\"Sam\"\n")
            << QStringList{"DE LA TOUR; DU PIN, Marie", "O'\"NEIL, Sam"};
        QTest::newRow("guillemets et virgule dedans")
            << utf8("Nom,Prénom,Classe\n\"DUPONT, dit Max\",Jean,TNUC\nBERNARD,Luc,TNUC\n")
            << QStringList{"DUPONT, dit Max, Jean", "BERNARD, Luc"};
        QTest::newRow("ligne sans nom ignorée")
            << utf8("Nom;Prénom\n;Orphée\nDUPONT;Jean\n") << QStringList{"DUPONT, Jean"};
        QTest::newRow("nom sans prénom") << utf8("Nom;Prénom\nDUPONT;\n") << QStringList{"DUPONT"};
        // Une colonne "NOM Prénom" : le nom est fait des premiers mots en capitales, les majuscules restent.
        QTest::newRow("une colonne, noms composés")
            << utf8("NOM Prénom\nDE LA TOUR Marie\nLE GALL-RIOU Jean Pierre\nO'NEIL Sam\nDUPONT\n")
            << QStringList{"DE LA TOUR, Marie", "LE GALL-RIOU, Jean Pierre", "O'NEIL, Sam", "DUPONT"};
        // When no run of capitals marks where the surname ends, the first word alone is taken as
        // the surname, whatever its case.
        QTest::newRow("une colonne sans frontière de capitales : le premier mot")
            << utf8("Elève\nMartin Léa\nDUPONT JEAN PAUL\n") << QStringList{"Martin, Léa", "DUPONT, JEAN PAUL"};
        // A name that already contains a comma is taken as given; only the extra spaces after the
        // comma are reduced to one.
        QTest::newRow("une colonne déjà « Nom, prénom »")
            << utf8("Elève\n\"Morel,  Jade\"\n") << QStringList{"Morel, Jade"};
    }
    void lecture() {
        QFETCH(QByteArray, contenu);
        QFETCH(QStringList, noms);
        // Works on raw bytes, not on a file, so each row is tested on its content alone. Success
        // is shown by an empty `erreur`.
        const lecture_liste l = lire_liste_eleves(contenu);
        QCOMPARE(l.erreur, QString());
        QCOMPARE(l.noms, noms);
    }

    // Fichier vide, pas du texte, ou sans colonne de noms : un message, aucun nom.
    void lecture_refusee_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("erreur");
        // Each refusal gives one of three distinct messages, and the checks below also require
        // that no name is returned alongside it.
        QTest::newRow("vide") << QByteArray() << liste_vide;
        QTest::newRow("BOM et lignes blanches") << utf8("\xEF\xBB\xBF\r\n  \n;;\n") << liste_vide;
        QTest::newRow("image PNG") << image_png() << liste_pas_texte;
        // The literal is split so that "ab" is not read into the `\x05` hex escape. The row shows
        // that control bytes are enough to refuse a file even without a null byte.
        QTest::newRow("octets de contrôle sans octet nul") << QByteArray("\x01\x02\x03\x04\x05"
                                                                         "ab\x06\x07",
                                                                         9)
                                                           << liste_pas_texte;
        QTest::newRow("titres sans colonne de noms") << utf8("Classe;Sexe\nTNUC;F\nTNUC;M\n") << liste_sans_noms;
        // Du texte qui se lirait comme une liste, mais d'un octet trop long.
        QByteArray enorme(taille_maximale_liste + 1, 'a');
        enorme[taille_maximale_liste / 2] = '\n';
        QTest::newRow("plus grand que la taille permise") << enorme << liste_pas_texte;
    }
    void lecture_refusee() {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, erreur);
        const lecture_liste l = lire_liste_eleves(contenu);
        QCOMPARE(l.erreur, erreur);
        QCOMPARE(l.noms, QStringList());
    }

    // Ajout comme un nom saisi : places suivantes, déjà présents, classe pleine, noms coupés ; le bilan.
    void ajout_a_une_classe_data() {
        QTest::addColumn<QStringList>("classe");
        QTest::addColumn<QStringList>("lus");
        QTest::addColumn<QStringList>("ajoutes");
        QTest::addColumn<QString>("bilan");
        // 7 + 120 = 127 characters, which is more than the 100 a name may keep.
        const QString long_nom = "DUPONT " + QString(120, QChar(u'é'));
        QTest::newRow("classe vide") << QStringList() << QStringList{"A", "B"} << QStringList{"A", "B"}
                                     << "2 élèves ajoutés";
        QTest::newRow("déjà présents, deux fois dans la liste")
            << QStringList{"A"} << QStringList{"A", "B", "B"} << QStringList{"B"} << "1 élève ajouté, 2 déjà présents";
        // 28 names plus X and Y make 30, so Z and W are refused. E3 counts as already present and
        // takes no place. Together with the next row, where 29 + X fills the class, this shows the
        // limit is 30.
        QTest::newRow("deux places pour quatre noms")
            << numerotes("E", 28) << QStringList{"X", "E3", "Y", "Z", "W"} << QStringList{"X", "Y"}
            << "2 élèves ajoutés, 1 déjà présent, 2 non ajoutés : classe pleine";
        QTest::newRow("la dernière place") << numerotes("E", 29) << QStringList{"X", "Y"} << QStringList{"X"}
                                           << "1 élève ajouté, 1 non ajouté : classe pleine";
        QTest::newRow("nom coupé") << QStringList() << QStringList{long_nom} << QStringList{long_nom.left(100)}
                                   << "1 élève ajouté\nNom coupé à 100 caractères, la longueur d'un nom dans le "
                                      "fichier : " +
                                          long_nom.left(100);
        // Un élève déjà dans la classe est reconnu écrit autrement : virgule, capitales, accents, lettres que le
        // fichier a gardées sans leur accent.
        QTest::newRow("reconnus écrits autrement")
            << QStringList{"Morel, Jade", "Nguyên, Thi Lan", "DUPONT Jean"}
            << QStringList{"MOREL Jade", "Morel Jade", "Nguyễn, Thị Lan", "Dupont, Jean", "Dupont, Jeanne"}
            << QStringList{"Dupont, Jeanne"} << "1 élève ajouté, 4 déjà présents";
        // Letters the file cannot hold are replaced before the name is added, and the report lists
        // the changed names. "Œuvre, Zoé" is unchanged, so it does not appear in that list.
        QTest::newRow("lettres hors de Windows-1252")
            << QStringList() << QStringList{"Nguyễn, Thị Lan", "ZHANG, Wei 伟", "Œuvre, Zoé"}
            << QStringList{"Nguyên, Thi Lan", "ZHANG, Wei ?", "Œuvre, Zoé"}
            << "3 élèves ajoutés\n2 noms changés, le fichier ne pouvant garder certaines de leurs lettres (accent "
               "retiré, ou « ? ») : Nguyên, Thi Lan ; ZHANG, Wei ?";
        // A name is compared with the class after its letters are replaced, so "Nguyễn, Lan"
        // matches "Nguyên, Lan" and is not reported as changed.
        QTest::newRow("un nom changé, déjà présent")
            << QStringList{"Nguyên, Lan"} << QStringList{"Nguyễn, Lan", "Łukasz, Ola"} << QStringList{"Lukasz, Ola"}
            << "1 élève ajouté, 1 déjà présent\n1 nom changé, le fichier ne "
               "pouvant garder certaines de ses lettres (accent retiré, ou "
               "« ? ») : Lukasz, Ola";
    }
    void ajout_a_une_classe() {
        QFETCH(QStringList, classe);
        QFETCH(QStringList, lus);
        QFETCH(QStringList, ajoutes);
        QFETCH(QString, bilan);
        liste_classe l = classe_de(classe);
        const bilan_import_liste b = ajouter_noms_importes(l, lus);
        // New names go at the end in the order they were read, after the names already in the
        // class.
        QCOMPARE(l.noms, classe + ajoutes);
        // Places stay numbered 1 to n with no gap, including the ones given to added names.
        for (int i = 0; i < l.noms.size(); ++i)
            QCOMPARE(l.places[i], i + 1);
        QCOMPARE(texte_bilan_import(b), bilan);
    }

    // Ce que le fichier garde d'une lettre qu'il n'a pas : la lettre sans (une partie de) son accent, sinon "?".
    void approche_cp1252_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("garde");
        QTest::newRow("Windows-1252 inchangé") << "Œuvre Zoé Š€ÿ"
                                               << "Œuvre Zoé Š€ÿ";
        QTest::newRow("accents gardés s'ils le peuvent") << "Nguyễn Thị Đặng Šťastný"
                                                         << "Nguyên Thi Dang Štastný";
        QTest::newRow("lettres barrées") << "Łukasz Małgorzata Đorđe"
                                         << "Lukasz Malgorzata Dorde";
        QTest::newRow("accents écrits à part") << QString("Zoe\u0301 Noe\u0308l") << "Zoé Noël";
        QTest::newRow("autres alphabets : un ? par caractère") << "Wei 伟 Σοφία 😀"
                                                               << "Wei ? ????? ?";
        QTest::newRow("moitié de paire isolée") << QString("a") + QChar(0xD83D) + "b"
                                                << "a?b";
        // ọ̀ reste en deux après composition (ọ, puis l'accent grave à part) : l'accent disparaît avec le point.
        QTest::newRow("accent sans forme composée avec sa lettre")
            << QString("Ad\u00E9b\u00E1y\u1ECD\u0300") << "Adébáyo";
        QTest::newRow("accent sans forme composée, écrit décomposé")
            << QString("Ade\u0301ba\u0301yo\u0323\u0300") << "Adébáyo";
        QTest::newRow("lettre de Windows-1252 et accent de trop") << QString("Rene\u0301\u0300 x\u0301") << "René x";
        QTest::newRow("accents en tête") << QString("\u0301\u0323Zoé") << "Zoé";
        QTest::newRow("accent d'un caractère sans équivalent : un seul ?") << QString("Wei \u4F1F\u0301") << "Wei ?";
    }
    void approche_cp1252() {
        QFETCH(QString, texte);
        QFETCH(QString, garde);
        QCOMPARE(approcher_cp1252(texte), garde);
        // Ce qui est gardé s'écrit et se relit sans perte.
        const QByteArray octets = vers_cp1252(garde);
        QCOMPARE(depuis_cp1252(octets.constData(), int(octets.size())), garde);
    }

    // Dans la saisie : les noms cochés vont en fin de classe, décochés, comme des noms saisis ; la classe
    // pleine est refusée dans la boîte, qui reste ouverte ; le bilan, puis "Valider" les écrit.
    void importer_dans_la_saisie() {
        // Class 2 is left two places short of the limit and class 3 is full. This lets a single
        // import show both a refusal and a partial add.
        remplir_classe(fichier, 2, 28, "P");
        remplir_classe(fichier, 3, 30, "T");
        const QString csv = ecrire("liste.csv", "Classe;Nom;Prénom\n1NUC;P3;\n1NUC;ŒUVRE;Zoé\n1NUC;MARTIN;Léo\n"
                                                "1NUC;BLANC;Ana\n1NUC;ROUX;Noé\n");
        ecran->ui.actionSaisie_eleves->trigger();
        dialogues::Scenario s;
        // Order of the expected dialogs: the file chooser returns the CSV, then two messages are
        // acknowledged, first the "full class" refusal and then the report.
        s.fichier(csv).ok().ok();
        QStringList lus;
        QString places_terminale;
        QVERIFY(importer([&](importer_liste_eleves* d) {
            lus = textes_liste(d->ui.liste);
            // The third name read is unchecked, so it is neither added nor counted in the report.
            d->ui.liste->item(2)->setCheckState(Qt::Unchecked); // MARTIN Léo
            // Index 2 selects the third class, which has no free place; the place count is read
            // before the add is tried.
            d->ui.classe->setCurrentIndex(2);
            places_terminale = d->ui.places->text();
            d->ui.ajouter->click(); // terminale pleine : refusée, la boîte reste ouverte
            QVERIFY(d->isVisible());
            // Index 1 selects class 2. P3 is already present; ŒUVRE and BLANC take the last two
            // places, and ROUX is refused: 28 + 2 = 30.
            d->ui.classe->setCurrentIndex(1);
            d->ui.ajouter->click();
        }));
        VERIFIER_SCENARIO(s);
        QCOMPARE(lus, (QStringList{"P3", "ŒUVRE, Zoé", "MARTIN, Léo", "BLANC, Ana", "ROUX, Noé"}));
        QCOMPARE(places_terminale, "0 place libre");
        QCOMPARE(s.textes, (QStringList{"Nombre maximal d'élèves atteint !",
                                        "2 élèves ajoutés, 1 déjà présent, 1 non ajouté : classe pleine"}));
        // Index 27 is the 28th name, P28, so the new names follow it directly.
        QCOMPARE(textes_liste(liste(2)).mid(27), (QStringList{"P28", "ŒUVRE, Zoé", "BLANC, Ana"}));
        // Item 28 is ŒUVRE: added names arrive unchecked, like names typed in by hand.
        QCOMPARE(liste(2)->item(28)->checkState(), Qt::Unchecked);
        QVERIFY(fichier_modifie);
        QCOMPARE(noms_classe(fichier, 2).size(), 28); // rien n'est écrit avant "Valider"
        QTest::mouseClick(page->ui.Button20, Qt::LeftButton);
        // After Button20, P1 to P28 fill entries 1 to 28 of the class in the file. ŒUVRE goes to
        // entry 29 and BLANC to entry 30.
        QCOMPARE(fichier.classes[2][30].nom.texte(), "BLANC, Ana");
        // Compares the stored bytes, not the decoded text, so the check is on what the file
        // actually holds.
        QCOMPARE(QByteArray(fichier.classes[2][29].nom.octets, fichier.classes[2][29].nom.taille()),
                 QByteArray("\x8CUVRE, Zo\xE9"));
    }

    // Fichier binaire, vide ou sans noms, boîte annulée : le message seul, rien ne change.
    void fichier_refuse_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("message");
        QTest::newRow("binaire") << image_png() << liste_pas_texte;
        QTest::newRow("vide") << QByteArray() << liste_vide;
        QTest::newRow("sans noms") << utf8("Classe;Sexe\nTNUC;F\n") << liste_sans_noms;
        // An empty message means the file is valid. The dialog then opens and is cancelled, and no
        // message box is expected.
        QTest::newRow("annulé") << utf8("Nom\nDUPONT\n") << QString();
    }
    void fichier_refuse() {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, message);
        remplir_classe(fichier, 1, 2, "S");
        // Copy of the whole file before the import, compared byte for byte at the end.
        const auto avant = nouvel_enregistrement();
        *avant = fichier;
        ecran->ui.actionSaisie_eleves->trigger();
        dialogues::Scenario s;
        s.fichier(ecrire("refuse.csv", contenu));
        // A message box is acknowledged only for the rows that refuse the file.
        if (!message.isEmpty())
            s.ok();
        const bool ouverte = importer([](importer_liste_eleves* d) { d->ui.annuler->click(); });
        VERIFIER_SCENARIO(s);
        // The dialog must open only for the valid file; a refused file must never get as far as
        // the selection.
        QCOMPARE(ouverte, message.isEmpty());
        QCOMPARE(s.textes, message.isEmpty() ? QStringList() : QStringList{message});
        // The lists on screen must still show exactly the file's names, so a refusal or a cancel
        // leaves no name behind in the widgets either.
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(textes_liste(liste(c)), noms_classe(fichier, c));
        QVERIFY(!fichier_modifie);
        // Compares the whole tracking record with the copy taken before, so a change anywhere in
        // it fails the test.
        QVERIFY(std::memcmp(static_cast<const void*>(&fichier), static_cast<const void*>(avant.get()),
                            sizeof(TFichierSuivi)) == 0);
        QTest::mouseClick(page->ui.Button19, Qt::LeftButton);
    }

    // Les six listes d'élèves de listes_eleves/, importées par la saisie comme l'établissement les exporte : les
    // noms "Nom, prénom" que le fichier garde et le bilan ; puis, la saisie validée et rouverte, la même liste
    // importée encore n'ajoute personne.
    void six_listes_data() {
        QTest::addColumn<QString>("nom_fichier");
        QTest::addColumn<QStringList>("noms");
        QTest::addColumn<QString>("bilan");
        const QString change =
            "\n1 nom changé, le fichier ne pouvant garder certaines de ses lettres (accent retiré, ou « ? ») : ";
        QTest::newRow("colonnes NOM;PRENOM")
            << "nom_prenom.csv" << QStringList{"Martin, Léa", "Morel, Jade", "Nguyên, Thi Lan"}
            << "3 élèves ajoutés" + change + "Nguyên, Thi Lan";
        QTest::newRow("une colonne NOM Prénom, BOM, CRLF")
            << "une_colonne.csv" << QStringList{"DE LA TOUR, Marie", "LE GALL, Jean-Pierre", "O'NEIL, Sam"}
            << "3 élèves ajoutés";
        QTest::newRow("Windows-1252") << "windows_1252.csv" << QStringList{"CŒUR, Hélène", "LÉVY, Maël"}
                                      << "2 élèves ajoutés";
        QTest::newRow("UTF-16, tabulations")
            << "unicode_tabulations.txt" << QStringList{"KOWALSKA, Malgorzata", "ŒIL, José"}
            << "2 élèves ajoutés" + change + "KOWALSKA, Malgorzata";
        QTest::newRow("sans titres, virgules, accents à part")
            << "sans_titres.csv" << QStringList{"BERNARD, Zoé", "ÉTIENNE, Noël"} << "2 élèves ajoutés";
        QTest::newRow("guillemets, colonnes en trop, lignes blanches")
            << "guillemets.csv" << QStringList{"DUPONT; DU PIN, Anne", "ZHANG, Wei ?"}
            << "2 élèves ajoutés" + change + "ZHANG, Wei ?";
    }
    void six_listes() {
        QFETCH(QString, nom_fichier);
        QFETCH(QStringList, noms);
        QFETCH(QString, bilan);
        // Finds the data file next to the test's source or build. An empty path means it was not
        // found, and the test stops.
        const QString chemin = QFINDTESTDATA("listes_eleves/" + nom_fichier);
        QVERIFY(!chemin.isEmpty());
        remplir_classe(fichier, 1, 2, "S");
        const QStringList avant = noms_classe(fichier, 1);
        // Imports into the first class (index 0), checks the single report shown and the list on
        // screen, then clicks Button20 to validate.
        const auto importer_en_seconde = [&](const QString& attendu) {
            ecran->ui.actionSaisie_eleves->trigger();
            dialogues::Scenario s;
            s.fichier(chemin).ok();
            QVERIFY(importer([](importer_liste_eleves* d) {
                d->ui.classe->setCurrentIndex(0);
                d->ui.ajouter->click();
            }));
            VERIFIER_SCENARIO(s);
            QCOMPARE(s.textes, QStringList{attendu});
            QCOMPARE(textes_liste(liste(1)), avant + noms);
            QTest::mouseClick(page->ui.Button20, Qt::LeftButton);
        };
        importer_en_seconde(bilan);
        // The checks inside the lambda only return from the lambda, so a failure there must be
        // caught here before the second import runs.
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(noms_classe(fichier, 1), avant + noms);
        // State of the file after the first validation, which the second import must leave
        // unchanged.
        const auto valide = nouvel_enregistrement();
        *valide = fichier;
        // Every name now matches one already in the class, so the same list adds nobody and all of
        // its names count as already present.
        importer_en_seconde(QString("0 élève ajouté, %1 déjà présents").arg(noms.size()));
        QVERIFY(std::memcmp(static_cast<const void*>(&fichier), static_cast<const void*>(valide.get()),
                            sizeof(TFichierSuivi)) == 0);
    }

    // Un tube nommé, un périphérique, un dossier : refusés avant d'être ouverts (un tube bloquerait le programme
    // jusqu'à ce qu'un autre y écrive), avec le message des fichiers de suivi ; rien ne change.
    void fichier_pas_ordinaire_data() {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<int>("cause");
        const QString tube = dossier.filePath("tube.csv");
        // Creates the named pipe with owner read and write rights only if it is missing. A failure
        // stops the data function before any row is added.
        QVERIFY(QFileInfo(tube).exists() || ::mkfifo(QFile::encodeName(tube).constData(), 0600) == 0);
        QTest::newRow("tube nommé") << tube << int(CauseErreur::pas_un_fichier);
        // A device rather than a regular file; it must be refused before any read.
        QTest::newRow("périphérique") << "/dev/zero" << int(CauseErreur::pas_un_fichier);
        QTest::newRow("dossier") << dossier.path() << int(CauseErreur::dossier);
    }
    void fichier_pas_ordinaire() {
        QFETCH(QString, chemin);
        QFETCH(int, cause);
        // The expected text comes from the same function that builds the messages for tracking
        // files. So the import uses the same wording as other file errors.
        const QString message = message_erreur_fichier(OperationFichier::ouverture, chemin, CauseErreur(cause));
        QVERIFY(message.contains(cause == int(CauseErreur::dossier) ? "c'est un dossier"
                                                                    : "ce n'est pas un fichier ordinaire"));
        QByteArray contenu;
        QString erreur;
        // The low-level read must refuse the path and fill `erreur` with exactly that message.
        QVERIFY(!lire_fichier_liste(chemin, contenu, erreur));
        QCOMPARE(erreur, message);
        remplir_classe(fichier, 1, 2, "S");
        ecran->ui.actionSaisie_eleves->trigger();
        dialogues::Scenario s;
        s.fichier(chemin).ok();
        // No import dialog may open; the callback is empty, because `importer` must return false.
        QVERIFY(!importer([](importer_liste_eleves*) {}));
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{message});
        QCOMPARE(textes_liste(liste(1)), noms_classe(fichier, 1));
        QVERIFY(!fichier_modifie);
        QTest::mouseClick(page->ui.Button19, Qt::LeftButton);
    }
};

QTEST_SUIVI_MAIN(TestImportListe)
#include "test_import_liste.moc"
