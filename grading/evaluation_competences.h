#pragma once
// Évaluation des compétences : des notes des questions à la note du TP, aux valeurs de compétences,
// puis aux statuts que montrent les vues de suivi. Aucune fenêtre ici : les fenêtres appellent ces règles.
#include <QList>
#include <QString>
#include <QStringList>

#include "data/fichier_suivi.h"

// Recherches par le texte exact, comme les liens du fichier ; 0 quand rien ne correspond.
int trouver_eleve(const TFichierSuivi& f, int c, const QString& nom); // le dernier élève de ce nom
int trouver_TP(const TFichierSuivi& f, int m, const QString& titre);  // le premier TP de ce titre
int trouver_resultat(const TFichierSuivi& f, int c, int s, int m, const QString& titre);
// Place où écrire le résultat : celle du TP, sinon la première libre ; 0 si les 56 sont prises par d'autres TP.
int place_resultat(const TFichierSuivi& f, int c, int s, int m, const QString& titre);

// Conversion d'une note ou d'un barème écrit avec un point ; faux pour un texte qui n'est pas un nombre.
bool convertir_nombre(const QString& texte, double& valeur);

// Calcule, pour l'élève et le TP de la classe c au semestre m, la note du TP sur 20, la valeur de chaque
// compétence évaluée et leur moyenne. Rend les lignes "note vide" des questions sans note.
QStringList calculer_resultat_TP(TFichierSuivi& f, int c, int m, const QString& eleve, const QString& titre);

// Contrôle d'une note saisie, dans la grille comme question par question : chiffres et point seulement,
// jamais au-dessus du barème. Une note vide est acceptée (elle efface la note).
enum class ControleNote { acceptee, caracteres_interdits, au_dessus_du_bareme };
ControleNote controler_note(const QString& note, const QString& bareme);
extern const QString message_note_au_dessus_du_bareme;

// Lettre A … E de la note sur ce barème (un texte qui n'est pas un nombre compte 0) ; vide hors de 0 … barème.
QString lettre_note(const QString& note, const QString& bareme);
// Note donnée par une lettre A … E sur ce barème, avec deux décimales ; vide pour une autre lettre.
QString note_lettre(const QString& lettre, const QString& bareme);

// Lignes du compte rendu d'un élève pour un TP ; rien s'il n'a pas de résultat pour ce TP.
// Les lignes "note vide" vont dans `erreurs`.
QStringList rapport_resultat_TP(const TFichierSuivi& f, int c, int m, const QString& eleve, const QString& titre,
                                QStringList* erreurs = nullptr);

// Validation d'une rotation : chaque élève puis, pour lui, chaque TP, dans l'ordre des listes.
// Avec `compter_savoirs`, les textes réservés des TP s'ajoutent au suivi des savoirs du groupe g.
QStringList valider_notation(TFichierSuivi& f, int c, int m, int g, const QStringList& eleves, const QStringList& TPs,
                             bool compter_savoirs);

// Enregistrement des notes d'un élève pour un TP.
enum class Ecriture { faite, eleve_inconnu, plus_de_place };
struct NoteSaisie {
    QString repere;
    QString note;
    QString bareme{}; // pour le contrôle de la saisie ; non écrit
};
// Ligne i de `lignes` = question i + 1 ; les lignes au-delà de la 50e sont ignorées.
Ecriture enregistrer_notes(TFichierSuivi& f, int c, int m, const QString& eleve, const QString& titre,
                           const QList<NoteSaisie>& lignes);
// Saisie de `texte` comme note de la ligne i, dans la grille comme question par question : la note prend un
// texte accepté, est vidée au-dessus du barème, reste telle quelle devant des caractères interdits (ou hors de
// la liste). Une note inchangée (le "ABS" d'un absent compris) est acceptée sans autre contrôle.
ControleNote saisir_note(QList<NoteSaisie>& lignes, qsizetype i, const QString& texte);
// "ABS" dans les 50 notes du résultat du TP ; les repères restent tels quels.
Ecriture marquer_absent(TFichierSuivi& f, int c, int m, const QString& eleve, const QString& titre);
QString message_plus_de_place(const QString& eleve);

// Bilan d'une compétence pour un élève, refait à chaque affichage d'une vue de suivi.
struct bilan_competence {
    int32_t nombre_evaluations = 0;
    int32_t nombre_validations = 0;
    double somme_valeurs = 0.0;
};
using bilans_competences = tableau<bilan_competence, 31>;

// Valeurs que chaque vue laisse hors du bilan.
extern const QList<double> exclues_suivi_classe; // absent, non évalué, 0
extern const QList<double> exclues_fiche_eleve;  // absent, non évalué (0 compte)
extern const QList<double> exclues_epreuves;     // absent, non évalué, 0

// Bilan des valeurs de compétences de l'élève dans les semestres 1 … m (toutes, dans les six semestres, par
// défaut) : l'enregistrement range les résultats par semestre, quel que soit le niveau de la classe.
bilans_competences bilan_eleve(const TFichierSuivi& f, const TEleve& eleve, const QList<double>& exclues,
                               int jusqu_au_semestre = 6);
// Ajoute au bilan les valeurs du semestre m (1 … 6) : bilan_eleve les ajoute semestre après semestre, une
// progression garde le bilan de chaque fin de semestre sans recompter les précédents.
void ajouter_semestre(bilans_competences& bilans, const TFichierSuivi& f, const TEleve& eleve,
                      const QList<double>& exclues, int m);
// Statut ("AC", "EC", "ED", "NA" ou vide) de la compétence i d'après son bilan et les seuils du fichier.
QString statut_bilan(const TFichierSuivi& f, int i, const bilan_competence& b);
