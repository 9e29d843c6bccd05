/*
 * Edits one TP slot of the loaded file in a window built around a three-column grid (competence,
 * repère, barème). afficher() reloads everything from the slot when the program shows the window,
 * and rebuilds `lignes` from the TP. Each button or key then changes `lignes` or the TP through
 * the rule functions and calls rafraichir_grille(), which redraws the rows from `lignes.reperes`
 * and `questions[k]`. Barèmes and repères typed in cells reach the TP at once through the delegate
 * and cellule_modifiee(), while valider() writes the title, group, ratio, repères and activities.
 * valider() and annuler() both end by showing the TP list window when it exists.
 */
#include "tp/ajouter_TP.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>

#include "data/globales.h"
#include "data/historique.h"
#include "data/routines.h"
#include "shell/Ecran_principal.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"
#include "shell/listes.h"
#include "tp/choix_branchements.h"
#include "tp/competences_TP.h"
#include "tp/liste_TP.h"

// Set by the constructor; it stays null until an editor has been built.
ajouter_TP* fenetre_ajouter_TP = nullptr;

namespace {
// Column indices of the grid; grid row r stands for line r+1 of the TP.
enum Colonne { col_competence = 0, col_repere = 1, col_bareme = 2 };

// Éditeur des cellules : le barème n'accepte que chiffres et point, et seulement sur une ligne qui a un
// repère ; chaque touche est rangée aussitôt dans le TP.
class DelegueLignes : public QStyledItemDelegate {
public:
    // `entree` is the action run when Return is pressed inside a cell editor; the window passes
    // entree_en_manuel().
    DelegueLignes(QObject* parent, std::function<void()> entree) : QStyledItemDelegate(parent), entree(entree) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Returning no editor at all is what blocks the barème here, because rafraichir_grille()
        // flags every barème cell editable.
        if (index.column() == col_bareme && index.siblingAtColumn(col_repere).data().toString().isEmpty())
            return nullptr;
        QWidget* editeur = QStyledItemDelegate::createEditor(parent, option, index);
        auto* ligne = qobject_cast<QLineEdit*>(editeur);
        if (!ligne)
            return editeur;
        ligne->setAlignment(Qt::AlignCenter);
        if (index.column() == col_bareme) {
            // Four and five characters match what cellule_modifiee() keeps with left(4) and
            // left(5), so the stored value never differs from what was typed.
            ligne->setMaxLength(4);
            // The pattern also accepts an empty text, so a barème can be erased.
            ligne->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), ligne));
        } else {
            ligne->setMaxLength(5);
        }
        // createEditor() is const, but connecting and emitting commitData need a non-const
        // receiver.
        auto* moi = const_cast<DelegueLignes*>(this);
        // Committing on every keystroke writes the text into the item at once, which fires
        // itemChanged and so cellule_modifiee(): the TP changes without waiting for the editor to
        // close.
        connect(ligne, &QLineEdit::textEdited, moi, [moi, ligne] { emit moi->commitData(ligne); });
        // Deferred to the event loop, because entree_en_manuel() rebuilds every grid item, and
        // that must not happen while this editor is still inside its own returnPressed handler.
        connect(ligne, &QLineEdit::returnPressed, moi, [moi] { QTimer::singleShot(0, moi, moi->entree); });
        return editeur;
    }

private:
    std::function<void()> entree;
};

// Builds one centered grid item; without `modifiable` it lacks ItemIsEditable, so no edit trigger
// opens it.
QTableWidgetItem* cellule(const QString& texte, bool modifiable) {
    auto* c = new QTableWidgetItem(texte);
    c->setTextAlignment(Qt::AlignCenter);
    c->setFlags(modifiable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                           : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return c;
}
} // namespace

