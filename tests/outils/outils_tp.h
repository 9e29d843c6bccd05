#pragma once
// Aides des tests de TP : poser un TP avec ses lignes, relire ses repères, poser une rotation.
#include <QString>
#include <QStringList>

#include "data/fichier_suivi.h"

struct LigneTP {
    QString repere;
    int competence = -1;
    QString bareme;
};

// Pose dans l'emplacement k un TP de ce titre avec ces lignes (les autres lignes vides).
void poser_TP(TFichierSuivi& f, int semestre, int k, const QString& titre, const QList<LigneTP>& lignes = {});
// Lignes 1..50 dont le repère, la compétence ou le barème n'est pas vide, dans l'ordre, sous la forme
// "repère/compétence/barème" (compétence -1 écrite telle quelle).
QStringList lignes_TP(const TDefinitionTP& tp);
// Titres des emplacements 1..28 du semestre, un texte vide pour un emplacement libre, jusqu'au dernier occupé.
QStringList titres_TP(const TFichierSuivi& f, int semestre);
