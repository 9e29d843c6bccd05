/*
 * Captures where text lands, in millimetres, both on screen and in a PDF. On screen, a widget is
 * rendered into AppareilEspion, whose MoteurEspion draws nothing and only records each text item
 * with its device position. textes_dessines then converts those pixels to mm at the chosen
 * resolution. For a PDF, pdftotext -bbox is run and each word's box is parsed from its output,
 * with points converted to mm. rangee_du_pdf and ligne_du_pdf regroup those words by height to
 * rebuild a table row or a run of text.
 */
#include "outils/outils_fiche.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QWidget>
#include <algorithm>

namespace {
// Moteur de dessin qui ne dessine rien et relève chaque texte avec sa place sur l'appareil.
class MoteurEspion : public QPaintEngine {
public:
    MoteurEspion() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Only transform changes are kept, because drawTextItem needs the current transform to turn
    // painter coordinates into device pixels.
    void updateState(const QPaintEngineState& etat) override {
        if (etat.state() & DirtyTransform)
            transformation = etat.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    // Text items arrive in the painter's coordinates. Mapping them through the last transform
    // reported gives the device position, which is later converted to mm.
    void drawTextItem(const QPointF& p, const QTextItem& t) override {
        textes.append({t.text(), transformation.map(p)});
    }
    Type type() const override { return User; }

    QTransform transformation;
    QList<std::pair<QString, QPointF>> textes;
};

class AppareilEspion : public QPaintDevice {
public:
    AppareilEspion(QSize taille, int ppp) : taille(taille), ppp(ppp) {}
    // The method is const yet must hand out an engine that records into itself, hence the mutable
    // member. The same member lets textes_dessines read the captured texts afterwards.
    QPaintEngine* paintEngine() const override { return &moteur; }
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return taille.width();
        case PdmHeight: return taille.height();
        // Physical size is derived from the pixel size so that millimetres agree with the dpi: 96
        // px at 96 ppp gives 25.4 mm.
        case PdmWidthMM: return int(taille.width() * 25.4 / ppp);
        case PdmHeightMM: return int(taille.height() * 25.4 / ppp);
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return ppp;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }
    QSize taille;
    int ppp;
    mutable MoteurEspion moteur;
};
} // namespace

// An empty region renders the whole widget, and DrawChildren brings child widgets' text in as
// well. Each position is divided by ppp and multiplied by 25.4: x = 192 at 96 ppp becomes 50.8 mm.
QList<TextePlace> textes_dessines(QWidget* widget, int ppp) {
    AppareilEspion appareil(widget->size(), ppp);
    widget->render(&appareil, QPoint(), QRegion(), QWidget::DrawChildren);
    QList<TextePlace> textes;
    for (const auto& [texte, p] : appareil.moteur.textes)
        textes.append({texte, p.x() * 25.4 / ppp, p.y() * 25.4 / ppp});
    return textes;
}

QList<QList<TextePlace>> mots_du_pdf_par_page(const QString& chemin) {
    QProcess p;
    p.start("pdftotext", {"-bbox", chemin, "-"});
    // A timeout or a missing pdftotext leaves stdout empty, so the result is an empty list rather
    // than an error.
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // <word xMin="…" yMin="…" xMax="…" yMax="…">mot</word>
    static const QRegularExpression mot(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<QList<TextePlace>> pages;
    // Splitting on the page tag and dropping the first piece discards everything before the first
    // page. Each remaining piece holds one page's words.
    for (const QString& page : html.split("<page ").mid(1)) {
        QList<TextePlace> mots;
        for (auto it = mot.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            // Converts PDF points to mm: 72 pt is one inch, so yMax = 72 becomes 25.4 mm.
            const double pt = 25.4 / 72;
            // The word text is HTML-decoded, so entities such as &amp; become plain characters. x
            // comes from xMin, y from yMax (the bottom of the word) and the right edge from xMax.
            mots.append({QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), m.captured(1).toDouble() * pt,
                         m.captured(4).toDouble() * pt, m.captured(3).toDouble() * pt});
        }
        pages << mots;
    }
    return pages;
}

QList<TextePlace> mots_du_pdf(const QString& chemin) {
    QList<TextePlace> mots;
    for (const QList<TextePlace>& page : mots_du_pdf_par_page(chemin))
        mots << page;
    return mots;
}

// The comparison is strict, so a word exactly ecart_mm away is left out. The reference word itself
// belongs to the row whenever it is in mots.
QStringList rangee_du_pdf(const QList<TextePlace>& mots, const TextePlace& mot, double ecart_mm) {
    QList<TextePlace> rangee;
    for (const TextePlace& m : mots)
        if (std::abs(m.y_mm - mot.y_mm) < ecart_mm)
            rangee.append(m);
    std::sort(rangee.begin(), rangee.end(), [](const TextePlace& a, const TextePlace& b) { return a.x_mm < b.x_mm; });
    QStringList textes;
    for (const TextePlace& m : rangee)
        textes << m.texte;
    return textes;
}

// Candidates are words within 0.3 mm of the first word's bottom that start at most 0.01 mm to its
// left. That small margin keeps the first word itself despite rounding.
QString ligne_du_pdf(const QList<TextePlace>& mots, const TextePlace& premier) {
    QList<TextePlace> ligne;
    for (const TextePlace& m : mots)
        if (std::abs(m.y_mm - premier.y_mm) < 0.3 && m.x_mm >= premier.x_mm - 0.01)
            ligne.append(m);
    std::sort(ligne.begin(), ligne.end(), [](const TextePlace& a, const TextePlace& b) { return a.x_mm < b.x_mm; });
    QStringList textes;
    double fin = premier.x_mm;
    for (const TextePlace& m : ligne) {
        // Stops at the first gap over 2.5 mm between one word's right edge and the next word's
        // left edge: after a word ending at 50.0 mm, a word starting at 53.0 mm ends the line. The
        // first word kept is never tested.
        if (!textes.isEmpty() && m.x_mm - fin > 2.5)
            break;
        textes << m.texte;
        fin = m.x_fin_mm;
    }
    return textes.join(' ');
}
