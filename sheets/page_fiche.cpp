/*
 * Draws a white A4 page at screen resolution. It shows only the editor frame until montrer_fiche
 * hands it a sheet, and then it draws that whole sheet. zone converts millimetre rectangles into
 * screen points for placing fields.
 */
#include "sheets/page_fiche.h"

#include <QPainter>

#include "sheets/dessin_fiche.h"

PageFiche::PageFiche(QWidget* parent) : QWidget(parent) {
    const EchelleFiche e = echelle_ecran(*this);
    // 210 × 297 mm, the A4 sheet, converted to screen points.
    setFixedSize(e.x(210), e.y(297));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void PageFiche::montrer_fiche(const TFicheActivite* f) {
    // Only the pointer is kept, so the sheet must stay alive while it is shown; update schedules
    // the repaint.
    fiche_ = f;
    update();
}

QRect PageFiche::zone(double x1, double y1, double x2, double y2) const {
    const EchelleFiche e = echelle_ecran(*this);
    return QRect(QPoint(e.x(x1), e.y(y1)), QPoint(e.x(x2), e.y(y2)));
}

void PageFiche::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const EchelleFiche e = echelle_ecran(*this);
    if (fiche_)
        dessiner_fiche(p, e, *fiche_);
    else
        dessiner_cadre_fiche(p, e);
}
