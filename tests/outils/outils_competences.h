#pragma once
// Aides des tests du catalogue de TP : un TP et ses lignes en quelques appels.
#include <QString>
#include <QStringList>

#include "data/fichier_suivi.h"

struct LigneCompetence {
    QString repere;
    int competence; // -1 : aucune
    QString bareme;
};

// Remplit l'emplacement `k` du semestre avec un TP de ce titre et de ces lignes, et le rend.
TDefinitionTP& creer_TP(TFichierSuivi& f, int semestre, int k, const QString& titre,
                        const QList<LigneCompetence>& lignes = {});
// Titres non vides des emplacements 1 … 28 du semestre, dans l'ordre.
QStringList titres_du_semestre(const TFichierSuivi& f, int semestre);
