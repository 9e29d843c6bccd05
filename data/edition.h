#pragma once
// Ce qui distingue une édition du programme, rangé en données : compétences, épreuves, lettre "acquis",
// textes de la fenêtre principale, fichiers du dossier du programme et variantes des fenêtres.
// Les règles et les fenêtres lisent cette table ; aucune ne demande quelle édition tourne.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "data/chaine.h"

struct Competence {
    int code;        // groupe × 10 + rang : 11 pour CP1-1
    QString libelle; // "CP1-1"
    QString epreuve; // "E21"… ; vide pour une compétence d'aucune épreuve
    QString titre;   // libellé suivi de l'intitulé complet
};

// Vue de suivi d'une épreuve CCF ; la même fenêtre sert à toutes.
struct EpreuveCCF {
    int numero;                 // valeur de `epreuve_choisie` qui l'ouvre
    QString nom;                // "E32"
    QString unite;              // nom de la fenêtre
    QString titre;              // titre de la fenêtre
    QList<int> competences;     // numéros k, dans l'ordre des colonnes
    QStringList entetes;        // en-têtes des colonnes de compétences
    QStringList objectif;       // en gras
    QStringList liste;          // compétences, en bleu gras
    QStringList modalites;      // coefficient, durée…
    QStringList organisation;   // texte long à côté de la grille (peut être vide)
    int x, y, largeur, hauteur; // place de la grille dans la fenêtre
    QString action;             // nom de l'élément du menu "Suivi des compétences CCF" qui l'ouvre
    QString menu;               // texte de cet élément
    bool choix_EP22 = false;    // une compétence que le choix de l'EP2.2 ne coche pas montre "x"
};

// Couleur d'une épreuve (0xRRGGBB) dans les en-têtes de suivi, la liste des TP et les paramètres.
struct CouleurEpreuve {
    QString epreuve;
    uint32_t rgb;
};

// Élément du menu principal : commande, sous-menu ou séparateur (nom vide).
struct ElementMenu {
    QString nom;                       // nom d'objet : "actionOuvrir" pour une commande, "menuCCF" pour un menu
    QString texte;                     // texte affiché
    std::vector<ElementMenu> elements; // éléments d'un menu ; vide pour une commande
};

struct Edition {
    QString nom;                         // "DORE", "SEN"
    std::vector<Competence> competences; // dans l'ordre des numéros 1, 2, …
    QString lettre_acquis;               // "AC" ou "VA", même couleur
    std::vector<EpreuveCCF> epreuves;    // dans l'ordre du menu

    // Fenêtre principale.
    QString titre_programme;       // début du titre de l'accueil
    bool version_au_titre = true;  // la version lue dans version.txt suit ce début
    QStringList libelles_accueil;  // textes de l'accueil, de haut en bas ; cliquer le premier enregistre sous
    QString fichier_aide;          // ouvert par "Aide", relatif au dossier du programme
    QString fichier_aide_F1;       // ouvert par F1
    QString programme_mise_a_jour; // lancé par "MAJ" ; vide : pas de mise à jour
    std::vector<ElementMenu> menu; // barre du menu principal, de gauche à droite
    QStringList a_propos;          // neuf lignes de la boîte A propos, brouillées (voir decoder_texte)

    // Variantes des fenêtres.
    bool notation_par_question = false; // saisie question par question au lieu de la grille
    bool groupes_nommes = false;        // les paramètres nomment les deux groupes
    QStringList noms_groupes;           // noms proposés après "1" (ou "2")
    bool ratio_defaut_propose = false;  // les paramètres proposent un ratio pour les TP sans le leur
    QStringList ratios_proposes;        // ses choix
    QString ratio_fichier_neuf;         // choix montré tant que le fichier n'en a aucun
    bool liste_TP_reduite = false;      // liste des TP : "+", "-" et "Voir, modifier" seulement
    QStringList legendes_semestres;     // boutons des six semestres de la liste des TP
    // Libellés des lignes des paramètres lus dans ce fichier ; vide : `titre` des compétences.
    QString fichier_liste_competences;
    // Descriptions sous la souris : `Competences/C<code>.rtf` plutôt qu'une ligne de la liste des compétences.
    bool descriptions_rtf = false;
    QString fichier_CI; // texte du centre d'intérêt, à gauche des colonnes de compétences ; vide : aucun

    // Couleurs lues par toutes les fenêtres et impressions : une seule table par édition.
    std::vector<CouleurEpreuve> couleurs_epreuves;
    std::vector<uint32_t> couleurs_familles; // famille 1, 2, … : dizaine du code de la compétence
};

const Edition& edition_dore();
const Edition& edition_sen();
// Édition en service ; l'édition DORE tant qu'aucune autre n'est choisie.
const Edition& edition();
void choisir_edition(const Edition& e);

// Sous-menu "Suivi des compétences CCF" : une commande par vue d'épreuve.
ElementMenu menu_CCF(const std::vector<EpreuveCCF>& epreuves);

// Couleurs de l'édition en service (0xRRGGBB) ; blanc pour une épreuve ou une famille qu'elle ne colore pas.
uint32_t couleur_epreuve(const QString& epreuve);
uint32_t couleur_famille(int famille);

// Description d'une compétence par son code, relative au dossier du programme : "Competences/C11.rtf".
QString fichier_description_competence(int code);

// Vrai quand le choix de l'EP2.2 (un caractère "1" ou "0" par case) coche une case qui mène à la
// compétence de ce numéro ; plusieurs cases peuvent mener à la même compétence.
bool competence_evaluee_EP22(const chaine<31>& choix, int numero);
