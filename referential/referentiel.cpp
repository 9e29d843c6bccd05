/*
 * Activities page. It fills its tree from the activity tree and reacts to each change of the
 * current item. On each change it clears the four RTF panes and reloads them from
 * RAP/<pane>_<n>.rtf, then lists the labels of the activity's competences. Function headings have
 * number 0, so choosing one leaves the panes and the list empty.
 */
#include "referential/referentiel.h"

#include "referential/referentiel_SEN.h"
#include "referential/volets.h"
#include "shell/demarrage.h"

referentiel::referentiel(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    remplir_arbre(ui.TreeView1, arbre_activites_SEN());
    ui.TreeView1->expandAll();
    copier_au_clic_droit(ui.TreeView1);
    QPalette p = ui.ListBox1->palette();
    p.setColor(QPalette::Base, couleurs_referentiel[1]);
    ui.ListBox1->setPalette(p);
    QTextEdit* volets[] = {ui.RichEdit1, ui.RichEdit2, ui.RichEdit3, ui.RichEdit4};
    for (int i = 0; i < 4; ++i)
        preparer_volet(volets[i], couleurs_referentiel[i + 2]);
    connect(ui.TreeView1, &QTreeWidget::currentItemChanged, this, &referentiel::choisir_noeud);
}

void referentiel::choisir_noeud() {
    QTreeWidgetItem* e = ui.TreeView1->currentItem();
    // When there is no current item, the number is 0, which is the same as choosing a function
    // heading.
    const int n = e ? e->data(0, role_numero).toInt() : 0;
    ui.ListBox1->clear();
    const std::pair<QTextEdit*, const char*> volets[] = {{ui.RichEdit1, "description_"},
                                                         {ui.RichEdit2, "moyens_"},
                                                         {ui.RichEdit3, "autonomie_"},
                                                         {ui.RichEdit4, "resultats_"}};
    // Each pane is cleared first, so a heading never leaves the previous activity's text on
    // screen.
    for (const auto& [volet, nom] : volets) {
        volet->clear();
        if (n > 0)
            charger_volet(volet, "RAP/" + QString(nom) + QString::number(n) + ".rtf");
    }
    const QStringList& codes = codes_competences_SEN();
    // Each competence code is turned into its label through its position in codes_competences_SEN,
    // because both lists follow the same order. For number 0, competences_activite returns
    // nothing.
    for (const QString& c : competences_activite(n))
        ui.ListBox1->addItem(libelles_competences_SEN()[codes.indexOf(c)]);
}
