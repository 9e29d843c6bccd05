/*
 * Dialog for choosing a centre of interest from the lines of liste_CI.rtf, with the description
 * file of the selected line shown beside the list, plus the helpers that read those RTF files and
 * build their names.
 */
#include "sheets/choisir_CI_fiche.h"

#include <QFile>

#include "data/globales.h"
#include "data/textes_rtf.h"

QStringList lignes_fichier_rtf(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lignes;
    // Only the first 1 << 20 bytes (1 MiB) are read; each line is trimmed and blank lines are
    // dropped, so line numbers count only non-empty lines.
    for (const QString& l : texte_rtf(f.read(1 << 20)).split('\n'))
        if (!l.trimmed().isEmpty())
            lignes << l.trimmed();
    return lignes;
}

QString fichier_description_CI(int n) {
    return "CI/CI" + QString::number(n) + ".rtf";
}

choisir_CI_fiche::choisir_CI_fiche(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    // Fichiers illisibles : liste vide, sans message.
    // La description du centre choisi (CI/CI1.rtf pour la première ligne) suit la sélection.
    connect(ui.ListBox1, &QListWidget::currentRowChanged, this, [this](int ligne) {
        // Row 0 shows CI/CI1.rtf, row 4 shows CI/CI5.rtf; row -1, when the list has no selection,
        // clears the text.
        ui.RichEdit1->setPlainText(
            ligne < 0 ? QString()
                      : lignes_fichier_rtf(dossier_programme + fichier_description_CI(ligne + 1)).join('\n'));
    });
    // The selection handler is connected before the list is filled, so selecting row 0 loads the
    // first description at once.
    ui.ListBox1->addItems(lignes_fichier_rtf(dossier_programme + "liste_CI.rtf"));
    if (ui.ListBox1->count() > 0)
        ui.ListBox1->setCurrentRow(0);
    connect(ui.Button1, &QPushButton::clicked, this, [this] {
        // With nothing selected, "Ajouter" does nothing and the dialog stays open.
        if (QListWidgetItem* e = ui.ListBox1->currentItem()) {
            choix_ = e->text();
            accept();
        }
    });
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}
