// Au clavier et au lecteur d'écran, dans chaque page des deux éditions et dans chaque boîte : chaque contrôle qui
// prend le focus dit ce qu'il est, la tabulation suit l'ordre de lecture, chaque menu et commande a sa lettre,
// Entrée valide une boîte.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <functional>
#include <set>

#include "bench/promotion.h"
#include "classes/choisir_classe_import_eleve.h"
#include "classes/choisir_eleve_export.h"
#include "classes/importer_liste_eleves.h"
#include "data/edition.h"
#include "data/globales.h"
#include "grading/choisir_classe.h"
#include "grading/noter_TP.h"
#include "grading/resultats_eleve.h"
#include "outils/outils.h"
#include "outils/outils_ecran.h"
#include "outils/outils_editions.h"
#include "rotations/agenda.h"
#include "sheets/ajouter_activite.h"
#include "sheets/apercu_impression.h"
#include "sheets/choisir_CI_fiche.h"
#include "sheets/choisir_activite.h"
#include "sheets/choisir_competence.h"
#include "sheets/choisir_savoirs.h"
#include "sheets/supprimer_activite.h"
#include "shell/TP_communs_trouves.h"
#include "shell/apropos.h"
#include "tp/choisir_TP_copier.h"
#include "tp/choisir_activites_TP.h"
#include "tp/choisir_competence_question.h"
#include "tp/choisir_competence_question_guide.h"
#include "tp/importer_TP.h"
#include "tp/organiser_TP.h"
#include "tp/proprietes_TP.h"
#include "tracking/choisir_classe_suivi_savoirs.h"
#include "tracking/choix_suivi.h"
#include "tracking/suivi_classe.h"

Q_DECLARE_METATYPE(const Edition*)

namespace {
// Chaque boîte du programme, construite comme ses commandes la construisent.
std::vector<std::function<QDialog*(QWidget*)>> boites(TFichierSuivi& f, TFicheActivite& fiche_activite) {
    static QString description;
    static QStringList activites;
    const auto ajout = [](const QString&) { return true; };
    return {
        [](QWidget* p) { return new TAboutBox(p); },
        [](QWidget* p) {
            return new TP_communs_trouves({"TP 1", "TP 2"}, p);
        },
        [](QWidget* p) { return new choisir_classe_import_eleve(p); },
        [](QWidget* p) { return new choisir_eleve_export(p); },
        [&f](QWidget* p) {
            return new importer_liste_eleves(
                "liste.csv", {"Martin, Léa", "Dupont, Marie"},
                {lire_classe(f, 1, false), lire_classe(f, 2, false), lire_classe(f, 3, false)}, p);
        },
        [](QWidget* p) { return new choisir_classe_suivi(p); },
        [](QWidget* p) { return new choisir_classe_E321(p); },
        [](QWidget* p) { return new choisir_classe_notes_TP(p); },
        [](QWidget* p) { return new choisir_classe_suivi_savoirs(p); },
        [](QWidget* p) { return new choisir_classe(p); },
        [](QWidget* p) { return new resultats_eleve(p); },
        [](QWidget* p) { return new noter_TP(p); },
        [](QWidget* p) { return new agenda(p); },
        [ajout](QWidget* p) { return new choisir_savoirs(ajout, p); },
        [ajout](QWidget* p) { return new choisir_competence(ajout, p); },
        [ajout](QWidget* p) { return new choisir_activite(ajout, p); },
        [](QWidget* p) { return new choisir_CI_fiche(p); },
        [&fiche_activite](QWidget* p) { return new apercu_impression(fiche_activite, p); },
        [](QWidget* p) { return new class ajouter_activite(p); },
        [](QWidget* p) {
            return new supprimer_activite({"TP", "Cours"}, p);
        },
        [](QWidget* p) { return new choisir_activites_TP(activites, p); },
        [&f](QWidget* p) { return new choisir_TP_copier(f, 5, 2, p); },
        [](QWidget* p) { return new proprietes_TP(p); },
        [&f](QWidget* p) { return new organiser_TP(f, 5, p); },
        [&f](QWidget* p) { return new importer_TP(f, f, p); },
        [&f](QWidget* p) { return new choisir_competence_question(f.TP[5][1], 1, description, p); },
        [&f](QWidget* p) { return new choisir_competence_question_guide(f.TP[5][1], 1, activites, description, p); },
    };
}
} // namespace

