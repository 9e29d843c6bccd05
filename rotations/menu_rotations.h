#pragma once

class Ecran_principal;
class rotation_TP;

// Crée la liste des rotations et leur éditeur, et branche la commande "Rotation, ajouter, modifier".
rotation_TP* brancher_rotations(Ecran_principal* ecran);
