/*
 * Lists the titled TPs of a semester and copies the chosen one whole over the slot being edited.
 */
#include "tp/choisir_TP_copier.h"

#include "shell/mise_a_l_ecran.h"

void copier_TP(TFichierSuivi& f, int semestre, int source, int cible) {
    f.TP[semestre][cible] = f.TP[semestre][source];
    // The copy gets an empty title, so it cannot stand as a second TP with the same title.
    f.TP[semestre][cible].intitule.vider();
}

choisir_TP_copier::choisir_TP_copier(TFichierSuivi& f, int semestre, int TP_cible, QWidget* parent)
    : QDialog(parent), f(f), semestre(semestre), TP_cible(TP_cible) {
    ui.setupUi(this);
    ajuster_a_l_ecran(this, QSize(426, 460));
    connect(ui.Button1, &QPushButton::clicked, this, &choisir_TP_copier::valider);
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void choisir_TP_copier::showEvent(QShowEvent* e) {
    ui.ListBox1->clear();
    // Slots 1 to 28 are listed when titled, and each entry keeps its slot number in UserRole.
    for (int t = 1; t <= 28; ++t)
        if (!f.TP[semestre][t].intitule.vide()) {
            auto* element = new QListWidgetItem(f.TP[semestre][t].intitule.texte(), ui.ListBox1);
            // L'emplacement d'origine suit le titre, même si le semestre avait un trou.
            element->setData(Qt::UserRole, t);
        }
    QDialog::showEvent(e);
}

void choisir_TP_copier::valider() {
    const QListWidgetItem* element = ui.ListBox1->currentItem();
    // Needs a selected entry and a target slot from 1 to 28; otherwise the dialog stays open.
    if (!element || !element->isSelected() || TP_cible < 1 || TP_cible > 28)
        return;
    copier_TP(f, semestre, element->data(Qt::UserRole).toInt(), TP_cible);
    accept();
}
