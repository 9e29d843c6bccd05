/*
 * Wires the TP editor and the TP list to the competence, activity, ratio, copy and exchange
 * commands. The handlers work on the editor's TP through TP_edite() and redraw the grid
 * afterwards. The chosen ratio lives in ratio_courant, and the callbacks set here make the
 * properties view and "Valider" compute key competences with it.
 */
#include "tp/choix_branchements.h"

#include "data/edition.h"
#include "data/globales.h"
#include "shell/dialogues.h"
#include "shell/listes.h"
#include "tp/ajouter_TP.h"
#include "tp/choisir_TP_copier.h"
#include "tp/choisir_activites_TP.h"
#include "tp/choisir_competence_question.h"
#include "tp/choix_ratio.h"
#include "tp/competences_TP.h"
#include "tp/echange_TP.h"
#include "tp/liste_TP.h"
#include "tp/organiser_TP.h"
#include "tp/proprietes_TP.h"

namespace {
// Le TP tel que l'éditeur le montre : les repères de la grille ne sont rangés qu'à "Valider".
CompetencesCles competences_affichees(ajouter_TP* e) {
    // The copy takes the markers still shown in the grid without writing them into the edited TP.
    // reperes is zero-based, hence k - 1, and value() gives an empty marker past its end.
    TDefinitionTP tp = e->TP_edite();
    for (int k = 1; k <= 50; ++k)
        tp.questions[k].repere = e->lignes.reperes.value(k - 1);
    return calculer_competences_cles(tp, e->ratio_courant);
}

void montrer(ajouter_TP* e, const CompetencesCles& cles) {
    proprietes_TP fenetre(e);
    fenetre.afficher(cles);
    fenetre.exec();
}
} // namespace

void clic_grille_editeur(ajouter_TP* e, int ligne, int colonne) {
    if (ligne < 1 || ligne > 50)
        return;
    TDefinitionTP& tp = e->TP_edite();
    e->ui.ListBox2->clear();
    // -1 marks a line without a competence, which leaves the description list empty.
    if (tp.questions[ligne].competence != -1)
        e->ui.ListBox2->addItem(description_competence(tp.questions[ligne].competence));
    // Only column 0 of a line that has a marker opens the choice; any other click just shows the
    // description.
    if (colonne != 0 || e->lignes.reperes.value(ligne - 1).isEmpty())
        return;
    // The dialog may replace this copy, so the list is rebuilt from it after the dialog closes.
    QString description = e->ui.ListBox2->count() ? e->ui.ListBox2->item(0)->text() : QString();
    choisir_competence_ligne(tp, ligne, textes_liste(e->ui.ListBox4), description, e);
    e->ui.ListBox2->clear();
    if (!description.isEmpty())
        e->ui.ListBox2->addItem(description);
    e->rafraichir_grille();
}

void ratio_choisi(ajouter_TP* e, const QString& texte) {
    // La liste montre toujours le ratio en vigueur, celui du calcul et de l'enregistrement : le reprendre
    // ne demande rien, un refus le remet.
    const int ratio = texte.toInt();
    if (ratio == e->ratio_courant)
        return;
    if (accepter_changement_ratio(fichier, e->ui.Edit2->text()))
        e->ratio_courant = ratio;
    else
        e->ui.ComboBox4->setCurrentText(QString::number(e->ratio_courant));
}

void brancher_competences(ajouter_TP* e) {
    QObject::connect(e->ui.tableau, &QTableWidget::cellPressed, e,
                     [e](int ligne, int colonne) { clic_grille_editeur(e, ligne + 1, colonne); });
    QObject::connect(e->ui.Button2, &QPushButton::clicked, e, [e] {
        const int r = e->ligne_choisie();
        // With no marker in the grid, or no valid line selected, there is nothing to clear.
        if (e->lignes.reperes.isEmpty() || r < 1 || r > 50)
            return;
        e->TP_edite().questions[r].competence = -1;
        e->ui.ListBox2->clear();
        e->rafraichir_grille();
    });
    // Created once with the editor as its Qt parent, so it lives as long as the editor and is
    // reused at each click.
    auto* choix_activites = new choisir_activites_TP(e);
    QObject::connect(e->ui.SpeedButton3, &QToolButton::clicked, e, [e, choix_activites] {
        if (e->ui.Edit2->text().isEmpty())
            return;
        QStringList activites = textes_liste(e->ui.ListBox4);
        // The dialog keeps a pointer to this local list, which must outlive exec(); ListBox4 is
        // then rebuilt from whatever the dialog left in it.
        choix_activites->utiliser(activites);
        choix_activites->exec();
        e->ui.ListBox4->clear();
        e->ui.ListBox4->addItems(activites);
    });
    QObject::connect(e->ui.Button10, &QPushButton::clicked, e, [e] {
        if (QListWidgetItem* choisie = e->ui.ListBox4->currentItem(); choisie && choisie->isSelected())
            delete choisie;
    });
    QObject::connect(e->ui.ComboBox4, &QComboBox::activated, e,
                     [e](int i) { ratio_choisi(e, e->ui.ComboBox4->itemText(i)); });
    QObject::connect(e->ui.Button6, &QPushButton::clicked, e, [e] { montrer(e, competences_affichees(e)); });
    e->montrer_proprietes = [e] { montrer(e, competences_affichees(e)); };
    // The weights use the editor's current ratio, not the one stored in the TP.
    e->ecrire_competences_cles = [e](TDefinitionTP& tp) {
        ranger_poids(tp, calculer_competences_cles(tp, e->ratio_courant));
    };
    // Un catalogue sans copie de TP n'offre pas le bouton.
    e->ui.Button13->setVisible(!edition().liste_TP_reduite);
    QObject::connect(e->ui.Button13, &QPushButton::clicked, e, [e] {
        choisir_TP_copier choix(fichier, semestre_courant, TP_courant, e);
        if (choix.exec() != QDialog::Accepted)
            return;
        TP_copie = true;
        e->ui.Edit2->clear();
        e->afficher();
        // La copie apporte aussi son ratio, même dans un TP tout juste créé.
        e->ratio_courant = ratio_en_vigueur(fichier, e->TP_edite(), false, e->ratio_courant);
        e->ui.ComboBox4->setCurrentText(QString::number(e->ratio_courant));
    });
}

void brancher_echanges(liste_TP* l) {
    QObject::connect(l->ui.Button4, &QPushButton::clicked, l, [l] {
        organiser_TP boite(fichier, semestre_courant, l);
        boite.exec();
        l->afficher_liste_TP();
    });
    QObject::connect(l->ui.Button5, &QPushButton::clicked, l, [l] { commande_exporter_TP(l->ligne_choisie()); });
    QObject::connect(l->ui.Button7, &QPushButton::clicked, l, [l] {
        // Only a successful import needs the list redrawn.
        if (commande_importer_TP())
            l->afficher_liste_TP();
    });
}
