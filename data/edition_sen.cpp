/*
 * Builds the one SEN Edition description: its 31 competences, the five certification épreuves that
 * group them, the program's titles, help and about texts, menu tree, grading options and colours.
 * Everything is assembled once, inside a lambda that initializes a function-local static, and
 * edition_sen() hands out a reference to it. The épreuves refer back to competences by rank. The
 * menu is built after the épreuves because menu_CCF reads them. Every non-empty épreuve key in the
 * competences table also appears in couleurs_epreuves.
 */
#include "data/edition.h"

// Édition SEN : Bac Pro Systèmes Electroniques Numériques. Mêmes fichiers de suivi, 31 compétences.
namespace {
// The included file must expand to a comma-separated list of UTF-16 string literals. That list
// sets the array's element count, which drives the loop that copies each literal into a_propos.
const char16_t* const a_propos[] = {
#include "data/a_propos_sen.inc"
};

// Objectif text shared by the three E32 situations; each E32 épreuve below points to this same
// list, so editing it changes all three.
const QStringList objectif_E32{
    "L'épreuve E32 évalue, en situation professionnelle, la préparation, l'installation, la mise en service et "
    "la maintenance d’un système électronique. ",
    "Chacune de ses trois situations porte sur un groupe de compétences ; les statuts ci-dessous viennent des TP "
    "évalués pendant la formation."};
// Modalités lines shared by the three E32 situations.
const QStringList modalites_E32{"- contrôle en cours de formation ;", "- trois situations d'évaluation ;",
                                "- dans l'établissement ou en entreprise."};
// Objectif of EP1. EP2.2 carries its own text: its first line repeats this one's first line, and
// its second line states its checked-competence rule.
const QStringList objectif_intermediaire{
    "La certification intermédiaire vérifie, en cours de cursus, que le candidat maîtrise les compétences du "
    "BEP SEN associées à l'épreuve. ",
    "Les statuts ci-dessous viennent des TP évalués pendant la formation."};
// Modalités shared by EP1 and EP2.2.
const QStringList modalites_intermediaire{"- certification intermédiaire (BEP SEN) ;",
                                          "- contrôle en cours de formation."};
} // namespace

