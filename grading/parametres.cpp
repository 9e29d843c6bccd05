/*
 * Page for editing the N1, N2 and N3 thresholds of each competence, plus the default ratio and the
 * two group names where the edition offers them. Each showing refills the grid from the tracking
 * file and the competence list, then records the threshold texts as shown. A cell press or hiding
 * the page compares the grid with that record and stores it only when it differs, as one action
 * per visit. The ratio and group combos store the whole page at once; the ratio is stored only
 * after a confirmation, asked once per showing.
 */
#include "grading/parametres.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include "data/edition.h"
#include "data/globales.h"
#include "data/historique.h"
#include "data/routines.h"
#include "grading/regles_parametres.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"

namespace {
// Les cellules de seuils n'acceptent que des chiffres. Chaque touche est rangée aussitôt dans la cellule :
// une valeur en cours de frappe compte même si l'on quitte la page ou enregistre sans quitter la cellule.
class DelegueChiffres : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only a QLineEdit editor gets the digit validator, which is parented to the editor and goes
    // away with it. Emitting commitData on each textEdited pushes the text into the item, so
    // textes_des_seuils sees a value before its editor closes.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editeur = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* ligne = qobject_cast<QLineEdit*>(editeur)) {
            ligne->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), ligne));
            ligne->setAlignment(Qt::AlignCenter);
            // createEditor is const while commitData is a signal that cannot be emitted through a
            // const pointer, hence the cast.
            auto* moi = const_cast<DelegueChiffres*>(this);
            connect(ligne, &QLineEdit::textEdited, moi, [moi, ligne] { emit moi->commitData(ligne); });
        }
        return editeur;
    }
};

} // namespace

parametres::parametres(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    colorer_fond(this, QColor(0xCE, 0xCE, 0xFF));

    QTableWidget* g = ui.liste;
    g->setHorizontalHeaderLabels({"", "Compétence", "N1", "N2", "N3"});
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(27);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->horizontalHeader()->setStyleSheet("QHeaderView::section { background-color: white; }");
    // Fixed widths for the test column, the competence title, then N1, N2 and N3.
    const int largeurs[] = {50, 750, 30, 30, 30};
    for (int c = 0; c < 5; ++c)
        g->setColumnWidth(c, largeurs[c]);
    QFont police = g->font();
    police.setPixelSize(13);
    g->setFont(police);
    QPalette pg = g->palette();
    pg.setColor(QPalette::Highlight, QColor(0xD5, 0xD5, 0xFF));
    pg.setColor(QPalette::HighlightedText, Qt::black);
    g->setPalette(pg);
    g->setItemDelegate(new DelegueChiffres(g));
    // AnyKeyPressed lets typing a digit on a selected cell start editing it directly.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    // Chaque clic dans la grille range les valeurs dans le fichier.
    connect(g, &QTableWidget::cellPressed, this, [this] { ranger_la_grille(); });

    // The ratio combo goes through changer_ratio for its confirmation; the two name combos store
    // directly.
    connect(ui.ComboBox1, &QComboBox::currentIndexChanged, this, &parametres::changer_ratio);
    for (QComboBox* groupe : {ui.ComboBox2, ui.ComboBox3})
        connect(groupe, &QComboBox::currentIndexChanged, this, &parametres::enregistrer_tout);

    QLineEdit* edits[] = {ui.Edit1, ui.Edit2, ui.Edit3};
    QToolButton* boutons[] = {ui.SpeedButton1, ui.SpeedButton2, ui.SpeedButton3};
    for (int j = 1; j <= 3; ++j) {
        // The column edits accept digits and dots, unlike the grid cells, which accept digits
        // only.
        edits[j - 1]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), edits[j - 1]));
        connect(boutons[j - 1], &QToolButton::clicked, this, [this, j] { appliquer_colonne(j); });
    }
}

