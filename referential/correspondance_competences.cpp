/*
 * Shows the BEP-to-bac-pro competence correspondence in a read-only four-column grid and prints
 * the same table on paper. Both the constructor and the printing code read the rows from
 * `correspondance_BEP` and pass them through `cellules`, so screen and paper list the same cells
 * in the same order. The print button runs `imprimer`, which lets the user choose an A4 printer
 * and then calls `imprimer_correspondance`. That function scales the table to the page width and
 * starts a new page whenever the next row would reach the page-number footer.
 */
#include "referential/correspondance_competences.h"

#include <QHeaderView>
#include <QPainter>
#include <QPrinter>

#include "referential/referentiel_SEN.h"
#include "shell/dialogues.h"
#include "shell/impression.h"

namespace {
// On-screen column widths in pixels, in the order code, text, code, text.
const int largeurs[4] = {30, 460, 30, 460};
// Sur le papier, les codes ont la place de tenir sur une ligne.
const int largeurs_papier[4] = {60, 430, 60, 430};

// Cell texts in column order.
QStringList cellules(const LigneCorrespondance& l) {
    return {l.code_BEP, l.competence_BEP, l.code_bac_pro, l.competence_bac_pro};
}
} // namespace

correspondance_competences::correspondance_competences(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    QTableWidget* g = ui.StringGrid1;
    const auto& lignes = correspondance_BEP();
    g->setColumnCount(4);
    g->setRowCount(int(lignes.size()));
    g->setHorizontalHeaderLabels({"", "Compétences du BEP SEN", "", "Compétences du BAC PRO SEN"});
    g->verticalHeader()->hide();
    // The grid only displays; no cell can be edited.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(true);
    for (int c = 0; c < 4; ++c)
        g->setColumnWidth(c, largeurs[c]);
    for (int r = 0; r < int(lignes.size()); ++r) {
        const QStringList t = cellules(lignes[r]);
        for (int c = 0; c < 4; ++c)
            g->setItem(r, c, new QTableWidgetItem(t[c]));
    }
    // Run once every item is in place, so that row heights follow the wrapped text.
    g->resizeRowsToContents();
    connect(ui.Button1, &QPushButton::clicked, this, &correspondance_competences::imprimer);
}

void correspondance_competences::imprimer() {
    QPrinter imprimante(QPrinter::HighResolution);
    // When `choisir_imprimante_A4` returns false, nothing is printed and no message is shown.
    if (!choisir_imprimante_A4(imprimante, titre_correspondance))
        return;
    if (!imprimer_correspondance(imprimante))
        dialogues::informer(message_impression_impossible, dialogues::Icone::Erreur);
}

bool imprimer_correspondance(QPrinter& imprimante) {
    QPainter p;
    if (!p.begin(&imprimante))
        return false;
    // Printable area in device pixels; `zone` keeps its size but starts at 0,0, where the painter
    // draws.
    const QRect page = imprimante.pageLayout().paintRectPixels(imprimante.resolution());
    const QRect zone(0, 0, page.width(), page.height());
    // The paper widths add up to 60 + 430 + 60 + 430 = 980, so this factor makes the four columns
    // fill the printable width. At 4800 px, `echelle` is about 4.9, a code column is 293 px wide
    // and `marge` is 19 px.
    const double echelle = zone.width() / 980.0;
    const int marge = int(4 * echelle);
    QFont titre("Times New Roman", 14, QFont::Bold);
    QFont texte("Times New Roman", 10);
    int numero = 1;
    int y = 0;
    // Centres "- n -" in a band three text lines high at the bottom of the page, using the current
    // `numero`.
    const auto pied = [&] {
        p.setFont(texte);
        p.drawText(QRect(0, zone.bottom() - 3 * p.fontMetrics().height(), zone.width(), 3 * p.fontMetrics().height()),
                   Qt::AlignCenter, "- " + QString::number(numero) + " -");
    };
    p.setFont(titre);
    // The title wraps within the page width and appears on the first page only.
    const QRect cadre_titre = p.boundingRect(zone, Qt::AlignHCenter | Qt::TextWordWrap, titre_correspondance);
    p.drawText(cadre_titre, Qt::AlignHCenter | Qt::TextWordWrap, titre_correspondance);
    y = cadre_titre.bottom() + p.fontMetrics().height();
    p.setFont(texte);
    // Rows must end above this line, which leaves the footer band free.
    const int bas = zone.bottom() - 3 * p.fontMetrics().height();
    for (const LigneCorrespondance& l : correspondance_BEP()) {
        const QStringList t = cellules(l);
        int hauteur = 0;
        // Measures each cell with the page height as its limit, so the text is never cut off; the
        // row takes the height of its tallest cell plus the inner margins.
        for (int c = 0, x = 0; c < 4; x += int(largeurs_papier[c] * echelle), ++c) {
            const QRect r(x + marge, 0, int(largeurs_papier[c] * echelle) - 2 * marge, zone.height());
            hauteur = std::max(hauteur, p.boundingRect(r, Qt::TextWordWrap, t[c]).height() + 2 * marge);
        }
        // A row that would cross into the footer is moved whole to a new page, after the footer of
        // the current page has been drawn; the function gives up if the printer cannot start a new
        // page.
        if (y + hauteur > bas) {
            pied();
            if (!imprimante.newPage())
                return false;
            ++numero;
            y = 0;
        }
        for (int c = 0, x = 0; c < 4; x += int(largeurs_papier[c] * echelle), ++c) {
            const QRect cellule(x, y, int(largeurs_papier[c] * echelle), hauteur);
            p.drawRect(cellule);
            // Text is inset by `marge` on every side, the same margins that were allowed for when
            // measuring.
            p.drawText(cellule.adjusted(marge, marge, -marge, -marge), Qt::TextWordWrap, t[c]);
        }
        y += hauteur;
    }
    // Footer for the last page, which the loop never closes itself.
    pied();
    // Success also depends on the painter finishing the print job.
    return p.end();
}
