/*
 * Implements the page for grading the TPs of a rotation, either in a grid with one row per
 * question or one question at a time. Choosing a student and a TP fills `notes` with the questions
 * of each TP bearing that title, then with the student's stored notes. Keystrokes, letter clicks
 * and question validations change `notes` through `saisir_note` or `note_lettre`, and
 * `enregistrer_notes` then writes the whole list back as an undoable change. `notes_rangeables`
 * and `saisissable` decide which rows may be edited at all. Validation, printing and the
 * per-student report rely on the grading rules of evaluation_competences.
 */
#include "grading/notation_TP.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include "data/edition.h"
#include "data/globales.h"
#include "data/historique.h"
#include "grading/choix_notation.h"
#include "grading/evaluation_competences.h"
#include "grading/resultats_eleve.h"
#include "shell/Ecran_principal.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"
#include "shell/impression.h"
#include "shell/listes.h"

namespace {
// `lettres[c - col_A]` gives the letter of grade column c, so columns A … E must stay contiguous
// and in this order.
const QString lettres = "ABCDE";

// La cellule Note se saisit dans une petite zone de texte : chiffres et point seulement, 4 caractères
// comme dans le fichier, et chaque frappe est vérifiée sur le texte complet de la cellule.
class DelegueNote : public QStyledItemDelegate {
public:
    explicit DelegueNote(notation_TP* page) : QStyledItemDelegate(page), page(page) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editeur = new QLineEdit(parent);
        editeur->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), editeur));
        editeur->setMaxLength(4);
        editeur->setAlignment(Qt::AlignCenter);
        editeur->setFont(option.font);
        const int ligne = index.row();
        // Une saisie refusée : la zone reprend la note de la cellule (vidée au-dessus du barème). Aucune boîte
        // ne s'est encore ouverte, la zone existe toujours.
        connect(editeur, &QLineEdit::textEdited, page, [p = page, ligne, editeur](const QString& texte) {
            // A false return covers three cases. On an unwritable row or forbidden characters the
            // cell is untouched, so the previous note comes back. On an above-scale note the cell
            // was already emptied by afficher_note, so the editor is emptied too.
            if (!p->saisie_note(ligne, texte))
                editeur->setText(p->ui.grille->item(ligne, notation_TP::col_note)->text());
        });
        return editeur;
    }
    // La cellule suit déjà la saisie : on ne replace pas le texte (le curseur resterait à sa place).
    void setEditorData(QWidget* editeur, const QModelIndex& index) const override {
        auto* ligne = static_cast<QLineEdit*>(editeur);
        const QString texte = index.data().toString();
        if (ligne->text() != texte)
            ligne->setText(texte);
    }

private:
    notation_TP* page;
};

// Builds a centred grid cell with the given flags; once passed to setItem, the table owns it.
QTableWidgetItem* cellule(const QString& texte, Qt::ItemFlags drapeaux) {
    auto* item = new QTableWidgetItem(texte);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(drapeaux);
    return item;
}
} // namespace

