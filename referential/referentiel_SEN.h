#pragma once
// Référentiel du Bac Pro SEN : compétences de certification, activités, liens entre activités,
// compétences et savoirs, correspondance avec le BEP. Données fixes du programme.
#include <QString>
#include <QStringList>
#include <vector>

// Nœud des arbres des activités et des compétences : un texte et un numéro de fichier (0 = aucun).
struct NoeudReferentiel {
    int niveau;
    int fichier;
    QString texte;
};

// Les 31 codes "C11" … "C73", dans l'ordre du référentiel.
const QStringList& codes_competences_SEN();
// "C2-1   Faire un bilan de l'existant" : code, trois espaces, intitulé coupé par "..." s'il est long.
const QStringList& libelles_competences_SEN();
// Intitulé complet d'une compétence par son code "C21", vide pour un code inconnu.
QString titre_competence_SEN(const QString& code);

const std::vector<NoeudReferentiel>& arbre_activites_SEN();
const std::vector<NoeudReferentiel>& arbre_competences_SEN();

// Codes des compétences associées à l'activité de numéro n (11 … 45), vide pour un autre numéro.
QStringList competences_activite(int activite);
// Codes des compétences associées à la section "S0" … "S7", vide pour une autre.
QStringList competences_section(const QString& section);

struct LigneCorrespondance {
    QString code_BEP; // "C1-1"
    QString competence_BEP;
    QString code_bac_pro;       // "C2-1"
    QString competence_bac_pro; // vide sur les lignes sans équivalent rédigé
};
// Les 22 lignes du tableau de correspondance BEP SEN / Bac Pro SEN.
const std::vector<LigneCorrespondance>& correspondance_BEP();

extern const char* const niveaux_taxonomiques[4]; // "Je sais de quoi je parle" … "Je sais choisir"

// Libellés des compétences associées au nœud d'indice i de l'arbre des savoirs : celles de sa section
// ("S0" … "S7" en tête de son texte, ou de celui de son parent pour une ligne sans enfants), sinon aucune.
QStringList competences_savoir(int indice);
