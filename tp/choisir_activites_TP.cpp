/*
 * Adds leaves of the activity tree to a TP's activity list through ajouter_activite(), which keeps
 * the list sorted, without duplicates and within 20 entries.
 */
#include "tp/choisir_activites_TP.h"

#include <algorithm>

#include "shell/dialogues.h"
#include "shell/mise_a_l_ecran.h"
#include "tp/choix_arbre.h"

const QString refus_activite = QStringLiteral("Vous devez choisir une activité bien définie !");
const QString refus_activites_pleines = QStringLiteral("Un TP ne peut pas être associé à plus de 20 activités !");

void trier_activites(QStringList& activites) {
    // Case-insensitive and stable: two texts that differ only in case keep their insertion order.
    std::stable_sort(activites.begin(), activites.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

AjoutActivite ajouter_activite(QStringList& activites, const QString& texte, bool est_rubrique) {
    // Checks run in this order: a heading first, then a duplicate, then a full list. A duplicate
    // on a full list therefore gives deja_presente.
    if (est_rubrique)
        return AjoutActivite::rubrique;
    if (activites.contains(texte))
        return AjoutActivite::deja_presente;
    // Le TP ne range que 20 activités : une 21e serait perdue à l'enregistrement.
    if (activites.size() >= 20)
        return AjoutActivite::liste_pleine;
    activites << texte;
    trier_activites(activites);
    return AjoutActivite::ajoutee;
}

choisir_activites_TP::choisir_activites_TP(QStringList& activites, QWidget* parent) : choisir_activites_TP(parent) {
    utiliser(activites);
}

choisir_activites_TP::choisir_activites_TP(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    ajuster_a_l_ecran(this, size());
    remplir_arbre(ui.TreeView1, arbre_activites());
    connect(ui.Button1, &QPushButton::clicked, this, &choisir_activites_TP::associer);
    connect(ui.Button2, &QPushButton::clicked, ui.TreeView1, &QTreeWidget::expandAll);
    connect(ui.Button3, &QPushButton::clicked, ui.TreeView1, &QTreeWidget::collapseAll);
}

void choisir_activites_TP::associer() {
    const QTreeWidgetItem* element = ui.TreeView1->currentItem();
    // A tree item with children is a heading; a dialog built without a list does nothing here.
    if (!element || !activites)
        return;
    switch (ajouter_activite(*activites, element->text(0), element->childCount() > 0)) {
    case AjoutActivite::rubrique: dialogues::informer(refus_activite); break;
    case AjoutActivite::liste_pleine: dialogues::informer(refus_activites_pleines); break;
    case AjoutActivite::ajoutee:
    // An activity already in the list is ignored without a message.
    case AjoutActivite::deja_presente: break;
    }
}
