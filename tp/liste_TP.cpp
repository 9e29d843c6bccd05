/*
 * Shows one semester's TP of the open file as a table. The first two columns hold the number and
 * the title, and each further column holds one competence of the edition, with the TP's weight on
 * that competence's family colour. An event filter on the header and grid viewports turns mouse
 * movement into survoler_colonne, which loads the hovered column's description into RichEdit1. The
 * "+" and "Voir, modifier" buttons set the shared nouveau_TP, edition_TP, TP_copie, TP_courant and
 * tampon_TP before opening the TP editor page, while "-" deletes at once. The table is refilled by
 * showEvent, by a semester change, after a deletion and on the main window's rafraichissement
 * signal.
 */
#include "tp/liste_TP.h"

#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>

#include "data/edition.h"
#include "data/globales.h"
#include "data/historique.h"
#include "data/textes_rtf.h"
#include "shell/Ecran_principal.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"
#include "tp/ajouter_TP.h"
#include "tp/choix_branchements.h"
#include "tp/competences_TP.h"
#include "tp/regles_TP.h"

// Set by the constructor so the free function afficher_liste_TP can reach the page; it stays null
// until a liste_TP is built.
liste_TP* fenetre_liste_TP = nullptr;

void afficher_liste_TP() {
    // Does nothing before the page exists, so callers elsewhere can ask for a refresh without
    // checking.
    if (fenetre_liste_TP)
        fenetre_liste_TP->afficher_liste_TP();
}

namespace {
constexpr int bord_intitule = 30; // pixels de "Intitulé" voisins des compétences

// Couleur de la famille de la compétence de la colonne 2, 3, … ; blanc hors des compétences.
QColor couleur_famille_colonne(int colonne) {
    const auto& liste = edition().competences;
    // Columns 0 and 1 are the number and the title, so column c shows competence c-2; for example
    // column 5 takes liste[3].
    const int i = colonne - 2;
    if (i < 0 || i >= int(liste.size()))
        return Qt::white;
    // The family is the competence code divided by 10 in integer arithmetic, so code 23 gives
    // family 2.
    return QColor(QRgb(couleur_famille(liste[i].code / 10)));
}

// En-tête de la liste : codes des compétences écrits verticalement sur la couleur de leur famille.
class EnteteListeTP : public QHeaderView {
public:
    explicit EnteteListeTP(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        // Fixed mode keeps the widths set by the constructor, such as 22 px per competence, from
        // being dragged by the user.
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedHeight(50);
        setMouseTracking(true);
    }

protected:
    void paintSection(QPainter* p, const QRect& r, int colonne) const override {
        // The painter is saved and restored around translate and rotate, so the state the view
        // passes on to the next section is unchanged.
        p->save();
        p->fillRect(r, colonne >= 2 ? couleur_famille_colonne(colonne) : palette().color(QPalette::Button));
        p->setPen(palette().color(QPalette::Mid));
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->setPen(Qt::black);
        QFont police = font();
        police.setBold(true);
        const QString texte = model()->headerData(colonne, Qt::Horizontal).toString();
        if (colonne >= 2) {
            police.setPointSize(10);
            p->setFont(police);
            p->translate(r.center());
            p->rotate(-90);
            // After rotating by -90° about the section centre the axes are swapped, so the text
            // box takes the section height as its width and is centred on the new origin.
            const QRect tourne(-r.height() / 2, -r.width() / 2, r.height(), r.width());
            p->drawText(tourne, Qt::AlignCenter, texte);
        } else {
            p->setFont(police);
            p->drawText(r, Qt::AlignCenter, texte);
        }
        p->restore();
    }
};
} // namespace

