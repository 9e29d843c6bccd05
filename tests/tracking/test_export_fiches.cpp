// « Exporter les fiches (PDF) » de la vue de la classe : un PDF par élève, aux pages de « Imprimer toutes les
// fiches », sous un nom de fichier sûr, sans rien écraser sans le demander.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "data/chaine.h"
#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_fichiers.h"
#include "outils/outils_pdf.h"
#include "outils/outils_suivi.h"
#include "shell/noms_fichiers.h"
#include "tracking/dessin_fiche_eleve.h"
#include "tracking/export_fiches.h"
#include "tracking/noms_fiches.h"
#include "tracking/suivi_classe.h"

// Lets const Edition* be a QTest data column, so each edition is run as its own row.
Q_DECLARE_METATYPE(const Edition*)

namespace {
QStringList fichiers(const QString& dossier) {
    // Only files, hidden ones included, sorted by name; subfolders are left out of the listing.
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    // An unreadable or missing file gives an empty array, so a startsWith("%PDF") check on it
    // fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    // On failure QVERIFY only returns from this helper; the failure is recorded and the caller
    // goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Le numéro de page "- n -", au bout de la ligne du pied de page (après le nom de l'élève), et ce qui reste de la
// page sans lui.
const QRegularExpression ligne_numero(QStringLiteral("(?:^|\\s)-\\s*(\\d+)\\s*-\\s*$"),
                                      QRegularExpression::MultilineOption);

QString texte_sans_numero(QString page) {
    // Every match, with the blank before it, becomes " - n -", so two pages that differ only by
    // page number compare equal.
    return page.replace(ligne_numero, " - n -");
}

QString bilan_complet(int n, const QString& dossier) {
    // Native separators, so the expected path matches the summary on every platform.
    return QString("%1 fiches ont été enregistrées dans le dossier :\n%2")
        .arg(n)
        .arg(QDir::toNativeSeparators(dossier));
}

// Élèves de la classe 1 : deux homonymes aux résultats différents, « CON, Ali », et un élève dont les résultats
// tiennent sur plusieurs pages.
void classe_des_homonymes() {
    // Slots 2 and 5 stay empty, so the export is expected to write exactly four fiches, in slot
    // order 1, 3, 4, 6.
    fichier.classes[1][1].nom = "Martin, Léa";
    fichier.classes[1][3].nom = "Martin, Léa";
    fichier.classes[1][4].nom = "CON, Ali";
    fichier.classes[1][6].nom = "Dupont, Marie-Ève";
    poser_seuils(fichier, 1, 8, 2, 12);
    poser_valeur(fichier, 1, 1, 1, 1, "Soudure", 1, 15);
    poser_valeur(fichier, 1, 3, 1, 1, "Soudure", 1, 7.5);
    poser_valeur(fichier, 1, 4, 2, 1, "Câblage", 4, 11);
    // Eighty results for slot 6: the first 56 in group 1, then j = 57 to 80 in group 2 at
    // positions 1 to 24, enough to take several pages.
    for (int j = 1; j <= 80; ++j)
        poser_valeur(fichier, 1, 6, j <= 56 ? 1 : 2, (j - 1) % 56 + 1, QString("Mesure %1").arg(j), 1 + j % 14, j % 20);
}
} // namespace

class TestExportFiches : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> ecran;
    // Points into the window owned by ecran; reset together with it in cleanup.
    suivi_classe* vue = nullptr;

    // La vue de la classe c dans la fenêtre composée de l'édition, le fichier rempli une fois la fenêtre créée (elle
    // part d'un fichier vide).
    void ouvrir_vue(const Edition& ed, int c, const std::function<void()>& remplir_fichier) {
        // titre_fichier is saved before the window is built and set back right after it, so the
        // title set in init is what the view uses.
        const auto titre = titre_fichier;
        ecran = ecran_compose(ed);
        titre_fichier = titre;
        remplir_fichier();
        vue = ecran->findChild<suivi_classe*>();
        // The class must be chosen before remplir, which fills the view for classe_courante.
        classe_courante = c;
        vue->remplir();
        ecran->afficher_fenetre(vue);
    }

private slots:
    void init() {
        // Each test starts from an empty tracking file and a fixed file title.
        vider_fichier();
        titre_fichier = " - essai.SCO";
    }
    void cleanup() {
        // The window is destroyed before the edition is set back to DORE, so the next test builds
        // its own window.
        ecran.reset();
        vue = nullptr;
        choisir_edition(edition_dore());
    }

