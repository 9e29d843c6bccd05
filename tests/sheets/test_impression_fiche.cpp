// Fiche terminée : l'aperçu et l'impression montrent les mêmes textes aux mêmes places ; export en .docx.
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>

#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_fiche.h"
#include "sheets/apercu_impression.h"
#include "sheets/dessin_fiche.h"
#include "sheets/fiche.h"
#include "sheets/page_fiche.h"
#include "shell/Ecran_principal.h"
#include "shell/document_word.h"

// init builds a new main window and attaches the fiche page before each test, and cleanup destroys
// that window.
class TestImpressionFiche : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    // Owns the window. cleanup resets it, which leaves page dangling until the next init.
    std::unique_ptr<Ecran_principal> fenetre;
    // Points into the window; this class does not own it.
    fiche* page = nullptr;

    // Types directly into the widgets. The combo indexes 1, 4 and 2 show up in the outputs as
    // "Première", "TR" and "Cours".
    void taper_une_fiche() {
        page->ui.repere->setText("R-7");
        page->ui.niveau->setCurrentIndex(1);
        page->ui.option->setCurrentIndex(4);
        page->ui.type_sequence->setCurrentIndex(2);
        page->ui.systeme->setText("Portail");
        page->ui.lieu->setText("Atelier");
        page->ui.temps_prevu->setText("2 h");
        page->ui.centre_interet->setText("CI2 - Acquisition");
        // Une ligne vide garde la place de la suivante.
        page->ui.prerequis->setPlainText("Loi d'Ohm\n\nSchéma");
        page->ui.en_ayant->setPlainText("Multimètre");
        page->ui.on_demande->setPlainText("Mesurer");
        page->ui.criteres_evaluation->setPlainText("Mesure juste");
        page->ui.taches->setPlainText("Installer");
        page->ui.savoirs->setPlainText("S1 savoir");
        page->ui.competences->setPlainText("C2-1 bilan");
        page->ui.evaluation->setPlainText("Oral");
    }

