/*
 * Shows the class grid of competence statuses. The constructor builds a two-band header from
 * table_competences: the exam and its band colour on top, the competence code and its group colour
 * below, capped at 31 columns of 22 px. remplir reloads the optional description list and the
 * status rows for the clamped class. Mouse moves over the header or the grid reach eventFilter,
 * which calls survoler to put help text into RichEdit1. Activating a row's number column stores
 * the student's name in eleve_selectionne and emits fiche_demandee. Printing and exporting read
 * the global fichier and clamp classe_courante to 1..3.
 */
#include "tracking/suivi_classe.h"

#include <QMouseEvent>

#include "data/edition.h"
#include "data/globales.h"
#include "data/textes_rtf.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"
#include "tracking/dessin_fiche_eleve.h"
#include "tracking/entete_suivi.h"
#include "tracking/export_fiches.h"
#include "tracking/export_suivi.h"
#include "tracking/impression_suivi.h"

namespace {
const QColor fond_fenetre(0xDF, 0xDF, 0xFF);
// Columns 0 and 1 hold the number and the name, so the 1-based competence k lands in column k+1.
constexpr int premiere_competence = 2; // colonne de la compétence 1
} // namespace

suivi_classe::suivi_classe(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    colorer_fond(this, fond_fenetre);
    entete = preparer_grille(ui.StringGrid1);
    entete->definir_bandes({50, 50});
    // A table longer than 31 competences is cut at 31.
    const int competences = std::min<int>(31, int(table_competences().size()));
    ui.StringGrid1->setColumnCount(premiere_competence + competences);
    ui.StringGrid1->setColumnWidth(0, 30);
    ui.StringGrid1->setColumnWidth(1, 220);
    for (int k = 1; k <= competences; ++k)
        ui.StringGrid1->setColumnWidth(k + 1, 22);
    ui.StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    for (int c = 0; c < premiere_competence; ++c)
        entete->definir_case(c, 0, {"", fond_fenetre, false});
    entete->definir_case(0, 1, {titre_colonne_fiche, QColor(), true});
    entete->definir_case(1, 1, {titre_colonne_eleve, QColor(), false});
    const auto& table = table_competences();
    for (int k = 1; k <= competences; ++k) {
        entete->definir_case(k + 1, 0, {table[k - 1].epreuve, table[k - 1].bande, true});
        entete->definir_case(k + 1, 1, {table[k - 1].code, table[k - 1].groupe, true});
    }
    // Toutes les compétences de l'édition se voient ensemble : la page s'élargit pour elles.
    elargir_pour_colonnes(ui.StringGrid1, this, {ui.RichEdit1});
    // raise puts the buttons above their sibling widgets, so the widened grid cannot cover them.
    ui.Button1->raise();
    ui.Exporter->raise();
    // The header and the grid have separate viewports; both send their mouse events to
    // eventFilter.
    entete->viewport()->installEventFilter(this);
    ui.StringGrid1->viewport()->installEventFilter(this);

    connect(ui.Button1, &QPushButton::clicked, this, &suivi_classe::imprimer);
    connect(ui.imprimer_fiches, &QPushButton::clicked, this, &suivi_classe::imprimer_fiches);
    connect(ui.exporter_fiches, &QPushButton::clicked, this, &suivi_classe::exporter_fiches);
    connect(ui.Exporter, &QPushButton::clicked, this, &suivi_classe::exporter);
    // Double clic, ou Entrée au clavier, sur le nom d'un élève.
    connect(ui.StringGrid1, &QTableWidget::cellActivated, this, &suivi_classe::ouvrir_fiche);
}

void suivi_classe::remplir() {
    // The help shown is reset so that the first hover after a refill redraws it, even if it is the
    // same help as before.
    aide_affichee = {};
    ui.RichEdit1->clear();
    descriptions.clear();
    QByteArray contenu;
    // Sans descriptions, la grille se remplit quand même : seules les aides manquent. Une édition aux
    // descriptions RTF n'a pas de liste.
    if (const QString liste = edition().fichier_liste_competences;
        !liste.isEmpty() && lire_fichier_programme(liste, contenu))
        descriptions = QString::fromUtf8(contenu).split('\n');

    // The rows are kept because ouvrir_fiche looks up names and statuses by row index.
    lignes = remplir_suivi_classe(fichier, std::clamp(classe_courante, 1, 3));
    QTableWidget* g = ui.StringGrid1;
    g->clearContents();
    g->setRowCount(std::max<int>(1, int(lignes.size())));
    QFont grasse = g->font();
    grasse.setPointSize(10);
    grasse.setBold(true);
    for (int r = 0; r < int(lignes.size()); ++r) {
        const LigneStatuts& l = lignes[r];
        g->setItem(r, 0, new QTableWidgetItem(QString::number(l.place)));
        auto* nom = new QTableWidgetItem(l.nom);
        nom->setFont(grasse);
        g->setItem(r, 1, nom);
        for (int k = 0; k < l.statuts.size(); ++k) {
            auto* statut = new QTableWidgetItem(l.statuts[k]);
            statut->setFont(grasse);
            g->setItem(r, k + premiere_competence, statut);
        }
    }
    g->selectRow(0);
}

