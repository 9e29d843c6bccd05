#pragma once
// Aides des tests de rotations : poser une rotation d'un groupe, relire ses champs.
#include <QString>
#include <QStringList>

#include "data/fichier_suivi.h"

// Pose la rotation r du groupe g : nom (vide : rien), TP, dates et binômes "A/B" ("A/" : un seul nom).
void poser_rotation(TFichierSuivi& f, int m, int g, int r, const QString& nom, const QStringList& TP,
                    const QStringList& dates = {}, const QStringList& binomes = {});
// Les 8 TP "titre@date" (jusqu'au dernier non vide) et les 8 binômes "A/B" (jusqu'au dernier non vide).
QStringList TP_de_rotation(const TRotation& r);
QStringList binomes_de_rotation(const TRotation& r);

// Partie `nom` ("word/document.xml"…) d'un .docx écrit ; vide si le fichier ou la partie manque.
QByteArray partie_docx(const QString& chemin, const char* nom);
// Cellules du tableau t (1..) d'un .docx écrit, lues directement dans son XML : une liste par ligne, chaque
// cellule donnant ses paragraphes séparés par "\r". Vide si le fichier ou le tableau manque.
QList<QStringList> tableau_docx(const QString& chemin, int t);
