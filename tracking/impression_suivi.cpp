/*
 * Draws the tracking views onto a printer with QPainter: a paginated marks table with a TP legend,
 * and a one-page copy of any tracking grid. Screen lengths are converted to printer points by the
 * ratio of the printer's resolution to 96. For a grid, grille_a_imprimer first reads widths,
 * header bands, texts, fonts and colours out of the QTableWidget; dessiner_grille_suivi then
 * scales that snapshot to the page. imprimer_tableau_notes and imprimer_grille_suivi ask for an A4
 * printer, open the painter and report a failure to open it.
 */
#include "tracking/impression_suivi.h"

#include <QPainter>
#include <QPrinter>
#include <QTableWidget>
#include <numeric>

#include "shell/dialogues.h"
#include "shell/impression.h"

namespace {
// Longueurs de l'écran (96 points par pouce) vers les points de l'imprimante.
double echelle_ecran(const QPrinter& imprimante) {
    // For example, a 600 dpi printer gives 6.25, so a 24-pixel screen row becomes 150 printer
    // points.
    return imprimante.resolution() / 96.0;
}

QFont police_titre(bool gras) {
    QFont f("Times New Roman");
    f.setPointSize(12);
    f.setBold(gras);
    return f;
}
} // namespace

int dessiner_tableau_notes(QPrinter& imprimante, const QString& titre, const TableauNotes& t) {
    // Orientation and document name are set before begin(), while no page has been started yet.
    imprimante.setPageOrientation(QPageLayout::Landscape);
    imprimante.setDocName(titre);
    QPainter p;
    if (!p.begin(&imprimante))
        return 0;
    const double e = echelle_ecran(imprimante);
    // The page rectangle starts at (0,0) because the painter's origin is the printable area's
    // corner, not the paper's.
    const QRect page(QPoint(0, 0), imprimante.pageLayout().paintRectPixels(imprimante.resolution()).size());
    const QFont police_tableau("Arial", 8);
    QFont police_grasse = police_tableau;
    police_grasse.setBold(true);

    int numero_page = 1;
    auto entete_page = [&] {
        p.setPen(Qt::black);
        p.setFont(police_titre(true));
        const int h = p.fontMetrics().height();
        p.drawText(QRect(0, 0, page.width(), h), Qt::AlignCenter, titre);
        p.setFont(police_titre(false));
        p.drawText(QRect(0, page.height() - 2 * h, page.width(), h), Qt::AlignCenter,
                   "- " + QString::number(numero_page) + " -");
    };
    // Le tableau commence sous le titre et s'arrête au-dessus du numéro de page.
    p.setFont(police_titre(true));
    // Three title line heights at the top hold the centred title and a gap; the same three at the
    // bottom hold the "- n -" drawn at two heights from the bottom.
    const int haut = 3 * p.fontMetrics().height();
    const int bas = page.height() - 3 * p.fontMetrics().height();
    const int hauteur_ligne = int(24 * e);
    const int marge = int(2 * e);

    // The first three columns are fixed; each TP adds a 26-pixel column, so the table's width
    // grows with the number of TPs and is never split across pages.
    QList<int> largeurs{int(30 * e), int(160 * e), int(60 * e)};
    QStringList entetes{"N°", "Elève", "Moyenne"};
    for (const TPColonne& c : t.TPs) {
        largeurs << int(26 * e);
        entetes << "TP" + QString::number(c.numero);
    }
    auto ligne = [&](int y, const QStringList& textes, bool entete) {
        int x = 0;
        for (int j = 0; j < largeurs.size(); ++j) {
            const QRect cellule(x, y, largeurs[j], hauteur_ligne);
            // Header cells, the name column and the average column use the bold font.
            p.setFont(entete || j == 1 || j == 2 ? police_grasse : police_tableau);
            p.drawRect(cellule);
            // Body text is indented by the scaled margin and left-aligned; header text is centred
            // with no margin.
            const QRect texte = cellule.adjusted(entete ? 0 : marge, 0, 0, 0);
            p.save();
            // Clipping to the cell stops a long name from spilling into the next column; save and
            // restore drop the clip before the next cell.
            p.setClipRect(cellule);
            p.drawText(texte, (entete ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                       textes.value(j));
            p.restore();
            x += largeurs[j];
        }
    };

    entete_page();
    int y = haut;
    ligne(y, entetes, true);
    y += hauteur_ligne;
    for (const LigneNotes& l : t.lignes) {
        // A row that would cross the bottom limit starts a new page, with a new title and number;
        // the column headings are not repeated there.
        if (y + hauteur_ligne > bas) {
            imprimante.newPage();
            ++numero_page;
            entete_page();
            y = haut;
        }
        QStringList textes{QString::number(l.place), l.nom, l.moyenne.texte};
        for (const CaseNote& c : l.notes)
            textes << c.texte;
        ligne(y, textes, false);
        y += hauteur_ligne;
    }
    // La légende reste d'un seul tenant : une nouvelle page si elle ne tient plus sous le tableau.
    p.setFont(police_tableau);
    const int h = p.fontMetrics().height();
    // The legend needs one line per TP plus one, drawn at baselines y+h, y+2h and so on.
    if (y + h * (t.TPs.size() + 1) > bas) {
        imprimante.newPage();
        ++numero_page;
        entete_page();
        // entete_page leaves the page-number font set, so the table font is set again.
        p.setFont(police_tableau);
        y = haut;
    }
    for (int j = 0; j < t.TPs.size(); ++j)
        p.drawText(QPoint(int(2 * e), y + (j + 1) * h),
                   "TP" + QString::number(t.TPs[j].numero) + " = " + t.TPs[j].titre);
    p.end();
    // The page counter equals the number of pages printed, at least 1 once the painter opened.
    return numero_page;
}

bool imprimer_tableau_notes(const QString& titre, const TableauNotes& t) {
    QPrinter imprimante(QPrinter::HighResolution);
    if (!choisir_imprimante_A4(imprimante, titre))
        return false;
    if (dessiner_tableau_notes(imprimante, titre, t) == 0)
        dialogues::informer(message_impression_impossible, dialogues::Icone::Erreur);
    return true;
}

GrilleSuivi grille_a_imprimer(const QTableWidget& g) {
    GrilleSuivi grille;
    // Without the banded header, bandes stays empty and the per-band loop never reads the header.
    const auto* entete = qobject_cast<const entete_suivi*>(g.horizontalHeader());
    grille.police_entete = g.horizontalHeader()->font();
    grille.hauteur_ligne = g.verticalHeader()->defaultSectionSize();
    if (entete)
        grille.bandes = entete->bandes();
    const QColor fond_bouton = g.horizontalHeader()->palette().color(QPalette::Button);
    for (int c = 0; c < g.columnCount(); ++c) {
        grille.largeurs << g.columnWidth(c);
        QList<CaseEntete> cases;
        for (int b = 0; b < grille.bandes.size(); ++b) {
            CaseEntete e = entete->case_entete(c, b);
            if (!e.fond.isValid())
                e.fond = fond_bouton;
            cases << e;
        }
        grille.entete << cases;
    }
    for (int r = 0; r < g.rowCount(); ++r) {
        QList<CaseGrille> ligne;
        for (int c = 0; c < g.columnCount(); ++c) {
            // Cells start with the grid's font and invalid colours; only roles actually set on the
            // item replace them, leaving the defaults to the drawing code.
            CaseGrille k{QString(), g.font(), QColor(), QColor()};
            if (const QTableWidgetItem* i = g.item(r, c)) {
                k.texte = i->text();
                if (i->data(Qt::FontRole).isValid())
                    k.police = i->font();
                if (i->data(Qt::BackgroundRole).isValid())
                    k.fond = i->background().color();
                if (i->data(Qt::ForegroundRole).isValid())
                    k.encre = i->foreground().color();
            }
            ligne << k;
        }
        grille.lignes << ligne;
    }
    return grille;
}

void dessiner_grille_suivi(QPainter& p, const QRect& page, const QString& titre, const GrilleSuivi& g) {
    p.save();
    p.setPen(Qt::black);
    p.setFont(police_titre(true));
    const int haut_titre = p.fontMetrics().height();
    p.drawText(QRect(page.left(), page.top(), page.width(), haut_titre), Qt::AlignCenter, titre);
    const int largeur_ecran = std::accumulate(g.largeurs.begin(), g.largeurs.end(), 0);
    const int hauteur_ecran =
        std::accumulate(g.bandes.begin(), g.bandes.end(), 0) + int(g.lignes.size()) * g.hauteur_ligne;
    // An empty grid (no columns or zero height) gets only its title; the check also avoids
    // dividing by zero below.
    if (largeur_ecran <= 0 || hauteur_ecran <= 0) {
        p.restore();
        return;
    }
    // Toute la largeur de la page ; en hauteur la même échelle, moins s'il faut pour tenir sur la page.
    const int haut = page.top() + 2 * haut_titre;
    const double ex = double(page.width()) / largeur_ecran;
    // Example: a 700-pixel-wide grid on a 4700-point page gives ex ≈ 6.71; if 500 screen pixels of
    // height have only 3000 points left, ey becomes 6, squeezing rows but not columns.
    const double ey = std::min(ex, double(page.bottom() - haut) / hauteur_ecran);
    QList<int> x{page.left()};
    for (int c = 0, cumul = 0; c < g.largeurs.size(); ++c) {
        cumul += g.largeurs[c];
        // Edges are rounded from the running total rather than summing rounded widths, so rounding
        // never accumulates and the last edge falls on the page's right side.
        x << page.left() + int(std::lround(cumul * ex));
    }
    QPen trait(QColor(160, 160, 160));
    // Half the horizontal scale, but never thinner than one point.
    trait.setWidthF(std::max(1.0, ex / 2));
    auto cellule = [&](const QRect& r, const QColor& fond) {
        p.fillRect(r, fond);
        p.setPen(trait);
        p.drawRect(r);
    };

    int y = haut;
    for (int b = 0, cumul = 0; b < g.bandes.size(); ++b) {
        // Band bottoms are also rounded from the running total, for the same reason as the column
        // edges.
        const int bas = haut + int(std::lround((cumul += g.bandes[b]) * ey));
        for (int c = 0; c < g.largeurs.size(); ++c) {
            const CaseEntete e = g.entete.value(c).value(b);
            const QRect r(x[c], y, x[c + 1] - x[c], bas - y);
            cellule(r, e.fond.isValid() ? e.fond : QColor(Qt::white));
            if (e.texte.isEmpty())
                continue;
            QFont police = g.police_entete;
            police.setBold(e.gras);
            p.setFont(police);
            p.setPen(Qt::black);
            if (e.vertical) {
                p.save();
                p.translate(r.center().x(), r.center().y());
                p.rotate(-90);
                const int marge = int(4 * ey);
                // After rotating by -90° about the centre, the cell's height becomes the text's
                // width, so the rectangle swaps its sides and keeps the scaled margin at both
                // ends.
                const QRect tourne(-r.height() / 2 + marge, -r.width() / 2, r.height() - 2 * marge, r.width());
                p.drawText(tourne,
                           (e.depuis_le_bas ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter) | Qt::TextSingleLine,
                           e.texte);
                p.restore();
            } else {
                p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, e.texte);
            }
        }
        y = bas;
    }
    const int debut_lignes = y;
    for (int l = 0; l < g.lignes.size(); ++l) {
        // Each row bottom is computed from the start of the rows, so the last row ends at exactly
        // lines × row height × ey below the header.
        const int bas = debut_lignes + int(std::lround((l + 1) * g.hauteur_ligne * ey));
        for (int c = 0; c < g.largeurs.size(); ++c) {
            const CaseGrille k = g.lignes[l].value(c);
            const QRect r(x[c], y, x[c + 1] - x[c], bas - y);
            // A text recognised as a status takes its status colour over the cell's own
            // background.
            cellule(r, couleur_statut(k.texte).value_or(k.fond.isValid() ? k.fond : QColor(Qt::white)));
            p.setFont(k.police);
            p.setPen(k.encre.isValid() ? k.encre : QColor(Qt::black));
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, k.texte);
        }
        y = bas;
    }
    p.restore();
}

bool imprimer_grille_suivi(const QString& nom_document, const QString& titre, const GrilleSuivi& g,
                           QPageLayout::Orientation sens) {
    QPrinter imprimante(QPrinter::HighResolution);
    if (!choisir_imprimante_A4(imprimante, nom_document))
        return false;
    imprimante.setPageOrientation(sens);
    QPainter p;
    if (!p.begin(&imprimante)) {
        dialogues::informer(message_impression_impossible, dialogues::Icone::Erreur);
        // A printer that would not open has already been reported, so true is returned as for a
        // print that went ahead.
        return true;
    }
    const QRect page(QPoint(0, 0), imprimante.pageLayout().paintRectPixels(imprimante.resolution()).size());
    dessiner_grille_suivi(p, page, titre, g);
    p.end();
    return true;
}
