#pragma once
// Pages imprimées des vues de suivi, dessinées avec QPainter : le même code sert l'imprimante
// et les fichiers PDF des tests.
#include <QPageLayout>
#include <QString>

#include "tracking/entete_suivi.h"
#include "tracking/regles_suivi.h"

class QPainter;
class QPrinter;
class QTableWidget;

// Tableau des notes sur autant de pages qu'il faut, chacune avec le titre et "- n -", puis la légende
// "TPk = titre". Rend le nombre de pages, 0 si l'imprimante refuse de s'ouvrir.
int dessiner_tableau_notes(QPrinter& imprimante, const QString& titre, const TableauNotes& t);

bool imprimer_tableau_notes(const QString& titre, const TableauNotes& t);
// Grille d'une vue de suivi telle que la fenêtre la montre, à imprimer en dessin : largeurs des colonnes
// et hauteurs des bandes d'en-tête à l'écran, cases de l'en-tête (fonds résolus), textes des lignes.
struct CaseGrille {
    QString texte;
    QFont police;
    QColor fond;  // invalide : couleur du statut qu'elle montre, sinon blanc
    QColor encre; // invalide : noir
};
struct GrilleSuivi {
    QList<int> largeurs;
    QList<int> bandes;
    int hauteur_ligne = 18;
    QFont police_entete;
    QList<QList<CaseEntete>> entete; // [colonne][bande]
    QList<QList<CaseGrille>> lignes;
};
// Ce que montre la grille (en-tête à bandes compris), toutes ses lignes, sans la sélection.
GrilleSuivi grille_a_imprimer(const QTableWidget& g);
// Titre centré en haut de `page`, puis la grille sur toute la largeur ; les hauteurs suivent la même échelle,
// réduite s'il le faut pour que toutes les lignes tiennent sur la page. Aucune case n'a la couleur de la
// sélection : un statut prend sa couleur, les autres cases leur fond ou le blanc.
void dessiner_grille_suivi(QPainter& p, const QRect& page, const QString& titre, const GrilleSuivi& g);
// Demande l'imprimante (boîte d'impression) puis imprime, un échec annoncé ; faux si l'utilisateur annule.
// `titre` est écrit en haut de la page ; `nom_document` nomme la tâche d'impression.
bool imprimer_grille_suivi(const QString& nom_document, const QString& titre, const GrilleSuivi& g,
                           QPageLayout::Orientation sens);
