#pragma once
// Noms des fichiers des fiches exportées : un par élève, tiré de son nom, jamais deux fois le même.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// Nom du fichier de la fiche d'un élève, sans extension : « Nom Prénom » d'après son nom rangé « Nom, prénom »
// (un nom sans virgule tel quel), sûr pour tout système (nom_de_fichier_sur) ; « Élève n », n sa place, s'il
// n'en reste rien.
QString nom_fichier_fiche(const QString& nom_eleve, int place);

// Noms « ….pdf » des fiches des élèves (place, nom), dans leur ordre. Deux noms égaux, sans tenir compte des
// majuscules comme Windows, macOS et les clés USB, deviennent « X.pdf », « X (2).pdf »… ; un nom pour lequel
// `pris` est vrai (un fichier du dossier à garder) passe lui aussi au suivant de libre.
QStringList noms_fichiers_fiches(const QList<std::pair<int, QString>>& eleves,
                                 const std::function<bool(const QString&)>& pris = {});
