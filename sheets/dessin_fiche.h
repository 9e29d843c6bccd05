#pragma once
// Dessin de la page A4 de la fiche, en millimètres depuis le coin haut gauche de la feuille : le même dessin
// sert à l'écran (éditeur, aperçu) et à l'imprimante, pour que ce qui est vu soit ce qui s'imprime.
#include "data/fiche_activite.h"

class QPainter;
class QPaintDevice;

// Passage des millimètres aux points de l'appareil : d mm → d × ppp / 25,4, arrondi au plus proche (moitié
// vers le pair), sur chaque axe avec sa propre résolution.
struct EchelleFiche {
    double ppp_x = 96;
    double ppp_y = 96;
    int epaisseur = 1; // traits d'un point à l'écran, de deux sur papier
    int x(double mm) const;
    int y(double mm) const;
};
EchelleFiche echelle_ecran(const QPaintDevice& appareil);
EchelleFiche echelle_imprimante(const QPaintDevice& appareil);

// Cadre de l'éditeur : traits, titres et libellés sur lesquels se posent les champs de saisie.
void dessiner_cadre_fiche(QPainter& peintre, const EchelleFiche& e);
// La fiche terminée, pour l'aperçu et l'impression ; les cases vides ne laissent aucune ligne.
void dessiner_fiche(QPainter& peintre, const EchelleFiche& e, const TFicheActivite& f);