class TestAccessibilite : public QObject {
    Q_OBJECT

    // Chaque page de l'édition, montrée comme le menu la montre, puis chaque boîte, montrée à son tour.
    void parcourir(const Edition& ed, const std::function<void(QWidget*, const QString&)>& visiter) {
        const auto ecran = ecran_compose(ed);
        remplir_promotion(fichier);
        classe_courante = 3;
        semestre_courant = 5;
        eleve_selectionne = "Élève 3-1";
        ecran->show();
        QStackedWidget* pages = ecran->ui.pages;
        for (int i = 0; i < pages->count(); ++i) {
            QWidget* page = pages->widget(i);
            ecran->afficher_fenetre(page);
            QCoreApplication::processEvents();
            visiter(page, page->metaObject()->className());
        }
        auto fiche_activite = std::make_unique<TFicheActivite>();
        for (const auto& construire : boites(fichier, *fiche_activite)) {
            dialogues::Scenario s;
            std::unique_ptr<QDialog> d(construire(ecran.get()));
            d->show();
            QCoreApplication::processEvents();
            visiter(d.get(), d->metaObject()->className());
        }
    }

private slots:
    void cleanup() {
        vider_fichier();
        fichier_modifie = false;
    }

    void editions_data() {
        QTest::addColumn<const Edition*>("ed");
        QTest::newRow("DORE") << &edition_dore();
        QTest::newRow("SEN") << &edition_sen();
    }

