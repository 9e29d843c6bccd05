#pragma once
// Ce que montrent les vues de suivi (classe, notes des TP, fiche élève, graphique, épreuves CCF),
// calculé depuis l'enregistrement. Les fenêtres ne font que peindre ces résultats.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/edition.h"
#include "data/fichier_suivi.h"
#include "grading/evaluation_competences.h"

// Colonne d'une compétence dans les grilles de suivi (k = 1 … 15, dans l'ordre des numéros).
struct ColonneCompetence {
    QString code;    // "CP1-1"
    QString epreuve; // "E21"
    QColor bande;    // couleur de l'épreuve (première ligne d'en-tête)
    QColor groupe;   // couleur du groupe de compétences (deuxième ligne d'en-tête)
};
const std::vector<ColonneCompetence>& table_competences();

// Couleur de fond d'un statut : lettre de l'acquis de l'édition ("AC", "VA"), "EC", "ED", "NA" ; rien sinon.
std::optional<QColor> couleur_statut(const QString& texte);
// Textes et fonds fixes des en-têtes, les mêmes dans les fenêtres et dans les classeurs exportés.
inline const QString titre_colonne_fiche = "Fiche";
inline const QString titre_colonne_eleve = "Elève";
inline const QStringList titres_notes{"N°", "Elève", "Moyenne"};
inline const QColor fond_titre_TP(0xFF, 0xFF, 0xC1);  // titres des TP, couchés
inline const QColor fond_numero_TP(0xFF, 0xCB, 0x97); // "TP1", "TP2"…
inline const QString titre_colonne_numero = "N°";

// Fichier de définition d'une épreuve, relatif au dossier du programme (E21 et E22 partagent le leur).
QString fichier_definition_epreuve(const QString& epreuve);

// Panneau d'aide du suivi de la classe sous la souris : colonne de la grille, bande de l'en-tête
// (0 : épreuve, 1 : compétence) ou -1 sur les lignes des élèves. `descriptions` : une ligne par compétence,
// pour une édition sans descriptions RTF.
struct AideSuivi {
    enum Genre { inchange, vide, texte, fichier_rtf } genre = vide;
    QString contenu; // le texte, ou le fichier RTF relatif au dossier du programme
    bool operator==(const AideSuivi&) const = default;
};
inline const QString aide_fiche_eleve = QStringLiteral("Double cliquer pour accéder à la fiche élève");
AideSuivi aide_suivi_classe(int colonne, int bande, const QStringList& descriptions);

// Nombre écrit avec une décimale et un point, arrondi au plus loin de zéro sur les chiffres décimaux
// (12.25 → "12.3", 9.96 → "10.0").
QString texte_une_decimale(double valeur);

// Ligne d'un élève : sa place dans la classe (les commandes agissent sur cette place), son nom, ses statuts.
struct LigneStatuts {
    int place = 0;
    QString nom;
    QStringList statuts; // une case par colonne de compétence
};

// Statuts de l'élève dans chaque compétence de l'édition, tels que la grille de la classe les montre (0 ne compte
// pas ; vide sans valeur comptée), d'après ses valeurs des semestres 1 … m. La grille et la synthèse de la classe
// les tirent toutes deux d'ici.
QStringList statuts_suivi_classe(const TFichierSuivi& f, const TEleve& e, int jusqu_au_semestre = 6);
// Les mêmes d'après un bilan des valeurs de la grille (exclues_suivi_classe).
QStringList statuts_du_bilan(const TFichierSuivi& f, const bilans_competences& b);
// Les mêmes à la fin de chaque semestre 1 … n : élément m - 1 = statuts_suivi_classe(f, e, m), le bilan complété
// semestre après semestre plutôt que refait.
std::vector<QStringList> statuts_par_semestre(const TFichierSuivi& f, const TEleve& e, int n);
// Suivi de la classe c : un statut par compétence de l'édition, de tous les semestres.
std::vector<LigneStatuts> remplir_suivi_classe(const TFichierSuivi& f, int c);

// Notes des TP de la classe c au semestre m.
struct CaseNote {
    QString texte;
    bool rouge = false; // note ou moyenne sous 10
};
struct LigneNotes {
    int place = 0;
    QString nom;
    CaseNote moyenne;
    QList<CaseNote> notes; // une case par TP de `TableauNotes::TPs`
};
struct TPColonne {
    int numero = 0; // emplacement du TP dans le semestre : "TP" + numero
    QString titre;
};
struct TableauNotes {
    QList<TPColonne> TPs;
    std::vector<LigneNotes> lignes;
};
// Emplacements du semestre qui portent un TP, dans l'ordre.
QList<TPColonne> TP_du_semestre(const TFichierSuivi& f, int m);
TableauNotes remplir_notes_classe(const TFichierSuivi& f, int c, int m);

// Fiche d'un élève : bilan de toutes ses valeurs (0 compte) et une ligne par résultat.
struct LigneResultat {
    QString nom_TP;
    QStringList valeurs; // 15 cases : valeur, "abs" ou vide
};
struct FicheEleve {
    int place = 0; // 0 : aucun élève de ce nom dans la classe
    bilans_competences bilans{};
    QStringList statuts, evaluations, validations, moyennes; // 15 cases chacune, vides sans évaluation
    int plus_grand_nombre = 0;         // nombre d'évaluations le plus grand, échelle du graphique
    std::vector<LigneResultat> lignes; // ordre des semestres, puis des places
};
// L'élève est le dernier de ce nom dans la classe c.
FicheEleve remplir_fiche_eleve(const TFichierSuivi& f, int c, const QString& nom);
// Fiche de l'élève de la place s (1..30) de la classe c ; place 0 si elle est vide.
FicheEleve remplir_fiche_place(const TFichierSuivi& f, int c, int s);

// Graphique de diagnostic : deux barres par compétence (évaluations, validations).
struct BarresCompetence {
    int hauteur_1 = 0, hauteur_2 = 0;
    QColor couleur_1, couleur_2;
    QString etiquette_1, etiquette_2; // nombres écrits au-dessus des barres
    QString libelle;                  // "CP11" sous la paire
    QString statut;
};
struct Graphique {
    int echelle = 0; // pixels par évaluation ; 0 quand l'élève n'a aucune évaluation
    std::vector<BarresCompetence> barres;
};
Graphique remplir_graphique(const FicheEleve& fiche);

// Épreuves CCF de l'édition en service : une ligne par vue, et la même vue pour toutes.
const std::vector<EpreuveCCF>& epreuves_CCF();
// Épreuve ouverte par cette valeur de `epreuve_choisie`, ou nulle.
const EpreuveCCF* epreuve_choisie_CCF(int numero);
// Statuts des compétences de l'épreuve pour chaque élève de la classe c ; vides pour un élève sans
// aucune valeur comptée ; "x" pour une compétence que le choix de l'EP2.2 écarte, dans la vue qui en dépend.
std::vector<LigneStatuts> remplir_suivi_epreuve(const TFichierSuivi& f, int c, const EpreuveCCF& e);

inline const QString aucun_eleve_classe = QStringLiteral("Aucun élève pour cette classe.");
// Nombre d'élèves de la classe c (noms non vides).
int nombre_eleves(const TFichierSuivi& f, int c);
