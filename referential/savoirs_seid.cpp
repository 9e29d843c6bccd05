/*
 * Knowledge viewer. Each tree item stores the index of its node in arbre_savoirs. Choosing a node
 * lists the competences from competences_savoir, loads the requirement file if the node has a file
 * number, and redraws the four level bars. The bars show niveau_requis for the node's code and the
 * checked option. They are redrawn whenever the node changes and whenever a radio button becomes
 * checked.
 */
#include "referential/savoirs_seid.h"

#include "referential/arbre_savoirs.h"
#include "referential/referentiel_SEN.h"
#include "referential/volets.h"
#include "shell/demarrage.h"

const QColor savoirs_seid::couleur_atteinte(Qt::green);
const QColor savoirs_seid::couleur_au_dela(0xC0, 0xDC, 0xC0);

savoirs_seid::savoirs_seid(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    remplir_arbre(ui.TreeView1, arbre_savoirs());
    copier_au_clic_droit(ui.TreeView1);
    preparer_volet(ui.RichEdit1, couleurs_referentiel[9]);
    QPalette p = ui.ListBox1->palette();
    p.setColor(QPalette::Base, couleurs_referentiel[10]);
    ui.ListBox1->setPalette(p);
    for (int niveau = 1; niveau <= 4; ++niveau) {
        // This setting lets the Window colour that dessiner_barres puts into the palette actually
        // fill the frame.
        barre(niveau)->setAutoFillBackground(true);
        barre(niveau)->setToolTip(niveaux_taxonomiques[niveau - 1]);
    }
    connect(ui.TreeView1, &QTreeWidget::currentItemChanged, this, &savoirs_seid::choisir_noeud);
    for (QRadioButton* b : ui.GroupBox2->findChildren<QRadioButton*>())
        connect(b, &QRadioButton::toggled, this, [this](bool coche) {
            if (coche)
                dessiner_barres();
        });
    dessiner_barres();
}

// Maps levels 1 to 4 onto Shape1 to Shape4. It is only meant for those four values.
QFrame* savoirs_seid::barre(int niveau) const {
    QFrame* barres[] = {ui.Shape1, ui.Shape2, ui.Shape3, ui.Shape4};
    return barres[niveau - 1];
}

void savoirs_seid::choisir_noeud() {
    QTreeWidgetItem* e = ui.TreeView1->currentItem();
    // -1 stands for no selection here, because index 0 is a real node in the knowledge tree.
    const int indice = e ? e->data(0, role_numero).toInt() : -1;
    ui.ListBox1->clear();
    ui.RichEdit1->clear();
    if (indice >= 0) {
        const NoeudSavoir& n = arbre_savoirs()[indice];
        ui.ListBox1->addItems(competences_savoir(indice));
        if (n.fichier > 0)
            charger_volet(ui.RichEdit1, "Savoirs/Exigences/" + QString::number(n.fichier) + ".rtf");
    }
    dessiner_barres();
}

void savoirs_seid::dessiner_barres() {
    QTreeWidgetItem* e = ui.TreeView1->currentItem();
    int niveau = 0;
    if (e) {
        QString option;
        // The text of the checked button goes to position_option. If no button is checked, an
        // empty text is passed.
        for (QRadioButton* b : ui.GroupBox2->findChildren<QRadioButton*>())
            if (b->isChecked())
                option = b->text();
        niveau = niveau_requis(arbre_savoirs()[e->data(0, role_numero).toInt()].code, position_option(option));
    }
    // A level of 2 colours bars 1 and 2 with couleur_atteinte and bars 3 and 4 with
    // couleur_au_dela. With no item selected the level stays 0, and all four bars get
    // couleur_au_dela.
    for (int k = 1; k <= 4; ++k) {
        QPalette p = barre(k)->palette();
        p.setColor(QPalette::Window, k <= niveau ? couleur_atteinte : couleur_au_dela);
        barre(k)->setPalette(p);
    }
}
