#include "shell/raccourcis_clavier.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace {
// Lettre soulignée d'un texte qui en a une ; nulle sinon.
QChar lettre_soulignee(const QString& texte) {
    const int i = texte.indexOf('&');
    return i >= 0 && i + 1 < texte.size() ? texte[i + 1].toLower() : QChar();
}

bool lettre_possible(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Place du caractère à souligner : l'initiale d'un mot d'abord, puis toute autre lettre non prise ; à défaut la
// première lettre, que la touche partage alors (chaque appui passe à la commande suivante qui l'a).
int choisir(const QString& texte, const QList<QChar>& prises) {
    for (int passe = 0; passe < 3; ++passe)
        for (int i = 0; i < texte.size(); ++i) {
            const bool initiale = i == 0 || texte[i - 1] == ' ';
            if ((passe > 0 || initiale) && lettre_possible(texte[i]) &&
                (passe == 2 || !prises.contains(texte[i].toLower())))
                return i;
        }
    return -1;
}

void poser(QWidget* menu) {
    QList<QChar> prises;
    for (const QAction* a : menu->actions())
        if (const QChar c = lettre_soulignee(a->text()); !c.isNull())
            prises << c;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || a->text().isEmpty())
            continue;
        // Une commande qui a sa propre touche (Ctrl+Z…) garde son texte, que Qt peut réécrire ("Annuler …").
        if (!a->text().contains('&') && a->shortcut().isEmpty())
            if (const int i = choisir(a->text(), prises); i >= 0) {
                prises << a->text()[i].toLower();
                a->setText(QString(a->text()).insert(i, '&'));
            }
        if (a->menu())
            poser(a->menu());
    }
}

class Gardien : public QObject {
public:
    explicit Gardien(QMenuBar* barre) : QObject(barre), barre(barre) {}
    void surveiller(QWidget* menu) {
        menu->installEventFilter(this);
        for (QAction* a : menu->actions())
            if (a->menu())
                surveiller(a->menu());
    }
    void tout_poser() {
        if (en_cours)
            return;
        en_cours = true;
        poser(barre);
        surveiller(barre);
        en_cours = false;
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::ActionAdded || e->type() == QEvent::ActionChanged)
            tout_poser();
        return QObject::eventFilter(objet, e);
    }

private:
    QMenuBar* barre;
    bool en_cours = false;
};
} // namespace

void garder_raccourcis_menus(QMenuBar* barre) {
    auto* gardien = new Gardien(barre);
    gardien->tout_poser();
}
