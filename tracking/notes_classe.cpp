/*
 * Window showing a class's TP marks for one semester. The constructor sets up the grid and its
 * two-band header. remplir reads the globals classe_courante, semestre_courant, fichier and
 * titre_fichier, keeps the computed TableauNotes and fills the grid from it. imprimer prints that
 * stored table, so it shows whatever remplir last produced. exporter rebuilds its sheet from
 * fichier and only borrows the label's text as a title.
 */
#include "tracking/notes_classe.h"

#include <QPainter>

#include "data/globales.h"
#include "shell/apparence.h"
#include "tracking/entete_suivi.h"
#include "tracking/export_suivi.h"
#include "tracking/impression_suivi.h"

namespace {
const QColor fond_fenetre(0xDF, 0xDF, 0xFF);
constexpr int premier_TP = 3; // colonne du premier TP
} // namespace

notes_classe::notes_classe(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    colorer_fond(this, fond_fenetre);
    QPalette vert = ui.Label1->palette();
    vert.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    ui.Label1->setPalette(vert);
    // The header helper gets two bands, sized 200 and 50. Band 0 later holds the TP titles and
    // band 1 the column titles and the "TPn" labels.
    entete = preparer_grille(ui.StringGrid1);
    entete->definir_bandes({200, 50});
    ui.StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    connect(ui.Button1, &QPushButton::clicked, this, &notes_classe::imprimer);
    connect(ui.Exporter, &QPushButton::clicked, this, &notes_classe::exporter);
}

// Cadre bleu de deux pixels autour de "Imprimer".
void notes_classe::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(Qt::blue, 2));
    // The rectangle is the button's geometry grown by 3 pixels at the top-left and 2 at the
    // bottom-right, so the 2-pixel pen falls just outside the button.
    p.drawRect(ui.Button1->geometry().adjusted(-3, -3, 2, 2));
}

void notes_classe::remplir() {
    static const char* const niveaux[] = {"seconde", "première", "terminale"};
    // Clamping keeps niveaux[c - 1] in range: a class of 0 shows as "seconde", and a semester of 9
    // is read as semester 6.
    const int c = std::clamp(classe_courante, 1, 3);
    const int m = std::clamp(semestre_courant, 1, 6);
    ui.Label1->setText(
        QString("Notes des TP de la classe de %1 du semestre %2%3").arg(niveaux[c - 1]).arg(m).arg(titre_fichier));
    tableau = remplir_notes_classe(fichier, c, m);

    QTableWidget* g = ui.StringGrid1;
    g->clearContents();
    // The first three columns are number, name and average. Each TP found for the semester adds
    // one column after them.
    g->setColumnCount(premier_TP + int(tableau.TPs.size()));
    g->setColumnWidth(0, 30);
    g->setColumnWidth(1, 160);
    g->setColumnWidth(2, 60);
    entete->vider_cases();
    for (int j = 0; j < premier_TP; ++j) {
        entete->definir_case(j, 0, {"", fond_fenetre});
        entete->definir_case(j, 1, {titres_notes[j], fond_fenetre});
    }
    for (int j = 0; j < tableau.TPs.size(); ++j) {
        g->setColumnWidth(premier_TP + j, 24);
        entete->definir_case(premier_TP + j, 0, {tableau.TPs[j].titre, fond_titre_TP, true, true, true});
        entete->definir_case(premier_TP + j, 1, {"TP" + QString::number(tableau.TPs[j].numero), fond_numero_TP, true});
    }

    // At least one row is kept, so selectRow(0) still has a target when the class has no named
    // student.
    g->setRowCount(std::max<int>(1, int(tableau.lignes.size())));
    QFont grasse = g->font();
    grasse.setBold(true);
    // Marks under 10 are bold and red. The name and the average are always bold, and red only when
    // the average is under 10.
    const auto case_note = [&](const CaseNote& n, bool toujours_gras) {
        auto* item = new QTableWidgetItem(n.texte);
        if (n.rouge || toujours_gras)
            item->setFont(grasse);
        if (n.rouge)
            item->setForeground(Qt::red);
        return item;
    };
    for (int r = 0; r < int(tableau.lignes.size()); ++r) {
        const LigneNotes& l = tableau.lignes[r];
        g->setItem(r, 0, new QTableWidgetItem(QString::number(l.place)));
        g->setItem(r, 1, case_note({l.nom, false}, true));
        g->setItem(r, 2, case_note(l.moyenne, true));
        // l.notes has exactly one entry per TP of tableau.TPs, so column premier_TP + j lines up
        // with the header written for TP j.
        for (int j = 0; j < l.notes.size(); ++j)
            g->setItem(r, premier_TP + j, case_note(l.notes[j], false));
    }
    g->selectRow(0);
}

void notes_classe::imprimer() {
    imprimer_tableau_notes(ui.Label1->text(), tableau);
}

QString notes_classe::exporter() {
    const int c = std::clamp(classe_courante, 1, 3);
    const int m = std::clamp(semestre_courant, 1, 6);
    return exporter_classeur(nom_classeur_notes(c, m, QDate::currentDate()),
                             {feuille_notes_classe(fichier, c, m, ui.Label1->text())});
}
