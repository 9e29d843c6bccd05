#pragma once
// Textes des fichiers RTF livrés à côté du programme (descriptions, centres d'intérêt, référentiel).
#include <QByteArray>
#include <QString>

// Texte brut d'un document RTF (les groupes de mise en forme sont écartés).
QString texte_rtf(const QByteArray& rtf);
// Texte d'un fichier RTF du dossier du programme ("CI/CI.rtf") ; vide s'il manque.
QString texte_fichier_rtf(const QString& relatif);
