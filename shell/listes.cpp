/*
 * Small helpers that read and compare the text of QListWidget items; dedoublonner removes
 * duplicate items but leaves the surviving items themselves in place.
 */
#include "shell/listes.h"

#include "data/routines.h"

QStringList textes_liste(const QListWidget* liste) {
    QStringList textes;
    for (int i = 0; i < liste->count(); ++i)
        textes << liste->item(i)->text();
    return textes;
}

bool liste_contient(const QString& texte, const QListWidget* liste) {
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text() == texte)
            return true;
    return false;
}

void cocher_tout(bool coche, QListWidget* liste) {
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

void dedoublonner(QListWidget* liste) {
    const QStringList restants = dedoublonner(textes_liste(liste));
    // Les éléments survivants gardent leur état (cases cochées) : on retire seulement les autres.
    int j = 0;
    // Two-index walk: i runs over the items, j over the survivors in order; an item equal to the
    // next survivor is kept, and any other is taken out and deleted.
    for (int i = 0; i < liste->count();) {
        if (j < restants.size() && liste->item(i)->text() == restants[j]) {
            ++i;
            ++j;
        } else {
            delete liste->takeItem(i);
        }
    }
}
