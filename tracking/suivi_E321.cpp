/*
 * Builds one CCF exam view from an EpreuveCCF row. The constructor lays out the objective, the
 * competence list, the modalities and the organisation texts around a grid whose rectangle comes
 * from the row, then gives the grid a one-band header: number, student, then one column per
 * heading. remplir fills the rows from remplir_suivi_epreuve, and exporter writes the same exam to
 * a workbook; both read the global fichier and clamp classe_courante to 1..3. The widget keeps a
 * reference to the row, so the row must outlive the widget.
 */
#include "tracking/suivi_E321.h"

#include "data/globales.h"
#include "shell/apparence.h"
#include "tracking/entete_suivi.h"
#include "tracking/export_suivi.h"

suivi_E321::suivi_E321(const EpreuveCCF& e, QWidget* parent) : QWidget(parent), epreuve(e) {
    ui.setupUi(this);
    setObjectName(e.unite);
    setWindowTitle(e.titre);
    colorer_fond(this, QColor(0xDF, 0xDF, 0xFF));

    // Une ligne finie par une espace continue sur la suivante : le texte se replie à la largeur de la case.
    QString objectif;
    // A line ending in a space is kept as is so that the next line joins it; any other line gets a
    // newline, and trimmed drops the last one.
    for (const QString& l : e.objectif)
        objectif += l.endsWith(' ') ? l : l + '\n';
    ui.objectif->setPlainText(objectif.trimmed());
    ui.competences->setPlainText(e.liste.join('\n'));
    QPalette bleu = ui.competences->palette();
    bleu.setColor(QPalette::Text, Qt::blue);
    ui.competences->setPalette(bleu);
    ui.modalites->setPlainText(e.modalites.join('\n'));
    ui.organisation->setPlainText(e.organisation.join('\n'));

    // Les textes se rangent autour de la grille : au-dessus quand la place le permet, sinon à sa gauche.
    const QRect grille(e.x, e.y, e.largeur, e.hauteur);
    ui.StringGrid1->setGeometry(grille);
    // This is the height left between y=80 and 8 px above the grid. A grid top of 300 gives 212,
    // so the modalities sit beside the competences above the grid; a top of 200 gives 112, so they
    // move to the left strip.
    const int dessus = grille.top() - 88;
    // The strip runs from x=16 to 16 px before the grid, with the grid's height; the organisation
    // always goes there.
    const QRect gauche(16, grille.top(), grille.left() - 32, grille.height());
    const bool modalites_dessus = dessus >= 150;
    ui.competences->setGeometry(16, 80, modalites_dessus ? 600 : 989, dessus);
    if (modalites_dessus)
        ui.modalites->setGeometry(632, 80, 373, dessus);
    else
        ui.modalites->setGeometry(gauche);
    ui.organisation->setGeometry(gauche);
    ui.modalites->setVisible(!e.modalites.isEmpty());
    ui.organisation->setVisible(!e.organisation.isEmpty());

    entete_suivi* entete = preparer_grille(ui.StringGrid1);
    entete->definir_bandes({24});
    // There are two fixed columns, then one per competence of the exam.
    ui.StringGrid1->setColumnCount(2 + int(e.competences.size()));
    ui.StringGrid1->setColumnWidth(0, 30);
    ui.StringGrid1->setColumnWidth(1, 220);
    entete->definir_case(0, 0, {titre_colonne_numero});
    entete->definir_case(1, 0, {titre_colonne_eleve});
    // 60 pixels par compétence, moins quand elles sont trop nombreuses pour la largeur de la grille.
    const int largeur = std::min<int>(60, (e.largeur - 254) / std::max<int>(1, int(e.entetes.size())));
    for (int j = 0; j < e.entetes.size(); ++j) {
        ui.StringGrid1->setColumnWidth(2 + j, largeur);
        entete->definir_case(2 + j, 0, {e.entetes[j]});
    }
    // Sous la grille, à droite, quelle que soit sa place dans la fenêtre.
    ui.Exporter->move(grille.right() + 1 - ui.Exporter->width(), std::min(grille.bottom() + 9, height() - 30));
    connect(ui.Exporter, &QPushButton::clicked, this, &suivi_E321::exporter);
}

QString suivi_E321::exporter() {
    const int c = std::clamp(classe_courante, 1, 3);
    const QString titre = QString("%1 - classe de %2%3").arg(epreuve.titre, nom_niveau(c), titre_fichier);
    return exporter_classeur(nom_classeur_epreuve(epreuve, c, QDate::currentDate()),
                             {feuille_suivi_epreuve(fichier, c, epreuve, titre)});
}

void suivi_E321::remplir() {
    const auto lignes = remplir_suivi_epreuve(fichier, std::clamp(classe_courante, 1, 3), epreuve);
    QTableWidget* g = ui.StringGrid1;
    g->clearContents();
    // An empty class still gets one row, so selectRow(0) always has a row to select.
    g->setRowCount(std::max<int>(1, int(lignes.size())));
    QFont grasse = g->font();
    grasse.setBold(true);
    for (int r = 0; r < int(lignes.size()); ++r) {
        const LigneStatuts& l = lignes[r];
        auto* numero = new QTableWidgetItem(QString::number(l.place));
        auto* nom = new QTableWidgetItem(l.nom);
        numero->setFont(grasse);
        nom->setFont(grasse);
        g->setItem(r, 0, numero);
        g->setItem(r, 1, nom);
        for (int j = 0; j < l.statuts.size(); ++j)
            g->setItem(r, 2 + j, new QTableWidgetItem(l.statuts[j]));
    }
    g->selectRow(0);
}
