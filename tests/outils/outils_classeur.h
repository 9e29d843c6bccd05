#pragma once
// Relecture des classeurs .xlsx écrits par le programme : feuilles, textes partagés et styles (fonds, encre,
// gras, rotation, format des nombres), lus dans l'archive avec libzip et pugixml.
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

struct CaseLue {
    QString texte; // texte d'une case de texte, valeur écrite d'une case numérique
    bool nombre = false;
    double valeur = 0;
    QString format;     // format des nombres ("0.0")
    QColor fond, encre; // invalides : pas de fond, encre par défaut
    bool gras = false;
    int rotation = 0;
    // Ce que le tableur montre : un nombre avec les décimales de son format.
    QString affiche() const;
};

// Graphique d'une feuille, lu dans sa partie xl/charts/ : ce que le tableur en dessine.
struct SerieLue {
    QString nom, categories, valeurs; // formules : 'Synthèse'!$C$2, 'Synthèse'!$A$3:$A$17…
    QColor couleur;                   // remplissage
    bool etiquettes = false;          // nombres écrits sur les barres
    QList<int> sans_etiquette;        // rangs des barres dont l'étiquette est retirée
};
struct GraphiqueLu {
    QString direction;  // "bar" : barres horizontales, "col" : colonnes
    QString groupement; // "stacked", "clustered"…
    QString titre;
    bool categories_de_haut_en_bas = false; // axe des catégories inversé : la première en haut
    QList<SerieLue> series;
};

struct FeuilleLue {
    QString nom;
    QMap<std::pair<int, int>, CaseLue> cases; // (ligne, colonne) à partir de 0
    int lignes_figees = 0;
    QMap<int, double> largeurs; // par colonne
    QMap<int, double> hauteurs; // par ligne
    int nombre_lignes = 0;      // dernière ligne écrite + 1
    QList<GraphiqueLu> graphiques;
    bool paysage = false;
    bool une_page_de_large = false; // l'impression tient la largeur sur une page
    CaseLue case_(int ligne, int colonne) const { return cases.value({ligne, colonne}); }
    QString affiche(int ligne, int colonne) const { return case_(ligne, colonne).affiche(); }
};

// Feuilles du classeur dans l'ordre des onglets ; vide si le fichier n'est pas un classeur lisible.
QList<FeuilleLue> lire_classeur(const QString& chemin);
// Cases d'une plage écrite comme dans un graphique ("'Synthèse'!$C$3:$C$17", "Feuille!$B$2"), ligne après ligne ;
// vide si la feuille n'existe pas.
QList<CaseLue> cases_de_la_plage(const QList<FeuilleLue>& feuilles, const QString& formule);