ajouter_TP::ajouter_TP(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    fenetre_ajouter_TP = this;
    colorer_fond(this, QColor(223, 223, 255));

    QTableWidget* g = ui.tableau;
    g->setHorizontalHeaderLabels({"Compétence", "Repère", "Barème"});
    QFont gras = g->horizontalHeader()->font();
    gras.setBold(true);
    gras.setPointSize(8);
    g->horizontalHeader()->setFont(gras);
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->horizontalHeader()->setDefaultSectionSize(95);
    QFont police = g->font();
    police.setPointSize(8);
    g->setFont(police);
    QPalette pg = g->palette();
    pg.setColor(QPalette::Highlight, QColor(188, 222, 222));
    pg.setColor(QPalette::HighlightedText, Qt::black);
    g->setPalette(pg);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The table is the delegate's parent; the callback makes Return inside a cell editor act like
    // Return on the grid in manual mode.
    g->setItemDelegate(new DelegueLignes(g, [this] { entree_en_manuel(); }));
    g->viewport()->setMouseTracking(true);
    // The viewport filter sets the cursor over the competence column, and the table filter catches
    // Return when no cell is being edited; both are handled in eventFilter(). Mouse tracking lets
    // MouseMove arrive without a button held.
    g->viewport()->installEventFilter(this);
    g->installEventFilter(this);

    connect(g, &QTableWidget::itemChanged, this, &ajouter_TP::cellule_modifiee);
    // Qt rows start at 0, while ligne_choisie_ counts from 1 and uses 0 for no line. cellPressed
    // reselects a row even when it is already current.
    connect(g, &QTableWidget::currentCellChanged, this, [this](int ligne) { choisir_ligne(ligne + 1); });
    connect(g, &QTableWidget::cellPressed, this, [this](int ligne) { choisir_ligne(ligne + 1); });
    // As wired, ajouter_question triggers ajouter_titre() and ajouter_item triggers
    // ajouter_question().
    connect(ui.ajouter_question, &QPushButton::clicked, this, &ajouter_TP::ajouter_titre);
    connect(ui.ajouter_item, &QPushButton::clicked, this, &ajouter_TP::ajouter_question);
    connect(ui.Button4, &QPushButton::clicked, this, &ajouter_TP::inserer_question);
    connect(ui.Button5, &QPushButton::clicked, this, &ajouter_TP::supprimer_question);
    connect(ui.Button1, &QPushButton::clicked, this, &ajouter_TP::valider);
    connect(ui.Button3, &QPushButton::clicked, this, &ajouter_TP::annuler);
    // Only the radio button being checked acts, so a switch runs choisir_mode() once rather than
    // once per button.
    connect(ui.automatic, &QRadioButton::toggled, this, [this](bool coche) {
        if (coche)
            choisir_mode(true);
    });
    connect(ui.manu, &QRadioButton::toggled, this, [this](bool coche) {
        if (coche)
            choisir_mode(false);
    });
    // Typing a title in automatic mode enables the title button again.
    connect(ui.Edit2, &QLineEdit::textEdited, this, [this] {
        if (ui.automatic->isChecked())
            ui.ajouter_question->setEnabled(true);
    });

    preparer_groupes();
    brancher_competences(this);
}

// Looked up from the globals on each call, so it follows the current semester and slot; writes
// through it go straight into the file.
TDefinitionTP& ajouter_TP::TP_edite() const {
    return fichier.TP[semestre_courant][TP_courant];
}

Numerotation ajouter_TP::numerotation() const {
    Numerotation n;
    // Title style: ComboBox1 index 1 gives digits and any other index letters. Question style:
    // ComboBox2 index 0 gives letters and any other digits.
    n.titres = ui.ComboBox1->currentIndex() == 1 ? Style::chiffres : Style::lettres;
    n.questions = ui.ComboBox2->currentIndex() == 0 ? Style::lettres : Style::chiffres;
    n.automatique = ui.automatic->isChecked();
    return n;
}

void ajouter_TP::showEvent(QShowEvent* e) {
    // Une fenêtre qui réapparaît (réduite puis rendue) garde la saisie en cours.
    if (!e->spontaneous())
        afficher();
    QWidget::showEvent(e);
}

void ajouter_TP::preparer_groupes() {
    ui.ComboBox3->clear();
    ui.ComboBox3->addItems({nom_groupe(fichier, 1), nom_groupe(fichier, 2), "TC"});
    ui.ComboBox3->setCurrentIndex(0);
    ui.ComboBox3->setEnabled(true);
}

