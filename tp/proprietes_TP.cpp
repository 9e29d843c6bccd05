/*
 * A fixed-size dialog lists a TP's evaluated competences, its non-evaluated competences and its
 * scale brought to 20, in three monospaced memos. voir_proprietes_TP computes these lists at the
 * given ratio, shows the dialog modally and, after it closes, returns the lists to the caller.
 */
#include "tp/proprietes_TP.h"

proprietes_TP::proprietes_TP(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    // Seul le bouton de fermeture de la fenêtre.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(407, 223);
    QFont police("Courier New");
    police.setStyleHint(QFont::Monospace);
    for (QPlainTextEdit* m : {ui.Memo1, ui.Memo2, ui.Memo3})
        m->setFont(police);
}

void proprietes_TP::afficher(const CompetencesCles& cles) {
    // One entry per line in each memo.
    ui.Memo1->setPlainText(cles.evaluees.join('\n'));
    ui.Memo2->setPlainText(cles.non_evaluees.join('\n'));
    ui.Memo3->setPlainText(cles.bareme_20.join('\n'));
}

CompetencesCles voir_proprietes_TP(const TDefinitionTP& tp, int ratio, QWidget* parent) {
    const CompetencesCles cles = calculer_competences_cles(tp, ratio);
    proprietes_TP fenetre(parent);
    fenetre.afficher(cles);
    fenetre.exec();
    return cles;
}
