#pragma once
// Transfert d'un élève et de tous ses résultats entre deux fichiers de suivi, par un fichier .ELC.
#include <QString>

#include "data/fichier_suivi.h"

// Copie de l'élève s de la classe c telle qu'elle est écrite dans le .ELC : octets de remplissage à zéro.
void preparer_eleve_export(const TFichierSuivi& f, int c, int s, TEleve& transfert);

// Écrit l'élève s de la classe c dans le fichier ; faux, avec le message dans `erreur`, en cas d'échec.
bool exporter_eleve(const TFichierSuivi& f, int c, int s, const QString& chemin, QString* erreur);

enum class resultat_import_eleve { reussi, classe_complete, nom_existant, sans_nom };

// Place l'élève à la place qui suit le dernier élève de la classe c, s'il y en a une, que son nom n'y est pas
// et qu'il en a un.
resultat_import_eleve ajouter_eleve_importe(TFichierSuivi& f, int c, const TEleve& eleve);

// Texte à montrer pour chaque issue de l'importation.
QString message_import_eleve(resultat_import_eleve r);
