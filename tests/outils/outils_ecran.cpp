/*
 * Checks a shown window for layout and accessibility problems and returns each one as a readable
 * line, leaving the assertion to the test. defauts_de_place walks the widget tree from the window
 * and descends only into plain frames and group boxes. It checks each visible child against its
 * parent's rectangle, the screen's available area and the size its text needs. controles_sans_nom
 * and ordre_de_tabulation skip the parts of composite widgets through partie_interne, so they only
 * judge the controls the user reaches directly.
 */
#include "outils/outils_ecran.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <functional>

namespace {
// Cadres aux contrôles placés à la main : on y descend ; le reste (grilles, listes, zones qui défilent…) gère ses
// propres enfants.
bool est_cadre(const QWidget* w) {
    const QMetaObject* genre = w->metaObject();
    // The exact meta-object is compared, so subclasses of QWidget or QFrame such as QLabel are not
    // descended into; only QGroupBox also accepts its subclasses.
    return qobject_cast<const QGroupBox*>(w) || genre == &QWidget::staticMetaObject ||
           genre == &QFrame::staticMetaObject;
}

QString decrire(const QWidget* w) {
    return QString("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
}

// Les parties d'un contrôle composé (champ d'une boîte à choix ou d'un compteur, en-têtes d'une grille, jours d'un
// calendrier) sont nommées par lui ; les contrôles posés dans une zone qui défile sont bien les siens.
bool partie_interne(const QWidget* w) {
    // The climb stops at the enclosing window. QScrollArea is excluded because the controls inside
    // it belong to the page, while other scroll areas such as lists and tables own their viewport
    // children.
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) ||
            (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)))
            return true;
    return false;
}

QString texte_coupe(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) {
        // The & only marks a mnemonic and is not drawn, so it is removed before measuring.
        const QString texte = QString(b->text()).remove('&');
        // Un bouton poussoir centre son texte : quelques pixels de bord lui suffisent.
        const int voulu =
            qobject_cast<const QPushButton*>(w) ? b->fontMetrics().horizontalAdvance(texte) + 6 : b->sizeHint().width();
        if (voulu > b->width())
            return QString("texte « %1 » coupé (%2 pour %3 pixels)").arg(texte).arg(voulu).arg(b->width());
    }
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty()) {
        // A wrapped label is judged by the height it needs at its current width, and any other
        // label by its natural size.
        const QSize voulu = l->wordWrap() ? QSize(l->width(), l->heightForWidth(l->width())) : l->sizeHint();
        if (voulu.width() > l->width() || voulu.height() > l->height())
            return QString("texte « %1 » coupé (%2 × %3 pour %4 × %5)")
                .arg(l->text())
                .arg(voulu.width())
                .arg(voulu.height())
                .arg(l->width())
                .arg(l->height());
    }
    return {};
}
} // namespace

QStringList defauts_de_place(const QWidget* fenetre, const QString& nom) {
    QStringList defauts;
    const QRect zone = fenetre->screen()->availableGeometry();
    // frameGeometry includes the title bar and borders, so these must fit inside the available
    // area too.
    if (!zone.contains(fenetre->frameGeometry()))
        defauts << QString("%1 : fenêtre (%2, %3, %4 × %5) hors de l'écran (%6 × %7)")
                       .arg(nom)
                       .arg(fenetre->frameGeometry().x())
                       .arg(fenetre->frameGeometry().y())
                       .arg(fenetre->frameGeometry().width())
                       .arg(fenetre->frameGeometry().height())
                       .arg(zone.width())
                       .arg(zone.height());
    std::function<void(const QWidget*)> parcourir = [&](const QWidget* parent) {
        for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Hidden controls and separate windows such as open dialogs are not part of this
            // layout.
            if (!w->isVisible() || w->isWindow())
                continue;
            const QString ici = nom + " : " + decrire(w);
            const QRect g = w->geometry();
            // geometry is in the parent's coordinates and rect starts at (0, 0). The screen test
            // only runs for a control inside its parent, so each control gives at most one
            // placement line.
            if (!parent->rect().contains(g))
                defauts << QString("%1 (%2, %3, %4 × %5) dépasse de %6 (%7 × %8)")
                               .arg(ici)
                               .arg(g.x())
                               .arg(g.y())
                               .arg(g.width())
                               .arg(g.height())
                               .arg(decrire(parent))
                               .arg(parent->width())
                               .arg(parent->height());
            else if (!zone.contains(QRect(w->mapToGlobal(QPoint()), w->size())))
                defauts << ici + " hors de l'écran";
            if (const QString coupe = texte_coupe(w); !coupe.isEmpty())
                defauts << ici + " : " + coupe;
            // Recursion goes only through frames; other containers are trusted with their own
            // children.
            if (est_cadre(w))
                parcourir(w);
        }
    };
    parcourir(fenetre);
    return defauts;
}

QStringList controles_sans_nom(const QWidget* fenetre, const QString& nom) {
    QStringList defauts;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        // Les contrôles d'une page ont pour fenêtre la fenêtre principale, comme la page elle-même ; ceux d'une
        // boîte ouverte au-dessus n'en sont pas. Un contrôle grisé pour l'instant prendra le focus plus tard.
        if (w->focusPolicy() == Qt::NoFocus || w->window() != fenetre->window())
            continue;
        // A control with a focus proxy is judged through that proxy.
        if (w->focusProxy() || partie_interne(w))
            continue;
        QString texte = w->accessibleName();
        // When no name is set, the name reported by the accessibility layer is used.
        if (texte.isEmpty())
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w))
                texte = a->text(QAccessible::Name);
        // A name made only of spaces counts as missing.
        if (texte.trimmed().isEmpty())
            defauts << nom + " : " + decrire(w) + " sans nom accessible";
    }
    return defauts;
}

QStringList ordre_de_tabulation(const QWidget* fenetre, const QString& nom) {
    QStringList defauts;
    const QWidget* precedent = nullptr;
    QRect avant;
    int garde = 0;
    // The focus chain is circular and the walk ends back at the window; garde caps it at 10000
    // steps in case the chain never returns there.
    for (QWidget* w = fenetre->nextInFocusChain(); w != fenetre && garde < 10000; w = w->nextInFocusChain(), ++garde) {
        // Only enabled, visible, tab-focusable descendants that the user reaches directly are
        // compared.
        if (!fenetre->isAncestorOf(w) || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
            w->focusProxy() || partie_interne(w))
            continue;
        // Positions are taken in window coordinates, so controls in different frames can be
        // compared.
        const QRect ici(w->mapTo(w->window(), QPoint(0, 0)), w->size());
        // A step is reported only when it goes more than 4 pixels both up and to the left.
        // Example: from (200, 100) to (10, 40) is reported; to (10, 120) starts a new line and is
        // not.
        if (precedent && ici.top() < avant.top() - 4 && ici.left() < avant.left() - 4)
            defauts << QString("%1 : la tabulation remonte de %2 à %3").arg(nom, decrire(precedent), decrire(w));
        // Skipped widgets do not become the reference, so each check compares two counted
        // controls.
        precedent = w;
        avant = ici;
    }
    return defauts;
}