// Clears the column edits and refreshes the combos, then rebuilds every row. When the list cannot
// be read, the grid is emptied and lignes is cleared. ranger_la_grille and enregistrer_tout both
// test lignes, so they then skip the thresholds.
bool parametres::remplir() {
    for (QLineEdit* e : {ui.Edit1, ui.Edit2, ui.Edit3})
        e->clear();
    remplir_ratio_et_groupes();
    QString erreur;
    std::vector<int> groupes;
    if (!lignes_des_parametres(dossier_programme, lignes, groupes, &erreur)) {
        lignes.clear();
        ui.liste->setRowCount(0);
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return false;
    }
    QTableWidget* g = ui.liste;
    g->setRowCount(int(lignes.size()));
    // k is 1-based, as in texte_seuil and epreuve_competence, so row k-1 holds line k.
    for (int k = 1; k <= lignes.size(); ++k) {
        QString epreuve;
        epreuve_competence(k, epreuve);
        auto* c0 = new QTableWidgetItem(epreuve);
        // The first two columns are only enabled, not editable, so input goes only into the
        // threshold columns.
        c0->setFlags(Qt::ItemIsEnabled);
        c0->setTextAlignment(Qt::AlignCenter);
        c0->setBackground(QColor(QRgb(couleur_epreuve(epreuve))));
        g->setItem(k - 1, 0, c0);
        auto* c1 = new QTableWidgetItem(" " + lignes[k - 1]);
        c1->setFlags(Qt::ItemIsEnabled);
        c1->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        c1->setBackground(QColor(QRgb(couleur_famille(groupes[k - 1]))));
        g->setItem(k - 1, 1, c1);
        for (int j = 1; j <= 3; ++j) {
            // texte_seuil shows the default for a threshold never set (-1) without writing that
            // default to the file.
            auto* c = new QTableWidgetItem(texte_seuil(fichier, j, k));
            c->setTextAlignment(Qt::AlignCenter);
            g->setItem(k - 1, 1 + j, c);
        }
    }
    // Recording the texts as shown makes a freshly filled grid count as unchanged, so defaults are
    // written only once something is typed.
    seuils_ranges = textes_des_seuils();
    return true;
}

QStringList parametres::textes_des_seuils() const {
    QStringList textes;
    // Flattens the three threshold columns row by row. A missing item gives an empty string, so
    // the list length always matches rowCount times three.
    for (int r = 0; r < ui.liste->rowCount(); ++r)
        for (int c = 2; c <= 4; ++c)
            textes << (ui.liste->item(r, c) ? ui.liste->item(r, c)->text() : QString());
    return textes;
}

bool parametres::ranger_la_grille(bool signaler) {
    // Nothing is done without rows, or when the texts equal the last shown or stored ones, so
    // repeated presses add no action.
    if (lignes.isEmpty() || textes_des_seuils() == seuils_ranges)
        return true;
    if (!enregistrer_parametres(signaler))
        return false;
    // visite is the number of the current showing, so every store made during one visit is passed
    // the same number.
    modification_faite("Modifier les paramètres", visite);
    return true;
}

bool parametres::enregistrer_parametres(bool signaler) {
    QString erreur;
    // Maps threshold j (1..3) and line k (1-based) to column 1+j of row k-1, matching where
    // remplir placed them.
    const auto cellule = [this](int j, int k) {
        const QTableWidgetItem* c = ui.liste->item(k - 1, 1 + j);
        return c ? c->text() : QString();
    };
    if (!enregistrer_seuils(fichier, int(lignes.size()), cellule, &erreur)) {
        if (signaler)
            dialogues::informer(erreur, dialogues::Icone::Erreur);
        return false;
    }
    // Only a successful store updates seuils_ranges, so a refused value is tried again on the next
    // press or hide.
    seuils_ranges = textes_des_seuils();
    return true;
}

