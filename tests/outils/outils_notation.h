#pragma once
// Aides des tests de notation : notes d'un élève pour un TP.
#include <QString>
#include <QStringList>

#include "data/fichier_suivi.h"

// Place d de l'élève s : liée au TP `titre`, notes des questions 1, 2, … (repères "1", "2", …).
void poser_notes(TFichierSuivi& f, int c, int s, int m, int d, const QString& titre, const QStringList& notes);

// Notes des questions 1..n de la place d.
QStringList notes_de(const TFichierSuivi& f, int c, int s, int m, int d, int n);
