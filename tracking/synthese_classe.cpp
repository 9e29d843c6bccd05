/*
 * Shows the class synthesis. remplir stores a PageSynthese in donnees and fills the upper grid
 * with one row per competence: the code, the title and the counts as text items. The bar and
 * progression columns are drawn by case_synthese, which reads donnees by reference at paint time.
 * Changing the current row rebuilds the lower table, which shows that competence's counts at the
 * end of each semester. Printing and exporting also read donnees, so they reflect the last
 * remplir.
 */
#include "tracking/synthese_classe.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "data/edition.h"
#include "data/globales.h"
#include "shell/apparence.h"
#include "tracking/entete_suivi.h"
#include "tracking/export_suivi.h"
#include "tracking/regles_suivi.h"

namespace {
const QColor fond_fenetre(0xDF, 0xDF, 0xFF);
const QColor fond_titres(0xE8, 0xE8, 0xE8);

// Cases de l'intitulé, de la barre d'une compétence et de sa progression : fond blanc, ou celui de la sélection
// comme dans les grilles de suivi ; l'intitulé à gauche, coupé par "…" s'il ne tient pas ; la barre et la
// progression dessinées depuis la synthèse de la page, par les fonctions de l'impression.
class case_synthese : public QStyledItemDelegate {
public:
    // Holds a reference to the widget's donnees, not a copy, so the bars always reflect the last
    // remplir.
    case_synthese(const PageSynthese& page, QObject* parent) : QStyledItemDelegate(parent), page(page) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        // The whole cell is filled first, with the selection colour or white, before the text or
        // drawing goes on top.
        p->fillRect(option.rect, option.state & QStyle::State_Selected ? QColor(0xBC, 0xDE, 0xDE) : QColor(Qt::white));
        p->setFont(option.font);
        const int k = index.row();
        if (index.column() == synthese_classe::colonne_intitule) {
            // The text keeps a 4-px margin on each side and is cut with "…" at that width.
            const QRect texte = option.rect.adjusted(4, 0, -4, 0);
            p->setPen(Qt::black);
            p->drawText(texte, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, texte.width()));
        } else if (k < int(page.synthese.competences.size())) {
            if (index.column() == synthese_classe::colonne_barre)
                dessiner_barre_repartition(*p, QRectF(option.rect).adjusted(4, 3, -4, -3), page.synthese.competences[k],
                                           page.synthese.effectif);
            else
                dessiner_mini_progression(*p, QRectF(option.rect).adjusted(6, 3, -6, -3),
                                          progression_competence(page, k), page.synthese.effectif);
        }
        p->restore();
    }

private:
    const PageSynthese& page;
};
} // namespace

synthese_classe::synthese_classe(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    colorer_fond(this, fond_fenetre);

    QTableWidget* g = ui.synthese;
    entete = preparer_grille(g);
    entete->definir_bandes({26});
    // The columns are code, title, bar, one per status, then progression, which comes last.
    g->setColumnCount(colonne_progression + 1);
    g->verticalHeader()->setDefaultSectionSize(24);
    const QList<int> largeurs{62, 220, 290, 82, 82, 82, 82, 96, 110};
    for (int c = 0; c < largeurs.size(); ++c)
        g->setColumnWidth(c, largeurs[c]);
    // L'intitulé prend la place qui reste ; les nombres et les barres gardent la leur.
    entete->setMinimumSectionSize(40);
    // The title section stretches to absorb any change in width; the other sections keep a 40-px
    // minimum.
    entete->setSectionResizeMode(colonne_intitule, QHeaderView::Stretch);
    // One delegate serves all three columns, and the grid g, as its parent, deletes it.
    auto* dessin = new case_synthese(donnees, g);
    g->setItemDelegateForColumn(colonne_intitule, dessin);
    g->setItemDelegateForColumn(colonne_barre, dessin);
    g->setItemDelegateForColumn(colonne_progression, dessin);

    entete_progression = preparer_grille(ui.progression);
    entete_progression->definir_bandes({24});
    ui.progression->verticalHeader()->setDefaultSectionSize(22);
    ui.progression->setSelectionMode(QAbstractItemView::NoSelection);
    ui.progression->setColumnCount(1);
    ui.progression->setColumnWidth(0, 110);
    // There is one row per status; the semester columns are set for each selected competence in
    // montrer_progression.
    ui.progression->setRowCount(nombre_statuts_synthese);

    // Sur le fond de la page : un texte à lire, qui défile si la page se resserre.
    QPalette fond = ui.lecture->palette();
    fond.setColor(QPalette::Base, fond_fenetre);
    ui.lecture->setPalette(fond);

    connect(ui.Button1, &QPushButton::clicked, this, &synthese_classe::imprimer);
    connect(ui.Exporter, &QPushButton::clicked, this, &synthese_classe::exporter);
    // The lambda takes only the first argument of currentCellChanged, the new row; Qt accepts a
    // slot with fewer arguments than the signal.
    connect(g, &QTableWidget::currentCellChanged, this, [this](int ligne) { montrer_progression(ligne); });
}