liste_TP::liste_TP(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    fenetre_liste_TP = this;
    colorer_fond(this, QColor(223, 223, 255));

    QTableWidget* g = ui.StringGrid1;
    g->setHorizontalHeader(new EnteteListeTP(g));
    QStringList entetes{"N°", "Intitulé"};
    for (const Competence& c : edition().competences)
        entetes << c.libelle;
    // colonnes_de_la_liste_TP caps the count at 2 + 31, so an edition with more competences shows
    // only its first 31.
    const int colonnes = colonnes_de_la_liste_TP();
    g->setColumnCount(colonnes);
    g->setHorizontalHeaderLabels(entetes);
    g->setFont(QFont("Arial", 9));
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->setColumnWidth(0, 30);
    g->setColumnWidth(1, 220);
    for (int c = 2; c < colonnes; ++c)
        g->setColumnWidth(c, 22);
    // One whole row at a time and no in-place editing, so ligne_choisie always maps the selection
    // to a single TP slot.
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Toutes les compétences de l'édition se voient ensemble : la page s'élargit pour elles.
    elargir_pour_colonnes(g, this, {ui.RichEdit1, ui.GroupBox1});
    QPalette pg = g->palette();
    pg.setColor(QPalette::Highlight, QColor(188, 222, 222));
    pg.setColor(QPalette::HighlightedText, Qt::black);
    g->setPalette(pg);
    // La souris arrive sur la surface de l'en-tête, pas sur l'en-tête lui-même.
    g->horizontalHeader()->viewport()->setMouseTracking(true);
    g->horizontalHeader()->viewport()->installEventFilter(this);
    g->viewport()->setMouseTracking(true);
    // The filter on the grid viewport is what clears the description when the mouse moves from the
    // header onto the cells.
    g->viewport()->installEventFilter(this);

    QRadioButton* semestres[] = {ui.semestre_1, ui.semestre_2, ui.semestre_3,
                                 ui.semestre_4, ui.semestre_5, ui.semestre_6};
    for (int s = 1; s <= 6; ++s)
        connect(semestres[s - 1], &QRadioButton::toggled, this, [this, s](bool coche) {
            // toggled fires both for the button being unchecked and for the one being checked;
            // only the checked one refreshes, so a switch refreshes once.
            if (coche)
                choisir_semestre(s);
        });
    connect(ui.Button2, &QPushButton::clicked, this, &liste_TP::ajouter);
    connect(ui.Button3, &QPushButton::clicked, this, &liste_TP::supprimer);
    connect(ui.Button1, &QPushButton::clicked, this, &liste_TP::voir_modifier);
    brancher_echanges(this);
    const Edition& e = edition();
    // Sans organisation ni échange de TP, la liste garde "+", "-" et "Voir, modifier".
    for (QPushButton* b : {ui.Button4, ui.Button5, ui.Button7})
        b->setVisible(!e.liste_TP_reduite);
    // When the edition has fewer than six legends, the remaining buttons keep the text given by
    // the form.
    for (int s = 0; s < 6 && s < e.legendes_semestres.size(); ++s)
        semestres[s]->setText(e.legendes_semestres[s]);
    // La liste suit le fichier ouvert.
    if (ecran_principal)
        connect(ecran_principal, &Ecran_principal::rafraichissement, this, &liste_TP::afficher_liste_TP);
}

void liste_TP::showEvent(QShowEvent* e) {
    // Only programmatic shows reset the page; a spontaneous show from the window system, such as
    // restoring a minimised window, keeps the hover state and the editor flags.
    if (!e->spontaneous()) {
        setWindowTitle("Liste des TP" + titre_fichier);
        QRadioButton* semestres[] = {ui.semestre_1, ui.semestre_2, ui.semestre_3,
                                     ui.semestre_4, ui.semestre_5, ui.semestre_6};
        // semestre_courant is taken from whichever radio button is checked, so the table matches
        // the visible choice.
        for (int s = 1; s <= 6; ++s)
            if (semestres[s - 1]->isChecked())
                semestre_courant = s;
        // Reset to -1 so that the next hover, even over the column hovered last, reloads RichEdit1
        // after it is cleared below.
        numero_survole = -1;
        ui.RichEdit1->clear();
        descriptions.clear();
        QFile f(dossier_programme + edition().fichier_liste_competences);
        // The description file is read from the program folder, one line per competence; with no
        // file name or an unreadable file, descriptions stays empty and survoler_colonne then
        // shows empty text.
        if (!edition().fichier_liste_competences.isEmpty() && f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream flux(&f);
            while (!flux.atEnd())
                descriptions << flux.readLine();
        }
        afficher_liste_TP();
        // Clearing the three flags leaves no editor action pending from an earlier visit.
        edition_TP = false;
        nouveau_TP = false;
        TP_copie = false;
    }
    QWidget::showEvent(e);
}