notation_TP::notation_TP(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    colorer_fond(this, QColor(0xDF, 0xDF, 0xFF));

    QFont gras = ui.titre_TP->font();
    gras.setBold(true);
    ui.titre_TP->setFont(gras);
    QPalette bleu = ui.titre_TP->palette();
    bleu.setColor(QPalette::WindowText, Qt::blue);
    ui.titre_TP->setPalette(bleu);
    QPalette rouge = ui.Memo1->palette();
    rouge.setColor(QPalette::Text, Qt::red);
    ui.Memo1->setPalette(rouge);

    QTableWidget* g = ui.grille;
    g->setColumnCount(nb_colonnes);
    g->setHorizontalHeaderLabels({"Compétence", "Repère", "Barème", "Note", "A", "B", "C", "D", "E"});
    QFont police = g->font();
    police.setPointSize(8);
    g->setFont(police);
    police.setBold(true);
    g->horizontalHeader()->setFont(police);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->horizontalHeader()->setHighlightSections(false);
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(18);
    // The competence, repère, barème and note columns are 80 px wide, and the five letter columns
    // 20 px.
    for (int c = 0; c < nb_colonnes; ++c)
        g->setColumnWidth(c, c >= col_A ? 20 : 80);
    QPalette pg = g->palette();
    pg.setColor(QPalette::Highlight, QColor(0xBC, 0xDE, 0xDE));
    pg.setColor(QPalette::HighlightedText, Qt::black);
    g->setPalette(pg);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed);
    // Only the Note column gets the restricted editor; the other cells are created without the
    // editable flag.
    g->setItemDelegateForColumn(col_note, new DelegueNote(this));
    // The filter turns Space on a letter column into a click and writes the notes after each key
    // release.
    g->installEventFilter(this);
    // cellClicked also fires on non-letter columns; cliquer_lettre ignores those.
    connect(g, &QTableWidget::cellClicked, this, &notation_TP::cliquer_lettre);

    // Un clic dans une liste choisit l'élève ou le TP, puis la main passe à la colonne Note.
    auto choisir = [this](bool TP_choisi) {
        if (!TP_choisi)
            ui.Edit5->setText(eleve());
        // A change of student reloads only when a TP is selected, since the rows come from the TP
        // and charger_notes returns early without one.
        if (TP_choisi || !TP().isEmpty()) {
            charger_TP();
            charger_notes();
        }
        // Un élève de la rotation qui n'est plus dans la classe : ses notes n'auraient nulle part où aller.
        if (!TP_choisi && !eleve().isEmpty() && trouver_eleve(fichier, classe_courante, eleve()) == 0)
            dialogues::informer(
                "L'élève " + eleve() +
                    " n'est pas dans la liste de la classe : ses notes ne peuvent pas être enregistrées.",
                dialogues::Icone::Avertissement);
        // In per-question mode the focus goes to the question list. Otherwise it goes to the Note
        // column of the current row, or row 0 when none is current.
        if (edition().notation_par_question) {
            ui.ListBox3->setFocus();
        } else {
            ui.grille->setCurrentCell(std::max(ui.grille->currentRow(), 0), col_note);
            ui.grille->setFocus();
        }
    };
    connect(ui.ListBox1, &QListWidget::itemSelectionChanged, this, [choisir] { choisir(false); });
    connect(ui.ListBox2, &QListWidget::itemSelectionChanged, this, [choisir] { choisir(true); });

    connect(ui.ListBox3, &QListWidget::itemSelectionChanged, this, &notation_TP::choisir_question);
    ui.Edit3->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), ui.Edit3));
    connect(ui.Edit3, &QLineEdit::returnPressed, this, &notation_TP::valider_question);
    connect(ui.Button1, &QPushButton::clicked, this, &notation_TP::valider_question);

    connect(ui.Button4, &QPushButton::clicked, this, &notation_TP::absent);
    connect(ui.Button5, &QPushButton::clicked, this, &notation_TP::valider_notation);
    connect(ui.Button7, &QPushButton::clicked, this, &notation_TP::fermer);
    connect(ui.Button2, &QPushButton::clicked, this, &notation_TP::imprimer_tous);
    connect(ui.Button3, &QPushButton::clicked, this, &notation_TP::resultats_un_eleve);
}

// An item that is current but not selected counts as no choice and gives an empty string.
QString notation_TP::eleve() const {
    const QListWidgetItem* item = ui.ListBox1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}
QString notation_TP::TP() const {
    const QListWidgetItem* item = ui.ListBox2->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}
QStringList notation_TP::eleves() const {
    return textes_liste(ui.ListBox1);
}
QStringList notation_TP::TPs() const {
    return textes_liste(ui.ListBox2);
}