void synthese_classe::remplir() {
    donnees = preparer_synthese(fichier, std::clamp(classe_courante, 1, 3));
    const int effectif = donnees.synthese.effectif;
    const QStringList libelles = libelles_statuts_synthese();
    ui.lecture->setPlainText(
        QString("Chaque barre compte les élèves de la classe selon leur statut dans la compétence, le même que dans le "
                "suivi des compétences de la classe : %1 acquise, %2 en cours d'acquisition, %3 en difficulté, %4 non "
                "acquise ; la partie blanche, les élèves sans valeur comptée dans la compétence.\n"
                "La progression donne ces nombres à la fin de chaque semestre, d'après les valeurs de ce semestre et "
                "des précédents : une petite barre par semestre dans la dernière colonne, et les nombres de la "
                "compétence choisie ci-contre.")
            .arg(libelles[0], libelles[1], libelles[2], libelles[3]));
    ui.Label1->setText(donnees.titre);
    ui.informations->setText(donnees.informations);

    const QStringList titres =
        QStringList{"Code", "Intitulé", "Répartition des élèves"} + libelles + QStringList{"Progression"};
    for (int col = 0; col < titres.size(); ++col) {
        // rang counts from the first status column. Column 3 gives rang 0 and couleur_rang(0); the
        // code, title, bar and progression columns get the grey title colour.
        const int rang = col - colonne_statuts;
        const bool statut = rang >= 0 && rang < nombre_statuts_synthese;
        entete->definir_case(col, 0, {titres[col], statut ? couleur_rang(rang) : fond_titres, false, true});
    }

    QTableWidget* g = ui.synthese;
    // The blocker lasts until the end of remplir, so setCurrentCell emits nothing while rows are
    // rebuilt; montrer_progression(0) is therefore called explicitly.
    const QSignalBlocker silence(g);
    g->clearContents();
    g->setRowCount(int(donnees.codes.size()));
    QFont grasse = g->font();
    grasse.setBold(true);
    for (int k = 0; k < int(donnees.codes.size()); ++k) {
        // Repartitions, codes, titles and edition().competences are all indexed by the same k.
        const Repartition& rep = donnees.synthese.competences[k];
        auto* code = new QTableWidgetItem(donnees.codes[k]);
        code->setFont(grasse);
        g->setItem(k, colonne_code, code);
        auto* texte = new QTableWidgetItem(donnees.intitules[k]);
        texte->setToolTip(edition().competences[k].titre);
        g->setItem(k, colonne_intitule, texte);
        // Ce que la barre montre, dit aussi en mots pour un lecteur d'écran.
        QStringList mots;
        for (int rang = 0; rang < nombre_statuts_synthese; ++rang) {
            mots << libelles[rang] + " : " + QString::number(rep[rang]);
            // Each count is turned into text against the class size by texte_effectif.
            g->setItem(k, colonne_statuts + rang, new QTableWidgetItem(texte_effectif(rep[rang], effectif)));
        }
        auto* barre = new QTableWidgetItem;
        // The bar item has no text; its accessible text and tooltip carry the counts, such as
        // "label : 5, …".
        barre->setData(Qt::AccessibleTextRole, mots.join(", "));
        barre->setToolTip(mots.join(", "));
        g->setItem(k, colonne_barre, barre);
        auto* evolution = new QTableWidgetItem;
        evolution->setToolTip("Statuts à la fin de chaque semestre, de gauche à droite");
        g->setItem(k, colonne_progression, evolution);
    }
    g->setCurrentCell(0, colonne_code);
    montrer_progression(0);
}

void synthese_classe::montrer_progression(int ligne) {
    QTableWidget* t = ui.progression;
    t->clearContents();
    // The table gets one column per semester, plus the status column.
    const int semestres = int(donnees.progression.size());
    t->setColumnCount(1 + semestres);
    const QStringList libelles = libelles_statuts_synthese();
    // The header cells are cleared before being redefined, because the number of semesters can
    // shrink.
    entete_progression->vider_cases();
    entete_progression->definir_case(0, 0, {"Statut", fond_titres, false, true});
    for (int m = 1; m <= semestres; ++m) {
        t->setColumnWidth(m, 84);
        entete_progression->definir_case(m, 0, {QString("Fin S%1").arg(m), fond_titres, false, true});
    }
    // A row out of range, such as -1, leaves the table empty and Label2 blank.
    if (ligne < 0 || ligne >= int(donnees.codes.size())) {
        ui.Label2->clear();
        return;
    }
    ui.Label2->setText(semestres == 0 ? "Aucun résultat dans cette classe : pas de progression."
                                      : QString("Progression de %1 : élèves de chaque statut à la fin de chaque "
                                                "semestre")
                                            .arg(donnees.codes[ligne]));
    // reps is indexed first by semester, then by status rank.
    const std::vector<Repartition> reps = progression_competence(donnees, ligne);
    for (int rang = 0; rang < nombre_statuts_synthese; ++rang) {
        // La case du statut prend sa couleur de la grille par son texte ; "Non évaluée" reste blanche.
        t->setItem(rang, 0, new QTableWidgetItem(libelles[rang]));
        for (int m = 0; m < semestres; ++m)
            t->setItem(rang, 1 + m, new QTableWidgetItem(texte_effectif(reps[m][rang], donnees.synthese.effectif)));
    }
}

void synthese_classe::imprimer() {
    // A copy is made so that the edition name added to the title never changes the donnees shown
    // on screen.
    PageSynthese page = donnees;
    page.titre += " Bac Pro " + edition().nom;
    imprimer_synthese(page);
}

QString synthese_classe::exporter() {
    // The workbook gets two sheets: the counts and the progression.
    return exporter_classeur(nom_classeur_synthese(std::clamp(classe_courante, 1, 3), QDate::currentDate()),
                             {feuille_synthese_classe(donnees, windowTitle()), feuille_progression_classe(donnees)});
}
