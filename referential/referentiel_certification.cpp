/*
 * Certification page. It shows the competence tree and, for the chosen competence, loads three
 * panes from Operationnalisation/C<n>_<pane>.rtf. The node's number is the digits of its code, so
 * 21 loads C21_elements.rtf, C21_ressources.rtf and C21_resultats.rtf. Group headings carry 0,
 * which leaves the panes empty.
 */
#include "referential/referentiel_certification.h"

#include "referential/referentiel_SEN.h"
#include "referential/volets.h"
#include "shell/demarrage.h"

referentiel_certification::referentiel_certification(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    remplir_arbre(ui.TreeView1, arbre_competences_SEN());
    ui.TreeView1->expandAll();
    copier_au_clic_droit(ui.TreeView1);
    QTextEdit* volets[] = {ui.RichEdit1, ui.RichEdit2, ui.RichEdit3};
    for (int i = 0; i < 3; ++i)
        preparer_volet(volets[i], couleurs_referentiel[i + 6]);
    connect(ui.TreeView1, &QTreeWidget::currentItemChanged, this, &referentiel_certification::choisir_noeud);
}

void referentiel_certification::choisir_noeud() {
    QTreeWidgetItem* e = ui.TreeView1->currentItem();
    const int n = e ? e->data(0, role_numero).toInt() : 0;
    const std::pair<QTextEdit*, const char*> volets[] = {
        {ui.RichEdit1, "elements"}, {ui.RichEdit2, "ressources"}, {ui.RichEdit3, "resultats"}};
    for (const auto& [volet, nom] : volets) {
        volet->clear();
        if (n > 0)
            charger_volet(volet, "Operationnalisation/C" + QString::number(n) + "_" + nom + ".rtf");
    }
}