void ajouter_TP::afficher() {
    const TDefinitionTP& tp = TP_edite();
    // Une saisie de cellule restée ouverte à la fermeture précédente disparaît avec ses lignes.
    {
        // Blocked so that clearing the rows raises neither itemChanged nor currentCellChanged,
        // which would write into the TP or move the selection.
        const QSignalBlocker blocage(ui.tableau);
        ui.tableau->setRowCount(0);
    }
    setWindowTitle(QString("Ajouter, modifier un TP - Semestre %1").arg(semestre_courant) + titre_fichier);

    preparer_groupes();
    if (semestre_courant <= 2) {
        // La seconde n'est pas partagée en groupes : un TP y est toujours pour la classe entière.
        ui.ComboBox3->setCurrentIndex(2);
        ui.ComboBox3->setEnabled(false);
    } else if (tp.groupe != -1) {
        // A stored group of 1 to 3 selects index 0 to 2, and any other value except -1 leaves no
        // entry selected. -1 keeps index 0, set by preparer_groupes().
        ui.ComboBox3->setCurrentIndex(tp.groupe >= 1 && tp.groupe <= 3 ? tp.groupe - 1 : -1);
    }

    ui.ajouter_item->setEnabled(false);
    ui.ListBox2->clear();
    ui.ListBox4->clear();
    ui.Edit2->setText(tp.intitule.texte());
    // `lignes` is rebuilt from the TP, which drops any line list left from the previous edit.
    lignes = lire_lignes(tp);
    ui.ListBox4->addItems(activites_TP(tp));

    // Both modes are offered again; they lock as soon as the first line gets a repère or a title
    // is added.
    ui.automatic->setEnabled(true);
    ui.manu->setEnabled(true);
    preparer_ratio();
    ui.automatic->setChecked(true);
    // Called explicitly because toggled is emitted only when the state changes: if automatic was
    // already checked, the lambda would not run.
    choisir_mode(true);
    choisir_ligne(0);
    rafraichir_grille();
}

void ajouter_TP::preparer_ratio() {
    // The displayed ratio is read as an integer (0 if it is not numeric). ratio_en_vigueur() gets
    // it, and its result is kept in ratio_courant and replaces the display.
    const int affiche = ui.ComboBox4->currentText().toInt();
    ratio_courant = ratio_en_vigueur(fichier, TP_edite(), nouveau_TP, affiche);
    ui.ComboBox4->setCurrentText(QString::number(ratio_courant));
}

void ajouter_TP::choisir_mode(bool automatique) {
    // En manuel, les repères se saisissent dans la grille ; en automatique, seuls les barèmes.
    ui.ajouter_question->setEnabled(automatique);
    // Les lignes laissées vides en manuel ne doivent pas précéder les titres ajoutés ensuite.
    if (automatique)
        retirer_lignes_sans_repere(TP_edite(), lignes);
    rafraichir_grille();
}

void ajouter_TP::choisir_ligne(int ligne) {
    ligne_choisie_ = ligne;
    if (ligne == 0)
        ui.tableau->clearSelection();
    ui.Button4->setEnabled(ligne > 0);
    ui.Button5->setEnabled(ligne > 0);
}

void ajouter_TP::rafraichir_grille() {
    // Blocked so that creating items does not reach cellule_modifiee() and rewrite the TP from
    // half-built rows.
    const QSignalBlocker blocage(ui.tableau);
    const TDefinitionTP& tp = TP_edite();
    const bool manuel = ui.manu->isChecked();
    QTableWidget* g = ui.tableau;
    const int n = std::min<int>(int(lignes.reperes.size()), max_lignes_TP);
    // At least one row is drawn, even for a TP with no line, so that manual mode has a cell for
    // the first repère. For n = 0 the loop runs once with existe false and makes three empty
    // cells.
    g->setRowCount(std::max(1, n));
    QFont gras = g->font();
    gras.setBold(true);
    for (int k = 1; k <= std::max(1, n); ++k) {
        const bool existe = k <= n;
        // Grid row k-1 shows line k: questions are indexed from 1, so questions[k] matches
        // reperes[k-1]. A code of -1 gives an empty cell, and code 42 shows "CP42".
        const int code = existe ? tp.questions[k].competence : -1;
        auto* c0 = cellule(code == -1 ? QString() : QString("CP%1").arg(code), false);
        c0->setBackground(palette().color(QPalette::Button));
        auto* c1 = cellule(existe ? lignes.reperes[k - 1] : QString(), manuel);
        // In automatic mode repères are generated, not typed, so the cell is read-only and shown
        // bold on yellow.
        if (!manuel) {
            c1->setBackground(QColor(255, 255, 174));
            c1->setFont(gras);
        }
        auto* c2 = cellule(existe ? tp.questions[k].bareme.texte() : QString(), true);
        g->setItem(k - 1, col_competence, c0);
        g->setItem(k - 1, col_repere, c1);
        g->setItem(k - 1, col_bareme, c2);
    }
    // A selection left pointing past the last row after the grid shrank is dropped.
    if (ligne_choisie_ > g->rowCount())
        choisir_ligne(0);
}