void notation_TP::afficher() {
    static const char* const classes[] = {"seconde", "première", "terminale"};
    // A classe_courante outside 1 … 3 leaves the class name empty in the title.
    const QString classe = classe_courante >= 1 && classe_courante <= 3 ? classes[classe_courante - 1] : "";
    setWindowTitle("Notation de TP du groupe " + nom_groupe_courant + " de la classe de " + classe + " " +
                   edition().nom + titre_fichier);
    {
        // Signals stay blocked while refilling, so clearing the lists does not run the selection
        // handler and load a TP in the middle of the reset.
        const QSignalBlocker b1(ui.ListBox1), b2(ui.ListBox2);
        ui.ListBox1->clear();
        ui.ListBox2->clear();
        ui.ListBox1->addItems(eleves_de_la_rotation(fichier, semestre_courant, groupe_courant, rotation_courante));
        ui.ListBox2->addItems(TP_de_la_rotation(fichier, semestre_courant, groupe_courant, rotation_courante));
    }
    ui.Memo1->clear();
    // Resetting this makes fermer ask again for validation on the new rotation.
    notation_validee = false;
    ui.Edit5->clear();
    ui.titre_TP->clear();
    notes.clear();
    notes_rangeables = false;
    vider_grille();

    // Per-question mode hides the grid and shows the question fields; grid mode does the opposite.
    const bool par_question = edition().notation_par_question;
    ui.grille->setVisible(!par_question);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.GroupBox6, ui.Label2, ui.Edit1, ui.Label3, ui.Edit2, ui.Label4,
                                                      ui.Edit3, ui.Button1})
        w->setVisible(par_question);
    remplir_questions();
}

void notation_TP::remplir_questions() {
    {
        // Un autre élève sur le même TP garde la question choisie.
        const int avant = titre_questions == TP() ? ui.ListBox3->currentRow() : -1;
        titre_questions = TP();
        const QSignalBlocker b(ui.ListBox3);
        ui.ListBox3->clear();
        for (int r = 0; r < notes.size(); ++r) {
            auto* item = new QListWidgetItem(notes[r].repere, ui.ListBox3);
            // ligne_question reads the row in `notes` from this data rather than from the list
            // position.
            item->setData(Qt::UserRole, r);
        }
        // The previous question is restored only if its position still exists in the rebuilt list.
        if (avant >= 0 && avant < ui.ListBox3->count())
            ui.ListBox3->setCurrentRow(avant);
    }
    // The question fields are refreshed even when the list ends up empty or unselected.
    choisir_question();
}

int notation_TP::ligne_question() const {
    const QListWidgetItem* item = ui.ListBox3->currentItem();
    if (!item || !item->isSelected())
        return -1;
    const int r = item->data(Qt::UserRole).toInt();
    // A stored row that no longer exists in `notes` gives -1, just like no selection.
    return r >= 0 && r < notes.size() ? r : -1;
}

// Example: with 60 questions, rows 50 … 59 are shown but never editable. A row with an empty
// barème also stays read-only, as does every row while no student of the class is loaded.
bool notation_TP::saisissable(int ligne) const {
    // Une note ne se saisit que si elle a où aller : un élève de la classe, une des 50 questions, un barème.
    return notes_rangeables && ligne >= 0 && ligne < std::min<int>(int(notes.size()), 50) &&
           !notes[ligne].bareme.isEmpty();
}

void notation_TP::choisir_question() {
    const int r = ligne_question();
    // With no valid row an empty NoteSaisie is used, so the fields are cleared and the entry is
    // disabled.
    const NoteSaisie q = r >= 0 ? notes[r] : NoteSaisie{};
    ui.Edit1->setText(q.repere);
    ui.Edit2->setText(q.bareme);
    ui.Edit3->setText(q.note);
    ui.Edit3->setEnabled(saisissable(r));
    ui.Button1->setEnabled(saisissable(r));
}

void notation_TP::valider_question() {
    const int r = ligne_question();
    if (!saisissable(r))
        return;
    // The old note restores the field after forbidden characters and avoids a write when nothing
    // changed.
    const QString avant = notes[r].note;
    const ControleNote controle = saisir_note(notes, r, ui.Edit3->text());
    if (controle == ControleNote::caracteres_interdits) {
        ui.Edit3->setText(avant);
        return;
    }
    // This write happens before the above-scale message, so the emptied note is stored. No row is
    // passed, so it is not merged with the keystrokes of a grid cell.
    if (notes[r].note != avant)
        enregistrer_grille();
    if (controle == ControleNote::au_dessus_du_bareme) {
        ui.Edit3->clear();
        dialogues::informer(message_note_au_dessus_du_bareme);
        return;
    }
    // La question notée suivante attend sa note.
    for (int i = ui.ListBox3->currentRow() + 1; i < ui.ListBox3->count(); ++i)
        if (!notes[ui.ListBox3->item(i)->data(Qt::UserRole).toInt()].bareme.isEmpty()) {
            ui.ListBox3->setCurrentRow(i);
            break;
        }
    ui.Edit3->setFocus();
    ui.Edit3->selectAll();
}

