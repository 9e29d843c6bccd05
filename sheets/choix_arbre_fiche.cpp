/*
 * Wires the four buttons of a tree chooser to its tree and dialog.
 */
#include "sheets/choix_arbre_fiche.h"

#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

void brancher_choix_arbre(QDialog* fenetre, QTreeWidget* arbre, QPushButton* ajouter, QPushButton* tout_ouvrir,
                          QPushButton* tout_reduire, QPushButton* fermer, AjoutLigne ajout) {
    QObject::connect(ajouter, &QPushButton::clicked, fenetre, [arbre, ajout] {
        // With no current node nothing is sent; the value that `ajout` returns is ignored, so the
        // dialog stays open even when the block is full.
        if (QTreeWidgetItem* e = arbre->currentItem())
            ajout(e->text(0));
    });
    // These connections have the tree as receiver, so they end when the tree is destroyed.
    QObject::connect(tout_ouvrir, &QPushButton::clicked, arbre, &QTreeWidget::expandAll);
    QObject::connect(tout_reduire, &QPushButton::clicked, arbre, &QTreeWidget::collapseAll);
    // The close button accepts the dialog, because the lines were already added one by one.
    QObject::connect(fermer, &QPushButton::clicked, fenetre, &QDialog::accept);
}
