#include "grading/resultats_eleve.h"

#include "shell/apparence.h"
#include "shell/impression.h"
#include "shell/mise_a_l_ecran.h"

resultats_eleve::resultats_eleve(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    ajuster_a_l_ecran(this, QSize(812, 630));
    colorer_fond(this, QColor(0xDF, 0xDF, 0xFF));
    QFont police = ui.RichEdit1->font();
    police.setPixelSize(13);
    ui.RichEdit1->setFont(police);
    connect(ui.Button1, &QPushButton::clicked, this, &resultats_eleve::imprimer);
}

void resultats_eleve::afficher_lignes(const QStringList& lignes) {
    // Texte brut : un nom d'élève ou un titre de TP n'est jamais lu comme une mise en forme.
    ui.RichEdit1->setPlainText(lignes.join('\n'));
}

QStringList resultats_eleve::lignes() const {
    return ui.RichEdit1->toPlainText().split('\n');
}

void resultats_eleve::imprimer() {
    imprimer_textes({lignes()}, windowTitle());
}
