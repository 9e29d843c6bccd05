#pragma once
// Fenêtres principales des tests : composée comme un programme d'édition, ou avec les seules pages que la
// plupart des tests d'interface supposent.
#include <memory>

#include "shell/Ecran_principal.h"

struct Edition;

// Paramètres, classes et TP branchés ; chaque test ajoute les autres sous-systèmes dont il a besoin.
std::unique_ptr<Ecran_principal> ecran_de_base();
// L'édition est mise en service, puis la fenêtre composée comme par son programme ; dossier_programme
// est celui de ses fichiers.
std::unique_ptr<Ecran_principal> ecran_compose(const Edition& e);
// Dossier des fichiers livrés à côté du programme de l'édition, terminé par "/".
QString dossier_fichiers(const Edition& e);
QString dossier_fichiers_sen();
// Met l'édition en service avec son propre dossier comme dossier_programme, tel que son programme le trouve :
// un fichier qui manque à ce dossier manque au test. Une fenêtre principale créée ensuite reprend le dossier
// de l'exécutable : appeler après elle.
void utiliser_edition(const Edition& e);