// Returns the same object on every call. A function-local static is initialized exactly once, on
// the first call, and C++ makes that initialization thread-safe, so the returned reference stays
// valid for the rest of the program.
const Edition& edition_sen() {
    // The lambda fills a local Edition field by field and returns it to initialize the static, so
    // the static can be const from the start.
    static const Edition e = [] {
        Edition e;
        e.nom = "SEN";
        // Each entry gives a numeric code (ten times the family plus the index, e.g. 54 for C5-4),
        // the short label, the épreuve key that picks its colour, and the full label. The table
        // holds 31 entries in increasing code order. The épreuves' rank lists below depend on this
        // order, and the 31-slot competence arrays of the .SCO record match this count. C3-4 alone
        // has an empty épreuve key.
        e.competences = {
            {11, "C1-1", "E2", "C1-1 Appréhender la mise en oeuvre d’un projet d’installation d’un système"},
            {21, "C2-1", "E31-1", "C2-1 Faire un bilan de l'existant"},
            {22, "C2-2", "E2",
             "C2-2 Recueillir les informations relatives à l'exploitation et aux caractéristiques des matériels"},
            {23, "C2-3", "E2", "C2-3 Identifier les éléments d'un système à partir de sa documentation"},
            {24, "C2-4", "E31-1", "C2-4 Analyser le fonctionnement d'un système ou d'un sous-ensemble"},
            {31, "C3-1", "E32-1", "C3-1 Préparer les matériels"},
            {32, "C3-2", "E32-1", "C3-2 Intégrer et raccorder les matériels"},
            {33, "C3-3", "E32-1", "C3-3 Installer et configurer les logiciels"},
            {34, "C3-4", "", "C3-4 Tester et valider le fonctionnement des matériels"},
            {41, "C4-1", "E32-2", "C4-1 Participer à la préparation de l'intervention sur site"},
            {42, "C4-2", "E32-2", "C4-2 Interconnecter les équipements"},
            {43, "C4-3", "E32-2", "C4-3 Mettre en place et raccorder les supports de transmission"},
            {44, "C4-4", "E32-2", "C4-4 Tester et valider les supports de transmission"},
            {45, "C4-5", "E32-2", "C4-5 Installer et configurer les équipements sur site"},
            {46, "C4-6", "E32-2", "C4-6 Vérifier la conformité du fonctionnement de l'installation"},
            {51, "C5-1", "E31-1", "C5-1 Raccorder et contrôler les liaisons"},
            {52, "C5-2", "E31-1", "C5-2 Mettre en service le système"},
            {53, "C5-3", "E2", "C5-3 Participer à la mise en service et à la réception"},
            {54, "C5-4", "E32-3", "C5-4 Effectuer la maintenance préventive"},
            {55, "C5-5", "E31-1", "C5-5 Diagnostiquer une panne"},
            {56, "C5-6", "E32-3", "C5-6 Remplacer l'élément défaillant"},
            {57, "C5-7", "E32-3", "C5-7 Remettre en service le système après intervention"},
            {58, "C5-8", "E32-3", "C5-8 Rendre compte de l'intervention de maintenance"},
            {61, "C6-1", "E31-1", "C6-1 Rédiger un compte rendu d'intervention"},
            {62, "C6-2", "E31-1", "C6-2 Expliquer le fonctionnement de l'installation au client"},
            {63, "C6-3", "E31-1", "C6-3 S'intégrer à la démarche qualité de l'entreprise"},
            {64, "C6-4", "E31-1", "C6-4 Respecter les règles d'hygiène, de sécurité et d'environnement"},
            {65, "C6-5", "E31-1", "C6-5 Renseigner le rapport de recette"},
            {71, "C7-1", "E31-1", "C7-1 Réaliser la prise en charge du matériel"},
            {72, "C7-2", "E31-1", "C7-2 Gérer son temps d'intervention"},
            {73, "C7-3", "E31-1", "C7-3 Gérer et distribuer les ressources"},
        };
        e.lettre_acquis = "VA";
        // Each épreuve lists its competences by rank in the table above, counted from 1, and again
        // by short label written with a dot. Traced for E32-3: ranks 19, 21, 22 and 23 fall on
        // C5-4, C5-6, C5-7 and C5-8, which are the labels given beside them. The rank list, the
        // short labels and the full labels must stay in step when a competence is added or moved.
        // Only EP2.2 ends with an extra true argument.
        e.epreuves = {
            {2,
             "EP1",
             "suivi_EP1",
             "Suivi des compétences de l'épreuve EP1 - Certification intermédiaire",
             {2, 3},
             {"C2.1", "C2.2"},
             objectif_intermediaire,
             {"C2.1 Faire un bilan de l'existant",
              "C2.2 Recueillir les informations relatives à l'exploitation et aux caractéristiques des matériels"},
             modalites_intermediaire,
             {},
             16,
             330,
             989,
             420,
             "actionEP1",
             "EP1"},
            {22,
             "EP2.2",
             "suivi_EP22",
             "Suivi des compétences de l'épreuve EP2.2 - Certification intermédiaire",
             {3, 6, 7, 9, 11, 12, 14, 15, 16, 18, 24, 26, 31},
             {"C2.2", "C3.1", "C3.2", "C3.4", "C4.2", "C4.3", "C4.5", "C4.6", "C5.1", "C5.3", "C6.1", "C6.3", "C7.3"},
             {"La certification intermédiaire vérifie, en cours de cursus, que le candidat maîtrise les compétences "
              "du BEP SEN associées à l'épreuve. ",
              "Seules les compétences cochées dans le choix des compétences de l'EP2.2 sont suivies ; les autres "
              "montrent « x »."},
             {"C2.2 Recueillir les informations relatives à l'exploitation et aux caractéristiques des matériels",
              "C3.1 Préparer les matériels", "C3.2 Intégrer et raccorder les matériels",
              "C3.4 Tester et valider le fonctionnement des matériels", "C4.2 Interconnecter les équipements",
              "C4.3 Mettre en place et raccorder les supports de transmission",
              "C4.5 Installer et configurer les équipements sur site",
              "C4.6 Vérifier la conformité du fonctionnement de l'installation",
              "C5.1 Raccorder et contrôler les liaisons", "C5.3 Participer à la mise en service et à la réception",
              "C6.1 Rédiger un compte rendu d'intervention", "C6.3 S'intégrer à la démarche qualité de l'entreprise",
              "C7.3 Gérer et distribuer les ressources"},
             modalites_intermediaire,
             {},
             16,
             330,
             989,
             420,
             "actionEP22",
             "EP2.2",
             true},
            {321,
             "E32-1",
             "suivi_E321",
             "Suivi des compétences de l'épreuve E32-1 Préparation, installation, mise en service, maintenance "
             "d’un système électronique - 1ère situation",
             {6, 7, 8},
             {"C3.1", "C3.2", "C3.3"},
             objectif_E32,
             {"C3.1 Préparer les matériels", "C3.2 Intégrer et raccorder les matériels",
              "C3.3 Installer et configurer les logiciels"},
             modalites_E32,
             {},
             16,
             330,
             989,
             420,
             "actionE32_1",
             "E32-1"},
            {322,
             "E32-2",
             "suivi_E322",
             "Suivi des compétences de l'épreuve E32-2 Préparation, installation, mise en service, maintenance "
             "d’un système électronique - 2ème situation",
             {10, 11, 12, 13, 14, 15},
             {"C4.1", "C4.2", "C4.3", "C4.4", "C4.5", "C4.6"},
             objectif_E32,
             {"C4.1 Participer à la préparation de l'intervention sur site", "C4.2 Interconnecter les équipements",
              "C4.3 Mettre en place et raccorder les supports de transmission",
              "C4.4 Tester et valider les supports de transmission",
              "C4.5 Installer et configurer les équipements sur site",
              "C4.6 Vérifier la conformité du fonctionnement de l'installation"},
             modalites_E32,
             {},
             16,
             330,
             989,
             420,
             "actionE32_2",
             "E32-2"},
            {323,
             "E32-3",
             "suivi_E323",
             "Suivi des compétences de l'épreuve E32-3 Préparation, installation, mise en service, maintenance "
             "d’un système électronique - 3ème situation",
             {19, 21, 22, 23},
             {"C5.4", "C5.6", "C5.7", "C5.8"},
             objectif_E32,
             {"C5.4 Effectuer la maintenance préventive", "C5.6 Remplacer l'élément défaillant",
              "C5.7 Remettre en service le système après intervention",
              "C5.8 Rendre compte de l'intervention de maintenance"},
             modalites_E32,
             {},
             16,
             330,
             989,
             420,
             "actionE32_3",
             "E32-3"},
        };
        e.titre_programme = "Bac Pro Systèmes Electroniques Numériques - Outil de suivi";
        e.version_au_titre = false;
        e.libelles_accueil = {"Bac Pro sen", "- Référentiel", "- Fiche activité",
                              "- Outil d'évaluation et de diagnostic orienté compétences",
                              "- Outil de suivi des savoirs"};
#ifdef Q_OS_WIN
        // On Windows the help is a single help file; on other platforms it is a relative path to
        // an HTML index.
        e.fichier_aide = "DizadevSen.chm";
#else
        e.fichier_aide = "aide/index.html";
#endif
        // F1 opens the same help file as the menu entry; it is copied after the platform choice so
        // both follow it.
        e.fichier_aide_F1 = e.fichier_aide;
        // Converts each UTF-16 literal to a QString, giving one a_propos line per literal in file
        // order.
        for (const char16_t* l : a_propos)
            e.a_propos << QString::fromUtf16(l);
        // Entries are {object name, label, children}, and an empty children list makes a direct
        // action. The value-initialized entries inside Fichier have neither name nor label.
        // menu_CCF receives e.epreuves, which is why the épreuves are assigned above this point;
        // moving this block earlier would hand it an empty épreuve list.
        e.menu = {
            {"menuFichier",
             "Fichier",
             {{"actionOuvrir", "Ouvrir un fichier de suivi", {}},
              {"actionEnregistrer", "Enregistrer le fichier de suivi", {}},
              {"actionEnregistrer_sous", "Enregistrer un fichier de suivi sous ...", {}},
              {"actionTout_fermer", "Tout fermer", {}},
              {},
              {"actionImporter_competences", "Importer un autre fichier de suivi", {}},
              {},
              {"actionOuvrir_fiche", "Ouvrir une fiche", {}},
              {"actionEnregistrer_fiche", "Enregistrer la fiche", {}}}},
            {"menuEdition", "Edition", {{"actionAnnuler", "Annuler", {}}, {"actionRetablir", "Rétablir", {}}}},
            {"menuReferentiel",
             "Référentiel",
             {{"actionReferentiel_activites", "Référentiel des activités", {}},
              {"actionReferentiel_certification", "Référentiel de certification", {}},
              {"actionSavoirs", "Savoirs", {}},
              {"actionTableau_savoirs", "Tableau croisé Compétences/Savoirs", {}},
              {"actionTableau_activites", "Tableau croisé Compétences/Activités", {}}}},
            {"actionSaisie_eleves", "Saisie des élèves", {}},
            {"menuEvaluation",
             "Evaluation par compétences",
             {{"actionParametres", "Paramètres", {}},
              {"actionCorrespondance", "Compétences  BEP/BAC PRO SEN", {}},
              {"actionListe_TP", "Ajouter, modifier des TP par semestre", {}},
              {"actionRotations", "Rotation, ajouter, modifier", {}},
              {"actionNoter", "Noter les TP d'une rotation", {}},
              {"actionSuivi_classe", "Suivi des compétences d'une classe", {}},
              {"actionSynthese_classe", "Synthèse de la classe", {}},
              {"actionMoyennes_TP", "Moyennes des TP par semestre", {}},
              menu_CCF(e.epreuves)}},
            {"actionSuivi_savoirs", "Suivi des savoirs", {}},
            {"menuFiche",
             "Fiche",
             {{"actionNouvelle_fiche", "Nouveau", {}},
              {"actionExporter_Word", "Exporter dans Word", {}},
              {"actionApercu_fiche", "Aperçu avant impression", {}},
              {"actionImprimer_fiche", "Imprimer", {}}}},
            {"actionAide", "Aide", {}},
            {"actionA_propos", "A propos", {}},
            {"actionQuitter", "Quitter", {}},
        };
        e.notation_par_question = true;
        e.groupes_nommes = true;
        // Six group names, each at most three characters, the length of nom_groupe_1 and
        // nom_groupe_2 in the .SCO parameters.
        e.noms_groupes = {"ED", "TR", "AVM", "AVP", "EIE", "ASI"};
        e.ratio_defaut_propose = true;
        // The proposed ratios are kept as text, like the ratio field of a TP definition. The value
        // for a new file, 60, is one of them.
        e.ratios_proposes = {"0", "20", "40", "60", "80"};
        e.ratio_fichier_neuf = "60";
        e.liste_TP_reduite = true;
        // One legend per semester. There are six, like the semester dimension of results, TP
        // definitions and rotations in the .SCO record.
        e.legendes_semestres = {"Semestre 1", "Semestre 2", "Semestre 3", "Semestre 4", "Semestre 5", "Semestre 6"};
        e.descriptions_rtf = true;
        e.fichier_CI = "CI/CI.rtf";
        // E2 comme les épreuves E21 et E22 ; chaque situation prend la couleur de son épreuve.
        e.couleurs_epreuves = {
            {"E2", 0xFFFFFF}, {"E31-1", 0x949494}, {"E32-1", 0x6C6C6C}, {"E32-2", 0x6C6C6C}, {"E32-3", 0x6C6C6C}};
        // C6 et C7 : lilas et rose, loin des cinq autres familles et des couleurs des statuts.
        e.couleurs_familles = {0xE9A87C, 0x80FF80, 0x85C8FE, 0xFF8000, 0x6A9570, 0xC8A2E8, 0xF4A6C8};
        return e;
    }();
    return e;
}
