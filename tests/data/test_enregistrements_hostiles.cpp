// Fichiers hostiles : chaque enregistrement abîmé ou étranger passe par toutes les fenêtres construites et
// leurs règles sans accès hors d'un tableau. Dans la construction de contrôle (build-asan/), le moindre
// accès mémoire fautif ou comportement indéfini arrête aussi le test.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <limits>
#include <random>

#include "classes/saisie_classes.h"
#include "classes/transfert_eleve.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"
#include "grading/parametres.h"
#include "outils/outils.h"
#include "outils/outils_classes.h"
#include "outils/outils_editions.h"
#include "outils/outils_tp.h"
#include "shell/Ecran_principal.h"
#include "tp/ajouter_TP.h"
#include "tp/competences_TP.h"
#include "tp/echange_TP.h"
#include "tp/importer_TP.h"
#include "tp/liste_TP.h"
#include "tp/proprietes_TP.h"

namespace {
// Values select the row and, for the random kinds, feed the seed, so aleatoire_1 to 3 give three
// distinct fixed byte patterns.
enum Hostile { octets_FF, aleatoire_1, aleatoire_2, aleatoire_3, valide_aux_extremes };

// Fills the whole buffer and declares a length of 255 whatever N is. Any code that trusted the
// length byte would therefore read past the field.
template <int N> void longueur_max(chaine<N>& c, char remplissage) {
    std::memset(c.octets, remplissage, N);
    c.longueur = 255;
}

// Un enregistrement valide dont chaque champ est poussé au bord : longueurs 255, groupes et codes hors de
// la liste, nombres infinis, NaN ou immenses, compteurs au-delà de leurs tables.
void aux_extremes(TFichierSuivi& f) {
    // Starts from a proper empty record, then overwrites fields. i keeps rising across every loop,
    // so neighbouring fields take different table entries; for example, the first result gets NaN
    // as its note and infinity as its average.
    vider_enregistrement(f, false);
    const double nombres[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              1e308,
                              -1e308,
                              9e307};
    // Scales are stored as text, so whatever parses them meets overflow, NaN and infinity.
    const char* baremes[] = {"9e307", "nan", "inf", "-1e30", "1e-30", "9e307"};
    const int32_t codes[] = {0, 32, 255, -1, 41, 53};
    const int32_t groupes[] = {0, 3, 255};
    const int32_t entiers[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 1000, -5};
    int i = 0;
    f.fusion.octet = 255;
    longueur_max(f.annee_scolaire, '9');
    for (auto& classe : f.classes)
        for (TEleve& e : classe) {
            longueur_max(e.nom, 'N');
            for (auto& semestre : e.resultats)
                for (TResultatTP& r : semestre) {
                    r.note_TP = nombres[i++ % 6];
                    r.moyenne_competences = nombres[i++ % 6];
                    longueur_max(r.nom_TP, 'T');
                    for (TNoteQuestion& q : r.questions) {
                        longueur_max(q.repere, 'A');
                        longueur_max(q.note, '9');
                    }
                    for (double& v : r.competences)
                        v = nombres[i++ % 6];
                }
        }
    for (auto& semestre : f.TP)
        for (TDefinitionTP& tp : semestre) {
            tp.groupe = groupes[i++ % 3];
            tp.numero = entiers[i++ % 4];
            longueur_max(tp.ratio, '9');
            longueur_max(tp.CI, 'C');
            longueur_max(tp.intitule, 'I');
            for (TQuestionTP& q : tp.questions) {
                q.competence = codes[i++ % 6];
                longueur_max(q.repere, 'A');
                q.bareme = QString(baremes[i++ % 6]);
            }
            for (double& v : tp.points_competences)
                v = nombres[i++ % 6];
            for (auto& t : tp.textes_reserves)
                longueur_max(t, 'S');
            for (auto& t : tp.activites)
                longueur_max(t, 'a');
        }
    TParametres& p = f.parametres_suivi;
    longueur_max(p.competences_EP22, '1');
    p.ratio_defaut = entiers[i++ % 4];
    for (auto& ligne : p.seuils)
        for (int32_t& v : ligne)
            v = entiers[i++ % 4];
    longueur_max(p.nom_groupe_1, 'G');
    longueur_max(p.nom_groupe_2, 'G');
    for (auto& semestre : f.rotations)
        for (auto& groupe : semestre)
            for (TRotation& r : groupe) {
                longueur_max(r.nom_rotation, 'R');
                for (auto& t : r.TP_rotation) {
                    longueur_max(t.nom_TP, 'I');
                    longueur_max(t.date, '1');
                }
                for (auto& b : r.binomes) {
                    longueur_max(b.eleve_1, 'N');
                    longueur_max(b.eleve_2, 'N');
                }
            }
    for (auto& classe : f.savoirs_suivis)
        for (auto& groupe : classe)
            for (TSavoirSuivi& s : groupe) {
                longueur_max(s.texte, 's');
                s.nombre = std::numeric_limits<int32_t>::max();
            }
}

// Writes straight over the object's bytes, whatever its fields mean.
void fabriquer(int genre, TFichierSuivi& f) {
    auto* octets = reinterpret_cast<unsigned char*>(&f);
    switch (genre) {
    case octets_FF: std::memset(octets, 0xFF, sizeof f); break;
    case valide_aux_extremes: aux_extremes(f); break;
    default: {
        // Seeded from genre, so a failing row reproduces the same bytes on every run.
        std::mt19937_64 hasard(uint64_t(genre) * 7919);
        // Only whole 8-byte words are filled. If sizeof f is not a multiple of 8, the last few
        // bytes keep what the previous row left in the shared buffer.
        for (size_t i = 0; i + 8 <= sizeof f; i += 8) {
            const uint64_t v = hasard();
            std::memcpy(octets + i, &v, 8);
        }
    }
    }
}
} // namespace

