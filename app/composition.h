#pragma once
// Composition des programmes : chaque édition choisit ses pages, ses commandes et son logo.
#include <QPixmap>

class Ecran_principal;
struct Edition;

// Pages communes aux deux éditions : paramètres, classes, TP, rotations, notation, vues de suivi.
void composer_dore(Ecran_principal* ecran);
// Les mêmes, plus le référentiel, le choix de l'EP2.2 et le suivi des savoirs.
void composer_sen(Ecran_principal* ecran);

QPixmap logo_dore(QSize taille);
QPixmap logo_sen(QSize taille);

// main d'une édition : édition en service, écran, fenêtre composée, fichier donné au lancement.
int lancer_edition(int argc, char** argv, const Edition& edition, void (*composer)(Ecran_principal*));
