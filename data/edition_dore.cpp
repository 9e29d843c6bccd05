#include "data/edition.h"

const Edition& edition_dore() {
    static const Edition e{
        "DORE",
        {
            {11, "CP1-1", "E21", "CP1-1 Rechercher les informations relatives au dossier d’intervention"},
            {12, "CP1-2", "E21", "CP1-2 Respecter les contraintes et réglementations de l'environnement nucléaire"},
            {13, "CP1-3", "E22", "CP1-3 Maîtriser les données géographiques et se repérer dans l’espace professionnel"},
            {21, "CP2-1", "E22", "CP2-1 Identifier les risques réels ou potentiels"},
            {22, "CP2-2", "E22", "CP2-2 Participer à la planification du chantier"},
            {23, "CP2-3", "E32", "CP2-3 Respecter l'organisation matérielle de l'intervention"},
            {31, "CP3-1", "E31", "CP3-1 Informer sa hiérarchie du déroulement des interventions"},
            {41, "CP4-1", "E32", "CP4-1 Mettre en oeuvre des matériels"},
            {42, "CP4-2", "E32", "CP4-2 Assurer l'évacuation des déchets"},
            {43, "CP4-3", "E22", "CP4-3 Réagir en fonction des risques évalués"},
            {44, "CP4-4", "E31", "CP4-4 Réagir en cas d’incident ou d’accident"},
            {45, "CP4-5", "E32", "CP4-5 Réaliser des opérations de maintenance"},
            {51, "CP5-1", "E32", "CP5-1 Contrôler les paramètres physiques de l’environnement"},
            {52, "CP5-2", "E32", "CP5-2 Participer au contrôle de la qualité"},
            {53, "CP5-3", "E32", "CP5-3 Participer au contrôle final"},
        },
        "AC"};
    return e;
}

namespace {
const Edition* edition_en_service = nullptr;
}

const Edition& edition() {
    return edition_en_service ? *edition_en_service : edition_dore();
}
void choisir_edition(const Edition& e) {
    edition_en_service = &e;
}
