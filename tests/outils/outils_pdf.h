#pragma once
// Lecture des PDF imprimés par les tests, avec pdftotext.
#include <QString>
#include <QStringList>

// Texte du PDF, colonnes gardées à leur place si `colonnes` ; vide si la lecture échoue.
QString texte_du_pdf(const QString& chemin, bool colonnes = true);
// Texte de chaque page, sans la page vide qui suit le dernier saut de page.
QStringList pages_pdf(const QString& chemin, bool colonnes = false);