void ajouter_TP::cellule_modifiee(QTableWidgetItem* item) {
    const int k = item->row() + 1;
    if (k > max_lignes_TP)
        return;
    TDefinitionTP& tp = TP_edite();
    if (item->column() == col_bareme) {
        tp.questions[k].bareme = item->text().left(4);
    } else if (item->column() == col_repere) {
        // Le mode de numérotation est arrêté dès que la première ligne a un repère.
        if (k == 1) {
            ui.automatic->setEnabled(false);
            ui.manu->setEnabled(false);
        }
        tp.questions[k].repere = item->text().left(5);
        // Une ligne par rangée de la grille, même sans repère : repères, compétences et barèmes restent
        // alignés ; une ligne vide au milieu est refusée à "Valider".
        lignes.reperes.clear();
        // Every row is read, and a row without an item gives an empty repère. Example: rows "1",
        // "", "a" give three entries and keep the blank in second place.
        for (int r = 0; r < ui.tableau->rowCount(); ++r)
            lignes.reperes << (ui.tableau->item(r, col_repere) ? ui.tableau->item(r, col_repere)->text() : QString());
        // Titles are counted again from scratch, so the count follows edits that turn a title into
        // a question or back.
        lignes.compteur_titres = int(std::count_if(lignes.reperes.cbegin(), lignes.reperes.cend(), est_titre));
    }
}

// Entrée sur la dernière ligne en numérotation manuelle : une ligne de plus.
void ajouter_TP::entree_en_manuel() {
    QTableWidget* g = ui.tableau;
    // Acts only in manual mode and only when the current row is the last one; Return elsewhere
    // does nothing here.
    if (!ui.manu->isChecked() || g->currentRow() != g->rowCount() - 1)
        return;
    if (g->rowCount() >= max_lignes_TP) {
        dialogues::informer("Un TP ne peut pas avoir plus de 50 lignes !");
        return;
    }
    // The list is first padded to the rows on screen, since the single blank row drawn for an
    // empty TP has no entry. Example: empty list, one row shown: padding gives one entry and the
    // append a second, so the rebuilt grid has two rows and the editor opens on the second.
    while (lignes.reperes.size() < g->rowCount())
        lignes.reperes << QString();
    lignes.reperes << QString();
    rafraichir_grille();
    g->setCurrentCell(g->rowCount() - 1, col_repere);
    g->editItem(g->item(g->rowCount() - 1, col_repere));
}

void ajouter_TP::ajouter_titre() {
    // Refused while Edit2, the TP title, is empty.
    if (ui.Edit2->text().isEmpty()) {
        dialogues::informer("Impossible d'ajouter une question, pas d'intitulé pour la question !");
        return;
    }
    if (ui.automatic->isChecked()) {
        // ::ajouter_titre() changes `lignes` and returns an empty text when it accepts, or else
        // the refusal message to show.
        if (const QString refus = ::ajouter_titre(lignes, numerotation()); !refus.isEmpty()) {
            dialogues::informer(refus);
            return;
        }
        // Questions can be added only once a title has been accepted.
        ui.ajouter_item->setEnabled(true);
    }
    choisir_ligne(0);
    // In manual mode no line is added above; once any line exists, the numbering mode is locked,
    // as in cellule_modifiee().
    if (!lignes.reperes.isEmpty()) {
        ui.automatic->setEnabled(false);
        ui.manu->setEnabled(false);
    }
    rafraichir_grille();
}

void ajouter_TP::ajouter_question() {
    if (const QString refus = ::ajouter_question(lignes, numerotation()); !refus.isEmpty()) {
        dialogues::informer(refus);
        return;
    }
    choisir_ligne(0);
    rafraichir_grille();
}

void ajouter_TP::inserer_question() {
    // inserer_ligne() inserts at the selected line, changing both the TP and `lignes`, and returns
    // a refusal message or an empty text.
    if (const QString refus = inserer_ligne(TP_edite(), lignes, ligne_choisie_, numerotation()); !refus.isEmpty()) {
        dialogues::informer(refus);
        return;
    }
    ui.ListBox2->clear();
    rafraichir_grille();
}