    // Chaque contrôle qui prend le focus, page après page puis boîte après boîte, a un nom accessible ; la
    // tabulation y va dans l'ordre de lecture.
    void chaque_controle_a_un_nom_data() { editions_data(); }
    void chaque_controle_a_un_nom() {
        QFETCH(const Edition*, ed);
        QStringList defauts;
        parcourir(*ed, [&](QWidget* fenetre, const QString& nom) {
            defauts << controles_sans_nom(fenetre, nom) << ordre_de_tabulation(fenetre, nom);
        });
        for (const QString& d : defauts)
            qWarning("%s", qPrintable(d));
        QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join('\n')));
    }

    // Le parcours n'oublie aucune fenêtre : chaque formulaire (forms/*.ui) y est rencontré, dans l'une des
    // éditions, comme page, boîte ou partie de l'une d'elles.
    void chaque_formulaire_est_parcouru() {
        std::set<QString> rencontres;
        for (const Edition* ed : {&edition_dore(), &edition_sen()})
            parcourir(*ed, [&](QWidget* fenetre, const QString&) {
                rencontres.insert(fenetre->window()->metaObject()->className());
                rencontres.insert(fenetre->metaObject()->className());
                for (const QWidget* w : fenetre->findChildren<QWidget*>())
                    rencontres.insert(w->metaObject()->className());
            });
        const QString dossier = QFINDTESTDATA("../../forms");
        QVERIFY(!dossier.isEmpty());
        static const QRegularExpression classe(QStringLiteral("<class>(\\w+)</class>"));
        QStringList oublies;
        const QStringList formulaires = QDir(dossier).entryList({"*.ui"}, QDir::Files);
        QVERIFY(!formulaires.isEmpty());
        for (const QString& ui : formulaires) {
            QFile f(QDir(dossier).filePath(ui));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString nom = classe.match(QString::fromUtf8(f.readAll())).captured(1);
            if (!rencontres.count(nom))
                oublies << ui + " (" + nom + ")";
        }
        QVERIFY2(oublies.isEmpty(), qPrintable("jamais parcourus : " + oublies.join(", ")));
    }

    // Échap ferme chaque boîte ; Entrée y presse son bouton de validation ("OK", "Valider"…) quand elle en a un.
    void echap_ferme_entree_valide() {
        const auto ecran = ecran_compose(edition_sen());
        remplir_promotion(fichier);
        auto fiche_activite = std::make_unique<TFicheActivite>();
        const QStringList validations{"OK", "Valider", "Associer la compétence"};
        QStringList defauts;
        for (const auto& construire : boites(fichier, *fiche_activite)) {
            dialogues::Scenario s;
            std::unique_ptr<QDialog> d(construire(ecran.get()));
            d->show();
            QCoreApplication::processEvents();
            const QString nom = d->metaObject()->className();
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (validations.contains(QString(b->text()).remove('&')) && !b->isDefault())
                    defauts << nom + " : Entrée ne presse pas « " + b->text() + " »";
            QTest::keyClick(d.get(), Qt::Key_Escape);
            if (d->isVisible())
                defauts << nom + " : Échap ne la ferme pas";
        }
        QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join('\n')));
    }

    // La fiche d'un élève s'ouvre aussi au clavier : Entrée sur son nom dans le suivi de la classe.
    void fiche_d_un_eleve_au_clavier() {
        const auto ecran = ecran_compose(edition_dore());
        remplir_promotion(fichier);
        classe_courante = 3;
        auto* vue = ecran->findChild<suivi_classe*>();
        vue->remplir();
        ecran->afficher_fenetre(vue);
        QSignalSpy demandes(vue, &suivi_classe::fiche_demandee);
        vue->ui.StringGrid1->setCurrentCell(4, 0);
        QTest::keyClick(vue->ui.StringGrid1, Qt::Key_Return);
        QCOMPARE(demandes.count(), 1);
        QCOMPARE(eleve_selectionne, QString("Élève 3-5"));
    }

    // Alt et une lettre ouvrent chaque menu, une lettre choisit chaque commande (sauf celles qui ont leur touche,
    // Ctrl+Z…) : une lettre par texte, jamais deux fois la même dans la barre ; dans un menu, une même lettre ne
    // revient que faute d'une autre libre.
    void chaque_menu_a_ses_lettres_data() { editions_data(); }
    void chaque_menu_a_ses_lettres() {
        QFETCH(const Edition*, ed);
        const auto ecran = ecran_compose(*ed);
        QStringList defauts;
        std::function<void(QWidget*)> verifier = [&](QWidget* menu) {
            QList<QChar> prises;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator() || !a->shortcut().isEmpty())
                    continue;
                const QString texte = a->text();
                const int i = texte.indexOf('&');
                if (i < 0 || i + 1 >= texte.size() || texte.indexOf('&', i + 1) >= 0)
                    defauts << texte + " : sans lettre";
                else if (prises.contains(texte[i + 1].toLower()) &&
                         (menu == ecran->menuBar() || std::any_of(texte.begin(), texte.end(), [&](QChar c) {
                              return c.isLetterOrNumber() && c.unicode() < 128 && !prises.contains(c.toLower());
                          })))
                    defauts << texte + " : lettre déjà prise";
                prises << texte[i + 1].toLower();
                if (a->menu())
                    verifier(a->menu());
            }
        };
        verifier(ecran->menuBar());
        QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join('\n')));
        // Un menu ajouté après la construction reçoit ses lettres lui aussi, sans prendre celles des autres.
        auto* ajoute = new QMenu("Outils", ecran->menuBar());
        ajoute->addAction("Options");
        ecran->menuBar()->insertMenu(ecran->menuBar()->actions().value(1), ajoute);
        verifier(ecran->menuBar());
        QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join('\n')));
        QCOMPARE(QString(ajoute->menuAction()->text()).remove('&'), QString("Outils"));
    }
};

QTEST_SUIVI_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
