/*
 * Paints the tracking grids of a QTableWidget. A delegate fills each cell with a background and
 * writes its text centred. The horizontal header is split into bands stacked from the top, and
 * each column holds one CaseEntete per band. preparer_grille installs both on a grid. The caller
 * then sets the band heights with definir_bandes and fills cells with definir_case, and both calls
 * repaint the header. dessiner_case_entete draws one header cell, and paintSection uses it for
 * every band of a column.
 */
#include "tracking/entete_suivi.h"

#include <QFile>
#include <QPainter>
#include <QTableWidget>

#include "data/globales.h"
#include "shell/dialogues.h"
#include "tracking/regles_suivi.h"

void case_suivi::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString texte = index.data().toString();
    // Background priority: the selection colour or white, then the item's BackgroundRole if it is
    // set, then the colour of a status that couleur_statut recognises in the text.
    QColor fond = option.state & QStyle::State_Selected ? QColor(0xBC, 0xDE, 0xDE) : QColor(Qt::white);
    const QVariant fond_element = index.data(Qt::BackgroundRole);
    if (fond_element.isValid())
        fond = fond_element.value<QBrush>().color();
    if (const auto statut = couleur_statut(texte))
        fond = *statut;
    p->save();
    p->fillRect(option.rect, fond);
    const QVariant police = index.data(Qt::FontRole);
    p->setFont(police.isValid() ? police.value<QFont>() : option.font);
    const QVariant couleur = index.data(Qt::ForegroundRole);
    p->setPen(couleur.isValid() ? couleur.value<QBrush>().color() : QColor(Qt::black));
    p->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, texte);
    p->restore();
}

// On failure the message gives the full path and Qt's error text, and contenu is left unchanged.
bool lire_fichier_programme(const QString& nom, QByteArray& contenu) {
    QFile f(dossier_programme + nom);
    if (!f.open(QIODevice::ReadOnly)) {
        dialogues::informer(QString("Impossible d'ouvrir le fichier « %1 » : %2").arg(f.fileName(), f.errorString()),
                            dialogues::Icone::Erreur);
        return false;
    }
    contenu = f.readAll();
    return true;
}

// The header and the delegate are both created with the grid as their parent. Mouse tracking lets
// hover events arrive without a pressed button.
entete_suivi* preparer_grille(QTableWidget* grille) {
    auto* entete = new entete_suivi(grille);
    grille->setHorizontalHeader(entete);
    grille->verticalHeader()->hide();
    grille->setItemDelegate(new case_suivi(grille));
    grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    grille->setSelectionMode(QAbstractItemView::SingleSelection);
    grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille->setMouseTracking(true);
    return entete;
}

entete_suivi::entete_suivi(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setMouseTracking(true);
}

void entete_suivi::definir_bandes(const QList<int>& h) {
    hauteurs = h;
    // updateGeometries makes the view read sizeHint again, so the header takes the new total band
    // height.
    updateGeometries();
    viewport()->update();
}

void entete_suivi::definir_case(int colonne, int bande, const CaseEntete& c) {
    // Grows the nested lists with default cases, so cells can be set for any column and band in
    // any order.
    while (cases.size() <= colonne)
        cases.append(QList<CaseEntete>());
    while (cases[colonne].size() <= bande)
        cases[colonne].append(CaseEntete());
    cases[colonne][bande] = c;
    viewport()->update();
}

void entete_suivi::vider_cases() {
    cases.clear();
    viewport()->update();
}

CaseEntete entete_suivi::case_entete(int colonne, int bande) const {
    // Out-of-range indexes give a default CaseEntete with empty text and an invalid background,
    // which paintSection draws as an empty frame on the default background.
    return cases.value(colonne).value(bande);
}

// Bands are searched from the top: with heights {20, 30}, y 25 is in band 1 and y 50 gives -1.
int entete_suivi::bande_en(int y) const {
    int haut = 0;
    for (int b = 0; b < hauteurs.size(); ++b) {
        if (y >= haut && y < haut + hauteurs[b])
            return b;
        haut += hauteurs[b];
    }
    return -1;
}

// The height is the sum of the band heights; the width stays the one QHeaderView computes.
QSize entete_suivi::sizeHint() const {
    int total = 0;
    for (int h : hauteurs)
        total += h;
    return QSize(QHeaderView::sizeHint().width(), total);
}

void dessiner_case_entete(QPainter* p, const QRect& r, const CaseEntete& c, const QFont& police,
                          const QColor& fond_par_defaut) {
    p->fillRect(r, c.fond.isValid() ? c.fond : fond_par_defaut);
    p->setPen(QColor(160, 160, 160));
    p->drawRect(r.adjusted(0, 0, -1, -1));
    if (c.texte.isEmpty())
        return;
    QFont f = police;
    f.setBold(c.gras);
    p->setFont(f);
    p->setPen(Qt::black);
    p->setRenderHint(QPainter::TextAntialiasing);
    if (c.vertical) {
        p->save();
        p->translate(r.center().x(), r.center().y());
        p->rotate(-90);
        // After a quarter turn the cell's height becomes the text's length, with 4 pixels kept
        // free at each end, and its width becomes the text's height.
        const QRect tourne(-r.height() / 2 + 4, -r.width() / 2, r.height() - 8, r.width());
        // depuis_le_bas aligns left, which after the -90° turn is the bottom of the cell.
        const Qt::Alignment sens = c.depuis_le_bas ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        p->drawText(tourne, sens | Qt::TextSingleLine, c.texte);
        p->restore();
    } else {
        p->drawText(r, Qt::AlignCenter | Qt::TextSingleLine, c.texte);
    }
}

void entete_suivi::paintSection(QPainter* p, const QRect& rect, int colonne) const {
    p->save();
    int haut = rect.top();
    for (int b = 0; b < hauteurs.size(); ++b) {
        dessiner_case_entete(p, QRect(rect.left(), haut, rect.width(), hauteurs[b]), case_entete(colonne, b), font(),
                             palette().color(QPalette::Button));
        haut += hauteurs[b];
    }
    p->restore();
}
