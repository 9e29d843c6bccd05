#pragma once
// Textes des volets du référentiel (RAP/, Operationnalisation/, Savoirs/Exigences/), tirés des tables du
// programme pour rester d'accord avec elles. Le script scripts/generer_referentiel.sh les écrit dans le
// dossier de l'édition ; un test vérifie que les fichiers livrés sont bien ceux-ci.
#include <QByteArray>
#include <QString>
#include <vector>

struct FichierReferentiel {
    QString chemin; // relatif au dossier du programme, avec "/"
    QByteArray rtf;
};

std::vector<FichierReferentiel> fichiers_referentiel();