void notation_TP::vider_grille() {
    // One empty, read-only row keeps the table's layout when there are no questions.
    ui.grille->clearContents();
    ui.grille->setRowCount(1);
    for (int c = 0; c < nb_colonnes; ++c)
        ui.grille->setItem(0, c, cellule({}, Qt::ItemIsEnabled | Qt::ItemIsSelectable));
}

void notation_TP::charger_TP() {
    const QString titre = TP();
    ui.titre_TP->setText(titre);
    notes.clear();
    notes_rangeables = false;
    QStringList competences;
    // Un titre présent deux fois dans le semestre montre les questions des deux TP, l'une après l'autre.
    for (const TDefinitionTP& tp : fichier.TP[semestre_courant]) {
        // An empty title, meaning no TP is selected, matches nothing and leaves `notes` empty.
        if (titre.isEmpty() || !(tp.intitule == titre))
            continue;
        for (const TQuestionTP& q : tp.questions)
            if (!q.repere.vide()) {
                notes.append({q.repere.texte(), QString(), q.bareme.texte()});
                // A competence of -1 shows an empty cell; otherwise, for example, 3 shows "CP-3".
                competences << (q.competence == -1 ? QString() : "CP-" + QString::number(q.competence));
            }
    }
    remplir_grille(competences);
    remplir_questions();
}

void notation_TP::remplir_grille(const QStringList& competences) {
    // Notée question par question, l'édition n'a pas de grille.
    if (notes.isEmpty() || edition().notation_par_question) {
        vider_grille();
        return;
    }
    QTableWidget* g = ui.grille;
    g->clearContents();
    g->setRowCount(int(notes.size()));
    const Qt::ItemFlags fixe = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    QFont gras = g->font();
    gras.setBold(true);
    // `textes` and `fonds` are indexed by column number, so the competence, repère and barème
    // columns must be the first three.
    const QColor fonds[] = {QColor(0xE4, 0xF1, 0xF1), palette().color(QPalette::Button), QColor(0xFF, 0xFF, 0xAE)};
    for (int r = 0; r < notes.size(); ++r) {
        const QString textes[] = {competences.value(r), notes[r].repere, notes[r].bareme};
        for (int c = col_competence; c <= col_bareme; ++c) {
            QTableWidgetItem* item = cellule(textes[c], fixe);
            item->setFont(gras);
            item->setBackground(fonds[c]);
            g->setItem(r, c, item);
        }
        // Note and letter cells start read-only; afficher_note makes the Note cell editable when
        // its row can be written.
        g->setItem(r, col_note, cellule({}, fixe));
        for (int c = col_A; c <= col_E; ++c)
            g->setItem(r, c, cellule({}, fixe));
    }
}

void notation_TP::charger_notes() {
    const QString nom = eleve(), titre = TP();
    if (titre.isEmpty())
        return;
    const int c = classe_courante, m = semestre_courant;
    // s = 0 means the student is not in the class. notes_rangeables then stays false, saisissable
    // fails for every row and all notes are shown empty.
    const int s = nom.isEmpty() ? 0 : trouver_eleve(fichier, c, nom);
    // d = 0 means the student has no result for this TP yet. The rows still show empty notes and
    // stay editable, and the first write may then fail with plus_de_place.
    const int d = trouver_resultat(fichier, c, s, m, titre);
    // This must be set before the loop, because saisissable reads it.
    notes_rangeables = s != 0;
    for (int r = 0; r < notes.size(); ++r) {
        notes[r].note =
            saisissable(r) && d ? fichier.classes[c][s].resultats[m][d].questions[r + 1].note.texte() : QString();
        afficher_note(r);
    }
    choisir_question();
}

