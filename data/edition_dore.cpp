/*
 * Builds the DORE edition once, on first call, as a function-local static filled by a lambda, and
 * returns a reference valid for the rest of the program. Its tables hold fifteen competences, four
 * CCF views, the main menu, help and update file names for each platform, semester labels and
 * colours. Fields left unset keep the defaults from Edition: grid notation, unnamed groups, no
 * proposed ratio, full TP list, no RTF descriptions and no CI file.
 */
#include "data/edition.h"

// Édition DORE : Bac Pro Techniques d'Interventions sur Installations Nucléaires.
namespace {
// One string per line of the about box, filled from the included file and converted one by one
// with fromUtf16.
const char16_t* const a_propos[] = {
#include "data/a_propos_dore.inc"
};

// One string per bold line of the objective; the same list serves both the E21 and E22 views.
const QStringList objectif_E2{
    "A partir de données techniques relatives à la réalisation d’un chantier de logistique de maintenance "
    "nucléaire, de gestion de déchets des ",
    "industries nucléaires, de démantèlements d’installations nucléaires ou de travaux particuliers liés à un "
    "environnement nucléaire, l'épreuve ",
    "permet de vérifier que le candidat a acquis tout ou partie des compétences nécessaires"};
} // namespace

const Edition& edition_dore() {
    // The static's initialiser runs only once, even if the first calls come from several threads
    // at once; every later call returns the same object.
    static const Edition e = [] {
        Edition e;
        e.nom = "DORE";
        // This order fixes the numbers 1 to 15 that EpreuveCCF::competences uses: 1 is CP1-1 (code
        // 11), 10 is CP4-3 (code 43). Each number appears in exactly one view below, the one named
        // by its epreuve field. The tens digit of each code is its family, 1 to 5.
        e.competences = {
            {11, "CP1-1", "E21", "CP1-1 Rechercher les informations relatives au dossier d’intervention"},
            {12, "CP1-2", "E21", "CP1-2 Respecter les contraintes et réglementations de l'environnement nucléaire"},
            {13, "CP1-3", "E22", "CP1-3 Maîtriser les données géographiques et se repérer dans l’espace professionnel"},
            {21, "CP2-1", "E22", "CP2-1 Identifier les risques réels ou potentiels"},
            {22, "CP2-2", "E22", "CP2-2 Participer à la planification du chantier"},
            {23, "CP2-3", "E32", "CP2-3 Respecter l'organisation matérielle de l'intervention"},
            {31, "CP3-1", "E31", "CP3-1 Informer sa hiérarchie du déroulement des interventions"},
            {41, "CP4-1", "E32", "CP4-1 Mettre en oeuvre des matériels"},
            {42, "CP4-2", "E32", "CP4-2 Assurer l'évacuation des déchets"},
            {43, "CP4-3", "E22", "CP4-3 Réagir en fonction des risques évalués"},
            {44, "CP4-4", "E31", "CP4-4 Réagir en cas d’incident ou d’accident"},
            {45, "CP4-5", "E32", "CP4-5 Réaliser des opérations de maintenance"},
            {51, "CP5-1", "E32", "CP5-1 Contrôler les paramètres physiques de l’environnement"},
            {52, "CP5-2", "E32", "CP5-2 Participer au contrôle de la qualité"},
            {53, "CP5-3", "E32", "CP5-3 Participer au contrôle final"},
        };
        e.lettre_acquis = "AC";
        // Braced values follow the field order of EpreuveCCF: numero, nom, unite, titre,
        // competences, entetes, objectif, liste, modalites, organisation, then x, y, largeur,
        // hauteur, action and menu. choix_EP22 stays false in all four views. numero is the
        // epreuve_choisie value that opens the view, not its place in the menu. Each view has as
        // many entetes as competences; for example E22 shows numbers 3, 4, 5 and 10 under CP1.3,
        // CP2.1, CP2.2 and CP4.3. E21 and E22 have no organisation text. E21's grid sits at 576,
        // 152 and measures 409 × 529.
        e.epreuves = {
            {2,
             "E21",
             "suivi_EP1",
             "Suivi des compétences de l'épreuve E21 - Pré-étude et mise en conformité du chantier",
             {1, 2},
             {"CP1.1", "CP1.2"},
             objectif_E2,
             {"CP1.1 Rechercher les informations relatives au dossier d’intervention",
              "CP1.2 Respecter les contraintes et réglementations de l'environnement nucléaire"},
             {"Pré-étude et mise en conformité du chantier", "Coefficient : 3 – durée : 1h30", "",
              "En relation avec les savoirs suivants :",
              "- S1 : Études des biens : solutions constructives et comportement mécanique",
              "- S2 : Études des biens : les chaines fonctionnelles", "- S4 : Santé et sécurité au travail",
              "- S8 : Radioprotection"},
             {},
             576,
             152,
             409,
             529,
             "actionE21",
             "E21"},
            {322,
             "E22",
             "suivi_322",
             "Suivi des compétences de l'épreuve E22 - Préparation des interventions",
             {3, 4, 5, 10},
             {"CP1.3", "CP2.1", "CP2.2", "CP4.3"},
             objectif_E2,
             {"CP1.3 Maîtriser les données géographiques et se repérer dans l’espace professionnel",
              "CP2.1 Identifier les risques réels ou potentiels", "CP2.2 Participer à la planification du chantier",
              "CP4.3 Réagir en fonction des risques évalués"},
             {"Préparation des interventions", "Coefficient : 4 – durée : 2h30", "",
              "En relation avec les savoirs suivants :", "- S5 : Méthodes de maintenance",
              "- S6 : Interventions en environnement nucléaire", "- S7 : Installations nucléaires et exploitants",
              "- S8 : Radioprotection"},
             {},
             464,
             168,
             529,
             505,
             "actionE22",
             "E22"},
            {22,
             "E31",
             "suivi_EP22",
             "Suivi des compétences de l'épreuve E31 - Gérer, communiquer, rendre compte",
             {7, 11},
             {"CP3.1", "CP4.4"},
             {"Cette sous-épreuve s'appuie sur les activités du candidat en entreprise soit au cours de sa période de "
              "formation en milieu professionnel, ",
              "soit au cours de son activité professionnelle. Elle permet d'évaluer son aptitude à analyser et à "
              "présenter un accident ou un incident",
              "survenu dans une installation nucléaire, et à utiliser les outils de communication en usage dans "
              "l'entreprise pour informer sa",
              "hiérarchie et rendre compte du déroulement des interventions auxquelles il a participé.",
              "Le candidat s'appuie sur un rapport d'activités rédigé pendant sa formation."},
             {"Compétences :", "CP3.1 Informer sa hiérarchie du déroulement des interventions",
              "CP4.4 Réagir en cas d’incident ou d’accident"},
             {},
             {"Forme de l’évaluation :",
              "Ponctuelle orale (durée 30 min) :",
              "",
              "Le candidat remet un dossier",
              "présentant les activités qu'il a",
              "menées en entreprise.",
              "",
              "L'épreuve se déroule en deux temps :",
              "",
              "- un exposé de 10 minutes, sans être",
              "interrompu, au cours duquel le",
              "candidat présente son rapport",
              "d'activités ;",
              "",
              "- un entretien de 20 minutes avec la",
              "commission d'évaluation, qui",
              "s'appuie sur le rapport et l'exposé",
              "pour apprécier les compétences",
              "CP3.1 et CP4.4.",
              "",
              "La commission comprend un enseignant",
              "et un professionnel."},
             440,
             184,
             401,
             425,
             "actionE31",
             "E31"},
            {321,
             "E32",
             "suivi_E321",
             "Suivi des compétences de l'épreuve E32 - Intervenir en environnement nucléaire",
             {6, 8, 9, 12, 13, 14, 15},
             {"CP2.3", "CP4.1", "CP4.2", "CP4.5", "CP5.1", "CP5.2", "CP5.3"},
             {"L'objectif de cette sous-épreuve est de placer le candidat en situation d’intervention au sein d’une "
              "équipe sur un chantier de logistique de ",
              "maintenance nucléaire, de gestion de déchets des industries nucléaires, de démantèlements "
              "d’installations "
              "nucléaires ou de travaux ",
              "particuliers liés à un environnement nucléaire."},
             {"CP2.3 Respecter l'organisation matérielle de l'intervention", "CP4.1 Mettre en oeuvre des matériels",
              "CP4.2 Assurer l'évacuation des déchets", "CP4.5 Réaliser des opérations de maintenance",
              "CP5.1 Contrôler les paramètres physiques de l’environnement",
              "CP5.2 Participer au contrôle de la qualité", "CP5.3 Participer au contrôle final"},
             {"- coefficient : 1 ;", "- durée recommandée : 2H ;", "- période : fin de première année de formation."},
             {"Évaluation ponctuelle : Épreuve pratique ", "d'une durée de 4 heures.", "",
              "Contrôle en cours de formation :", "L'évaluation s'appuie sur une situation",
              "d'évaluation d'une durée maximale de", "quatre heures, organisée dans",
              "l'établissement de formation au cours", "du dernier tiers de la formation.", "",
              "La situation est préparée par l'équipe",
              "pédagogique, qui en fixe le support :", "une intervention sur un chantier ou",
              "une installation représentative.", "", "Le candidat intervient au sein d'une",
              "équipe ; ses compétences sont évaluées", "à partir des critères du référentiel."},
             288,
             280,
             705,
             417,
             "actionE32",
             "E32"},
        };
        // The trailing space separates this text from the version read from version.txt, since
        // version_au_titre keeps its default of true.
        e.titre_programme = "Bac Pro Techniques d'Interventions sur Installations Nucléaires - Outil de suivi ";
        // Two labels, top to bottom; clicking the first one saves as.
        e.libelles_accueil = {"Bac Pro Techniques d'Interventions sur Installations Nucléaires",
                              "Outil d'évaluation et de diagnostic orienté compétences"};
#ifdef Q_OS_WIN
        // On Windows, names relative to the program's folder: a compiled help file and an .exe
        // update launcher.
        e.fichier_aide = "DizadevDORE.chm";
        e.fichier_aide_F1 = "DizadevSen.chm";
        e.programme_mise_a_jour = "DemarrageDizadevDORE.exe";
#else
        // Le guide HTML livré à côté du programme, ouvert par le navigateur du bureau (F1 comme le menu).
        e.fichier_aide = "aide/index.html";
        // F1 opens the same guide as the Aide command.
        e.fichier_aide_F1 = e.fichier_aide;
        // The same launcher, without the .exe extension.
        e.programme_mise_a_jour = "DemarrageDizadevDORE";
#endif
        // The number of lines follows the included file; each line is kept as it is written there.
        for (const char16_t* l : a_propos)
            e.a_propos << QString::fromUtf16(l);
        // Built after e.epreuves is set, because menu_CCF(e.epreuves) reads it; built earlier, the
        // CCF submenu would be empty. Each {} is a separator, with an empty name. Top-level
        // entries without elements, such as "Saisie des élèves", "Aide", "MAJ", "A propos" and
        // "Quitter", are commands placed directly in the bar.
        e.menu = {
            {"menuFichier",
             "Fichier",
             {{"actionOuvrir", "Ouvrir un fichier de suivi", {}},
              {"actionEnregistrer", "Enregistrer le fichier de suivi", {}},
              {"actionEnregistrer_sous", "Enregistrer un fichier de suivi sous ...", {}},
              {},
              {"actionImporter_competences", "Importer des compétences d'un autre fichier de suivi", {}},
              {"actionExporter_eleve", "Exporter les compétences d'un élève", {}},
              {"actionImporter_eleve", "Importer les compétences d'un élève", {}},
              {},
              {"actionTout_fermer", "Tout fermer", {}}}},
            {"menuEdition", "Edition", {{"actionAnnuler", "Annuler", {}}, {"actionRetablir", "Rétablir", {}}}},
            {"actionSaisie_eleves", "Saisie des élèves", {}},
            {"menuEvaluation",
             "Evaluation par compétences",
             {{"actionParametres", "Paramètres", {}},
              {"actionListe_TP", "Ajouter, modifier des TP par semestre", {}},
              {"actionImporter_TP", "Importer des TP(s) d 'un autre fichier de suivi", {}},
              {"actionRotations", "Rotation, ajouter, modifier", {}},
              {"actionNoter", "Noter les TP d'une rotation", {}},
              {"actionSuivi_classe", "Suivi des compétences d'une classe", {}},
              {"actionSynthese_classe", "Synthèse de la classe", {}},
              menu_CCF(e.epreuves),
              {"actionMoyennes_TP", "Moyennes des TP par semestre", {}}}},
            {"actionAide", "Aide", {}},
            {"actionMAJ", "MAJ", {}},
            {"actionA_propos", "A propos", {}},
            {"actionQuitter", "Quitter", {}},
        };
        // The labels alternate, so buttons 1, 3 and 5 read "Semestre 1" and buttons 2, 4 and 6
        // read "Semestre 2".
        e.legendes_semestres = {"Semestre 1", "Semestre 2", "Semestre 1", "Semestre 2", "Semestre 1", "Semestre 2"};
        // The parameter rows take their labels from this file rather than from each competence's
        // titre.
        e.fichier_liste_competences = "liste_competences.txt";
        // Shades of grey from white for E21 to dark for E32. couleur_epreuve gives white for any
        // other name too, the same as E21.
        e.couleurs_epreuves = {{"E21", 0xFFFFFF}, {"E22", 0xC0C0C0}, {"E31", 0x949494}, {"E32", 0x6C6C6C}};
        // Families 1 to 5 in order. For example CP3-1 (code 31) is family 3, whose colour is
        // 0x85C8FE.
        e.couleurs_familles = {0xE9A87C, 0x80FF80, 0x85C8FE, 0xFF8000, 0x6A9570};
        return e;
    }();
    // The reference stays valid until the program ends, so choisir_edition can keep its address.
    return e;
}
