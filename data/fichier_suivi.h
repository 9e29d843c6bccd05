/*
 * Declares the byte-exact layout of the .SCO tracking file as packed structs: three classes of
 * thirty students, each with six semesters of 56 TP results, plus six semesters of 28 TP
 * definitions, the tracking parameters, the rotations and the tracked savoirs. Packing to one byte
 * removes compiler padding, so the remplissage fields stand for the gaps the file itself contains.
 * The static_asserts pin every size and offset the format relies on, turning any layout change
 * into a build error.
 */
#pragma once
// Le fichier de suivi : un enregistrement de taille fixe, écrit octet pour octet dans le .SCO.
#include <cstddef>
#include <cstdint>

#include "data/chaine.h"

// The record is read and written as raw memory, so integers and doubles must already be in the
// file's little-endian order; the build fails on any other host.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "les fichiers .SCO sont en petit-boutiste");
static_assert(sizeof(double) == 8 && sizeof(int32_t) == 4);

constexpr double valeur_absent = 100.0;
constexpr double pas_de_valeur = -1.0;

#pragma pack(push, 1)

struct TNoteQuestion {
    chaine<5> repere;
    chaine<4> note;
};

// Worked offsets: two doubles take 16 bytes, chaine<50> takes 51 (reaching 67), 50 questions of 11
// bytes reach 617, seven padding bytes bring competences to 624, and 31 doubles end the record at
// 872.
struct TResultatTP {
    double note_TP;
    double moyenne_competences;
    chaine<50> nom_TP;
    tableau<TNoteQuestion, 50> questions;
    uint8_t remplissage[7];
    tableau<double, 31> competences;
};

// A 101-byte name and 3 padding bytes put resultats at 104. The 6 × 56 × 872 = 292992 bytes that
// follow bring the total to 293096.
struct TEleve {
    chaine<100> nom;
    uint8_t remplissage[3];
    tableau<tableau<TResultatTP, 56>, 6> resultats;
};

using TClasse = tableau<TEleve, 30>;

struct TQuestionTP {
    int32_t competence;
    chaine<5> repere;
    chaine<5> bareme;
};

struct TDefinitionTP {
    int32_t groupe;
    chaine<20> ratio;
    chaine<6> CI;
    int32_t numero;
    chaine<50> intitule;
    uint8_t remplissage;
    tableau<TQuestionTP, 50> questions;
    tableau<double, 31> points_competences;
    tableau<chaine<255>, 20> textes_reserves;
    tableau<chaine<255>, 20> activites;
};

struct TParametres {
    chaine<31> competences_EP22;
    int32_t ratio_defaut;
    tableau<tableau<int32_t, 31>, 3> seuils;
    chaine<3> nom_groupe_1;
    chaine<3> nom_groupe_2;
};

struct TTPRotation {
    chaine<50> nom_TP;
    chaine<20> date;
};

struct TBinome {
    chaine<50> eleve_1;
    chaine<50> eleve_2;
};

struct TRotation {
    chaine<20> nom_rotation;
    tableau<TTPRotation, 8> TP_rotation;
    tableau<TBinome, 8> binomes;
};

struct TSavoirSuivi {
    chaine<255> texte;
    int32_t nombre;
};

// A one-byte booleen, a 21-byte year and 2 padding bytes put classes at 24. The 3 × 8792880 bytes
// of classes end at 26378664, where the TP definitions begin.
struct TFichierSuivi {
    booleen fusion;
    chaine<20> annee_scolaire;
    uint8_t remplissage_1[2];
    tableau<TClasse, 3> classes;
    tableau<tableau<TDefinitionTP, 28>, 6> TP;
    TParametres parametres_suivi;
    tableau<tableau<tableau<TRotation, 5>, 2>, 6> rotations;
    tableau<tableau<tableau<TSavoirSuivi, 350>, 2>, 3> savoirs_suivis;
    uint8_t remplissage_2[4];
};

#pragma pack(pop)

// Les tailles et les positions sont celles des fichiers échangés : toute dérive casse la compatibilité.
static_assert(sizeof(TNoteQuestion) == 11);
static_assert(sizeof(TResultatTP) == 872);
static_assert(offsetof(TResultatTP, nom_TP) == 16);
static_assert(offsetof(TResultatTP, questions) == 67);
static_assert(offsetof(TResultatTP, competences) == 624);
static_assert(sizeof(TEleve) == 293096);
static_assert(offsetof(TEleve, resultats) == 104);
static_assert(sizeof(TClasse) == 8792880);
static_assert(sizeof(TQuestionTP) == 16);
static_assert(offsetof(TQuestionTP, repere) == 4 && offsetof(TQuestionTP, bareme) == 10);
static_assert(sizeof(TDefinitionTP) == 11376);
static_assert(offsetof(TDefinitionTP, ratio) == 4 && offsetof(TDefinitionTP, CI) == 25);
static_assert(offsetof(TDefinitionTP, numero) == 32 && offsetof(TDefinitionTP, intitule) == 36);
static_assert(offsetof(TDefinitionTP, questions) == 88);
static_assert(offsetof(TDefinitionTP, points_competences) == 888);
static_assert(offsetof(TDefinitionTP, textes_reserves) == 1136);
static_assert(offsetof(TDefinitionTP, activites) == 6256);
static_assert(sizeof(TParametres) == 416);
static_assert(offsetof(TParametres, ratio_defaut) == 32 && offsetof(TParametres, seuils) == 36);
static_assert(offsetof(TParametres, nom_groupe_1) == 408 && offsetof(TParametres, nom_groupe_2) == 412);
static_assert(sizeof(TTPRotation) == 72 && sizeof(TBinome) == 102);
static_assert(sizeof(TRotation) == 1413);
static_assert(offsetof(TRotation, TP_rotation) == 21 && offsetof(TRotation, binomes) == 597);
static_assert(sizeof(TSavoirSuivi) == 260);
static_assert(sizeof(TFichierSuivi) == 28921032);
static_assert(offsetof(TFichierSuivi, annee_scolaire) == 1);
static_assert(offsetof(TFichierSuivi, classes) == 24);
static_assert(offsetof(TFichierSuivi, TP) == 26378664);
static_assert(offsetof(TFichierSuivi, parametres_suivi) == 28289832);
static_assert(offsetof(TFichierSuivi, rotations) == 28290248);
static_assert(offsetof(TFichierSuivi, savoirs_suivis) == 28375028);
static_assert(sizeof(tableau<tableau<TDefinitionTP, 28>, 6>) == 6 * 318528);
static_assert(sizeof(tableau<tableau<tableau<TRotation, 5>, 2>, 6>) == 6 * 14130);
static_assert(sizeof(tableau<tableau<tableau<TSavoirSuivi, 350>, 2>, 3>) == 3 * 182000);
