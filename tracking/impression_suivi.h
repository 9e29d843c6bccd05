#pragma once
// Pages imprimées des vues de suivi, dessinées avec QPainter : le même code sert l'imprimante
// et les fichiers PDF des tests.
#include <QPageLayout>
#include <QPixmap>
#include <QString>

#include "tracking/regles_suivi.h"

class QPainter;
class QPrinter;

// Titre centré en haut de la page, puis l'image agrandie à l'échelle de l'imprimante (réduite si elle
// dépasse la page).
void dessiner_page_image(QPainter& p, const QRect& page, double echelle, const QString& titre, const QPixmap& image);

// Tableau des notes sur autant de pages qu'il faut, chacune avec le titre et "- n -", puis la légende
// "TPk = titre". Rend le nombre de pages, 0 si l'imprimante refuse de s'ouvrir.
int dessiner_tableau_notes(QPrinter& imprimante, const QString& titre, const TableauNotes& t);

// Demande l'imprimante (boîte d'impression) puis imprime, un échec annoncé ; faux si l'utilisateur annule.
// `titre` (qui peut être vide) est écrit en haut de la page ; `nom_document` nomme la tâche d'impression.
bool imprimer_image(const QString& nom_document, const QString& titre, const QPixmap& image,
                    QPageLayout::Orientation sens);
bool imprimer_tableau_notes(const QString& titre, const TableauNotes& t);
