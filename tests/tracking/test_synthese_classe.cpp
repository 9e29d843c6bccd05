// Synthèse de la classe pilotée hors écran dans chaque édition : choix de la classe, les statuts de la grille de la
// classe comptés, la progression, l'impression relue dans le PDF, le classeur relu (nombres et graphique) puis
// dessiné par LibreOffice.
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_classeur.h"
#include "outils/outils_editions.h"
#include "outils/outils_fiche.h"
#include "outils/outils_pdf.h"
#include "outils/outils_suivi.h"
#include "tracking/entete_suivi.h"
#include "tracking/export_suivi.h"
#include "tracking/suivi_classe.h"
#include "tracking/synthese_classe.h"

Q_DECLARE_METATYPE(const Edition*)

namespace {
// Déclenche la commande ; le choix de la classe qu'elle ouvre reçoit la classe, puis OK ou Annuler.
void choisir(QAction* commande, int classe, bool ok = true) {
    bool vu = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        vu = true;
        d->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(classe - 1);
        d->findChild<QPushButton*>(ok ? "Button1" : "Button2")->click();
    });
    commande->trigger();
    QVERIFY2(vu, "le choix de la classe ne s'est pas ouvert");
}

QString texte(const QTableWidget* g, int r, int c) {
    return g->item(r, c) ? g->item(r, c)->text() : QString();
}

// Les cinq nombres de la ligne d'une compétence, tels que la fenêtre les écrit : "2 (33 %)"…
QStringList nombres_de_la_ligne(const QTableWidget* g, int k) {
    QStringList t;
    for (int rang = 0; rang < nombre_statuts_synthese; ++rang)
        t << texte(g, k, synthese_classe::colonne_statuts + rang);
    return t;
}

// Nombres d'élèves de la progression montrée, statut après statut pour chaque semestre, comme sur la page imprimée.
QStringList progression_montree(const QTableWidget* t) {
    QStringList nombres;
    for (int m = 1; m < t->columnCount(); ++m)
        for (int rang = 0; rang < nombre_statuts_synthese; ++rang)
            nombres << texte(t, rang, m).section(' ', 0, 0);
    return nombres;
}

QString date_du_jour() {
    return QDate::currentDate().toString(Qt::ISODate);
}

QString format_pdf(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(30000);
    return QString::fromUtf8(info.readAllStandardOutput()).section("Page size:", 1).section('\n', 0, 0);
}
} // namespace

class TestSyntheseClasse : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    std::unique_ptr<Ecran_principal> ecran;
    synthese_classe* vue = nullptr;

    // Le programme de l'édition, une classe de première variée, sa synthèse ouverte par le menu.
    void ouvrir(const Edition& e) {
        ecran = ecran_compose(e);
        vider_fichier();
        titre_fichier = " - essai.SCO";
        fichier.annee_scolaire = "2025-2026";
        remplir_classe_variee(fichier, 2);
        vue = ecran->findChild<synthese_classe*>();
        QVERIFY(vue);
        choisir(ecran->action("actionSynthese_classe"), 2);
        QCOMPARE(ecran->ui.pages->currentWidget(), vue);
    }

    // Clic sur "Exporter (tableur)" : le classeur unique des documents, ouvert par le bureau.
    QString exporter() {
        dialogues::Scenario s;
        s.documents_dans(dossier.path());
        vue->ui.Exporter->click();
        const QString attendu =
            dossier.filePath("Synthèse " + nom_niveau(classe_courante) + " " + date_du_jour() + ".xlsx");
        if (!s.erreurs.isEmpty() || s.documents != QStringList{attendu}) {
            qWarning() << s.erreurs << s.documents << attendu;
            return {};
        }
        return attendu;
    }

