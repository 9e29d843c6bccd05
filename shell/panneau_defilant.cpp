/*
 * Scrolls a list of lines upward in a loop: a 50 ms timer raises a pixel offset by one and
 * repaints, and painting draws the lines from the bottom edge shifted up by that offset.
 */
#include "shell/panneau_defilant.h"

#include <QPainter>

PanneauDefilant::PanneauDefilant(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    minuterie.setInterval(50);
    connect(&minuterie, &QTimer::timeout, this, [this] {
        const int hauteur_texte = fontMetrics().height() * int(lignes_.size());
        // Wraps once the last line has left the top: 3 lines of 15 px in a 100 px panel cycle
        // through offsets 0 to 145.
        decalage = (decalage + 1) % (hauteur_texte + height() + 1);
        update();
    });
}

void PanneauDefilant::definir_lignes(const QStringList& lignes) {
    lignes_ = lignes;
    // A new text starts again just below the bottom edge.
    decalage = 0;
    update();
}

void PanneauDefilant::demarrer() {
    minuterie.start();
}
void PanneauDefilant::arreter() {
    minuterie.stop();
}

void PanneauDefilant::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setPen(palette().color(QPalette::WindowText));
    const int h = fontMetrics().height();
    // Le texte entre par le bas et sort par le haut.
    int y = height() - decalage;
    for (const QString& ligne : lignes_) {
        g.drawText(QRect(0, y, width(), h), Qt::AlignHCenter | Qt::AlignVCenter, ligne);
        y += h;
    }
}