void suivi_classe::survoler(int colonne, int bande) {
    const AideSuivi aide = aide_suivi_classe(colonne, bande, descriptions);
    // inchange keeps the current text. Comparing with aide_affichee avoids reloading the same text
    // on every pixel of mouse movement.
    if (aide.genre == AideSuivi::inchange || aide == aide_affichee)
        return;
    aide_affichee = aide;
    ui.RichEdit1->clear();
    // Only a fichier_rtf help holds a file name in contenu. If reading it fails, the box stays
    // empty, and the same help is not retried until another help has been shown.
    if (aide.genre != AideSuivi::fichier_rtf) {
        ui.RichEdit1->setPlainText(aide.contenu);
        return;
    }
    QByteArray contenu;
    if (lire_fichier_programme(aide.contenu, contenu))
        ui.RichEdit1->setPlainText(texte_rtf(contenu).trimmed());
}

bool suivi_classe::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::MouseMove) {
        // Positions are in viewport coordinates. In the header, x gives the logical column and y
        // gives the band; over the grid, the band is passed as -1.
        const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (objet == entete->viewport())
            survoler(entete->logicalIndexAt(pos.x()), entete->bande_en(pos.y()));
        else if (objet == ui.StringGrid1->viewport())
            survoler(ui.StringGrid1->columnAt(pos.x()), -1);
    } else if (e->type() == QEvent::Leave) {
        // Leaving either viewport passes (-1, -1) to aide_suivi_classe.
        survoler(-1, -1);
    }
    // The base filter returns false, so the events still reach the viewports and hovering never
    // blocks clicks.
    return QWidget::eventFilter(objet, e);
}

void suivi_classe::ouvrir_fiche(int ligne, int colonne) {
    // The name is cleared first, so a rejected activation leaves no old name behind.
    eleve_selectionne.clear();
    // Only an activation in column 0 that falls within the loaded rows counts.
    if (colonne != 0 || ligne < 0 || ligne >= int(lignes.size()))
        return;
    eleve_selectionne = lignes[ligne].nom;
    // Un élève sans aucun statut n'a pas de fiche à montrer.
    if (!lignes[ligne].statuts.join("").isEmpty())
        emit fiche_demandee();
}

void suivi_classe::imprimer() {
    // Index c-1 maps the clamped class 1..3 onto these names.
    static const char* const niveaux[] = {"seconde", "première", "terminale"};
    const QString titre = QString("Degré d'acquisition des compétences de la classe de %1 Bac Pro %2")
                              .arg(niveaux[std::clamp(classe_courante, 1, 3) - 1], edition().nom);
    imprimer_grille_suivi(titre, titre, grille_a_imprimer(*ui.StringGrid1), QPageLayout::Landscape);
}

void suivi_classe::imprimer_fiches() {
    static const char* const niveaux[] = {"seconde", "première", "terminale"};
    const int c = std::clamp(classe_courante, 1, 3);
    // La classe a pu être vidée depuis l'ouverture de la vue.
    if (nombre_eleves(fichier, c) == 0) {
        dialogues::informer(aucun_eleve_classe);
        return;
    }
    imprimer_fiches_classe(QString("Fiches des élèves de la classe de %1%2").arg(niveaux[c - 1], titre_fichier),
                           fichier, c, liste_des_competences());
}

int suivi_classe::exporter_fiches() {
    return exporter_fiches_classe(fichier, std::clamp(classe_courante, 1, 3), liste_des_competences());
}

QString suivi_classe::exporter() {
    const int c = std::clamp(classe_courante, 1, 3);
    // The sheet takes the window title as its title.
    return exporter_classeur(nom_classeur_suivi_classe(c, QDate::currentDate()),
                             {feuille_suivi_classe(fichier, c, windowTitle())});
}