void liste_TP::afficher_liste_TP() {
    QTableWidget* g = ui.StringGrid1;
    // Lignes jusqu'au dernier TP : un trou éventuel reste visible comme une ligne vide.
    const int n = dernier_TP(fichier, semestre_courant);
    g->clearContents();
    // At least one row, so an empty semester still shows one blank line; row k-1 shows slot k.
    g->setRowCount(std::max(1, n));
    QFont gras("Arial", 10, QFont::Bold);
    const int colonnes = g->columnCount();
    for (int k = 1; k <= g->rowCount(); ++k) {
        const TDefinitionTP& tp = fichier.TP[semestre_courant][k];
        // A slot with an empty title becomes a row of empty cells.
        const QStringList textes = tp.intitule.vide() ? QStringList(colonnes, QString()) : colonnes_liste_TP(tp, k);
        for (int c = 0; c < colonnes; ++c) {
            auto* item = new QTableWidgetItem(textes[c]);
            item->setTextAlignment(Qt::AlignCenter);
            if (c >= 2) {
                item->setBackground(couleur_famille_colonne(c));
                item->setFont(gras);
            } else {
                item->setBackground(Qt::white);
            }
            g->setItem(k - 1, c, item);
        }
    }
    // Selecting the last row makes "+" append by default, since ligne_choisie then returns n and
    // ajouter takes the r >= n branch.
    g->setCurrentCell(g->rowCount() - 1, 0);
    g->selectRow(g->rowCount() - 1);
}

int liste_TP::ligne_choisie() const {
    const int r = ui.StringGrid1->currentRow();
    // The 1-based slot number; 0 when there is no current row or the current row is not actually
    // selected.
    return r >= 0 && ui.StringGrid1->selectionModel()->isRowSelected(r) ? r + 1 : 0;
}

void liste_TP::choisir_semestre(int semestre) {
    semestre_courant = semestre;
    afficher_liste_TP();
}

void liste_TP::survoler_colonne(int colonne) {
    // Numéro survolé : la compétence 1, 2, …, 0 pour l'en-tête "Intitulé", -1 ailleurs.
    const int numero = colonne >= 2 ? colonne - 1 : colonne == 1 ? 0 : -1;
    // Skips the work on every mouse move inside the same column, which would otherwise reread a
    // description file each time.
    if (numero == numero_survole)
        return;
    numero_survole = numero;
    const Edition& e = edition();
    // When numero is 0 and the edition has no fichier_CI, no branch is taken and RichEdit1 keeps
    // its previous text. Out-of-range competence numbers fall to descriptions.value, which yields
    // empty text.
    if (numero < 0)
        ui.RichEdit1->clear();
    else if (numero == 0 && !e.fichier_CI.isEmpty())
        ui.RichEdit1->setPlainText(texte_fichier_rtf(e.fichier_CI));
    else if (numero >= 1 && e.descriptions_rtf && numero <= int(e.competences.size()))
        ui.RichEdit1->setPlainText(texte_fichier_rtf(fichier_description_competence(e.competences[numero - 1].code)));
    else if (numero >= 1)
        ui.RichEdit1->setPlainText(descriptions.value(numero - 1));
}

