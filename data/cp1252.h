#pragma once
#include <QByteArray>
#include <QString>

// Conversion Windows-1252 : le jeu de caractères des fichiers échangés avec les collègues.
QString depuis_cp1252(const char* octets, int longueur);
// Les caractères hors de Windows-1252 deviennent "?".
QByteArray vers_cp1252(const QString& texte);
