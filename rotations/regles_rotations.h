#pragma once
// Règles des rotations d'un semestre : liste, suppression, enregistrement de l'éditeur, binômes de
// l'année, planning et règles du glisser-déposer entre les listes de l'éditeur. Aucune boîte de
// dialogue ici : chaque règle rend ce qui s'est passé et la fenêtre décide de ce qu'elle montre.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "data/fichier_suivi.h"

constexpr int max_rotations = 5;
constexpr int max_TP_rotation = 8;
constexpr int binomes_par_groupe = 6;

// Classe des élèves d'un semestre : 1 pour les semestres 1 et 2, 2 pour 3 et 4, 3 pour 5 et 6.
int classe_du_semestre(int semestre);
// L'autre semestre de la même année : 1↔2, 3↔4, 5↔6.
int semestre_voisin(int semestre);
bool classe_a_des_eleves(const TFichierSuivi& f, int classe);
// Libellé du groupe g : "1" et "2" aux semestres 1 et 2, le nom enregistré (même vide) ensuite.
QString libelle_groupe(const TFichierSuivi& f, int semestre, int g);

// ---- Liste des rotations ----

struct RotationListee {
    int numero; // rotation 1..5 que la ligne montre
    QString nom;
};
// Rotations du semestre dont le nom (groupe 1) n'est pas vide, dans l'ordre des numéros.
QList<RotationListee> rotations_du_semestre(const TFichierSuivi& f, int semestre);
// Premier numéro sans nom, où "+" crée la nouvelle rotation ; 0 quand les cinq sont prises.
int rotation_libre(const TFichierSuivi& f, int semestre);
// Supprime la rotation r dans les deux groupes ; les suivantes jusqu'à la dernière de la liste remontent d'un
// cran et cette dernière se vide. Les rotations sans nom qui la suivent restent telles quelles.
void supprimer_rotation(TFichierSuivi& f, int semestre, int r);

// ---- Éditeur ----

// Contenu des listes de l'éditeur. binomes[k - 1] est la liste `binome_k` : 1..6 au groupe 1, 7..12 au groupe 2.
struct SaisieRotation {
    QString nom;
    std::array<QStringList, 2 * binomes_par_groupe> binomes;
    std::array<QStringList, 2> TP;    // `TP_dans_rotation_1`, `TP_dans_rotation_2`
    std::array<QStringList, 2> dates; // `dates_G1`, `dates_G2`
    bool operator==(const SaisieRotation&) const = default;
};

// Ce que l'éditeur montre de la rotation r : nom, binômes, TP et dates des deux groupes.
SaisieRotation lire_rotation(const TFichierSuivi& f, int semestre, int r);
// Élèves de la classe du semestre qui ne sont dans aucun binôme de la saisie.
QStringList eleves_libres(const TFichierSuivi& f, int semestre, const SaisieRotation& s);
// TP du semestre qui ne sont dans la liste d'aucun des deux groupes.
QStringList TP_libres(const TFichierSuivi& f, int semestre, const SaisieRotation& s);

// Enregistre la saisie dans la rotation r (vidée d'abord) et ses binômes dans les cinq rotations du semestre.
// Un groupe de plus de 8 TP n'enregistre ni TP ni date ; les dates au-delà du nombre de TP sont perdues.
void enregistrer_rotation(TFichierSuivi& f, int semestre, int r, const SaisieRotation& s);
// Écrit les binômes dans les cinq rotations du semestre, pour les deux groupes. Un binôme qui montre
// moins de deux noms laisse les champs qu'il ne remplit pas tels qu'ils étaient.
void ecrire_binomes(TFichierSuivi& f, int semestre, const std::array<QStringList, 2 * binomes_par_groupe>& binomes);

// ---- Planning ----

// Binômes du groupe g (1..2) qui montrent au moins un nom.
int binomes_remplis(const SaisieRotation& s, int g);
// Messages du contrôle avant l'export du groupe g (vide : le planning peut être fait).
QStringList controler_planning(const SaisieRotation& s, int g, const QString& libelle);
// TP (1..D) du binôme p à la date c, sur D dates : chacun passe sur chaque TP une fois.
int TP_du_planning(int p, int c, int D);

// ---- Glisser-déposer ----

enum class SorteListe { catalogue_TP, eleves, binome, TP_groupe_1, TP_groupe_2, autre };

// Vrai si la liste cible accepte ce qu'on y glisse depuis la source (`noms_cible` : éléments déjà dans
// la cible, `glisses` : nombre d'éléments glissés).
bool depot_accepte(SorteListe source, SorteListe cible, int noms_cible, int glisses);

struct Depot {
    QStringList source;
    QStringList cible;
};
// Résultat d'un dépôt : les éléments choisis (`choisis`, positions dans la source) quittent la source
// (déplacement) ou y restent (copie d'un groupe à l'autre) et s'insèrent dans la cible à la ligne `ligne`
// (à la fin quand elle est hors de la liste), dans leur ordre. Rien si le dépôt est refusé.
std::optional<Depot> deposer(SorteListe source, const QStringList& elements_source, QList<int> choisis,
                             SorteListe cible, const QStringList& elements_cible, int ligne);
