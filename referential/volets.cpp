/*
 * Fills the referential trees from flat node lists and prepares the read-only text panes shown
 * beside them. The two remplir_arbre overloads share one template and differ only in what each
 * item carries under role_numero. copier_au_clic_droit and the pane helpers are independent of the
 * trees.
 */
#include "referential/volets.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTextEdit>
#include <QTreeWidget>

#include "data/globales.h"
#include "data/textes_rtf.h"
#include "referential/arbre_savoirs.h"
#include "referential/referentiel_SEN.h"
#include "shell/dialogues.h"

namespace {
// Builds the tree in one pass, keeping in parents the last item seen at each level, so each node
// attaches under the last item one level up. A node's level must be at most one more than the
// previous node's: levels 0, 1, 2, 1 put the fourth node under the first.
template <class Noeud> void remplir(QTreeWidget* arbre, const std::vector<Noeud>& noeuds, auto numero) {
    arbre->clear();
    std::vector<QTreeWidgetItem*> parents;
    for (size_t i = 0; i < noeuds.size(); ++i) {
        const Noeud& n = noeuds[i];
        // Cutting the stack to the node's level drops the deeper branches, which leaves back() on
        // the item one level up.
        parents.resize(n.niveau);
        auto* e = n.niveau == 0 ? new QTreeWidgetItem(arbre) : new QTreeWidgetItem(parents.back());
        e->setText(0, n.texte);
        e->setData(0, role_numero, numero(i));
        parents.push_back(e);
    }
}
} // namespace

void remplir_arbre(QTreeWidget* arbre, const std::vector<NoeudReferentiel>& noeuds) {
    remplir(arbre, noeuds, [&](size_t i) { return noeuds[i].fichier; });
}

void remplir_arbre(QTreeWidget* arbre, const std::vector<NoeudSavoir>& noeuds) {
    // Knowledge nodes carry their index in the vector instead of a file number.
    remplir(arbre, noeuds, [](size_t i) { return int(i); });
}

void copier_au_clic_droit(QTreeWidget* arbre) {
    arbre->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(arbre, &QWidget::customContextMenuRequested, arbre, [arbre](const QPoint& position) {
        if (QTreeWidgetItem* e = arbre->itemAt(position))
            arbre->setCurrentItem(e);
        if (QTreeWidgetItem* e = arbre->currentItem())
            QApplication::clipboard()->setText(e->text(0));
    });
}

void preparer_volet(QTextEdit* volet, const QColor& fond) {
    volet->setReadOnly(true);
    volet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = volet->palette();
    p.setColor(QPalette::Base, fond);
    volet->setPalette(p);
}

void charger_volet(QTextEdit* volet, const QString& chemin_relatif) {
    // The pane is cleared first, so a file that cannot be opened leaves it empty.
    volet->clear();
    QFile f(dossier_programme + chemin_relatif);
    if (!f.open(QIODevice::ReadOnly)) {
        dialogues::informer("Impossible d'ouvrir le fichier " + QDir::toNativeSeparators(f.fileName()),
                            dialogues::Icone::Erreur);
        return;
    }
    // At most 1 << 20 bytes are read and converted to plain text.
    volet->setPlainText(texte_rtf(f.read(1 << 20)).trimmed());
}
