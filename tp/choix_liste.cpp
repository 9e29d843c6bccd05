/*
 * A QListWidget that takes drags only from the lists in `sources`. It never inserts the dropped
 * item itself: it hands the source list and the drop row to sur_depot, which decides what changes.
 */
#include "tp/choix_liste.h"

#include <QDropEvent>

liste_glissable::liste_glissable(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // La liste source ne retire rien d'elle-même : c'est la règle du dépôt qui décide.
    setDefaultDropAction(Qt::CopyAction);
}

void liste_glissable::dragEnterEvent(QDragEnterEvent* e) {
    if (sources.contains(qobject_cast<QListWidget*>(e->source())))
        e->acceptProposedAction();
    else
        e->ignore();
}

void liste_glissable::dragMoveEvent(QDragMoveEvent* e) {
    if (sources.contains(qobject_cast<QListWidget*>(e->source())))
        e->acceptProposedAction();
    else
        e->ignore();
}

void liste_glissable::dropEvent(QDropEvent* e) {
    auto* source = qobject_cast<QListWidget*>(e->source());
    if (!sources.contains(source)) {
        e->ignore();
        return;
    }
    // Forcing CopyAction keeps the source list from removing its item.
    e->setDropAction(Qt::CopyAction);
    e->accept();
    const QListWidgetItem* sous = itemAt(e->position().toPoint());
    if (sur_depot)
        sur_depot(source, sous ? row(sous) : count());
}
