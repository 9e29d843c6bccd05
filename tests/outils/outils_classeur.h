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

struct FeuilleLue {
    QString nom;
    QMap<std::pair<int, int>, CaseLue> cases; // (ligne, colonne) à partir de 0
    int lignes_figees = 0;
    QMap<int, double> largeurs; // par colonne
    QMap<int, double> hauteurs; // par ligne
    int nombre_lignes = 0;      // dernière ligne écrite + 1
    CaseLue case_(int ligne, int colonne) const { return cases.value({ligne, colonne}); }
    QString affiche(int ligne, int colonne) const { return case_(ligne, colonne).affiche(); }
};

// Feuilles du classeur dans l'ordre des onglets ; vide si le fichier n'est pas un classeur lisible.
QList<FeuilleLue> lire_classeur(const QString& chemin);
