#pragma once
// Petites aides sur les listes des fenêtres.
#include <QListWidget>

// Textes des éléments, dans l'ordre de la liste.
QStringList textes_liste(const QListWidget* liste);
// Vrai si un élément de la liste est exactement ce texte (casse comprise).
bool liste_contient(const QString& texte, const QListWidget* liste);
// La même chose pour une liste à cases à cocher.
inline bool liste_cochable_contient(const QString& texte, const QListWidget* liste) {
    return liste_contient(texte, liste);
}
// Coche ou décoche toutes les cases de la liste.
void cocher_tout(bool coche, QListWidget* liste);
// Retire les doublons (sans tenir compte de la casse) en gardant la dernière occurrence de chacun.
void dedoublonner(QListWidget* liste);
