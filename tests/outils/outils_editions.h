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
// Dossier des fichiers de l'édition SEN (construit à côté de son programme), terminé par "/".
QString dossier_fichiers_sen();
