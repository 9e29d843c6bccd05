#pragma once
#include <QColor>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QWidget>

// Fond uni d'une fenêtre, peint par Qt.
inline void colorer_fond(QWidget* fenetre, const QColor& couleur) {
    fenetre->setAutoFillBackground(true);
    QPalette p = fenetre->palette();
    p.setColor(QPalette::Window, couleur);
    fenetre->setPalette(p);
}

// Élargit la grille jusqu'à montrer toutes ses colonnes sans défiler de côté (la place de la barre verticale
// gardée), avec les contrôles qui partagent sa largeur et la page ; rend les pixels ajoutés, 0 si elles tenaient.
inline int elargir_pour_colonnes(QTableView* grille, QWidget* page, const QList<QWidget*>& voisins = {}) {
    const int voulue = grille->horizontalHeader()->length() + 2 * grille->frameWidth() +
                       grille->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grille);
    const int ajout = std::max(0, voulue - grille->width());
    if (ajout == 0)
        return 0;
    for (QWidget* w : QList<QWidget*>{grille} + voisins)
        w->resize(w->width() + ajout, w->height());
    page->resize(page->width() + ajout, page->height());
    return ajout;
}
