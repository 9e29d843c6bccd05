/*
 * Draws the class synthesis with QPainter: a horizontal stacked bar for one distribution, a row of
 * small vertical stacked bars for a competence's semesters, and the printed landscape pages that
 * combine them. dessiner_synthese opens the painter on the printer and draws the first table:
 * code, title, bar, one count column per status, and a progression thumbnail. It then starts a new
 * page for a second table with one column per status for each semester. Both tables share the page
 * header, the cell drawing and one pagination rule: a row that would pass the bottom limit starts
 * a new page and redraws the column titles. imprimer_synthese chooses an A4 printer, draws with
 * today's date and reports a zero page count as a failure.
 */
#include "tracking/dessin_synthese.h"

#include <QDate>
#include <QPainter>
#include <QPrinter>
#include <numeric>

#include "shell/dialogues.h"
#include "shell/impression.h"

namespace {
// Shared frame colour for bars, thumbnails and table cells; callers draw it with a pen of width 0,
// which Qt treats as cosmetic, so the line stays one device pixel thick even at printer
// resolution.
const QColor gris_cadre(120, 120, 120);

// Builds a font from a family name and a fractional point size, so text sizes stay in points
// whatever the device resolution.
QFont police(const char* famille, double points, bool gras = false) {
    QFont f(famille);
    f.setPointSizeF(points);
    f.setBold(gras);
    return f;
}
} // namespace

