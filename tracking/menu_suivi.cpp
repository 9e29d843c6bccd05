/*
 * Creates the tracking pages, adds them to the main window and wires the menu actions and the
 * pages' own signals to them. Each menu command runs a class-choice dialog, returns to the home
 * page on cancel or when there is nothing to show, and otherwise fills the page from the open file
 * before showing it. The pages read shared globals such as fichier, classe_courante,
 * eleve_selectionne and epreuve_choisie, so those must be set before a page is filled. After an
 * undo or redo every visible page is filled again.
 */
#include "tracking/menu_suivi.h"

#include <functional>

#include "data/globales.h"
#include "shell/Ecran_principal.h"
#include "shell/dialogues.h"
#include "tracking/choix_suivi.h"
#include "tracking/fiche_eleve.h"
#include "tracking/notes_classe.h"
#include "tracking/suivi_E321.h"
#include "tracking/suivi_classe.h"
#include "tracking/synthese_classe.h"

namespace {
// One alias for the empty-class message used by the epreuve and class commands.
const QString& aucun_eleve = aucun_eleve_classe;

// Chaque vue se remplit depuis le fichier ouvert à chaque fois qu'elle est montrée.
template <class Page> void montrer(Ecran_principal* ecran, Page* page) {
    // Filling comes first so the page is never shown with the previous class's data.
    page->remplir();
    ecran->afficher_fenetre(page);
}
} // namespace

void suivre_epreuve(Ecran_principal* ecran, const std::vector<suivi_E321*>& epreuves, int numero) {
    // The chosen epreuve number is stored in the global before the class dialog runs.
    epreuve_choisie = numero;
    choisir_classe_E321 choix(ecran);
    if (choix.exec() != QDialog::Accepted) {
        ecran->afficher_fenetre(ecran->accueil());
        return;
    }
    if (nombre_eleves(fichier, classe_courante) == 0) {
        dialogues::informer(aucun_eleve);
        ecran->afficher_fenetre(ecran->accueil());
        return;
    }
    // Every view whose epreuve number matches is filled and shown; with no match nothing changes
    // on screen.
    for (suivi_E321* v : epreuves)
        if (v->epreuve.numero == epreuve_choisie)
            montrer(ecran, v);
}