void ajouter_TP::supprimer_question() {
    // Without a selected line there is nothing to delete, and no message is shown.
    if (ligne_choisie_ == 0)
        return;
    if (const QString refus = supprimer_ligne(TP_edite(), lignes, ligne_choisie_, numerotation()); !refus.isEmpty()) {
        dialogues::informer(refus);
        return;
    }
    choisir_ligne(0);
    rafraichir_grille();
}

void ajouter_TP::valider() {
    const QString titre = ui.Edit2->text().trimmed();
    // Un titre fait d'espaces serait enregistré vide : l'emplacement passerait pour libre.
    if (titre.isEmpty()) {
        dialogues::informer("Le TP doit avoir un intitulé !");
        return;
    }
    // Un titre relie les résultats et les rotations à leur TP : il reste unique dans le semestre, même
    // quand un TP existant est renommé.
    if (intitule_pris(fichier, semestre_courant, TP_courant, titre)) {
        dialogues::informer("Vous ne pouvez pas donner un intitulé de TP qui existe déjà !");
        return;
    }
    if (ui.manu->isChecked()) {
        // ligne_sans_repere() gives the 1-based number of a line lacking a repère, or 0 when every
        // line has one. Choosing automatic mode removes such lines, so the check is made only in
        // manual mode.
        if (const int k = ligne_sans_repere(lignes.reperes)) {
            dialogues::informer(QString("La ligne %1 n'a pas de repère : saisissez-le ou supprimez la ligne !").arg(k));
            return;
        }
    }
    // The properties hook runs only when it is set and only for a TP with lines, before anything
    // is saved.
    if (!lignes.reperes.isEmpty() && montrer_proprietes)
        montrer_proprietes();

    edition_TP = false;
    SaisieTP s;
    s.intitule = titre;
    // Group index 0 to 2 becomes 1 to 3, the third being "TC"; a combo with no selection gives 0.
    s.groupe = ui.ComboBox3->currentIndex() + 1;
    s.ratio = ui.ComboBox4->currentText();
    s.reperes = lignes.reperes;
    s.activites = textes_liste(ui.ListBox4);
    enregistrer_TP(fichier, semestre_courant, TP_courant, s);
    if (ecrire_competences_cles)
        ecrire_competences_cles(TP_edite());
    // History label: a new TP takes precedence over a copy, and anything else counts as a change.
    modification_faite(nouveau_TP ? "Ajouter un TP" : TP_copie ? "Copier un TP" : "Modifier un TP");
    // Flags are reset before fermer() so that the next opening of the editor does not inherit
    // them.
    nouveau_TP = false;
    TP_copie = false;
    fermer();
}

void ajouter_TP::annuler() {
    // Cell edits were already written into the slot before this point; annuler_TP() gets the slot,
    // the three flags and tampon_TP.
    annuler_TP(fichier, semestre_courant, TP_courant, nouveau_TP, TP_copie, edition_TP, tampon_TP);
    modification_abandonnee();
    nouveau_TP = false;
    TP_copie = false;
    edition_TP = false;
    fermer();
}

void ajouter_TP::fermer() {
    if (fenetre_liste_TP)
        afficher_fenetre(fenetre_liste_TP);
}

bool ajouter_TP::eventFilter(QObject* objet, QEvent* e) {
    if (objet == ui.tableau->viewport() && e->type() == QEvent::MouseMove) {
        const QModelIndex i = ui.tableau->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        // Pointing hand only over a valid cell of the competence column; any other position, empty
        // space included, gets the arrow.
        ui.tableau->viewport()->setCursor(i.isValid() && i.column() == col_competence ? Qt::PointingHandCursor
                                                                                      : Qt::ArrowCursor);
    }
    if (objet == ui.tableau && e->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(e)->key();
        // Pendant une saisie, c'est l'éditeur de la cellule qui traite Entrée.
        const auto editeurs = ui.tableau->viewport()->findChildren<QLineEdit*>();
        const bool saisie =
            std::any_of(editeurs.cbegin(), editeurs.cend(), [](QLineEdit* l) { return l->isVisible(); });
        if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && ui.manu->isChecked() && !saisie) {
            entree_en_manuel();
            // Consumed so that the table does not also act on Return.
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}