void liste_TP::ouvrir_editeur() {
    // Does nothing while the editor page has not been created.
    if (fenetre_ajouter_TP)
        afficher_fenetre(fenetre_ajouter_TP);
}

void liste_TP::ajouter() {
    const int n = dernier_TP(fichier, semestre_courant);
    // The semester counts as full when its last slot is taken, even if holes remain below.
    if (n >= max_TP_semestre) {
        dialogues::informer("Ce semestre a déjà 28 TP : il ne peut pas en recevoir davantage !");
        return;
    }
    const int r = ligne_choisie();
    // A new TP is appended when the semester is empty, nothing is selected or the last row is
    // selected. Otherwise it is inserted at the selected slot after a confirmation: with n=5 and
    // r=3, slots 3 to 5 move to 4 to 6 and slot 3 is emptied for the new TP.
    if (n == 0 || r == 0 || r >= n) {
        TP_courant = nouvel_emplacement_TP(fichier, semestre_courant);
    } else {
        if (!dialogues::confirmer("Voulez insérer un TP ?"))
            return;
        inserer_TP(fichier, semestre_courant, r);
        TP_courant = r;
    }
    // Le TP s'écrit dans l'éditeur : l'action est prise à son "Valider".
    modification_en_attente();
    TP_copie = false;
    edition_TP = false;
    // With nouveau_TP set, annuler_TP removes the slot again if the editor cancels.
    nouveau_TP = true;
    ouvrir_editeur();
}

void liste_TP::voir_modifier() {
    const int r = ligne_choisie();
    // A selected hole or no selection does nothing.
    if (r == 0 || fichier.TP[semestre_courant][r].intitule.vide())
        return;
    modification_en_attente();
    TP_courant = r;
    nouveau_TP = false;
    TP_copie = false;
    edition_TP = true;
    // tampon_TP keeps the TP as it was, so that annuler_TP can copy it back when edition_TP is
    // set.
    tampon_TP = fichier.TP[semestre_courant][r];
    ouvrir_editeur();
}

void liste_TP::supprimer() {
    const int r = ligne_choisie();
    if (r == 0 || fichier.TP[semestre_courant][r].intitule.vide())
        return;
    if (!dialogues::confirmer("Voulez vraiment supprimer ce TP ?"))
        return;
    // A refusal of either of the two confirmations leaves the file unchanged.
    if (!dialogues::confirmer("Attention, si ce TP a déjà été évalué, sa suppression entrainera des modifications "
                              "dans le suivi des compétences et dans la moyenne des élèves",
                              dialogues::Icone::Avertissement))
        return;
    // supprimer_TP moves the later TPs up one slot and blanks the rotation entries that name the
    // deleted title.
    supprimer_TP(fichier, semestre_courant, r);
    modification_faite("Supprimer un TP");
    afficher_liste_TP();
}

bool liste_TP::eventFilter(QObject* objet, QEvent* e) {
    QHeaderView* entete = ui.StringGrid1->horizontalHeader();
    if (objet == entete->viewport() && e->type() == QEvent::MouseMove) {
        // The x coordinate is in viewport coordinates, the same space that logicalIndexAt and
        // sectionViewportPosition use.
        const int x = static_cast<QMouseEvent*>(e)->position().toPoint().x();
        int colonne = entete->logicalIndexAt(x);
        // Seul le bord droit de "Intitulé", tout contre les compétences, garde la description montrée.
        if (colonne == 1 && x < entete->sectionViewportPosition(2) - bord_intitule)
            colonne = 0;
        survoler_colonne(colonne);
    } else if ((objet == entete->viewport() && e->type() == QEvent::Leave) ||
               (objet == ui.StringGrid1->viewport() && e->type() == QEvent::MouseMove))
        survoler_colonne(-1);
    // The base result is returned, so the events still reach the header and the grid.
    return QWidget::eventFilter(objet, e);
}
