/*
 * Fills a QTreeWidget with one top-level item per rubric and one child per leaf, and finds items
 * by their exact text.
 */
#include "tp/choix_arbre.h"

#include <QTreeWidget>

void remplir_arbre(QTreeWidget* arbre, const std::vector<RubriqueArbre>& rubriques) {
    // Clearing first lets the same tree be refilled without duplicating rubrics.
    arbre->clear();
    arbre->setHeaderHidden(true);
    for (const RubriqueArbre& r : rubriques) {
        auto* rubrique = new QTreeWidgetItem(arbre, {r.titre});
        rubrique->setData(0, Qt::UserRole, -1);
        for (const FeuilleArbre& f : r.feuilles) {
            auto* feuille = new QTreeWidgetItem(rubrique, {f.texte});
            feuille->setData(0, Qt::UserRole, f.code);
            feuille->setToolTip(0, f.texte);
        }
    }
}

QTreeWidgetItem* element_arbre(QTreeWidget* arbre, const QString& texte) {
    // Recursive matching also searches the leaves; when several items share the text, the first
    // one found wins.
    const auto trouves = arbre->findItems(texte, Qt::MatchExactly | Qt::MatchRecursive);
    return trouves.isEmpty() ? nullptr : trouves.first();
}
