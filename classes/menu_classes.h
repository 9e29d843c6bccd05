#pragma once

class Ecran_principal;
class saisie_classes;

// Crée la page de saisie des classes et branche les commandes des élèves du menu principal.
saisie_classes* brancher_classes(Ecran_principal* ecran);