void notation_TP::afficher_note(int ligne) {
    // Nothing happens in per-question mode, where the grid is hidden, or for a row that the grid
    // does not have.
    if (edition().notation_par_question || ligne < 0 || ligne >= notes.size() || ligne >= ui.grille->rowCount())
        return;
    QTableWidgetItem* note = ui.grille->item(ligne, col_note);
    note->setFlags(saisissable(ligne) ? note->flags() | Qt::ItemIsEditable : note->flags() & ~Qt::ItemIsEditable);
    note->setText(notes[ligne].note);
    // An empty note unticks all five letters. A note outside 0 … barème also gets an empty letter
    // from lettre_note, which unticks them too.
    mettre_lettre(ligne, notes[ligne].note.isEmpty() ? QString() : lettre_note(notes[ligne].note, notes[ligne].bareme));
}

void notation_TP::mettre_lettre(int ligne, const QString& lettre) {
    for (int c = col_A; c <= col_E; ++c)
        ui.grille->item(ligne, c)->setText(lettres[c - col_A] == lettre ? "X" : "");
}

void notation_TP::enregistrer_grille(int ligne) {
    const QString nom = eleve(), titre = TP();
    // Nothing is written until both a student and a TP are chosen.
    if (nom.isEmpty() || titre.isEmpty())
        return;
    switch (enregistrer_notes(fichier, classe_courante, semestre_courant, nom, titre, notes)) {
    // Les frappes dans une même cellule ne font qu'une action.
    case Ecriture::faite:
        // The key hashes the student, the TP and the row, masked to a non-negative int, so writes
        // from the same cell share one key. A negative row passes -1 instead.
        modification_faite("Saisir une note",
                           ligne < 0 ? -1
                                     : int(qHash(nom + '\n' + titre + '\n' + QString::number(ligne)) & 0x7fffffff));
        break;
    // An unknown student is written and reported nowhere; choisir already warned when that student
    // was selected.
    case Ecriture::eleve_inconnu: break;
    case Ecriture::plus_de_place:
        // Appelé pendant la frappe dans une cellule : la boîte attend que la frappe soit finie.
        dialogues::informer_apres_saisie(this, message_plus_de_place(nom), dialogues::Icone::Avertissement);
        // La grille montre de nouveau ce que le fichier contient : rien de ce qui est affiché n'est perdu.
        charger_notes();
        break;
    }
}

bool notation_TP::saisie_note(int ligne, const QString& texte) {
    if (!saisissable(ligne))
        return false;
    const ControleNote controle = saisir_note(notes, ligne, texte);
    if (controle == ControleNote::caracteres_interdits)
        return false;
    // The above-scale note has already been emptied in `notes`. The emptied value is then shown
    // and written, and false lets the editor take the emptied cell text.
    if (controle == ControleNote::au_dessus_du_bareme)
        dialogues::informer_apres_saisie(this, message_note_au_dessus_du_bareme);
    afficher_note(ligne);
    enregistrer_grille(ligne);
    return controle == ControleNote::acceptee;
}

void notation_TP::cliquer_lettre(int ligne, int colonne) {
    // Letters do nothing on a row that holds "ABS", so an absence is not overwritten by a click.
    if (colonne < col_A || colonne > col_E || !saisissable(ligne) || notes[ligne].note == "ABS")
        return;
    const QString lettre = lettres[colonne - col_A];
    // The letter becomes a note on the row's barème, so the file stores a number and not the
    // letter.
    notes[ligne].note = note_lettre(lettre, notes[ligne].bareme);
    afficher_note(ligne);
    // La lettre cliquée reste cochée, même si l'arrondi de la note la place à la limite d'une autre.
    mettre_lettre(ligne, lettre);
    enregistrer_grille();
}

