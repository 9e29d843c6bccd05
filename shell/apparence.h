#pragma once
#include <QColor>
#include <QWidget>

// Fond uni d'une fenêtre, peint par Qt.
inline void colorer_fond(QWidget* fenetre, const QColor& couleur) {
    fenetre->setAutoFillBackground(true);
    QPalette p = fenetre->palette();
    p.setColor(QPalette::Window, couleur);
    fenetre->setPalette(p);
}