    // Le nom du fichier de la fiche, tiré du nom rangé dans le fichier de suivi (en Windows-1252 : une lettre
    // qu'il n'a pas y devient « ? »), admis par Windows, macOS, Linux et une clé USB.
    void nom_du_fichier_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("attendu");
        // Seventy characters, used for the cut to 64.
        const QString soixante_dix = QString("Abcdefghij").repeated(7);
        QTest::newRow("nom, prénom") << "Dupont, Marie"
                                     << "Dupont Marie";
        QTest::newRow("blancs autour de la virgule") << "  Dupont ,   Marie  "
                                                     << "Dupont Marie";
        QTest::newRow("sans virgule") << "Zoé"
                                      << "Zoé";
        // Only the first comma separates last name and first name; the others stay.
        QTest::newRow("deux virgules") << "Da Silva, Ana, Maria"
                                       << "Da Silva Ana, Maria";
        QTest::newRow("prénom vide") << "Dupont,"
                                     << "Dupont";
        QTest::newRow("nom vide") << ", Marie"
                                  << "Marie";
        QTest::newRow("lettres de Windows-1252") << "Œuvray, Zoë-Ÿvette"
                                                 << "Œuvray Zoë-Ÿvette";
        // Letters the stored encoding cannot hold are kept as '?', which the file name then turns
        // into '-'.
        QTest::newRow("hors de Windows-1252") << "Nguyễn, Văn"
                                              << "Nguy-n V-n";
        QTest::newRow("séparateurs") << "A/B, C\\D"
                                     << "A-B C-D";
        QTest::newRow("caractères interdits") << "A:B*C?D\"E<F>G|H"
                                              << "A-B-C-D-E-F-G-H";
        // A tab becomes a blank; the control after the comma merges with the separator into one
        // blank, and the trailing control is dropped.
        QTest::newRow("tabulation et contrôles") << QString("Du\tpont,\x01Marie\x7f") << "Du pont Marie";
        QTest::newRow("contrôle de Windows-1252") << QString("Du") + QChar(0x81) + "pont"
                                                  << "Du pont";
        QTest::newRow("espace insécable") << QString("Le") + QChar(0xA0) + "Goff, Yann"
                                          << "Le Goff Yann";
        QTest::newRow("point au début") << ".Martin, Léa"
                                        << "Martin Léa";
        QTest::newRow("point et blanc à la fin") << "Martin, Léa. ."
                                                 << "Martin Léa";
        QTest::newRow("blancs et point") << "  ."
                                         << "Élève 7";
        QTest::newRow("vide") << ""
                              << "Élève 7";
        QTest::newRow("que des points") << "..., ..."
                                        << "Élève 7";
        // A reserved device name is marked by appending '_' only when it makes up the whole part
        // before the first dot, trailing blanks excluded, in any case; "CON Ali" and "COM10" are
        // not reserved.
        QTest::newRow("CON, Ali") << "CON, Ali"
                                  << "CON Ali";
        QTest::newRow("CON seul") << "CON"
                                  << "CON_";
        QTest::newRow("con sans prénom") << "con,"
                                         << "con_";
        QTest::newRow("nul suivi d'une extension") << "Nul. Ali"
                                                   << "Nul_. Ali";
        QTest::newRow("aux et blanc avant le point") << "Aux .Ali"
                                                     << "Aux_ .Ali";
        QTest::newRow("PRN") << "prn"
                             << "prn_";
        QTest::newRow("COM1") << "Com1"
                              << "Com1_";
        QTest::newRow("COM9") << "COM9"
                              << "COM9_";
        QTest::newRow("COM exposant") << "COM¹"
                                      << "COM¹_";
        QTest::newRow("LPT9") << "lpt9"
                              << "lpt9_";
        QTest::newRow("COM10") << "COM10"
                               << "COM10";
        QTest::newRow("COM sans chiffre") << "Coma, Léo"
                                          << "Coma Léo";
        QTest::newRow("CONIN$") << "conin$"
                                << "conin$_";
        QTest::newRow("nom plus long") << "Auxiliaire"
                                       << "Auxiliaire";
        // Names are cut to 64 characters, then blanks and dots left at the cut are removed: 63 'x'
        // plus ", Léa" cuts at the blank and keeps 63 'x'.
        QTest::newRow("64 caractères") << QString(64, 'x') << QString(64, 'x');
        QTest::newRow("65 caractères") << QString(65, 'x') << QString(64, 'x');
        QTest::newRow("70 caractères") << soixante_dix + ", Léa" << soixante_dix.left(64);
        QTest::newRow("coupé après un blanc") << QString(63, 'x') + ", Léa" << QString(63, 'x');
        QTest::newRow("coupé avant un point") << QString(62, 'x') + ". .Léa" << QString(62, 'x');
        QTest::newRow("100 caractères") << QString(100, QChar(0x20AC)) << QString(64, QChar(0x20AC));
    }
    void nom_du_fichier() {
        QFETCH(QString, nom);
        QFETCH(QString, attendu);
        // Le nom tel que le fichier de suivi le rend.
        chaine<100> range;
        // Storing in chaine<100> and reading back gives the text as the tracking file holds it,
        // with any lossy conversion already applied.
        range = nom;
        QCOMPARE(nom_fichier_fiche(range.texte(), 7), attendu);
    }

    // Chaque caractère de Windows-1252, seul ou entouré, donne un nom qu'un vrai dossier accepte et rend tel quel,
    // sans caractère que Windows refuse.
    void chaque_caractere_de_windows_1252() {
        QTemporaryDir dossier;
        // Every byte value from 1 to 255, alone and inside a last name and a first name, goes
        // through the whole chain from storage to file name.
        for (int octet = 1; octet < 256; ++octet) {
            const char c = char(octet);
            for (const QByteArray& brut : {QByteArray(1, c), "A" + QByteArray(1, c) + "B, " + QByteArray(1, c)}) {
                chaine<100> range;
                range.affecter_octets(brut);
                const QString nom = nom_fichier_fiche(range.texte(), 1) + ".pdf";
                const QString ici = QString("octet %1 : « %2 »").arg(octet).arg(nom);
                // The name with its .pdf extension must not be a Windows reserved name.
                QVERIFY2(!nom_reserve_windows(nom), qPrintable(ici));
                // Every character must be printable, outside the separators and characters Windows
                // refuses, and not a control character.
                for (QChar x : nom)
                    QVERIFY2(x.unicode() >= 0x20 && !QString("\\/:*?\"<>|").contains(x) &&
                                 x.category() != QChar::Other_Control,
                             qPrintable(ici));
                // The file is really created; the listing must show exactly that name, so the file
                // system did not change it, and removing it keeps the folder empty for the next
                // byte.
                QFile f(QDir(dossier.path()).filePath(nom));
                QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(ici));
                f.close();
                QCOMPARE(fichiers(dossier.path()), QStringList{nom});
                QVERIFY(f.remove());
            }
        }
    }

    // Noms des fichiers d'une classe : homonymes, y compris aux majuscules près, et noms déjà pris dans le dossier.
    void noms_des_fiches_data() {
        QTest::addColumn<QStringList>("eleves");
        QTest::addColumn<QStringList>("pris");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("tous différents") << QStringList{"Martin, Léa", "Dupont, Marie"} << QStringList{}
                                         << QStringList{"Martin Léa.pdf", "Dupont Marie.pdf"};
        QTest::newRow("deux homonymes") << QStringList{"Martin, Léa", "Martin, Léa"} << QStringList{}
                                        << QStringList{"Martin Léa.pdf", "Martin Léa (2).pdf"};
        // Duplicates are found regardless of case; each keeps its own spelling and gets the next
        // free number.
        QTest::newRow("majuscules près") << QStringList{"Martin, Léa", "MARTIN, léa", "martin,léa"} << QStringList{}
                                         << QStringList{"Martin Léa.pdf", "MARTIN léa (2).pdf", "martin léa (3).pdf"};
        // A pupil whose cleaned name equals the numbered name of an earlier homonym takes "(2)",
        // so the third one moves to "(3)".
        QTest::newRow("un élève nommé comme le numéro")
            << QStringList{"Martin, Léa", "Martin, Léa (2)", "Martin, Léa"} << QStringList{}
            << QStringList{"Martin Léa.pdf", "Martin Léa (2).pdf", "Martin Léa (3).pdf"};
        // Names that differ only by characters the cleaning turns into '-' become duplicates.
        QTest::newRow("même nom une fois sûr") << QStringList{"A/B", "A:B", "A-B"} << QStringList{}
                                               << QStringList{"A-B.pdf", "A-B (2).pdf", "A-B (3).pdf"};
        QTest::newRow("sans nom lisible")
            << QStringList{"  .", ".."} << QStringList{} << QStringList{"Élève 1.pdf", "Élève 2.pdf"};
        // The cut to 64 comes before the number is added, so both long names share the same 64
        // characters.
        QTest::newRow("longs, même début") << QStringList{QString(70, 'x'), QString(70, 'x') + "y"} << QStringList{}
                                           << QStringList{QString(64, 'x') + ".pdf", QString(64, 'x') + " (2).pdf"};
        // Names already in the folder are skipped: the first homonym gets "(2)" and the second
        // "(4)" because "(3)" is taken.
        QTest::newRow("fichiers gardés") << QStringList{"Martin, Léa", "Martin, Léa", "Dupont, Marie"}
                                         << QStringList{"Martin Léa.pdf", "Martin Léa (3).pdf"}
                                         << QStringList{"Martin Léa (2).pdf", "Martin Léa (4).pdf", "Dupont Marie.pdf"};
    }
    void noms_des_fiches() {
        QFETCH(QStringList, eleves);
        QFETCH(QStringList, pris);
        QFETCH(QStringList, attendus);
        // Each pupil is given with its 1-based slot, which the fallback name "Élève n" uses.
        QList<std::pair<int, QString>> places;
        for (int i = 0; i < eleves.size(); ++i)
            places.append({i + 1, eleves[i]});
        // The callback answers whether a file of that name is already in the folder.
        QCOMPARE(noms_fichiers_fiches(places, [&](const QString& nom) { return pris.contains(nom); }), attendus);
    }

    // Un PDF par élève, sous son nom, aux pages que lui donne « Imprimer toutes les fiches » : mêmes textes à leur
    // place, mêmes images (hors du numéro de page, compté depuis 1 dans le PDF de l'élève), dans les deux éditions.
    void pages_de_chaque_eleve_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::newRow("DORE") << &edition_dore();
        QTest::newRow("SEN") << &edition_sen();
    }
    void pages_de_chaque_eleve() {
        QFETCH(const Edition*, ed);
        ouvrir_vue(*ed, 1, classe_des_homonymes);
        QTemporaryDir dossier;
        const QString classe = QDir(dossier.path()).filePath("classe.pdf");
        {
            // The print dialog is answered with the class PDF path, giving the reference pages of
            // "Imprimer toutes les fiches".
            dialogues::Scenario s;
            s.imprimer(classe);
            QTest::mouseClick(vue->ui.imprimer_fiches, Qt::LeftButton);
            VERIFIER_SCENARIO(s);
        }
        const QString export_ = QDir(dossier.path()).filePath("fiches");
        // A fresh subfolder, so its listing holds only what the export writes.
        QVERIFY(QDir().mkdir(export_));
        {
            dialogues::Scenario s;
            // The folder chooser gets the export folder and the final message is acknowledged.
            s.dossier(export_).ok();
            QTest::mouseClick(vue->ui.exporter_fiches, Qt::LeftButton);
            VERIFIER_SCENARIO(s);
            QCOMPARE(s.textes, QStringList{bilan_complet(4, export_)});
            // A heading, then one step per fiche in slot order with its file name; the empty slots
            // give no step.
            QCOMPARE(s.progressions,
                     QStringList({"Exportation des fiches des élèves (PDF)…", "Fiche 1 sur 4 : Martin Léa.pdf",
                                  "Fiche 2 sur 4 : Martin Léa (2).pdf", "Fiche 3 sur 4 : CON Ali.pdf",
                                  "Fiche 4 sur 4 : Dupont Marie-Ève.pdf"}));
        }
        const QStringList noms{"Martin Léa.pdf", "Martin Léa (2).pdf", "CON Ali.pdf", "Dupont Marie-Ève.pdf"};
        QStringList tries = noms;
        // The listing is sorted by name, while noms keeps slot order to walk the class PDF in the
        // same order.
        tries.sort();
        QCOMPARE(fichiers(export_), tries);

        const QStringList pages_classe = pages_pdf(classe, true);
        const QList<QImage> images_classe = images_pdf(classe, 40);
        QCOMPARE(images_classe.size(), pages_classe.size());
        // debut is the index, in the class PDF, of the first page of the current pupil; each
        // pupil's pages must follow the previous pupil's.
        int debut = 0;
        for (const QString& nom : noms) {
            const QString pdf = QDir(export_).filePath(nom);
            const QStringList pages = pages_pdf(pdf, true);
            const QList<QImage> images = images_pdf(pdf, 40);
            // Each pupil must take at least two pages, with one image per page.
            QVERIFY2(pages.size() >= 2 && images.size() == pages.size(), qPrintable(nom));
            for (int i = 0; i < pages.size(); ++i) {
                const QString ici = QString("%1, page %2").arg(nom).arg(i + 1);
                QVERIFY2(debut + i < pages_classe.size(), qPrintable(ici));
                // A pupil's own PDF counts pages from 1, while the class PDF keeps counting across
                // pupils.
                QCOMPARE(ligne_numero.match(pages[i]).captured(1), QString::number(i + 1));
                QCOMPARE(ligne_numero.match(pages_classe[debut + i]).captured(1), QString::number(debut + i + 1));
                QCOMPARE(texte_sans_numero(pages[i]), texte_sans_numero(pages_classe[debut + i]));
                // Le pied de page, où le numéro diffère, commence sous les 94 % de la hauteur.
                const QImage a = images[i], b = images_classe[debut + i];
                QCOMPARE(a.size(), b.size());
                const int haut = a.height() * 94 / 100;
                QVERIFY2(a.copy(0, 0, a.width(), haut) == b.copy(0, 0, b.width(), haut), qPrintable(ici));
                // For the first pupil both numberings coincide, so the whole page, footer
                // included, must be identical.
                if (debut == 0)
                    QVERIFY2(a == b, qPrintable(ici));
            }
            debut += int(pages.size());
        }
        // The pupils' pages together must cover the class PDF exactly, with no page left over.
        QCOMPARE(debut, pages_classe.size());
        // Chaque homonyme a sa propre fiche : celle de sa place.
        QVERIFY(pages_pdf(QDir(export_).filePath(noms[0])).first().contains("EC"));
        QVERIFY(pages_pdf(QDir(export_).filePath(noms[1])).first().contains("ED"));
    }

    // Des fichiers du dossier portent déjà les noms des fiches : une seule question pour toutes. « Oui » les
    // remplace, « Non » les garde et écrit ces fiches sous un nom libre, « Annuler » n'écrit rien. Un fichier d'un
    // autre nom n'est jamais touché.
    void fichiers_deja_la_data() {
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QStringList>("existants");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("nouveaux");
        QTest::addColumn<QString>("suite_du_bilan");
        // Shared end of the question when several files are already there.
        const QString non_plusieurs = "\n\nLes remplacer ?\n\nNon : ils sont gardés, et les nouvelles fiches "
                                      "s'écrivent sous un autre nom.";
        QTest::newRow("un fichier, Oui")
            << "Oui" << QStringList{"CON Ali.pdf"}
            << "Le fichier « CON Ali.pdf » existe déjà dans ce dossier. Le remplacer ?\n\nNon : il est gardé, et la "
               "nouvelle fiche s'écrit sous un autre nom."
            << QStringList{"CON Ali.pdf", "Dupont Marie-Ève.pdf", "Martin Léa (2).pdf", "Martin Léa.pdf"} << "";
        QTest::newRow("un fichier, Non")
            << "Non" << QStringList{"CON Ali.pdf"}
            << "Le fichier « CON Ali.pdf » existe déjà dans ce dossier. Le remplacer ?\n\nNon : il est gardé, et la "
               "nouvelle fiche s'écrit sous un autre nom."
            << QStringList{"CON Ali (2).pdf", "Dupont Marie-Ève.pdf", "Martin Léa (2).pdf", "Martin Léa.pdf"}
            << "\n\nLes fichiers qui existaient déjà ont été gardés ; une fiche est écrite sous un autre nom, comme "
               "« CON Ali (2).pdf ».";
        // Both homonym names are taken and kept, so the two new fiches take the next free numbers,
        // "(3)" and "(4)".
        QTest::newRow("homonymes, Non")
            << "Non" << QStringList{"Martin Léa.pdf", "Martin Léa (2).pdf"}
            << "2 fichiers existent déjà dans ce dossier :\nMartin Léa.pdf\nMartin Léa (2).pdf" + non_plusieurs
            << QStringList{"CON Ali.pdf", "Dupont Marie-Ève.pdf", "Martin Léa (3).pdf", "Martin Léa (4).pdf"}
            << "\n\nLes fichiers qui existaient déjà ont été gardés ; 2 fiches sont écrites sous un autre nom, comme "
               "« Martin Léa (3).pdf ».";
        QTest::newRow("tous, Oui")
            << "Oui" << QStringList{"Martin Léa.pdf", "Martin Léa (2).pdf", "CON Ali.pdf", "Dupont Marie-Ève.pdf"}
            << "4 fichiers existent déjà dans ce dossier :\nMartin Léa.pdf\nMartin Léa (2).pdf\n"
               "CON Ali.pdf\nDupont Marie-Ève.pdf" +
                   non_plusieurs
            << QStringList{"CON Ali.pdf", "Dupont Marie-Ève.pdf", "Martin Léa (2).pdf", "Martin Léa.pdf"} << "";
        // Cancelling writes nothing: no fiche is written and no summary follows the question.
        QTest::newRow("Annuler")
            << "Annuler" << QStringList{"Dupont Marie-Ève.pdf"}
            << "Le fichier « Dupont Marie-Ève.pdf » existe déjà dans ce dossier. Le remplacer ?\n\n"
               "Non : il est gardé, et la nouvelle fiche s'écrit sous un autre nom."
            << QStringList{} << "";
    }
    void fichiers_deja_la() {
        QFETCH(QString, reponse);
        QFETCH(QStringList, existants);
        QFETCH(QString, question);
        QFETCH(QStringList, nouveaux);
        QFETCH(QString, suite_du_bilan);
        ouvrir_vue(edition_dore(), 1, classe_des_homonymes);
        QTemporaryDir dossier;
        const QDir d(dossier.path());
        // Old files hold plain text, never "%PDF", so a replaced file can be told from a kept one;
        // "Autre élève.pdf" matches no fiche.
        for (const QString& nom : existants + QStringList{"Autre élève.pdf"})
            ecrire(d.filePath(nom), "ancien " + nom.toUtf8());
        dialogues::Scenario s;
        // The answers are scripted in order: folder, the button for the question, then the summary
        // unless the export was cancelled.
        s.dossier(dossier.path()).bouton(reponse);
        if (reponse != "Annuler")
            s.ok();
        // The return value is the number of fiches actually written.
        QCOMPARE(vue->exporter_fiches(), int(nouveaux.size()));
        VERIFIER_SCENARIO(s);
        QStringList textes{question};
        if (reponse != "Annuler")
            textes << bilan_complet(4, dossier.path()) + suite_du_bilan;
        QCOMPARE(s.textes, textes);
        // Les anciens fichiers gardés ont leur contenu ; ceux de l'export sont des PDF.
        QStringList tous = nouveaux + QStringList{"Autre élève.pdf"};
        for (const QString& nom : existants)
            if (reponse != "Oui" && !tous.contains(nom))
                tous << nom;
        tous.sort();
        QCOMPARE(fichiers(dossier.path()), tous);
        for (const QString& nom : tous) {
            // A file holds its old content when the export did not write it, and a PDF otherwise.
            const bool ancien = nom == "Autre élève.pdf" || (existants.contains(nom) && reponse != "Oui");
            QCOMPARE(contenu(d.filePath(nom)).startsWith("%PDF"), !ancien);
        }
    }

    // Une classe de trente : « Annuler » arrête après la fiche en cours, celles écrites restent, le bilan le dit.
    // Sans « Annuler », toutes.
    void annuler_data() {
        QTest::addColumn<int>("arret");
        QTest::addColumn<QString>("bilan");
        QTest::newRow("avant la première") << 0 << "Exportation annulée.\nAucune fiche n'a été enregistrée.";
        QTest::newRow("après une") << 1
                                   << "Exportation annulée.\n1 fiche sur 30 a été enregistrée dans le dossier :\n%1\n"
                                      "Les 29 autres ne l'ont pas été.";
        QTest::newRow("après trois") << 3
                                     << "Exportation annulée.\n3 fiches sur 30 ont été enregistrées dans le dossier :"
                                        "\n%1\nLes 27 autres ne l'ont pas été.";
        QTest::newRow("avant la dernière") << 29
                                           << "Exportation annulée.\n29 fiches sur 30 ont été enregistrées dans le "
                                              "dossier :\n%1\nL'autre ne l'a pas été.";
        QTest::newRow("jamais") << -1 << "30 fiches ont été enregistrées dans le dossier :\n%1";
    }
    void annuler() {
        QFETCH(int, arret);
        QFETCH(QString, bilan);
        ouvrir_vue(edition_dore(), 2, [] {
            for (int s = 1; s <= 30; ++s) {
                // Numbers on two digits keep the sorted listing in slot order; the comma is
                // dropped in the file name, as in "Élève n°01.pdf".
                fichier.classes[2][s].nom = QString("Élève, n°%1").arg(s, 2, 10, QChar('0'));
                poser_valeur(fichier, 2, s, 3, 1, "TP", 1 + s % 15, s % 20);
            }
        });
        QTemporaryDir dossier;
        dialogues::Scenario s;
        // annuler_progression_apres(arret) clicks "Annuler" after arret fiches; -1 never clicks.
        s.dossier(dossier.path()).annuler_progression_apres(arret).ok();
        const int ecrites = vue->exporter_fiches();
        VERIFIER_SCENARIO(s);
        const int attendues = arret < 0 ? 30 : arret;
        QCOMPARE(ecrites, attendues);
        QCOMPARE(s.textes, QStringList{bilan.replace("%1", QDir::toNativeSeparators(dossier.path()))});
        QStringList noms;
        for (int e = 1; e <= attendues; ++e)
            noms << QString("Élève n°%1.pdf").arg(e, 2, 10, QChar('0'));
        QCOMPARE(fichiers(dossier.path()), noms);
        // Chaque pas dit la fiche en cours ; le dernier montré est celui où « Annuler » a été cliqué.
        QCOMPARE(s.progressions.size(), 1 + (arret < 0 ? 30 : arret + 1));
        QCOMPARE(s.progressions.last(),
                 arret < 0
                     ? QString("Fiche 30 sur 30 : Élève n°30.pdf")
                     : QString("Fiche %1 sur 30 : Élève n°%2.pdf").arg(arret + 1).arg(arret + 1, 2, 10, QChar('0')));
        // Chaque fichier tient la fiche de son élève.
        for (int e = 1; e <= attendues; ++e)
            QVERIFY2(pages_pdf(QDir(dossier.path()).filePath(noms[e - 1])).value(0).contains(fichier.classes[2][e].nom),
                     qPrintable(noms[e - 1]));
    }

    // Une écriture refusée (dossier en lecture seule, disque plein ou taille limite, dossier disparu) est dite en
    // français et arrête l'export : le bilan ne compte que les fiches vraiment écrites, aucun fichier à moitié écrit
    // ne reste.
    void ecriture_refusee_data() {
        QTest::addColumn<int>("cas");
        QTest::addColumn<int>("ecrites");
        QTest::addColumn<QString>("fichier_refuse");
        QTest::addColumn<QString>("raison");
        QTest::newRow("dossier en lecture seule") << 0 << 0 << "Martin Léa.pdf"
                                                  << "l'accès est refusé";
        QTest::newRow("taille limite à la troisième") << 1 << 2 << "CON Ali.pdf"
                                                      << "il dépasse la taille de fichier permise";
        QTest::newRow("dossier disparu") << 2 << 0 << "Martin Léa.pdf"
                                         << "son dossier n'existe pas";
    }
    void ecriture_refusee() {
        QFETCH(int, cas);
        QFETCH(int, ecrites);
        QFETCH(QString, fichier_refuse);
        QFETCH(QString, raison);
        // Each case needs a child process to drop rights or set a file size limit.
        if (!processus_fils_disponibles())
            QSKIP("sans processus fils, ni droits d'un simple utilisateur ni taille limite");
        ouvrir_vue(edition_dore(), 1, [] {
            classe_des_homonymes();
            // La fiche de CON, Ali est plus lourde que la limite : ses résultats prennent des pages.
            for (int j = 1; j <= 150; ++j)
                poser_valeur(fichier, 1, 4, 3 + j / 56, j % 56 + 1, QString("Essai %1").arg(j), 1 + j % 14, j % 20);
        });
        QTemporaryDir temporaire;
        QString dossier = temporaire.path();
        ConditionsFils conditions;
        if (cas == 0) {
            // Without root rights the child cannot write into a folder left with read and execute
            // rights only.
            conditions.sans_droits_root = true;
            QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther);
        } else if (cas == 1) {
            // Une limite entre la taille des deux premières fiches et celle de la troisième.
            const QString liste = liste_des_competences();
            // The size of the larger of the two fiches written first, slots 1 and 3.
            const qint64 petites =
                std::max(pdf_fiches_eleve(fichier, 1, 1, liste).size(), pdf_fiches_eleve(fichier, 1, 3, liste).size());
            const qint64 grande = pdf_fiches_eleve(fichier, 1, 4, liste).size();
            // A margin of more than 1000 bytes, so the midpoint limit clearly separates the first
            // two fiches from the third.
            QVERIFY2(grande > petites + 1000, qPrintable(QString("%1 et %2 octets").arg(petites).arg(grande)));
            conditions.taille_fichier_max = (petites + grande) / 2;
            // SIGXFSZ is ignored, so writing past the limit fails as an error instead of ending
            // the child.
            conditions.ignorer_SIGXFSZ = true;
        } else {
            // A subfolder that does not exist stands for a folder gone since it was chosen.
            dossier = QDir(dossier).filePath("clé retirée");
        }
        const ResultatFils fils = dans_un_processus_fils(
            [&] {
                dialogues::Scenario s;
                s.dossier(dossier).ok();
                const int n = vue->exporter_fiches();
                return QString::number(n) + "\n" + s.textes.join("\n") + s.erreurs.join("\n");
            },
            conditions);
        // Write access is given back to the owner so the temporary folder can be removed after the
        // test.
        QFile::setPermissions(temporaire.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(fils.termine);
        const QString refuse = QDir::toNativeSeparators(QDir(dossier).filePath(fichier_refuse));
        const QString fin = ecrites == 0 ? QString("Aucune fiche n'a été enregistrée.")
                                         : QString("%1 fiches sur 4 ont été enregistrées dans le dossier :\n%2\n"
                                                   "Les %3 autres ne l'ont pas été.")
                                               .arg(ecrites)
                                               .arg(QDir::toNativeSeparators(dossier))
                                               .arg(4 - ecrites);
        QCOMPARE(fils.texte, QString("%1\nLe fichier « %2 » n'a pas pu être enregistré : %3.\n\n%4")
                                 .arg(ecrites)
                                 .arg(refuse, raison, fin));
        QStringList restes;
        // Only the size limit case leaves files, the first two fiches; the refused third one must
        // not remain half written.
        if (ecrites == 2)
            restes = QStringList{"Martin Léa (2).pdf", "Martin Léa.pdf"};
        QCOMPARE(fichiers(dossier), restes);
    }

    // Une classe vide depuis l'ouverture de la vue : le message de la vue, aucun dossier demandé.
    void classe_vide() {
        ouvrir_vue(edition_dore(), 3, [] { fichier.classes[3][2].nom = "Zoé"; });
        // The name is cleared after the view was filled, so the view still lists the pupil but the
        // export finds none.
        fichier.classes[3][2].nom.vider();
        dialogues::Scenario s;
        s.ok();
        QCOMPARE(vue->exporter_fiches(), 0);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList{"Aucun élève pour cette classe."});
    }

    // Le dossier n'est pas choisi : rien n'est écrit, rien n'est dit.
    void dossier_non_choisi() {
        ouvrir_vue(edition_dore(), 1, classe_des_homonymes);
        dialogues::Scenario s;
        // An empty answer stands for a chooser closed without a folder; no message and no progress
        // must follow.
        s.dossier("");
        QCOMPARE(vue->exporter_fiches(), 0);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, QStringList());
        QCOMPARE(s.progressions, QStringList());
    }
};

QTEST_SUIVI_MAIN(TestExportFiches)
#include "test_export_fiches.moc"
