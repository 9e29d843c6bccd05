#pragma once
// Impression de textes sur A4 : le dessin est séparé de la boîte d'impression, pour que les tests
// impriment dans un PDF et que l'utilisateur puisse lui aussi choisir un fichier PDF.
#include <QList>
#include <QPrinter>
#include <QStringList>

class QPainter;

// Dessine les lignes de haut en bas de la page, en passant à la page suivante quand elle est pleine.
void dessiner_texte(QPainter& peintre, QPrinter& imprimante, const QStringList& lignes);

// Imprime chaque texte de `documents` : une tâche d'impression par texte sur une imprimante ; dans un
// fichier PDF, un seul fichier où chaque texte commence une nouvelle page (des tâches successives
// s'écraseraient l'une l'autre). Faux si l'imprimante ou le fichier refuse de s'ouvrir.
bool imprimer_textes(QPrinter& imprimante, const QList<QStringList>& documents);

// Prépare une page A4 en portrait puis ouvre la boîte d'impression ; faux si l'utilisateur renonce.
bool choisir_imprimante_A4(QPrinter& imprimante, const QString& nom_document);
// Boîte d'impression puis impression, un échec annoncé ; faux si l'utilisateur renonce.
bool imprimer_textes(const QList<QStringList>& documents, const QString& nom_document);
inline const QString message_impression_impossible = "L'impression n'a pas pu être lancée.";
