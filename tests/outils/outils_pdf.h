#pragma once
// Lecture des PDF imprimés par les tests, avec pdftotext et pdftoppm.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Texte du PDF, colonnes gardées à leur place si `colonnes` ; vide si la lecture échoue.
QString texte_du_pdf(const QString& chemin, bool colonnes = true);
// Texte de chaque page, sans la page vide qui suit le dernier saut de page.
QStringList pages_pdf(const QString& chemin, bool colonnes = false);
// Image de chaque page, rendue à `ppp` points par pouce ; vide si le rendu échoue.
QList<QImage> images_pdf(const QString& chemin, int ppp);
