#pragma once
// Arbre des savoirs S0 … S7 du référentiel : lu par le suivi des savoirs, le visualiseur des savoirs
// et l'éditeur de fiches d'activité (les lignes enregistrées sont comparées octet pour octet à ces textes).
#include <QByteArray>
#include <QString>
#include <vector>

struct NoeudSavoir {
    int niveau;  // 0 pour S0 … S7, jusqu'à 4
    int code;    // six chiffres, un niveau taxonomique par option ; -1 sans exigence
    int fichier; // numéro du fichier d'exigences (1..106), 0 pour les titres de section
    QString texte;
    QByteArray octets; // le texte en Windows-1252, tel que le fichier de suivi le stocke
    int parent;        // indice du parent dans l'arbre, -1 au niveau 0
    bool a_des_enfants;
};

// Les 298 nœuds dans l'ordre d'affichage (parents avant enfants) ; l'indice du nœud est sa place + 1.
const std::vector<NoeudSavoir>& arbre_savoirs();

// Place de l'option dans le code taxonomique : "AVM" 1, "AVP" 2, "ASI" 3, "TR" 4, "ED" 5, "EIE" 6 ; 0 sinon.
int position_option(const QString& nom_groupe);
// Niveau exigé pour l'option de place p : le p-ième chiffre du code, 0 s'il n'y en a pas (code -1).
int niveau_requis(int code, int position);
