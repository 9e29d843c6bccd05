#pragma once
// Règles des TP d'un semestre et des lignes d'un TP : ajout, insertion, suppression, numérotation,
// enregistrement et annulation. Aucune boîte de dialogue ici : chaque règle rend ce qui s'est passé
// (un refus est un texte à montrer, vide quand tout s'est bien passé).
#include <QString>
#include <QStringList>

#include "data/fichier_suivi.h"

constexpr int max_TP_semestre = 28;
constexpr int max_lignes_TP = 50;

// État de l'éditeur de TP, partagé avec la copie et l'échange de TP.
extern bool nouveau_TP; // l'emplacement a été créé pour un nouveau TP
extern bool TP_copie;   // un autre TP a été copié dans l'emplacement
extern bool edition_TP; // un TP existant est modifié ("Voir, modifier")
extern TDefinitionTP tampon_TP;

// ---- TP d'un semestre (emplacements 1..28, occupés sans trou à partir de 1) ----

// Nombre d'emplacements du semestre dont l'intitulé n'est pas vide.
int nombre_TP(const TFichierSuivi& f, int semestre);
// Dernier emplacement occupé (0 si aucun) : la liste montre les lignes 1..celui-ci.
int dernier_TP(const TFichierSuivi& f, int semestre);

// Colonnes de la liste des TP : numéro, intitulé, une par compétence de l'édition.
int colonnes_de_la_liste_TP();
// Textes des colonnes de la ligne du TP k dans la liste des TP.
QStringList colonnes_liste_TP(const TDefinitionTP& tp, int k);
// Poids d'une compétence tel que la liste l'écrit : largeur 2, sans décimale.
QString texte_poids(double poids);

// Prépare l'emplacement d'un nouveau TP à la suite des autres ; rend son numéro, 0 si le semestre est plein.
int nouvel_emplacement_TP(TFichierSuivi& f, int semestre);
// Insère un emplacement vide avant le TP r (r..n descendent d'un cran) ; faux si le semestre est plein.
bool inserer_TP(TFichierSuivi& f, int semestre, int r);
// Supprime le TP r : les suivants remontent, les rotations du semestre perdent son nom (leurs dates restent).
// Les résultats des élèves ne sont pas touchés.
void supprimer_TP(TFichierSuivi& f, int semestre, int r);
// Retire l'emplacement k et fait remonter les TP qui le suivent.
void retirer_emplacement_TP(TFichierSuivi& f, int semestre, int k);

// "Annuler" de l'éditeur : vide un TP copié, retire un nouvel emplacement, rend à un TP modifié son état
// d'avant (`tampon`), dans cet ordre.
void annuler_TP(TFichierSuivi& f, int semestre, int k, bool nouveau, bool copie, bool edition,
                const TDefinitionTP& tampon);

// Vrai si un autre TP du semestre que k porte exactement ce titre (tel qu'il serait enregistré).
bool intitule_pris(const TFichierSuivi& f, int semestre, int k, const QString& titre);

// Ce que "Valider" range dans l'emplacement, en plus des compétences et barèmes déjà en place.
struct SaisieTP {
    QString intitule;
    int groupe = 0; // 1, 2, 3 ("TC"), 0 si rien n'est choisi
    QString ratio;
    QStringList reperes;   // repères des lignes, dans l'ordre
    QStringList activites; // tâches associées
};
void enregistrer_TP(TFichierSuivi& f, int semestre, int k, const SaisieTP& saisie);

// ---- Lignes d'un TP : titres ("A") et questions ("A1", "Ab") ----

enum class Style { lettres, chiffres }; // "A, B, C, etc..." / "1, 2, 3, etc..."

struct Numerotation {
    Style titres = Style::lettres;
    Style questions = Style::chiffres;
    bool automatique = true;
};

// La liste des repères de l'éditeur et ses compteurs.
struct LignesTP {
    QStringList reperes;
    int compteur_titres = 0;    // nombre de titres
    int compteur_questions = 0; // questions sous le dernier titre ajouté
};

// Un repère d'un seul caractère est un titre.
inline bool est_titre(const QString& repere) {
    return repere.size() == 1;
}

// Repère du titre t ; refus si t dépasse l'alphabet ou les chiffres d'un seul caractère.
QString repere_titre(int t, Style style, QString* refus = nullptr);
QString repere_question(const QString& titre, int q, Style style, QString* refus = nullptr);

// Recharge la liste depuis les repères non vides du TP ; compteur_titres = nombre de titres.
LignesTP lire_lignes(const TDefinitionTP& tp);

// Renumérote toute la liste ; refus (liste inchangée) si un repère dépasserait les limites.
QString renumeroter(LignesTP& l, const Numerotation& n);

QString ajouter_titre(LignesTP& l, const Numerotation& n);
QString ajouter_question(LignesTP& l, const Numerotation& n);
// Insère une ligne vide au-dessus de la ligne r (1..) ; sans effet sur la première ligne.
QString inserer_ligne(TDefinitionTP& tp, LignesTP& l, int r, const Numerotation& n);
// Supprime la ligne r (1..) ; compétences et barèmes remontent avec leurs lignes.
QString supprimer_ligne(TDefinitionTP& tp, LignesTP& l, int r, const Numerotation& n);

// Retire les lignes sans repère ; les suivantes remontent avec leur compétence et leur barème.
void retirer_lignes_sans_repere(TDefinitionTP& tp, LignesTP& l);

// Numérotation manuelle : première ligne sans repère suivie d'une ligne qui en a un (0 si aucune).
int ligne_sans_repere(const QStringList& colonne_reperes);
