#pragma once
// Tables de compétences d'une édition du programme (libellés, codes, épreuves, lettre "acquis").
// Les règles les lisent ici : une autre édition apporte ses tables sans toucher aux règles.
#include <QString>
#include <vector>

struct Competence {
    int code;        // groupe × 10 + rang : 11 pour CP1-1
    QString libelle; // "CP1-1"
    QString epreuve; // "E21"…
    QString titre;   // intitulé complet de l'arbre des compétences
};

struct Edition {
    QString nom;
    std::vector<Competence> competences; // dans l'ordre des numéros 1, 2, …
    QString lettre_acquis;               // "AC"
};

const Edition& edition_dore();
// Édition en service ; l'édition DORE tant qu'aucune autre n'est choisie.
const Edition& edition();
void choisir_edition(const Edition& e);
