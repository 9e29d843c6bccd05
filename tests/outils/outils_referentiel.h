#pragma once
// Aides des tests du référentiel.
#include <QString>

// Texte d'un fichier PDF lu par pdftotext.
QString texte_du_pdf(const QString& chemin);
