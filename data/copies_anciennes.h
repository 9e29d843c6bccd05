#pragma once
// Copies des versions précédentes d'un fichier de suivi, avant chaque enregistrement.
#include <QDateTime>
#include <QString>

constexpr int copies_gardees = 20;

// Dossier des copies : dans les données de l'utilisateur, jamais à côté du programme.
QString dossier_copies_par_defaut();
extern QString dossier_copies; // vide : dossier_copies_par_defaut()

// Copie `chemin` (s'il existe) dans `dossier` sous « nom AAAA-MM-JJ HH.MM.SS.ext » puis ne garde que les
// `copies_gardees` plus récentes de ce nom de fichier (par le moment où elles ont été faites). Faux, avec la raison, si
// la copie n'a pas pu être faite ; le fichier lui-même n'est jamais touché.
bool copier_version_precedente(const QString& chemin, const QString& dossier, const QDateTime& moment, QString* erreur);