PagesSuivi brancher_suivi(Ecran_principal* ecran) {
    PagesSuivi pages{
        new suivi_classe(ecran), new notes_classe(ecran), new fiche_eleve(ecran), new graphique_eleve(ecran), {}};
    // Larges de leurs colonnes : plus larges que leur dessin quand l'édition a plus de compétences.
    ecran->ajouter_page(pages.classe, QSize(std::max(688, pages.classe->width()), 768), true);
    ecran->ajouter_page(pages.notes, QSize(1021, 739), true);
    ecran->ajouter_page(pages.fiche, QSize(std::max(694, pages.fiche->width()), 768), false);
    ecran->ajouter_page(pages.graphique, QSize(668, 739), false);
    // One epreuve page per table entry, in table order, which is the order PagesSuivi::epreuves
    // keeps.
    for (const EpreuveCCF& e : epreuves_CCF()) {
        pages.epreuves.push_back(new suivi_E321(e, ecran));
        ecran->ajouter_page(pages.epreuves.back(), QSize(1021, 768), true);
    }
    pages.synthese = new synthese_classe(ecran);
    ecran->ajouter_page(pages.synthese, pages.synthese->size(), true);

    // La grille et la synthèse de la classe passent par le même choix et les mêmes refus.
    const auto suivre_classe = [ecran](QWidget* page, const QString& debut_titre,
                                       const std::function<void()>& remplir) {
        choisir_classe_suivi choix(ecran);
        if (choix.exec() != QDialog::Accepted) {
            ecran->afficher_fenetre(ecran->accueil());
            return;
        }
        static const char* const classes[] = {"2nd", "première", "terminale"};
        // Indexing expects classe_courante to be 1, 2 or 3 once the dialog is accepted; the title
        // is set even if the class turns out to be empty.
        page->setWindowTitle(debut_titre + classes[classe_courante - 1] + titre_fichier);
        if (nombre_eleves(fichier, classe_courante) == 0) {
            dialogues::informer(aucun_eleve);
            ecran->afficher_fenetre(ecran->accueil());
            return;
        }
        remplir();
        ecran->afficher_fenetre(page);
    };
    QObject::connect(ecran->ui.actionSuivi_classe, &QAction::triggered, pages.classe,
                     [suivre_classe, p = pages.classe] {
                         suivre_classe(p, "Suivi des compétences de la classe de ", [p] { p->remplir(); });
                     });
    if (QAction* a = ecran->action("actionSynthese_classe"))
        QObject::connect(a, &QAction::triggered, pages.synthese, [suivre_classe, p = pages.synthese] {
            suivre_classe(p, "Synthèse de la classe de ", [p] { p->remplir(); });
        });

    QObject::connect(ecran->ui.actionMoyennes_TP, &QAction::triggered, pages.notes, [ecran, p = pages.notes] {
        choisir_classe_notes_TP choix(ecran);
        if (choix.exec() != QDialog::Accepted) {
            ecran->afficher_fenetre(ecran->accueil());
            return;
        }
        static const char* const classes[] = {"2nd", "première", "terminale"};
        p->setWindowTitle(
            QString("Notes des TP de la classe de %1 %2").arg(classes[classe_courante - 1], titre_fichier));
        // The marks view refuses a semester without TPs rather than a class without pupils.
        if (TP_du_semestre(fichier, semestre_courant).isEmpty()) {
            dialogues::informer("Pas de TP pour ce semestre.");
            ecran->afficher_fenetre(ecran->accueil());
            return;
        }
        montrer(ecran, p);
    });

    // L'EP2.2 passe d'abord par le choix de ses compétences, qui appelle `suivre_epreuve` en validant.
    for (const EpreuveCCF& e : epreuves_CCF())
        if (QAction* a = ecran->action(e.action); a && !e.choix_EP22)
            QObject::connect(a, &QAction::triggered, ecran,
                             [ecran, epreuves = pages.epreuves, n = e.numero] { suivre_epreuve(ecran, epreuves, n); });

    QObject::connect(pages.classe, &suivi_classe::fiche_demandee, ecran,
                     [ecran, p = pages.fiche] { montrer(ecran, p); });
    QObject::connect(pages.fiche, &fiche_eleve::fermeture_demandee, ecran,
                     [ecran, p = pages.classe] { montrer(ecran, p); });
    QObject::connect(pages.fiche, &fiche_eleve::graphique_demande, ecran,
                     [ecran, f = pages.fiche, g = pages.graphique] {
                         ecran->afficher_fenetre(g);
                         // The window is shown before the graph data is set; afficher then
                         // repaints it.
                         g->afficher(eleve_selectionne, remplir_graphique(f->fiche()));
                     });
    QObject::connect(pages.graphique, &graphique_eleve::fermeture_demandee, ecran,
                     [ecran, p = pages.fiche] { montrer(ecran, p); });
    // Après Annuler ou Rétablir, la vue montrée se remplit de nouveau.
    QObject::connect(ecran, &Ecran_principal::fichier_restaure, ecran, [pages] {
        if (pages.classe->isVisible())
            pages.classe->remplir();
        if (pages.notes->isVisible())
            pages.notes->remplir();
        if (pages.synthese->isVisible())
            pages.synthese->remplir();
        for (suivi_E321* v : pages.epreuves)
            if (v->isVisible())
                v->remplir();
        // The graph is built from the fiche, so the fiche is refilled first whenever either is
        // visible.
        if (pages.fiche->isVisible() || pages.graphique->isVisible())
            pages.fiche->remplir();
        if (pages.graphique->isVisible())
            pages.graphique->afficher(eleve_selectionne, remplir_graphique(pages.fiche->fiche()));
    });
    return pages;
}
