#pragma once
// Règles de la saisie des classes : listes d'élèves, déplacements d'élèves dans le fichier de suivi.
// La position n d'une liste et l'élève n de sa classe décrivent toujours le même élève.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "data/fichier_suivi.h"

constexpr int eleves_par_classe = 30;

// Liste d'une classe telle que l'écran la montre : un nom et sa coche par élève.
struct liste_classe {
    QStringList noms;
    QList<bool> coches;
};

// Noms non vides des élèves 1..30 de la classe c, dans l'ordre des places.
QStringList noms_classe(const TFichierSuivi& f, int c);

// Ajout d'un nom saisi à une liste (rien n'est écrit dans le fichier).
enum class resultat_ajout { ajoute, vide, classe_pleine, doublon };
resultat_ajout ajouter_nom(QStringList& noms, const QString& saisie);

// Vrai si l'élève de la classe c qui porte ce nom a au moins un TP noté.
bool eleve_a_des_TP_notes(const TFichierSuivi& f, int c, const QString& nom);

// Supprime l'élève de la place p (1..30) de la classe c ; les suivants remontent d'une place.
void supprimer_eleve(TFichierSuivi& f, int c, int p);

// Trie les noms sans tenir compte de la casse et range les élèves de la classe c dans cet ordre ;
// un nom sans élève dans le fichier reçoit une place vide. Rend la liste triée.
QStringList ordre_alphabetique(TFichierSuivi& f, int c, const QStringList& noms);

// Nombre d'élèves de la classe suivante si les élèves cochés de `source` y passent.
int eleves_apres_transfert(const liste_classe& source, const liste_classe& cible);

// Passage des élèves cochés de la classe c (1 ou 2) en classe c + 1, fin d'année scolaire.
// Faux, et rien ne change, si la classe suivante dépasserait 30 élèves.
bool transferer_eleves(TFichierSuivi& f, int c, liste_classe& source, liste_classe& cible);

// Retire les élèves cochés de terminale (fin de scolarité).
void supprimer_eleves_coches(TFichierSuivi& f, liste_classe& terminale);

// Écrit l'année scolaire et les noms des trois listes, place par place ; les résultats restent.
void valider_classes(TFichierSuivi& f, const QString& annee, const std::array<QStringList, 3>& noms);
