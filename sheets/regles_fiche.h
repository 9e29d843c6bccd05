#pragma once
// Règles de la fiche d'activité, sans fenêtre : passage entre la saisie et l'enregistrement .SEN,
// blocs et leurs limites, association des savoirs au suivi de la classe.
#include <QString>
#include <QStringList>
#include <array>

#include "data/fiche_activite.h"
#include "data/fichier_suivi.h"

// Les huit blocs de lignes, dans l'ordre de leurs cases dans le fichier.
enum class Bloc { prerequis, en_ayant, on_demande, criteres_evaluation, evaluation, taches, savoirs, competences };
constexpr int nombre_blocs = 8;

struct DescriptionBloc {
    Bloc bloc;
    const char* nom; // nom de l'objet de saisie
    int lignes;      // lignes enregistrées
    int caracteres;  // caractères permis dans la saisie
};
const std::array<DescriptionBloc, nombre_blocs>& blocs_fiche();
const DescriptionBloc& description(Bloc b);

tableau<chaine<255>, 15>& lignes_du_bloc(TFicheActivite& f, Bloc b);
const tableau<chaine<255>, 15>& lignes_du_bloc(const TFicheActivite& f, Bloc b);

// Ce que montre l'éditeur, champ par champ.
struct SaisieFiche {
    QString repere, niveau, option, type_sequence, systeme, lieu, temps_prevu, centre_interet;
    int position_option = 0; // place dans la liste des options, à partir de 0
    int position_type = 0;   // place dans la liste des types de séquence, à partir de 0
    std::array<QStringList, nombre_blocs> blocs;
    QStringList& lignes(Bloc b) { return blocs[size_t(b)]; }
    const QStringList& lignes(Bloc b) const { return blocs[size_t(b)]; }
};

// Remplit la fiche depuis la saisie : de chaque bloc, ses 7 ou 11 premières lignes seulement (une ligne plus
// longue que 255 caractères est coupée), les autres cases vides.
void remplir_fiche(TFicheActivite& f, const SaisieFiche& s);
// Lignes d'un bloc telles que l'éditeur les montre : ses cases non vides, dans l'ordre.
QStringList lignes_non_vides(const tableau<chaine<255>, 15>& cases);
// Saisie lue d'une fiche ; les deux positions sont celles des deux derniers octets.
SaisieFiche saisie_depuis_fiche(const TFicheActivite& f);

// Classe 1..3 d'un niveau "Seconde", "Première", "Terminale" ; 0 pour un autre texte.
int classe_du_niveau(const QString& niveau);
extern const QStringList niveaux_fiche;

// Groupes où les savoirs sont comptés, d'après la place de l'option : 0 → groupe 1, 1 → groupe 2,
// 2 ("TC") → les deux, aucune au-delà.
QList<int> groupes_de_l_option(int position_option);
// Ajoute chaque ligne non vide des savoirs de la fiche au suivi des savoirs de la classe de son niveau
// ("Seconde" 1, "Première" 2, "Terminale" 3 ; aucune pour un autre texte) ; vrai si le fichier de suivi a changé.
bool associer_savoirs(TFichierSuivi& f, const TFicheActivite& fiche);
