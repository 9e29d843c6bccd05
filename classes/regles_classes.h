#pragma once
// Règles de la saisie des classes : listes d'élèves, déplacements d'élèves dans le fichier de suivi.
// La position n d'une liste et l'élève n de sa classe décrivent toujours le même élève.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "data/fichier_suivi.h"

constexpr int eleves_par_classe = 30;
// Longueur d'un nom dans le fichier de suivi.
constexpr int longueur_nom_eleve = 100;

// Liste d'une classe telle que l'écran la montre : un nom, sa coche et sa place par élève. Chaque ligne garde
// la place de son élève, même quand la classe a une place vide avant lui (fichier abîmé ou venu d'ailleurs) ;
// les lignes vont dans l'ordre des places.
struct liste_classe {
    QStringList noms;
    QList<bool> coches;
    QList<int> places; // 1..30
};

// Noms non vides des élèves 1..30 de la classe c, dans l'ordre des places.
QStringList noms_classe(const TFichierSuivi& f, int c);
// Élèves nommés de la classe c, chacun à sa place, tous cochés ou tous décochés.
liste_classe lire_classe(const TFichierSuivi& f, int c, bool coches);
// Place qui suit la dernière de la liste (1 pour une liste vide) ; au-delà de 30, la classe n'a plus de place.
int place_suivante(const liste_classe& l);

// Ajout d'un nom saisi en fin de liste, décoché, à la place suivante (rien n'est écrit dans le fichier).
// Places où des noms peuvent encore s'ajouter : après le dernier élève de la liste, dans la limite de la classe.
int places_libres(const liste_classe& l);
enum class resultat_ajout { ajoute, vide, classe_pleine, doublon };
resultat_ajout ajouter_nom(liste_classe& l, const QString& saisie);
// Nom saisi tel que le fichier le gardera : sans blancs autour, ses lettres rapprochées de ce que Windows-1252 a
// ("Nguyễn" → "Nguyên") plutôt que changées en "?" à l'écriture ; la liste le montre ainsi dès la saisie.
QString nom_saisi(const QString& saisie);

// Clé qui reconnaît un même élève écrit autrement : ses lettres et chiffres seuls, sans accents ni majuscules
// ("Morel, Jade", "MOREL Jade" et "Morel Jade" sont le même élève).
QString cle_nom(const QString& nom);
// Noms d'une liste importée ajoutés un à un comme des noms saisis, tels que le fichier peut les garder : lettres
// hors de Windows-1252 approchées, coupés à la longueur d'un nom. Un nom que la classe a déjà, à la clé près,
// n'est pas ajouté une seconde fois.
struct bilan_import_liste {
    int ajoutes = 0, deja_presents = 0, classe_pleine = 0;
    QStringList coupes;    // noms ajoutés après avoir été coupés
    QStringList approches; // noms ajoutés dont des lettres ont perdu leur accent ou sont devenues "?"
};
bilan_import_liste ajouter_noms_importes(liste_classe& l, const QStringList& noms);
// "<n> élèves ajoutés, <m> déjà présents, <k> non ajoutés : classe pleine", puis les noms coupés et les noms
// approchés.
QString texte_bilan_import(const bilan_import_liste& b);

// Vrai si l'élève de la place p de la classe c a au moins un TP noté.
bool eleve_a_des_TP_notes(const TFichierSuivi& f, int c, int p);

// Supprime l'élève de la place p (1..30) de la classe c ; les suivants remontent d'une place.
void supprimer_eleve(TFichierSuivi& f, int c, int p);
// La même chose pour l'élève de la ligne `rang` (0..) de la liste, qui suit le déplacement.
void supprimer_ligne_eleve(TFichierSuivi& f, int c, liste_classe& l, int rang);

// Trie les lignes sans tenir compte de la casse et range chaque élève de la classe c à la place de sa ligne ;
// une ligne sans élève dans le fichier (nom pas encore validé) reçoit une place aux résultats vides.
void ordre_alphabetique(TFichierSuivi& f, int c, liste_classe& l);

// Nombre d'élèves de la classe suivante si les élèves cochés de `source` y passent.
int eleves_apres_transfert(const liste_classe& source, const liste_classe& cible);
// Vrai si les élèves cochés de `source` trouvent tous une place après le dernier élève de `cible`.
bool places_pour_transfert(const liste_classe& source, const liste_classe& cible);

// Passage des élèves cochés de la classe c (1 ou 2) en classe c + 1, fin d'année scolaire.
// Faux, et rien ne change, si la classe suivante n'a pas la place de les recevoir.
bool transferer_eleves(TFichierSuivi& f, int c, liste_classe& source, liste_classe& cible);

// Retire les élèves cochés de terminale (fin de scolarité).
void supprimer_eleves_coches(TFichierSuivi& f, liste_classe& terminale);

// Écrit l'année scolaire et le nom de chaque ligne des trois listes à sa place ; les résultats restent.
void valider_classes(TFichierSuivi& f, const QString& annee, const std::array<liste_classe, 3>& listes);