class TestEnregistrementsHostiles : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    // A single buffer reused by every row, on the heap because the record runs to many megabytes.
    std::unique_ptr<TFichierSuivi> hostile = std::make_unique<TFichierSuivi>();
    QTimer fermeture_des_boites;
    // Collects dialog texts seen during the run; being static, it is shared by every row.
    static inline QStringList boites;

private slots:
    void initTestCase() {
        // Ownership of the main window is given up so the window stays alive for the whole run;
        // the code below reaches it through ecran_principal.
        ecran_de_base().release();
        // Toute boîte de dialogue prend la réponse négative (Non, Annuler, aucun fichier) : le texte est
        // gardé, le test continue.
        dialogues::signaler_hors_scenario = [](const QString& texte) { boites << texte; };
        // Les fenêtres modales (propriétés, choix, importation) sont refermées dès qu'elles s'ouvrent.
        connect(&fermeture_des_boites, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        // A 1 ms period lets each modal exec loop start and then be rejected on the next tick, so
        // no row waits for a user.
        fermeture_des_boites.start(1);
    }

    void init() {
        // Each row starts with a zero out-of-bounds counter and an empty, unmodified record, so
        // any counted access belongs to that row.
        acces_hors_limites = 0;
        vider_fichier();
        fichier_modifie = false;
    }

    void enregistrement_hostile_data() {
        QTest::addColumn<int>("genre");
        QTest::newRow("octets 0xFF") << int(octets_FF);
        QTest::newRow("hasard 1") << int(aleatoire_1);
        QTest::newRow("hasard 2") << int(aleatoire_2);
        QTest::newRow("hasard 3") << int(aleatoire_3);
        QTest::newRow("valide aux extrêmes") << int(valide_aux_extremes);
    }
    void enregistrement_hostile() {
        QFETCH(int, genre);
        fabriquer(genre, *hostile);
        // Par le fichier, comme un collègue l'enverrait.
        const QString sco = dossier.filePath("hostile.SCO");
        // Writing then reading the .SCO sends the hostile bytes through the same path as a
        // received file, instead of copying them into fichier.
        QString erreur;
        QVERIFY2(ecrire_fichier_suivi(sco, *hostile, &erreur), qPrintable(erreur));
        QVERIFY2(lire_fichier_suivi(sco, fichier, &erreur), qPrintable(erreur));

        // Liste des TP de chaque semestre, éditeur de chaque emplacement (Valider, avec ses propriétés).
        ecran_principal->ui.actionListe_TP->setEnabled(true);
        ecran_principal->ui.actionListe_TP->trigger();
        for (int s = 1; s <= 6; ++s) {
            fenetre_liste_TP->choisir_semestre(s);
            for (int k = 1; k <= 28; ++k) {
                fichier_TP_courant(s, k);
                fenetre_liste_TP->voir_modifier();
                // voir_modifier may or may not open the editor. When it does, valider is tried; if
                // validation is refused, the page is still the editor and annuler leaves it.
                if (ecran_principal->ui.pages->currentWidget() == fenetre_ajouter_TP) {
                    fenetre_ajouter_TP->valider();
                    if (ecran_principal->ui.pages->currentWidget() == fenetre_ajouter_TP)
                        fenetre_ajouter_TP->annuler();
                }
                afficher_fenetre(fenetre_liste_TP);
                // Propriétés au ratio de l'éditeur, au plus haut et au plus bas.
                for (int ratio : {0, 20, 90}) {
                    proprietes_TP proprietes;
                    // Every slot is computed at ratios 0, 20 and 90, including slots whose stored
                    // values are extreme.
                    proprietes.afficher(calculer_competences_cles(fichier.TP[s][k], ratio));
                }
            }
        }
        // Checked after each phase, so a failure names the part of the interface that went out of
        // bounds.
        QCOMPARE(acces_hors_limites, 0L);

        // Saisie des classes : tri, tout cocher, passage à la classe suivante, validation.
        QVERIFY2(lire_fichier_suivi(sco, fichier, &erreur), qPrintable(erreur));
        // Each phase rereads the file first, because the previous phase may have changed fichier.
        ecran_principal->ui.actionSaisie_eleves->trigger();
        if (auto* saisie = ecran_principal->findChild<saisie_classes*>(); saisie && saisie->isVisible()) {
            for (int c = 1; c <= 3; ++c) {
                saisie->trier(c);
                saisie->cocher_tout(c, true);
                // transferer is skipped for class 3, and supprimer_terminale then runs once after
                // the loop.
                if (c < 3) // la terminale n'a pas de classe suivante
                    saisie->transferer(c);
            }
            saisie->supprimer_terminale();
            saisie->valider();
        }
        QCOMPARE(acces_hors_limites, 0L);

        // Paramètres : grille remplie puis rangée.
        QVERIFY2(lire_fichier_suivi(sco, fichier, &erreur), qPrintable(erreur));
        ecran_principal->ui.actionParametres->trigger();
        ecran_principal->findChild<parametres*>()->remplir();
        ecran_principal->findChild<parametres*>()->enregistrer_parametres();
        QCOMPARE(acces_hors_limites, 0L);

        // Importation de TP : l'enregistrement hostile est l'autre fichier, chaque titre déposé.
        vider_fichier();
        // Here the hostile record is copied raw into fichier_import, without the file round trip.
        // The cast to void* lets memcpy copy the type byte for byte.
        std::memcpy(static_cast<void*>(&fichier_import), hostile.get(), sizeof(TFichierSuivi));
        {
            importer_TP fenetre(fichier, fichier_import);
            fenetre.show();
            for (int s = 1; s <= 6; ++s)
                for (int depot = 1; depot <= 6; ++depot) {
                    QListWidget* source = fenetre.liste_import(s);
                    for (int i = 0; i < source->count(); ++i) {
                        source->setCurrentRow(i);
                        // Each entry of every semester list is dropped on each of the six targets,
                        // so the import window sees every title against every destination.
                        fenetre.deposer(depot, source);
                    }
                }
            fenetre.valider();
        }
        QCOMPARE(acces_hors_limites, 0L);

        // Échanges : chaque TP exporté en .TPC puis importé, ici et dans un fichier vide ; quelques élèves
        // exportés en .ELC puis importés.
        QVERIFY2(lire_fichier_suivi(sco, fichier, &erreur), qPrintable(erreur));
        auto vide = nouvel_enregistrement();
        const QString tpc = dossier.filePath("TP.TPC");
        for (int s = 1; s <= 6; ++s)
            for (int k = 1; k <= 28; ++k) {
                QVERIFY2(exporter_TP(fichier, s, k, tpc, &erreur), qPrintable(erreur));
                // Import results are not checked; only the out-of-bounds counter decides. Each TPC
                // also goes into the fresh record from nouvel_enregistrement.
                importer_TPC(fichier, s, tpc, nullptr, &erreur);
                importer_TPC(*vide, s, tpc, nullptr, &erreur);
            }
        const QString elc = dossier.filePath("eleve.ELC");
        auto eleve = std::make_unique<TEleve>();
        // Takes the first, middle and last student of each class.
        for (int c = 1; c <= 3; ++c)
            for (int s : {1, 15, 30}) {
                QVERIFY2(exporter_eleve(fichier, c, s, elc, &erreur), qPrintable(erreur));
                QVERIFY2(lire_fichier_eleve(elc, *eleve, &erreur), qPrintable(erreur));
                // The same imported student goes into the hostile record and into the fresh one.
                ajouter_eleve_importe(fichier, c, *eleve);
                ajouter_eleve_importe(*vide, c, *eleve);
            }
        QCOMPARE(acces_hors_limites, 0L);
    }

private:
    // La ligne k de la liste des TP du semestre s choisie, comme d'un clic.
    static void fichier_TP_courant(int s, int k) {
        fenetre_liste_TP->choisir_semestre(s);
        QTableWidget* g = fenetre_liste_TP->ui.StringGrid1;
        // When the grid has fewer than k rows, the previous selection stays, so voir_modifier may
        // act on an earlier TP.
        if (k <= g->rowCount())
            g->selectRow(k - 1);
    }
};

QTEST_SUIVI_MAIN(TestEnregistrementsHostiles)
#include "test_enregistrements_hostiles.moc"
