/*
 * Lists whose drops are vetted and carried out by two callbacks set by the owner: accepte decides
 * while dragging, and sur_depot receives the source and the target row on drop.
 */
#include "rotations/liste_depot.h"

#include <QDragEnterEvent>
#include <QDropEvent>

liste_depot::liste_depot(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    // La source ne retire rien d'elle-même : la règle du dépôt a déjà rangé les deux listes.
    setDefaultDropAction(Qt::CopyAction);
}

bool liste_depot::acceptable(const QDropEvent* e) const {
    auto* source = qobject_cast<const QListWidget*>(e->source());
    // Refused when the drag does not come from a QListWidget, comes from this list itself, or no
    // accepte callback is set.
    return source && source != this && accepte && accepte(source);
}

void liste_depot::dragEnterEvent(QDragEnterEvent* e) {
    if (acceptable(e)) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void liste_depot::dragMoveEvent(QDragMoveEvent* e) {
    // Tested again on every move, since the answer can change.
    if (acceptable(e)) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void liste_depot::dropEvent(QDropEvent* e) {
    if (!acceptable(e)) {
        e->ignore();
        return;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
    // The row under the drop point, or -1 when the point is below the last item.
    const QListWidgetItem* sous = itemAt(e->position().toPoint());
    if (sur_depot)
        sur_depot(qobject_cast<QListWidget*>(e->source()), sous ? row(sous) : -1);
}