void parametres::remplir_ratio_et_groupes() {
    const Edition& e = edition();
    ui.GroupBox2->setVisible(e.ratio_defaut_propose);
    ui.GroupBox3->setVisible(e.groupes_nommes);
    // La grille laisse la place des deux cadres quand l'édition les montre.
    const bool cadres = e.ratio_defaut_propose || e.groupes_nommes;
    // Hauteurs du dessin : la page les resserre elle-même quand l'écran est plus petit.
    ui.liste->resize(ui.liste->width(), (cadres ? 670 : 730) - 110);
    // Resetting this flag makes the ratio confirmation be asked again after each fill.
    ratio_confirme = false;
    // Signals are blocked while refilling, so clearing and setting the combos calls neither
    // changer_ratio nor enregistrer_tout.
    const QSignalBlocker b1(ui.ComboBox1), b2(ui.ComboBox2), b3(ui.ComboBox3);
    ui.ComboBox1->clear();
    ui.ComboBox1->addItems(e.ratios_proposes);
    ui.ComboBox1->setCurrentText(QString::number(ratio_defaut_en_vigueur(fichier)));
    ratio_affiche = ui.ComboBox1->currentText();
    QComboBox* noms[] = {ui.ComboBox2, ui.ComboBox3};
    for (int groupe = 1; groupe <= 2; ++groupe) {
        noms[groupe - 1]->clear();
        noms[groupe - 1]->addItems(choix_nom_groupe(fichier, groupe));
        noms[groupe - 1]->setCurrentText(nom_groupe(fichier, groupe));
    }
}

void parametres::changer_ratio() {
    // On a refusal the combo returns to ratio_affiche with its signals blocked, so the reset does
    // not ask again. After one confirmation, later changes in the same showing are stored without
    // asking.
    if (!ratio_confirme && !dialogues::confirmer(question_ratio_defaut, dialogues::Icone::Avertissement)) {
        const QSignalBlocker b(ui.ComboBox1);
        ui.ComboBox1->setCurrentText(ratio_affiche);
        return;
    }
    ratio_confirme = true;
    ratio_affiche = ui.ComboBox1->currentText();
    enregistrer_tout();
}

void parametres::enregistrer_tout() {
    const Edition& e = edition();
    // Le ratio et les noms ne s'écrivent que là où l'édition les propose ; les seuils toujours.
    const int ratio =
        e.ratio_defaut_propose ? ui.ComboBox1->currentText().toInt() : fichier.parametres_suivi.ratio_defaut;
    const QString nom_1 =
        e.groupes_nommes ? ui.ComboBox2->currentText() : fichier.parametres_suivi.nom_groupe_1.texte();
    const QString nom_2 =
        e.groupes_nommes ? ui.ComboBox3->currentText() : fichier.parametres_suivi.nom_groupe_2.texte();
    // The ratio and both names are written together even when only one combo changed. The
    // thresholds follow when rows exist, and the modification is recorded without a visit number.
    enregistrer_ratio_et_groupes(fichier, ratio, nom_1, nom_2);
    if (!lignes.isEmpty())
        enregistrer_parametres();
    modification_faite("Modifier les paramètres");
}

// Copies edit j into every cell of grid column 1+j without storing. Like typed values, the copy is
// stored by the next cell press or when the page hides.
void parametres::appliquer_colonne(int j) {
    if (!dialogues::confirmer("Appliquer à toute la colonne ?"))
        return;
    const QString texte = QList<QLineEdit*>{ui.Edit1, ui.Edit2, ui.Edit3}[j - 1]->text();
    for (int r = 0; r < ui.liste->rowCount(); ++r)
        if (QTableWidgetItem* c = ui.liste->item(r, 1 + j))
            c->setText(texte);
}

void parametres::showEvent(QShowEvent* e) {
    setWindowTitle("Paramètres" + titre_fichier);
    // visite is incremented before remplir, so every store in this showing carries a new number.
    ++visite;
    remplir();
    QWidget::showEvent(e);
}

void parametres::hideEvent(QHideEvent* e) {
    // Ce qui a été tapé depuis le dernier clic est rangé en quittant la page : une action à annuler.
    ranger_la_grille();
    QWidget::hideEvent(e);
}
