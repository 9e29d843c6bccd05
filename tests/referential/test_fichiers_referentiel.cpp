// Textes des volets du référentiel livrés à côté du programme : ceux que les tables produisent, et lus
// par les visualiseurs sans erreur.
#include <QCoreApplication>
#include <QFile>

#include "data/edition.h"
#include "data/globales.h"
#include "data/textes_rtf.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "referential/arbre_savoirs.h"
#include "referential/fichiers_referentiel.h"
#include "referential/referentiel.h"
#include "referential/referentiel_certification.h"
#include "referential/savoirs_seid.h"
#include "shell/demarrage.h"

namespace {
// Returns the text of the generated file whose relative path matches exactly, converted from RTF.
// An unknown path gives an empty string, which then fails the startsWith and contains checks.
QString contenu(const QString& chemin) {
    for (const FichierReferentiel& f : fichiers_referentiel())
        if (f.chemin == chemin)
            return texte_rtf(f.rtf);
    return {};
}

// Selecting every tree node in turn makes the viewer load each node's file. The Scenario records
// any dialog text shown meanwhile, and there must be none over more than ten nodes.
template <class Fenetre> void parcourir_sans_message(Fenetre& f) {
    dialogues::Scenario s;
    QTreeWidgetItemIterator i(f.ui.TreeView1);
    int noeuds = 0;
    for (; *i; ++i, ++noeuds)
        f.ui.TreeView1->setCurrentItem(*i);
    QVERIFY(noeuds > 10);
    VERIFIER_SCENARIO(s);
    QVERIFY(s.textes.isEmpty());
}
} // namespace

class TestFichiersReferentiel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // initialiser_ecran comes first because utiliser_edition must follow the creation of a
        // main window, which resets the program folder.
        initialiser_ecran();
        // Les visualiseurs sont ceux de l'édition SEN, qui lisent son dossier.
        utiliser_edition(edition_sen());
    }

    // Chaque dossier livré est à jour : scripts/generer_referentiel.sh a été relancé après tout changement.
    void fichiers_livres_a_jour_data() {
        QTest::addColumn<QString>("dossier");
        QTest::newRow("DORE") << dossier_fichiers(edition_dore());
        QTest::newRow("SEN") << dossier_fichiers(edition_sen());
    }
    void fichiers_livres_a_jour() {
        QFETCH(QString, dossier);
        const auto fichiers = fichiers_referentiel();
        // The expected count is 13 * 4 + 31 * 3 + 106 = 251 files.
        QCOMPARE(int(fichiers.size()), 13 * 4 + 31 * 3 + 106);
        for (const FichierReferentiel& f : fichiers) {
            QFile livre(dossier + f.chemin);
            QVERIFY2(livre.open(QIODevice::ReadOnly), qPrintable(f.chemin));
            // The comparison is byte for byte, so any difference in the generated RTF, even in
            // whitespace, fails for that file.
            QVERIFY2(livre.readAll() == f.rtf,
                     qPrintable(f.chemin + " diffère : relancer scripts/generer_referentiel.sh"));
        }
    }

    void contenus() {
        // Spot checks generated text in each family of paths: knowledge requirements,
        // operationalisation and RAP files.
        const QString s05 = contenu("Savoirs/Exigences/16.rtf");
        QVERIFY(s05.startsWith("S0-5 Les systèmes télécommunications et réseaux\n"));
        QVERIFY(s05.contains("TR : 3 (Je sais faire)"));
        QVERIFY(s05.contains("AVM : 1 (Je sais de quoi je parle)"));
        QVERIFY(s05.contains("Téléphonie mobile"));
        QVERIFY(contenu("Savoirs/Exigences/29.rtf")
                    .contains("S1-2.1 Production, propagation, perception d'un son ; "
                              "AVM : 3 (Je sais faire), AVP : 3"));
        QVERIFY(contenu("Operationnalisation/C61_resultats.rtf").contains("C5-2 Renseigner un compte rendu."));
        QVERIFY(contenu("Operationnalisation/C11_elements.rtf").contains("A4-2 S'informer et se documenter"));
        QVERIFY(contenu("RAP/description_13.rtf").contains("C3-4 Tester et valider le fonctionnement des matériels"));
        QVERIFY(contenu("RAP/moyens_13.rtf").contains("S1 Domaines physiques spécifiques d’application"));
    }

    void visualiseurs_sans_fichier_manquant() {
        referentiel activites;
        parcourir_sans_message(activites);
        // After the walk, the activities viewer must also show text in its rich-text pane.
        QVERIFY(!activites.ui.RichEdit4->toPlainText().isEmpty());
        referentiel_certification certification;
        parcourir_sans_message(certification);
        savoirs_seid savoirs;
        parcourir_sans_message(savoirs);
    }
};

QTEST_SUIVI_MAIN(TestFichiersReferentiel)
#include "test_fichiers_referentiel.moc"
