#pragma once
// Un « autre programme » de ce poste : un vrai processus qui ne fait qu'attendre, vivant tant qu'on ne le tue pas
// (et tué avec nous). Son numéro sert de propriétaire à un verrou ou à une copie de récupération.
#include <sys/types.h>

#include "data/verrou_fichier.h"

pid_t lancer_voisin();
void tuer_voisin(pid_t p);
// Ce poste, avec ce processus pour numéro et son début en tics.
Proprietaire proprietaire_voisin(pid_t p);
