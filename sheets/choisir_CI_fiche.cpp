#include "sheets/choisir_CI_fiche.h"

#include <QFile>

#include "data/globales.h"
#include "data/textes_rtf.h"

QStringList lignes_fichier_rtf(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lignes;
    for (const QString& l : texte_rtf(f.read(1 << 20)).split('\n'))
        if (!l.trimmed().isEmpty())
            lignes << l.trimmed();
    return lignes;
}

choisir_CI_fiche::choisir_CI_fiche(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    // Fichiers illisibles : liste vide, sans message.
    ui.ListBox1->addItems(lignes_fichier_rtf(dossier_programme + "liste_CI.rtf"));
    if (ui.ListBox1->count() > 0)
        ui.ListBox1->setCurrentRow(0);
    ui.RichEdit1->setPlainText(lignes_fichier_rtf(dossier_programme + "CI/CI1.rtf").join('\n'));
    connect(ui.Button1, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* e = ui.ListBox1->currentItem()) {
            choix_ = e->text();
            accept();
        }
    });
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}
