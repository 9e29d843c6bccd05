#pragma once
// Seuils N1, N2, N3 de chaque compétence : liste des compétences, valeurs affichées, enregistrement.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "data/fichier_suivi.h"

constexpr int max_lignes_seuils = 31;

// Valeurs montrées pour un seuil jamais fixé (-1) : N1 8, N2 2, N3 12.
QString seuil_par_defaut(int j);

// Lit liste_competences.txt (31 lignes au plus) ; chaque ligne porte le chiffre de son groupe en troisième caractère.
bool lire_liste_competences(const QString& dossier, QStringList& lignes, QString* erreur);

// Numéro de groupe (1, 2, …) de chaque ligne : un groupe change dès que le chiffre diffère.
std::vector<int> groupes_des_lignes(const QStringList& lignes);

// Lignes de la grille et numéro de groupe de chacune : le fichier de liste de l'édition s'il en a un,
// sinon les intitulés de ses compétences, groupés par le chiffre des dizaines de leur code.
bool lignes_des_parametres(const QString& dossier, QStringList& lignes, std::vector<int>& groupes, QString* erreur);

// Noms proposés pour le groupe g : "1" (ou "2"), ceux de l'édition, et le nom du fichier s'il est autre.
QStringList choix_nom_groupe(const TFichierSuivi& f, int g);
// Ratio par défaut des TP et noms des deux groupes (3 caractères au plus).
void enregistrer_ratio_et_groupes(TFichierSuivi& f, int ratio, const QString& nom_1, const QString& nom_2);
extern const QString question_ratio_defaut;

// Texte du seuil j (1 = N1, 2 = N2, 3 = N3) de la ligne k, ou sa valeur par défaut.
QString texte_seuil(const TFichierSuivi& f, int j, int k);

// Enregistre les lignes 1..nombre_lignes depuis les cellules. Toutes les cellules sont vérifiées d'abord :
// une seule cellule qui n'est pas un entier et rien n'est changé.
bool enregistrer_seuils(TFichierSuivi& f, int nombre_lignes, const std::function<QString(int j, int k)>& cellule,
                        QString* erreur);