void notation_TP::absent() {
    const QString nom = eleve();
    // Confirmation comes before the TP check, so the missing-TP message appears only after the
    // user has agreed.
    if (nom.isEmpty() || !dialogues::confirmer("Mettre l'élève " + nom + " absent pour ce TP ?"))
        return;
    const QString titre = TP();
    if (titre.isEmpty()) {
        dialogues::informer("Vous devez sélectionner le TP correspondant à l'élève !");
        return;
    }
    switch (marquer_absent(fichier, classe_courante, semestre_courant, nom, titre)) {
    case Ecriture::faite: modification_faite("Mettre l'élève absent"); break;
    case Ecriture::eleve_inconnu: break;
    case Ecriture::plus_de_place:
        dialogues::informer(message_plus_de_place(nom), dialogues::Icone::Avertissement);
        break;
    }
    // Both reloads show what the file now holds, including the "ABS" notes after a successful
    // write.
    charger_TP();
    charger_notes();
}

void notation_TP::ajouter_erreurs(const QStringList& lignes) {
    for (const QString& l : lignes)
        ui.Memo1->appendPlainText(l);
}

void notation_TP::valider_notation() {
    if (!dialogues::confirmer("Valider la notation ?"))
        return;
    ui.Memo1->clear();
    // With an empty student or TP list the memo is cleared, but nothing is validated and
    // notation_validee stays false.
    if (eleves().isEmpty() || TPs().isEmpty())
        return;
    notation_validee = true;
    // This validation also adds the reserved TP texts to the group's knowledge tracking, and its
    // "note vide" lines go to the red memo.
    ajouter_erreurs(
        ::valider_notation(fichier, classe_courante, semestre_courant, groupe_courant, eleves(), TPs(), true));
    modification_faite("Valider la notation");
    copier_modifications();
}

void notation_TP::fermer() {
    // Closing asks only while the rotation is not yet validated. This validation passes false, so
    // the knowledge tracking is left alone and the returned lines are dropped.
    if (!notation_validee && dialogues::confirmer("Valider la notation ?", dialogues::Icone::Avertissement) &&
        !eleves().isEmpty() && !TPs().isEmpty()) {
        notation_validee = true;
        ::valider_notation(fichier, classe_courante, semestre_courant, groupe_courant, eleves(), TPs(), false);
        modification_faite("Valider la notation");
        copier_modifications();
    }
    if (ecran_principal)
        ecran_principal->afficher_fenetre(ecran_principal->accueil());
}

QStringList notation_TP::compte_rendu(const QString& nom) {
    // The report starts with the student's name. rapport_resultat_TP adds nothing for a TP without
    // a result, and its "note vide" lines go to the memo rather than into the report.
    QStringList lignes{nom}, erreurs;
    for (const QString& titre : TPs())
        lignes += rapport_resultat_TP(fichier, classe_courante, semestre_courant, nom, titre, &erreurs);
    ajouter_erreurs(erreurs);
    return lignes;
}

void notation_TP::imprimer_tous() {
    if (eleves().isEmpty() || TPs().isEmpty())
        return;
    QPrinter imprimante(QPrinter::HighResolution);
    if (!choisir_imprimante_A4(imprimante, "Notation des TP"))
        return;
    QList<QStringList> documents;
    // Each student gets one document, in list order, while the missing-note lines of all students
    // build up in the memo.
    for (const QString& nom : eleves())
        documents.append(compte_rendu(nom));
    if (!imprimer_textes(imprimante, documents))
        dialogues::informer(message_impression_impossible, dialogues::Icone::Erreur);
}

void notation_TP::resultats_un_eleve() {
    const QString nom = eleve();
    if (eleves().isEmpty() || TPs().isEmpty() || nom.isEmpty())
        return;
    // The window is modal; compte_rendu has already added this student's missing-note lines to the
    // memo.
    resultats_eleve fenetre(this);
    fenetre.afficher_lignes(compte_rendu(nom));
    fenetre.exec();
}

bool notation_TP::eventFilter(QObject* objet, QEvent* e) {
    // Au clavier, la barre d'espace sur une lettre vaut un clic.
    if (objet == ui.grille && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space &&
        ui.grille->currentColumn() >= col_A) {
        // Returning true consumes the Space press, so the table does not also handle it.
        cliquer_lettre(ui.grille->currentRow(), ui.grille->currentColumn());
        return true;
    }
    // Each key release in the grid writes the notes again, without a row key.
    if (objet == ui.grille && e->type() == QEvent::KeyRelease)
        enregistrer_grille();
    return QWidget::eventFilter(objet, e);
}