private slots:
    void initTestCase() { QVERIFY(dossier.isValid()); }

    void cleanup() {
        ecran.reset();
        vue = nullptr;
        utiliser_edition(edition_dore());
        vider_fichier();
        fichier_modifie = false;
        for (const QString& f : QDir(dossier.path()).entryList(QDir::Files))
            QFile::remove(dossier.filePath(f));
    }

    void editions_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::newRow("DORE") << &edition_dore();
        QTest::newRow("SEN") << &edition_sen();
    }

    // Le même choix de classe que la grille : une classe sans élève ne s'ouvre pas, Annuler ramène à l'accueil.
    void choix_sans_vue_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("textes");
        QTest::newRow("classe vide") << true << QStringList{aucun_eleve_classe};
        QTest::newRow("annuler") << false << QStringList{};
    }
    void choix_sans_vue() {
        QFETCH(bool, ok);
        QFETCH(QStringList, textes);
        ecran = ecran_compose(edition_dore());
        vider_fichier();
        fichier.classes[3][1].nom = "Zoé"; // une autre classe a des élèves
        dialogues::Scenario s;
        for (int i = 0; i < textes.size(); ++i)
            s.ok();
        choisir(ecran->action("actionSynthese_classe"), 2, ok);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, textes);
        QCOMPARE(ecran->ui.pages->currentWidget(), ecran->accueil());
    }

    // La grille de la classe ouverte par son menu, puis la synthèse : chaque compétence compte, statut par statut,
    // les cases de sa colonne dans la grille ; la barre le dit en mots ; la progression de chaque compétence finit
    // sur ces nombres.
    void memes_statuts_que_la_grille_data() { editions_data(); }
    void memes_statuts_que_la_grille() {
        QFETCH(const Edition*, ed);
        ouvrir(*ed);
        if (QTest::currentTestFailed())
            return;
        auto* grille = ecran->findChild<suivi_classe*>();
        choisir(ecran->ui.actionSuivi_classe, 2);
        QCOMPARE(ecran->ui.pages->currentWidget(), grille);
        const QTableWidget* g = grille->ui.StringGrid1;
        QCOMPARE(g->rowCount(), 6);
        const auto* codes = static_cast<entete_suivi*>(g->horizontalHeader());

        choisir(ecran->action("actionSynthese_classe"), 2);
        QCOMPARE(ecran->windowTitle(), "Synthèse de la classe de première - essai.SCO");
        QVERIFY(ecran->menuBar()->isVisible());
        QCOMPARE(vue->ui.Label1->text(), "Synthèse de la classe de première");
        QCOMPARE(vue->ui.informations->text(), "6 élèves — année scolaire 2025-2026");
        const QTableWidget* t = vue->ui.synthese;
        const int competences = int(ed->competences.size());
        QCOMPARE(t->rowCount(), competences);
        const QStringList libelles{ed->lettre_acquis, "EC", "ED", "NA", ""};
        QSet<QString> statuts_vus;
        for (int k = 0; k < competences; ++k) {
            QCOMPARE(texte(t, k, synthese_classe::colonne_code), codes->case_entete(k + 2, 1).texte);
            QStringList attendus, mots;
            for (int rang = 0; rang < nombre_statuts_synthese; ++rang) {
                int n = 0;
                for (int r = 0; r < g->rowCount(); ++r)
                    n += texte(g, r, k + 2) == libelles[rang] ? 1 : 0;
                statuts_vus << (n > 0 ? libelles[rang] : QString("-"));
                attendus << QString("%1 (%2 %)").arg(n).arg(qRound(100.0 * n / 6));
                mots << libelles_statuts_synthese()[rang] + " : " + QString::number(n);
            }
            QCOMPARE(nombres_de_la_ligne(t, k), attendus);
            QCOMPARE(t->item(k, synthese_classe::colonne_barre)->data(Qt::AccessibleTextRole).toString(),
                     mots.join(", "));
        }
        QVERIFY(statuts_vus.contains(ed->lettre_acquis) && statuts_vus.contains("NA") && statuts_vus.contains(""));

        // Progression de chaque compétence choisie : les semestres 1 à 4 de la classe ; le dernier est le jour.
        const QTableWidget* p = vue->ui.progression;
        int bougees = 0;
        for (int k = 0; k < competences; ++k) {
            vue->ui.synthese->setCurrentCell(k, 0);
            QCOMPARE(vue->ui.Label2->text(),
                     "Progression de " + texte(t, k, 0) + " : élèves de chaque statut à la fin de chaque semestre");
            QCOMPARE(p->columnCount(), 5);
            QStringList fin, debut;
            for (int rang = 0; rang < nombre_statuts_synthese; ++rang) {
                fin << texte(p, rang, 4);
                debut << texte(p, rang, 1);
            }
            QCOMPARE(fin, nombres_de_la_ligne(t, k));
            bougees += debut != fin;
        }
        QCOMPARE(bougees, competences);
        QCOMPARE(texte(p, 0, 0), ed->lettre_acquis);
        QCOMPARE(texte(p, rang_non_evaluee, 0), "Non évaluée");
        QCOMPARE(static_cast<entete_suivi*>(p->horizontalHeader())->case_entete(4, 0).texte, "Fin S4");
    }

    // Des élèves sans aucun résultat : toute la classe non évaluée, pas de progression ; l'impression et le
    // classeur le disent.
    void classe_sans_resultat() {
        ecran = ecran_compose(edition_dore());
        vider_fichier();
        titre_fichier = " - essai.SCO";
        fichier.classes[1][1].nom = "Alice";
        fichier.classes[1][30].nom = "Zoé";             // la dernière place, après un trou
        poser_valeur(fichier, 1, 5, 1, 1, "TP", 1, 15); // une place sans nom ne compte pas
        vue = ecran->findChild<synthese_classe*>();
        choisir(ecran->action("actionSynthese_classe"), 1);
        QCOMPARE(ecran->ui.pages->currentWidget(), vue);
        QCOMPARE(vue->ui.informations->text(), "2 élèves");
        const QTableWidget* t = vue->ui.synthese;
        QCOMPARE(t->rowCount(), 15);
        for (int k = 0; k < t->rowCount(); ++k)
            QCOMPARE(nombres_de_la_ligne(t, k), (QStringList{"0 (0 %)", "0 (0 %)", "0 (0 %)", "0 (0 %)", "2 (100 %)"}));
        QCOMPARE(vue->ui.progression->columnCount(), 1);
        QCOMPARE(vue->ui.Label2->text(), "Aucun résultat dans cette classe : pas de progression.");

        const QString pdf = dossier.filePath("vide.pdf");
        {
            dialogues::Scenario s;
            s.imprimer(pdf);
            vue->ui.Button1->click();
            VERIFIER_SCENARIO(s);
        }
        const QStringList pages = pages_pdf(pdf);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[1].simplified().contains("Aucun résultat dans cette classe : pas de progression."));

        const QString chemin = exporter();
        QVERIFY(!chemin.isEmpty());
        const QList<FeuilleLue> feuilles = lire_classeur(chemin);
        QCOMPARE(feuilles.size(), 2);
        QCOMPARE(feuilles[0].graphiques.size(), 1);
        QCOMPARE(feuilles[0].graphiques[0].series[0].sans_etiquette.size(), 15); // aucun "0" sur les barres
        QCOMPARE(feuilles[1].affiche(feuilles[1].nombre_lignes - 1, 0),
                 "Aucun résultat dans cette classe : pas de progression.");
    }

    // Impression : annulée, rien ; confirmée, des pages paysage datées avec la classe et l'année, où chaque
    // compétence porte les nombres de la fenêtre, puis sa progression semestre par semestre.
    void impression_data() { editions_data(); }
    void impression() {
        QFETCH(const Edition*, ed);
        ouvrir(*ed);
        if (QTest::currentTestFailed())
            return;
        const QString pdf = dossier.filePath("synthese.pdf");
        {
            dialogues::Scenario s;
            s.imprimer("");
            vue->ui.Button1->click();
            VERIFIER_SCENARIO(s);
        }
        QVERIFY(!QFile::exists(pdf));
        dialogues::Scenario s;
        s.imprimer(pdf);
        vue->ui.Button1->click();
        VERIFIER_SCENARIO(s);
        const QString format = format_pdf(pdf);
        QVERIFY2(format.contains("842") && format.indexOf("842") < format.indexOf("595"), qPrintable(format));

        const QList<QList<TextePlace>> pages = mots_du_pdf_par_page(pdf);
        const QStringList textes = pages_pdf(pdf);
        QCOMPARE(textes.size(), pages.size());
        const QString informations =
            "6 élèves — année scolaire 2025-2026 — imprimé le " + QDate::currentDate().toString("dd/MM/yyyy");
        for (const QString& page : textes) {
            QVERIFY(page.contains("Synthèse de la classe de première Bac Pro " + ed->nom));
            QVERIFY2(page.contains(informations), qPrintable(page));
        }
        // Chaque code paraît sur une rangée de la répartition, puis sur une rangée de la progression.
        const QTableWidget* t = vue->ui.synthese;
        QStringList repartitions, progressions;
        for (const QList<TextePlace>& mots : pages) {
            const bool repartition =
                std::any_of(mots.begin(), mots.end(), [](const TextePlace& m) { return m.texte == "Répartition"; });
            for (const TextePlace& m : mots)
                for (int k = 0; k < t->rowCount(); ++k)
                    if (m.texte == texte(t, k, 0) && m.x_mm < 40)
                        (repartition ? repartitions : progressions)
                            << texte(t, k, 0) + " | " + rangee_du_pdf(mots, m, 1.5).join(' ');
        }
        QCOMPARE(repartitions.size(), t->rowCount());
        QCOMPARE(progressions.size(), t->rowCount());
        for (int k = 0; k < t->rowCount(); ++k) {
            const QString code = texte(t, k, 0);
            // Les nombres de la fenêtre terminent la rangée, après l'intitulé et les nombres écrits sur la barre.
            const QString rangee = repartitions[k].section(" | ", 1);
            QVERIFY2(rangee.startsWith(code + " ") && rangee.endsWith(" " + nombres_de_la_ligne(t, k).join(' ')),
                     qPrintable(rangee + "\n" + nombres_de_la_ligne(t, k).join(' ')));
            vue->ui.synthese->setCurrentCell(k, 0);
            const QString attendue = code + " " + progression_montree(vue->ui.progression).join(' ');
            QCOMPARE(progressions[k].section(" | ", 1), attendue);
        }
        QVERIFY(textes.last().simplified().contains("(NE : non évaluée)"));
    }

    // Classeur : la feuille des nombres (élèves, puis parts en pour cent) et son graphique en barres empilées, qui lit
    // ces cases, aux couleurs de la grille ; puis la feuille de la progression.
    void classeur_data() { editions_data(); }
    void classeur() {
        QFETCH(const Edition*, ed);
        ouvrir(*ed);
        if (QTest::currentTestFailed())
            return;
        const QString chemin = exporter();
        QVERIFY(!chemin.isEmpty());
        const QList<FeuilleLue> feuilles = lire_classeur(chemin);
        QCOMPARE(feuilles.size(), 2);
        const FeuilleLue& f = feuilles[0];
        QCOMPARE(f.nom, "Synthèse");
        QCOMPARE(f.affiche(0, 0), "Synthèse de la classe de première - essai.SCO");
        QCOMPARE(f.lignes_figees, 2);
        const QTableWidget* t = vue->ui.synthese;
        const QStringList libelles = libelles_statuts_synthese();
        for (int rang = 0; rang < nombre_statuts_synthese; ++rang) {
            QCOMPARE(f.affiche(1, 2 + rang), libelles[rang]);
            QCOMPARE(f.affiche(1, 7 + rang), libelles[rang] + " (%)");
        }
        for (int k = 0; k < t->rowCount(); ++k) {
            QCOMPARE(f.affiche(2 + k, 0), texte(t, k, 0));
            QCOMPARE(f.affiche(2 + k, 1), texte(t, k, 1));
            QStringList lus;
            for (int rang = 0; rang < nombre_statuts_synthese; ++rang) {
                QVERIFY(f.case_(2 + k, 2 + rang).nombre && f.case_(2 + k, 7 + rang).nombre);
                lus << f.affiche(2 + k, 2 + rang) + " (" + f.affiche(2 + k, 7 + rang) + " %)";
            }
            QCOMPARE(lus, nombres_de_la_ligne(t, k));
        }
        QCOMPARE(f.affiche(3 + t->rowCount(), 0), "6 élèves — année scolaire 2025-2026");

        QCOMPARE(f.graphiques.size(), 1);
        const GraphiqueLu& g = f.graphiques[0];
        QCOMPARE(g.direction, "bar");
        QCOMPARE(g.groupement, "stacked");
        QCOMPARE(g.titre, "Répartition des élèves par compétence");
        QVERIFY(g.categories_de_haut_en_bas);
        QCOMPARE(g.series.size(), nombre_statuts_synthese);
        for (int rang = 0; rang < nombre_statuts_synthese; ++rang) {
            const SerieLue& s = g.series[rang];
            QCOMPARE(s.couleur, couleur_rang(rang));
            QCOMPARE(cases_de_la_plage(feuilles, s.nom).value(0).texte, libelles[rang]);
            const QList<CaseLue> categories = cases_de_la_plage(feuilles, s.categories);
            const QList<CaseLue> valeurs = cases_de_la_plage(feuilles, s.valeurs);
            QCOMPARE(categories.size(), t->rowCount());
            QCOMPARE(valeurs.size(), t->rowCount());
            QVERIFY(s.etiquettes);
            QList<int> nuls;
            for (int k = 0; k < t->rowCount(); ++k) {
                QCOMPARE(categories[k].texte, texte(t, k, 0));
                QCOMPARE(valeurs[k].affiche(), texte(t, k, synthese_classe::colonne_statuts + rang).section(' ', 0, 0));
                if (valeurs[k].valeur == 0)
                    nuls << k;
            }
            // Aucun "0" posé sur une barre.
            QCOMPARE(s.sans_etiquette, nuls);
        }

        const FeuilleLue& p = feuilles[1];
        QCOMPARE(p.nom, "Progression");
        QCOMPARE(p.affiche(1, 1), "Fin du semestre 1");
        QCOMPARE(p.affiche(1, 16), "Fin du semestre 4");
        QCOMPARE(p.affiche(2, 5), "Non évaluée");
        QCOMPARE(p.case_(2, 1).fond, couleur_rang(0));
        for (int k = 0; k < t->rowCount(); ++k) {
            vue->ui.synthese->setCurrentCell(k, 0);
            QStringList lus;
            for (int c = 1; c <= 4 * nombre_statuts_synthese; ++c) {
                QVERIFY(p.case_(3 + k, c).nombre);
                lus << p.affiche(3 + k, c);
            }
            QCOMPARE(lus, progression_montree(vue->ui.progression));
        }
        QVERIFY(p.graphiques.isEmpty());
    }

    // LibreOffice sans écran ouvre le classeur et dessine son graphique : son titre, sa légende et les nombres de
    // ses barres dans le PDF qu'il en tire, les couleurs des statuts sur cette page.
    void dessine_par_libreoffice() {
        QVERIFY2(!QStandardPaths::findExecutable("soffice").isEmpty(),
                 "LibreOffice (soffice) absent : scripts/preparer.sh installe libreoffice-calc-nogui");
        ouvrir(edition_sen());
        if (QTest::currentTestFailed())
            return;
        const QString chemin = exporter();
        QVERIFY(!chemin.isEmpty());
        QTemporaryDir conversion;
        QProcess lo;
        lo.start("soffice", {"-env:UserInstallation=file://" + conversion.path() + "/profil", "--headless",
                             "--convert-to", "pdf", "--outdir", conversion.path(), chemin});
        QVERIFY(lo.waitForFinished(180000));
        const QString pdf = conversion.filePath(QFileInfo(chemin).completeBaseName() + ".pdf");
        const QStringList pages = pages_pdf(pdf);
        int page_graphique = -1;
        for (int i = 0; i < pages.size() && page_graphique < 0; ++i)
            if (pages[i].simplified().contains("Répartition des élèves par compétence"))
                page_graphique = i;
        QVERIFY2(page_graphique >= 0, qPrintable(pages.join("\n---\n")));
        const QString page = pages[page_graphique];
        for (const QString& legende : libelles_statuts_synthese())
            QVERIFY2(page.contains(legende), qPrintable(legende));
        QProcess rendu;
        const QString numero = QString::number(page_graphique + 1);
        rendu.start("pdftoppm", {"-r", "50", "-png", "-singlefile", "-f", numero, "-l", numero, pdf,
                                 conversion.filePath("graphique")});
        QVERIFY(rendu.waitForFinished(30000));
        const QImage image(conversion.filePath("graphique.png"));
        QVERIFY(!image.isNull());
        QSet<QRgb> couleurs;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                couleurs.insert(image.pixel(x, y) & 0xFFFFFF);
        // Les cases de cette feuille n'ont pas de fond : ces couleurs sont celles des barres.
        for (int rang = 0; rang < rang_non_evaluee; ++rang)
            QVERIFY2(couleurs.contains(couleur_rang(rang).rgb() & 0xFFFFFF), qPrintable(couleur_rang(rang).name()));
    }
};

QTEST_SUIVI_MAIN(TestSyntheseClasse)
#include "test_synthese_classe.moc"
