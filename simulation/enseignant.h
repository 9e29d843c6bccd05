#pragma once
// Les commandes de l'enseignant qui changent l'enregistrement, faites comme les fenêtres les font : la règle du
// sous-système (fonction libre), sur l'enregistrement ouvert. La session en fait ensuite une action par
// modification_faite(nom) ; c'est le monde qui l'appelle, pour que le modèle en prenne l'empreinte juste avant.
#include <QString>

#include "data/fichier_suivi.h"
#include "simulation/actions.h"
#include "simulation/aleas.h"

struct Geste {
    QString nom; // sous lequel la commande s'annonce ; vide : la commande n'a rien changé (refusée, annulée)
    int fusion = -1;
    QString titre; // non vide : le titre que prend le fichier ("Importer des compétences")
    QString description;
};

// Fichiers qu'on importe : un TP exporté, un élève exporté, une liste de l'établissement, le fichier d'un collègue.
struct FichiersImport {
    QString tpc, elc, csv, autre;
};

// Dernière case notée : la suivante la reprend souvent, comme des frappes successives dans la même case.
struct MemoireNotes {
    int c = 0, m = 0, ligne = -1;
    QString eleve, titre;
};

// Vrai pour les genres qui changent l'enregistrement.
bool est_un_geste(Genre g);
Geste faire_geste(Genre g, TFichierSuivi& f, Aleas& r, const FichiersImport& imports, MemoireNotes& memoire);

// Un fichier de suivi de départ, rempli par les mêmes gestes : des élèves, des TP, une rotation, des notes.
void remplir_fichier_depart(TFichierSuivi& f, quint64 graine, const FichiersImport& imports);
// Écrit les fichiers à importer dans `dossier`.
FichiersImport preparer_imports(const QString& dossier);