void dessiner_barre_repartition(QPainter& p, const QRectF& r, const Repartition& rep, int effectif) {
    p.save();
    p.fillRect(r, Qt::white);
    // With effectif at zero or below there is no division: only the white box and its frame are
    // drawn.
    if (effectif > 0) {
        double x = r.left();
        for (int rang = 0; rang < nombre_statuts_synthese; ++rang) {
            // Statuses with no students get no segment, so no separator is drawn for them and the
            // next segment starts where the last drawn one ended.
            if (rep[rang] <= 0)
                continue;
            // Each segment's width is its share of effectif: on a 120-pixel bar with effectif 24,
            // a count of 6 gives 30 pixels. If the counts add up to less than effectif, the right
            // end stays white.
            const QRectF segment(x, r.top(), r.width() * rep[rang] / effectif, r.height());
            x = segment.right();
            p.fillRect(segment, couleur_rang(rang));
            // The separator is drawn only on a segment that does not start at the bar's left edge,
            // that is between two segments. Its width follows the bar height: 3 for a 36-pixel
            // bar, and never less than 1.
            if (segment.left() > r.left()) {
                p.setPen(QPen(Qt::white, std::max(1.0, r.height() / 12)));
                p.drawLine(segment.topLeft(), segment.bottomLeft());
            }
            const QString nombre = QString::number(rep[rang]);
            // The count is written only if its width in the painter's current font, plus 2 pixels,
            // fits in the segment; the caller sets that font before the call.
            if (p.fontMetrics().horizontalAdvance(nombre) + 2 <= segment.width()) {
                p.setPen(Qt::black);
                p.drawText(segment, Qt::AlignCenter | Qt::TextSingleLine, nombre);
            }
        }
    }
    // The frame is drawn after the segments so that it stays on top of them and also borders the
    // white remainder.
    p.setPen(QPen(gris_cadre, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.restore();
}

// Draws nothing when there are no semesters or effectif is not positive. Otherwise each semester
// gets an equal slot, pas, with a bar 70% as wide centred in it: 4 semesters on 80 pixels give pas
// 20, a bar 14 wide and an offset of 3.
void dessiner_mini_progression(QPainter& p, const QRectF& r, const std::vector<Repartition>& semestres, int effectif) {
    if (semestres.empty() || effectif <= 0)
        return;
    p.save();
    const double pas = r.width() / double(semestres.size());
    const double largeur = pas * 0.7;
    for (size_t m = 0; m < semestres.size(); ++m) {
        const QRectF barre(r.left() + m * pas + (pas - largeur) / 2, r.top(), largeur, r.height());
        double bas = barre.bottom();
        // Statuses are stacked from the bottom up in rank order. Each height is count / effectif
        // of the bar's height, and bas moves up by each height so the next status sits on top.
        for (int rang = 0; rang < nombre_statuts_synthese; ++rang) {
            const double h = barre.height() * semestres[m][rang] / effectif;
            p.fillRect(QRectF(barre.left(), bas - h, barre.width(), h), couleur_rang(rang));
            bas -= h;
        }
        p.setPen(QPen(gris_cadre, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(barre);
    }
    p.restore();
}

int dessiner_synthese(QPrinter& imprimante, const PageSynthese& page, const QString& imprime_le) {
    // The orientation is set before begin() because the printable size read just below depends on
    // it.
    imprimante.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    // A painter that cannot open the printer gives a page count of 0, which imprimer_synthese
    // reports as a failure.
    if (!p.begin(&imprimante))
        return 0;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Device pixels per millimetre, used for every margin and row height: at 1200 dpi this is
    // about 47.2.
    const double mm = imprimante.resolution() / 25.4;
    // Printable area in device pixels with its origin at 0,0, matching the painter's coordinates
    // on the page.
    const QRect feuille(QPoint(0, 0), imprimante.pageLayout().paintRectPixels(imprimante.resolution()).size());
    const QString informations = page.informations + " — imprimé le " + imprime_le;

    // Current page number. It is shown in each footer and returned as the page count.
    int numero = 1;
    int haut = 0; // haut de la place libre sous le titre
    // Draws the title, the information line and the "- n -" footer on the current page, then sets
    // haut to just below the two top lines plus 4 mm. It reads numero, so page_suivante increments
    // numero first.
    const auto entete_page = [&] {
        p.setPen(Qt::black);
        p.setFont(police("Times New Roman", 14, true));
        const int h1 = p.fontMetrics().height();
        p.drawText(QRect(0, 0, feuille.width(), h1), Qt::AlignCenter | Qt::TextSingleLine, page.titre);
        p.setFont(police("Arial", 10));
        const int h2 = p.fontMetrics().height();
        p.drawText(QRect(0, h1, feuille.width(), h2), Qt::AlignCenter | Qt::TextSingleLine, informations);
        p.setFont(police("Times New Roman", 11));
        const int h3 = p.fontMetrics().height();
        p.drawText(QRect(0, feuille.height() - h3, feuille.width(), h3), Qt::AlignCenter,
                   "- " + QString::number(numero) + " -");
        haut = h1 + h2 + int(4 * mm);
    };
    p.setFont(police("Times New Roman", 11));
    // Lowest y a row may reach: the page height minus the footer height (measured in the footer's
    // font) minus a 3 mm gap.
    const int bas = feuille.height() - p.fontMetrics().height() - int(3 * mm);
    const auto page_suivante = [&] {
        imprimante.newPage();
        ++numero;
        entete_page();
    };
    // Fills the background only when given a valid colour (the default {} is invalid), frames the
    // cell, then writes one line of text 1 mm inside each side, cut with an ellipsis when it is
    // too long.
    const auto cellule = [&](const QRectF& r, const QColor& fond, const QString& texte, const QFont& f,
                             Qt::Alignment sens = Qt::AlignCenter) {
        if (fond.isValid())
            p.fillRect(r, fond);
        p.setPen(QPen(gris_cadre, 0));
        p.drawRect(r);
        p.setFont(f);
        p.setPen(Qt::black);
        const QRectF dedans = r.adjusted(mm, 0, -mm, 0);
        p.drawText(dedans, sens | Qt::AlignVCenter | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(texte, Qt::ElideRight, int(dedans.width())));
    };
    // Colonnes en parts de la largeur, qui tombent juste sur les bords.
    const auto bornes = [&](const QList<double>& parts) {
        // Turns relative widths into cumulative x edges scaled to the sheet width, so the last
        // edge is exactly feuille.width(). For example, parts {1, 3} on 800 pixels give {0, 200,
        // 800}.
        const double total = std::accumulate(parts.begin(), parts.end(), 0.0);
        QList<double> x{0};
        for (double part : parts)
            x << x.last() + feuille.width() * part / total;
        return x;
    };
    // The row count comes from page.codes. Titles and distributions may be shorter and are then
    // read as empty through value() or a default Repartition.
    const int lignes = int(page.codes.size());
    // Row height is the free height divided by the row count, clamped between 5 and 9 mm. With 100
    // mm free, 8 rows give 12.5 mm, cut to 9 mm; 40 rows give 2.5 mm, raised to 5 mm, so the later
    // rows move to the next pages. max(1, lignes) avoids a division by zero.
    const auto hauteur_ligne = [&](double place) { return std::clamp(place / std::max(1, lignes), 5 * mm, 9 * mm); };
    const QStringList libelles = libelles_statuts_synthese();
    const QFont normale = police("Arial", 8), grasse = police("Arial", 8, true), petite = police("Arial", 7);

    // Répartitions du jour.
    entete_page();
    // Relative widths: code 18, title 70, bar 75, then 19 for each status and 25 for the
    // progression column.
    QList<double> parts{18, 70, 75};
    for (int rang = 0; rang < nombre_statuts_synthese; ++rang)
        parts << 19;
    parts << 25;
    const QList<double> x = bornes(parts);
    const double h_entete = 8 * mm;
    // Header row of the first table. Columns from index 3 onward that fall within the status range
    // take that status's colour; the others are light grey. It returns the y just below the
    // header.
    const auto titres_repartition = [&] {
        QStringList titres{"Code", "Intitulé", "Répartition des élèves"};
        titres << libelles << "Progression";
        for (int c = 0; c < titres.size(); ++c) {
            const int rang = c - 3;
            const QColor fond =
                rang >= 0 && rang < nombre_statuts_synthese ? couleur_rang(rang) : QColor(0xE8, 0xE8, 0xE8);
            cellule(QRectF(x[c], haut, x[c + 1] - x[c], h_entete), fond, titres[c], grasse);
        }
        return haut + h_entete;
    };
    double y = titres_repartition();
    // Row height is computed once from the first page's free space and kept on the following
    // pages.
    const double h = hauteur_ligne(bas - y);
    for (int k = 0; k < lignes; ++k) {
        // A row that would cross bas moves to a new page, which gets its own page header and
        // column titles.
        if (y + h > bas) {
            page_suivante();
            y = titres_repartition();
        }
        const Repartition rep =
            k < int(page.synthese.competences.size()) ? page.synthese.competences[k] : Repartition{};
        cellule(QRectF(x[0], y, x[1] - x[0], h), {}, page.codes.value(k), grasse);
        cellule(QRectF(x[1], y, x[2] - x[1], h), {}, page.intitules.value(k), normale, Qt::AlignLeft);
        const QRectF case_barre(x[2], y, x[3] - x[2], h);
        // The bar cell is drawn empty and framed first, then the bar goes inside it with 1 mm side
        // margins and a sixth of the row height above and below.
        cellule(case_barre, {}, {}, normale);
        // The numbers written on the bar segments use this smaller font, set on the painter before
        // the call.
        p.setFont(petite);
        dessiner_barre_repartition(p, case_barre.adjusted(mm, h / 6, -mm, -h / 6), rep, page.synthese.effectif);
        for (int rang = 0; rang < nombre_statuts_synthese; ++rang)
            cellule(QRectF(x[3 + rang], y, x[4 + rang] - x[3 + rang], h), {},
                    texte_effectif(rep[rang], page.synthese.effectif), normale);
        const QRectF case_progression(x[8], y, x[9] - x[8], h);
        cellule(case_progression, {}, {}, normale);
        dessiner_mini_progression(p, case_progression.adjusted(mm, h / 8, -mm, -h / 8), progression_competence(page, k),
                                  page.synthese.effectif);
        y += h;
    }

    // Progression : chaque semestre a ses colonnes, une par statut.
    page_suivante();
    p.setFont(police("Arial", 10, true));
    p.setPen(Qt::black);
    const int h_titre = p.fontMetrics().height();
    p.drawText(
        QRect(0, haut, feuille.width(), h_titre), Qt::AlignLeft | Qt::TextSingleLine,
        "Progression : élèves de chaque statut à la fin de chaque semestre, d'après les valeurs de ce semestre et "
        "des précédents (NE : non évaluée)");
    // Moves haut below the explanatory line so the column titles start under it.
    haut += h_titre + int(2 * mm);
    const int semestres = int(page.progression.size());
    // With no semester at all, a single message replaces the table and the pages drawn so far are
    // counted.
    if (semestres == 0) {
        p.setFont(normale);
        p.drawText(QRect(0, haut, feuille.width(), h_titre), Qt::AlignLeft | Qt::TextSingleLine,
                   "Aucun résultat dans cette classe : pas de progression.");
        p.end();
        return numero;
    }
    // 18 for the code column and 9 for each status of each semester.
    QList<double> parts_progression{18};
    for (int i = 0; i < semestres * nombre_statuts_synthese; ++i)
        parts_progression << 9;
    // Peu de semestres : les colonnes ne s'étirent pas sur toute la page.
    parts_progression << std::max(0.0, 18 + 9.0 * 6 * nombre_statuts_synthese -
                                           std::accumulate(parts_progression.begin(), parts_progression.end(), 0.0));
    // A filler part brings the total up to what six semesters would take. With fewer semesters the
    // real columns keep their six-semester width and the filler edge takes the rest, without being
    // drawn. From six semesters on the filler is 0 and the columns shrink to fit.
    const QList<double> xp = bornes(parts_progression);
    QStringList abreges = libelles;
    // The non-evaluated status is shortened to "NE" to fit the narrow columns, as the line above
    // the table explains.
    abreges[rang_non_evaluee] = "NE";
    const double h_bande = 6 * mm;
    // Two-band header. The code cell spans both bands; the top band has one cell per semester
    // spanning its status columns; the bottom band has the coloured status labels.
    const auto titres_progression = [&] {
        cellule(QRectF(xp[0], haut, xp[1] - xp[0], 2 * h_bande), QColor(0xE8, 0xE8, 0xE8), "Code", grasse);
        for (int m = 0; m < semestres; ++m) {
            // First column of semester m. Column 0 holds the code, so semester 0 starts at 1 and
            // each later semester starts nombre_statuts_synthese columns further on.
            const int c = 1 + m * nombre_statuts_synthese;
            cellule(QRectF(xp[c], haut, xp[c + nombre_statuts_synthese] - xp[c], h_bande), QColor(0xE8, 0xE8, 0xE8),
                    QString("Fin du semestre %1").arg(m + 1), grasse);
            for (int rang = 0; rang < nombre_statuts_synthese; ++rang)
                cellule(QRectF(xp[c + rang], haut + h_bande, xp[c + rang + 1] - xp[c + rang], h_bande),
                        couleur_rang(rang), abreges[rang], grasse);
        }
        return haut + 2 * h_bande;
    };
    y = titres_progression();
    // The row height is computed again because this header is taller than the first table's.
    const double hp = hauteur_ligne(bas - y);
    for (int k = 0; k < lignes; ++k) {
        if (y + hp > bas) {
            page_suivante();
            y = titres_progression();
        }
        cellule(QRectF(xp[0], y, xp[1] - xp[0], hp), {}, page.codes.value(k), grasse);
        const std::vector<Repartition> reps = progression_competence(page, k);
        for (int m = 0; m < semestres; ++m)
            for (int rang = 0; rang < nombre_statuts_synthese; ++rang) {
                const int c = 1 + m * nombre_statuts_synthese + rang;
                cellule(QRectF(xp[c], y, xp[c + 1] - xp[c], hp), {}, QString::number(reps[m][rang]), normale);
            }
        y += hp;
    }
    p.end();
    return numero;
}

// Returns false only when the printer choice is cancelled. A drawing that produces no page shows
// an error but still returns true.
bool imprimer_synthese(const PageSynthese& page) {
    QPrinter imprimante(QPrinter::HighResolution);
    if (!choisir_imprimante_A4(imprimante, page.titre))
        return false;
    if (dessiner_synthese(imprimante, page, QDate::currentDate().toString("dd/MM/yyyy")) == 0)
        dialogues::informer(message_impression_impossible, dialogues::Icone::Erreur);
    return true;
}