private slots:
    void init() {
        // Clears the global file state and the modified flag before the window is built, so no
        // test sees another test's fiche.
        vider_fichier();
        fiche_modifiee = false;
        fenetre = std::make_unique<Ecran_principal>();
        // L'éditeur est celui de l'édition SEN : son modèle est dans son dossier.
        utiliser_edition(edition_sen());
        // The edition is chosen before the page is attached.
        page = brancher_fiche(fenetre.get());
    }
    void cleanup() { fenetre.reset(); }

    // Sans gestionnaire de fenêtres, l'aperçu garde sa taille de départ : la page y est quand même centrée dès
    // qu'il paraît, sans attendre un redimensionnement.
    void apercu_centre_des_qu_il_parait() {
        // A default fiche is enough, since only the page placement is checked.
        const auto f = std::make_unique<TFicheActivite>();
        apercu_impression apercu(*f);
        apercu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&apercu));
        // Lets pending events run so the centring has happened before the positions are read.
        QCoreApplication::processEvents();
        const int vue = apercu.ui.ScrollBox1->viewport()->width();
        QVERIFY(vue > apercu.page()->width());
        // x is half of the free width, rounded. For example, a 900-pixel viewport and an 800-pixel
        // page give 50. y is a fixed 10-pixel margin.
        QCOMPARE(apercu.page()->x(), int(std::lrint((vue - apercu.page()->width()) / 2.0)));
        QCOMPARE(apercu.page()->y(), 10);
    }

    // Sans enregistrer, l'aperçu puis l'impression dans un PDF reprennent la saisie en cours.
    void apercu_et_impression_identiques() {
        taper_une_fiche();
        page->apercu_avant_impression();
        QVERIFY(page->apercu()->isVisible());
        QCOMPARE(page->apercu()->windowTitle(), QString("Fiche - Aperçu avant impression"));
        // Texts drawn on the preview page, with their positions in millimetres. These are compared
        // with the PDF below.
        const QList<TextePlace> ecran = textes_dessines(page->apercu()->page());
        const QString pdf = dossier.filePath("fiche.pdf");
        // Scripts the print dialog to print into the PDF file. VERIFIER_SCENARIO then checks the
        // scenario after the call.
        dialogues::Scenario s;
        s.imprimer(pdf);
        page->imprimer_fiche();
        VERIFIER_SCENARIO(s);
        const QList<TextePlace> papier = mots_du_pdf(pdf);
        QVERIFY(!papier.isEmpty());

        QStringList vus;
        // For each non-empty screen text, its first word must appear in the PDF within 1 mm
        // horizontally and 1.5 mm vertically. The PDF line starting at that word must then equal
        // the whole text.
        for (const TextePlace& t : ecran) {
            const QString texte = t.texte.simplified();
            if (texte.isEmpty())
                continue;
            vus << texte;
            // The PDF gives single words, so the search uses only the first word of each screen
            // text.
            const QString premier = texte.section(' ', 0, 0);
            const auto mot = std::find_if(papier.begin(), papier.end(), [&](const TextePlace& m) {
                return m.texte == premier && std::abs(m.x_mm - t.x_mm) < 1 && std::abs(m.y_mm - t.y_mm) < 1.5;
            });
            QVERIFY2(mot != papier.end(), qPrintable(QString("« %1 » à (%2, %3) mm absent du PDF")
                                                         .arg(texte)
                                                         .arg(t.x_mm, 0, 'f', 1)
                                                         .arg(t.y_mm, 0, 'f', 1)));
            QCOMPARE(ligne_du_pdf(papier, *mot), texte);
        }
        // Labels must be drawn together with their values, from the combos and the line edits.
        for (const char* attendu :
             {"Repère : R-7", "Niveau : Première", "Champ professionnel : TR", "de la séquence de : Cours",
              "CI : CI2 - Acquisition", "Schéma", "Temps prévu : 2 h", "C2-1 bilan", "Oral"})
            QVERIFY2(vus.contains(attendu), qPrintable(attendu));
        // Troisième ligne du bloc, à sa place malgré la ligne vide : 4 mm plus bas que la première.
        const auto place = [&](const QString& texte) {
            // Takes the first screen text equal to the given one. The texts checked below are
            // assumed to be present, since end() is dereferenced unchecked.
            return std::find_if(ecran.begin(), ecran.end(), [&](const TextePlace& t) { return t.texte == texte; });
        };
        QVERIFY(std::abs(place("Schéma")->y_mm - place("Loi d'Ohm")->y_mm - 8) < 0.5);
        // "Installer", the first tâches line, lies at the same height as the first prérequis line.
        QVERIFY(std::abs(place("Installer")->y_mm - place("Loi d'Ohm")->y_mm) < 0.5);
    }

    // Draws an empty fiche straight into a PDF, without the preview. Only the frame labels may
    // appear.
    void fiche_vide_cadre_et_libelles_seuls() {
        auto f = std::make_unique<TFicheActivite>();
        vider_fiche(*f);
        const QString pdf = dossier.filePath("vide.pdf");
        QPrinter imprimante(QPrinter::HighResolution);
        // Full page, so the drawing's coordinates start at the paper's edge and not at the
        // printable area.
        imprimante.setFullPage(true);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(pdf);
        QPainter peintre(&imprimante);
        dessiner_fiche(peintre, echelle_imprimante(imprimante), *f);
        peintre.end();
        QStringList mots;
        for (const TextePlace& m : mots_du_pdf(pdf))
            mots << m.texte;
        const QStringList libelles = {"Bac Pro Systèmes Electroniques Numériques",
                                      "Repère :",
                                      "Niveau :",
                                      "Champ professionnel :",
                                      "Fiche de travaux liés à des activités de :",
                                      "CI :",
                                      "Système ou sous-système :",
                                      "Lieu d'activité :",
                                      "Définition des tâches confiées à l'élève à l'occasion",
                                      "de la séquence de :",
                                      "Enoncé des objectifs de formation",
                                      "associés aux tâches définies :",
                                      "1 - PREREQUIS :",
                                      "2 - EN AYANT A VOTRE DISPOSITION :",
                                      "3 - ON VOUS DEMANDE :",
                                      "4 - CRITERES D'EVALUATION :",
                                      "Fonctions et tâches :",
                                      "Savoirs associés :",
                                      "Compétences :",
                                      "Evaluation proposée par le professeur :",
                                      "Temps prévu :",
                                      "Temps passé :",
                                      "Note de l'élève :",
                                      "Nom de l'élève :"};
        // Both sides are split into words and sorted, so word order does not matter. Any stray
        // value or missing label changes the list.
        QStringList attendus = libelles.join(' ').split(' ');
        mots.sort();
        attendus.sort();
        QCOMPARE(mots, attendus);
    }

    void export_dans_le_modele() {
        taper_une_fiche();
        dialogues::Scenario s;
        s.documents_dans(dossier.path());
        page->exporter_dans_word();
        VERIFIER_SCENARIO(s);
        // The document name is built from the repère, giving "Fiche R-7.docx" in the chosen
        // folder.
        QCOMPARE(s.documents, QStringList{dossier.filePath("Fiche R-7.docx")});
        document_word doc;
        QVERIFY2(doc.ouvrir(s.documents[0]), qPrintable(doc.erreur()));
        // Paragraphs come back joined by '\r'. An empty value still leaves its paragraph, as in
        // "Temps passé : ".
        QCOMPARE(doc.texte(1, 1, 2), QString("Repère : R-7\rNiveau : Première"));
        QCOMPARE(doc.texte(1, 2, 1), QString("Champ professionnel : TR\r"));
        QCOMPARE(doc.texte(1, 5, 2), QString("Lieu d'activité : Atelier\r"));
        QCOMPARE(doc.texte(1, 10, 2), QString("Temps prévu : 2 h\r\rTemps passé : "));
        // Chaque bloc prend ses 7 ou 11 lignes, vides comprises, après son titre.
        const QStringList gauche = doc.texte(1, 7, 1).split('\r');
        // Titles at 0, 8, 16 and 24, with 7 lines after each of the first three. The fourth block
        // takes 11 lines (25 to 35), and one more element follows: 37 in all.
        QCOMPARE(gauche.size(), 4 + 7 + 7 + 7 + 11 + 1);
        QCOMPARE(gauche.mid(0, 4), QStringList({"1 - PREREQUIS :", "Loi d'Ohm", "", "Schéma"}));
        QCOMPARE(gauche[8], QString("2 - EN AYANT A VOTRE DISPOSITION :"));
        QCOMPARE(gauche[9], QString("Multimètre"));
        QCOMPARE(gauche[16], QString("3 - ON VOUS DEMANDE :"));
        QCOMPARE(gauche[24], QString("4 - CRITERES D'EVALUATION :"));
        QCOMPARE(gauche[25], QString("Mesure juste"));
        const QStringList savoirs = doc.texte(1, 8, 2).split('\r');
        // Title, 11 lines, and a final element. The empty third element shows the block keeps its
        // unused lines.
        QCOMPARE(savoirs.size(), 1 + 11 + 1);
        QCOMPARE(savoirs.mid(0, 3), QStringList({"SAVOIRS ASSOCIES :", "S1 savoir", ""}));
        QCOMPARE(doc.texte(1, 9, 2).split('\r').first(), QString("COMPETENCES :"));
        const QStringList evaluation = doc.texte(1, 10, 1).split('\r');
        // Title, 7 lines and a final element, with the typed "Oral" first.
        QCOMPARE(evaluation.size(), 1 + 7 + 1);
        QCOMPARE(evaluation[1], QString("Oral"));
    }

    void export_sans_modele() {
        // The program folder is global, so it is saved here and pointed at an empty directory to
        // make the template missing.
        const QString programme = dossier_programme;
        QTemporaryDir vide;
        dossier_programme = vide.path() + "/";
        dialogues::Scenario s;
        // The scenario accepts the message that is shown, and s.textes records it.
        s.documents_dans(dossier.filePath("docs")).ok();
        QDir().mkpath(dossier.filePath("docs"));
        page->exporter_dans_word();
        // Restored before the assertions, because a failing QCOMPARE returns early and would
        // otherwise leave the global changed.
        dossier_programme = programme;
        QCOMPARE(s.textes.size(), 1);
        QVERIFY2(s.textes[0].contains("Modele_fiche.docx"), qPrintable(s.textes[0]));
        QVERIFY(s.documents.isEmpty());
        // No file is written when the template is missing, not even a partial one.
        QVERIFY(QDir(dossier.filePath("docs")).isEmpty());
        VERIFIER_SCENARIO(s);
    }
};

QTEST_SUIVI_MAIN(TestImpressionFiche)
#include "test_impression_fiche.moc"
