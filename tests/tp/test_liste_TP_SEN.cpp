// Liste des TP de l'édition SEN : boutons réduits, six semestres numérotés, une colonne par compétence et
// descriptions lues dans les fichiers RTF du dossier du programme (aussi dans le suivi de la classe).

#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_tp.h"
#include "tp/ajouter_TP.h"
#include "tp/liste_TP.h"
#include "tracking/suivi_classe.h"

class TestListeTPSEN : public QObject {
    Q_OBJECT

private slots:
    // Les descriptions sont celles que le programme SEN trouve à côté de lui.
    void initTestCase() { utiliser_edition(edition_sen()); }

    void fenetre_reduite() {
        vider_fichier();
        poser_TP(fichier, 1, 1, "Carte", {{"A", 58, "5"}});
        fichier.TP[1][1].points_competences[23] = 20;
        liste_TP liste;
        ajouter_TP editeur; // le bouton de copie est préparé avec l'éditeur
        liste.show();
        for (QWidget* b : {liste.ui.Button4, liste.ui.Button5, liste.ui.Button7, editeur.ui.Button13})
            QVERIFY2(b->isHidden(), qPrintable(b->objectName()));
        QVERIFY(!liste.ui.Button2->isHidden() && !liste.ui.Button3->isHidden() && !liste.ui.Button1->isHidden());
        QRadioButton* semestres[] = {liste.ui.semestre_1, liste.ui.semestre_2, liste.ui.semestre_3,
                                     liste.ui.semestre_4, liste.ui.semestre_5, liste.ui.semestre_6};
        for (int s = 1; s <= 6; ++s)
            QCOMPARE(semestres[s - 1]->text(), "Semestre " + QString::number(s));

        // Une colonne par compétence : C5-8, numéro 23, est la dernière du groupe 5.
        QTableWidget* g = liste.ui.StringGrid1;
        QCOMPARE(g->columnCount(), 2 + 31);
        QCOMPARE(g->horizontalHeaderItem(24)->text(), QString("C5-8"));
        QCOMPARE(g->horizontalHeaderItem(32)->text(), QString("C7-3"));
        QCOMPARE(g->item(0, 24)->text().trimmed(), QString("20"));
    }

    void descriptions_sous_la_souris() {
        liste_TP liste;
        liste.show();
        QTextEdit* texte = liste.ui.RichEdit1;
        liste.survoler_colonne(24);
        QVERIFY2(texte->toPlainText().startsWith("C5-8 Rendre compte de l'intervention de maintenance"),
                 qPrintable(texte->toPlainText()));
        liste.survoler_colonne(1); // bord de "Intitulé", à gauche des compétences
        QVERIFY2(texte->toPlainText().startsWith("Centre d'intérêt du TP"), qPrintable(texte->toPlainText()));
        liste.survoler_colonne(3); // C2-1
        QVERIFY2(texte->toPlainText().startsWith("C2-1 Faire un bilan de l'existant"),
                 qPrintable(texte->toPlainText()));
        liste.survoler_colonne(-1);
        QCOMPARE(texte->toPlainText(), QString());

        suivi_classe suivi;
        suivi.remplir();
        suivi.survoler(2, 1); // en-tête du code de C1-1
        QVERIFY2(suivi.ui.RichEdit1->toPlainText().startsWith("C1-1 Appréhender la mise en oeuvre"),
                 qPrintable(suivi.ui.RichEdit1->toPlainText()));
    }
};

QTEST_SUIVI_MAIN(TestListeTPSEN)
#include "test_liste_TP_SEN.moc"
