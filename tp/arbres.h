#pragma once
// Arbres fixes du référentiel (compétences, activités) et liste guidée des compétences d'un TP.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Une rubrique et ses feuilles ; une feuille porte un code, une rubrique n'en porte pas.
struct FeuilleArbre {
    int code;
    QString texte;
};
struct RubriqueArbre {
    QString titre;
    std::vector<FeuilleArbre> feuilles;
};

// Arbre du choix complet : feuilles de code 11 … 53.
const std::vector<RubriqueArbre>& arbre_competences();
// Les 15 intitulés de la liste guidée, dans l'ordre des numéros, avec l'apostrophe droite.
const QStringList& libelles_competences();
// Intitulé guidé de la compétence de code `code`, vide pour un code inconnu.
QString libelle_competence(int code);
// Arbre des activités : feuilles = textes des tâches, code = code_tache.
const std::vector<RubriqueArbre>& arbre_activites();

// Code d'une tâche tiré de son texte ("T1.10 …" donne 110) ; 0 si le texte n'en donne pas.
int code_tache(const QString& texte);
// Codes des compétences proposées pour une tâche ; vide pour un autre code.
QList<int> competences_par_tache(int code);
// Code lu dans un intitulé guidé : caractères 3 à 5 sans le tiret ("CP4-2 …" donne 42) ; -1 sinon.
int code_libelle(const QString& libelle);

// Liste du choix guidé : les intitulés des compétences proposées par les tâches associées,
// triés et chacun une seule fois.
QStringList liste_guidee(const QStringList& activites);
