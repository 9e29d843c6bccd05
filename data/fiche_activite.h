#pragma once
// La fiche d'activité : un enregistrement de taille fixe, écrit octet pour octet dans le .SEN.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "data/chaine.h"

#pragma pack(push, 1)

// 128 cases de 256 octets puis deux octets : positions de l'option et du type de séquence dans leurs listes.
struct TFicheActivite {
    chaine<255> repere;
    chaine<255> niveau;
    chaine<255> option;
    chaine<255> type_sequence;
    chaine<255> systeme;
    chaine<255> lieu;
    chaine<255> temps_prevu;
    chaine<255> centre_interet;
    tableau<chaine<255>, 15> prerequis;
    tableau<chaine<255>, 15> en_ayant;
    tableau<chaine<255>, 15> on_demande;
    tableau<chaine<255>, 15> criteres_evaluation;
    tableau<chaine<255>, 15> evaluation;
    tableau<chaine<255>, 15> taches;
    tableau<chaine<255>, 15> savoirs;
    tableau<chaine<255>, 15> competences;
    uint8_t position_option;
    uint8_t position_type;
};

#pragma pack(pop)

static_assert(sizeof(TFicheActivite) == 32770);
static_assert(offsetof(TFicheActivite, niveau) == 256 * 1);
static_assert(offsetof(TFicheActivite, centre_interet) == 256 * 7);
static_assert(offsetof(TFicheActivite, prerequis) == 256 * 8);
static_assert(offsetof(TFicheActivite, en_ayant) == 256 * 23);
static_assert(offsetof(TFicheActivite, on_demande) == 256 * 38);
static_assert(offsetof(TFicheActivite, criteres_evaluation) == 256 * 53);
static_assert(offsetof(TFicheActivite, evaluation) == 256 * 68);
static_assert(offsetof(TFicheActivite, taches) == 256 * 83);
static_assert(offsetof(TFicheActivite, savoirs) == 256 * 98);
static_assert(offsetof(TFicheActivite, competences) == 256 * 113);
static_assert(offsetof(TFicheActivite, position_option) == 32768);
static_assert(offsetof(TFicheActivite, position_type) == 32769);

// La fiche en cours d'édition.
extern TFicheActivite fiche_activite;

// Vide les 8 textes d'en-tête et les 15 × 8 lignes ; les deux positions reviennent à 0.
void vider_fiche(TFicheActivite& f);

bool lire_fichier_fiche(const QString& chemin, TFicheActivite& f, QString* erreur);
bool ecrire_fichier_fiche(const QString& chemin, const TFicheActivite& f, QString* erreur);
