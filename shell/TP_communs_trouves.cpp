/*
 * Shows a fixed-size dialog on a plain colored background, listing the given lines, one per text
 * line.
 */
#include "shell/TP_communs_trouves.h"

#include "shell/apparence.h"

TP_communs_trouves::TP_communs_trouves(const QStringList& lignes, QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    setFixedSize(443, 274);
    colorer_fond(this, QColor(223, 223, 255));
    ui.Memo1->setPlainText(lignes.join('\n'));
}
