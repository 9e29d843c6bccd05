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

// Texte du seuil j (1 = N1, 2 = N2, 3 = N3) de la ligne k, ou sa valeur par défaut.
QString texte_seuil(const TFichierSuivi& f, int j, int k);

// Enregistre les lignes 1..nombre_lignes depuis les cellules. Toutes les cellules sont vérifiées d'abord :
// une seule cellule qui n'est pas un entier et rien n'est changé.
bool enregistrer_seuils(TFichierSuivi& f, int nombre_lignes, const std::function<QString(int j, int k)>& cellule,
                        QString* erreur);
