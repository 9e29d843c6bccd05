#pragma once
// Classeurs de tableur des vues de suivi : les mêmes lignes, colonnes, textes et couleurs que la fenêtre,
// tirés des mêmes fonctions qu'elle (remplir_suivi_classe, remplir_notes_classe…).
#include <QDate>
#include <QString>

#include "data/edition.h"
#include "data/fichier_suivi.h"
#include "shell/classeur.h"
#include "tracking/regles_synthese.h"

// "seconde", "première", "terminale" pour la classe 1, 2, 3.
QString nom_niveau(int classe);

// `titre` : première ligne de la feuille (ce qu'elle montre, la classe et le fichier).
FeuilleClasseur feuille_suivi_classe(const TFichierSuivi& f, int c, const QString& titre);
FeuilleClasseur feuille_notes_classe(const TFichierSuivi& f, int c, int m, const QString& titre);
// Feuille vide (sans lignes) quand aucun élève de ce nom n'est dans la classe.
FeuilleClasseur feuille_fiche_eleve(const TFichierSuivi& f, int c, const QString& nom, const QString& titre);
FeuilleClasseur feuille_suivi_epreuve(const TFichierSuivi& f, int c, const EpreuveCCF& e, const QString& titre);
FeuilleClasseur feuille_suivi_savoirs(const TFichierSuivi& f, int c, int groupe, const QString& nom_groupe,
                                      const QString& titre);
// Synthèse de la classe : une ligne par compétence, les élèves de chaque statut puis leur part de la classe en pour
// cent, et le graphique de ces nombres en barres empilées aux couleurs des statuts.
FeuilleClasseur feuille_synthese_classe(const PageSynthese& page, const QString& titre);
// Progression : pour chaque compétence, les élèves de chaque statut à la fin de chaque semestre.
FeuilleClasseur feuille_progression_classe(const PageSynthese& page);

// Noms des classeurs, datés du jour de l'export : "Suivi terminale 2026-12-13"…
QString nom_classeur_suivi_classe(int c, QDate jour);
QString nom_classeur_notes(int c, int m, QDate jour);
QString nom_classeur_fiche(const QString& nom, QDate jour);
QString nom_classeur_epreuve(const EpreuveCCF& e, int c, QDate jour);
QString nom_classeur_savoirs(int c, const QString& nom_groupe, QDate jour);
QString nom_classeur_synthese(int c, QDate jour);
