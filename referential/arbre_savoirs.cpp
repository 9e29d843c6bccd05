/*
 * Builds the knowledge tree once from a flat table of rows (level, code, text), listed in display
 * order. Each row's parent is the latest row seen one level up. A row marked `herite` copies its
 * parent's code, which has already been resolved, so a code flows down a whole branch until a row
 * sets its own. A second pass numbers the requirement files in tree order. `arbre_savoirs` hands
 * out that single tree, and `position_option` and `niveau_requis` turn an option group name and a
 * code into the level required for that option.
 */
#include "referential/arbre_savoirs.h"

#include <QStringList>

#include "data/cp1252.h"

namespace {

// Code repris du parent : un enfant garde d'ordinaire l'exigence de sa rubrique.
constexpr int herite = -2;

// One row of the table; its place in `lignes` fixes both display order and parentage, so rows may
// not be reordered freely.
struct Ligne {
    // Depth from 0 to 4; a row at level n > 0 must come after a row at level n - 1 of its own
    // branch, since the parent is found only from the rows before it.
    int niveau;
    // Either a six-digit code, -1 for no requirement, or `herite` to take the parent's resolved
    // code; `herite` is only valid below level 0.
    int code;
    // UTF-8 literal, decoded by `construire` with `QString::fromUtf8`.
    const char* texte;
};

// clang-format off
const Ligne lignes[] = {
    {0, -1, "S0-Les systèmes spécifiques : architecture et équipements des domaines applicatifs"},
    {1, 113111, "S0-1 Les systèmes électroniques d'alarme, sécurité, incendie"},
    {2, herite, "S0-1.1 Les systèmes de détection intrusion"},
    {3, herite, "Les centrales"},
    {3, herite, "Les détecteurs et capteurs d'intrusion"},
    {2, herite, "S0-1.2 Les systèmes de contrôle d'accès"},
    {3, herite, "Lecteurs de badges et claviers codés"},
    {3, herite, "Gâches et ventouses électromagnétiques"},
    {2, herite, "S0-1.3 Les systèmes de détection incendie"},
    {3, herite, "Détecteurs de fumée et de chaleur"},
    {3, herite, "Tableaux de signalisation et alarmes sonores"},
    {1, 311111, "S0-2 Les systèmes audiovisuels multimédias"},
    {2, herite, "S0-2.1 Les téléviseurs et écrans plats"},
    {3, herite, "Ecrans LCD et plasma"},
    {3, herite, "Réception de la télévision numérique terrestre"},
    {2, herite, "S0-2.2 Les chaînes audio et home cinéma"},
    {3, herite, "Amplificateurs audio multicanaux"},
    {3, herite, "Enceintes acoustiques"},
    {2, herite, "S0-2.3 Les lecteurs et enregistreurs numériques"},
    {3, herite, "Lecteurs DVD et Blu-ray"},
    {3, herite, "Enregistreurs à disque dur"},
    {1, 131111, "S0-3 Les systèmes audiovisuels professionnels"},
    {2, herite, "S0-3.1 La sonorisation"},
    {3, herite, "Tables de mixage"},
    {3, herite, "Microphones et liaisons HF"},
    {2, herite, "S0-3.2 La vidéoprojection et l'affichage dynamique"},
    {3, herite, "Vidéoprojecteurs"},
    {3, herite, "Murs d'images"},
    {1, 111131, "S0-4 Les systèmes électrodomestiques"},
    {2, herite, "S0-4.1 Le gros électroménager"},
    {3, herite, "Lave-linge et lave-vaisselle"},
    {3, herite, "Réfrigérateurs et congélateurs"},
    {2, herite, "S0-4.2 Le petit électroménager"},
    {3, herite, "Appareils de préparation culinaire"},
    {3, herite, "Appareils de soin de la personne"},
    {2, herite, "S0-4.3 La cuisson"},
    {3, herite, "Fours à micro-ondes"},
    {3, herite, "Plaques à induction"},
    {2, herite, "Les appareils de climatisation"},
    {1, 111311, "S0-5 Les systèmes télécommunications et réseaux"},
    {2, herite, "S0-5.1 La téléphonie"},
    {3, herite, "Autocommutateurs"},
    {3, herite, "Téléphonie sur IP"},
    {2, herite, "S0-5.2 Les réseaux locaux d'entreprise"},
    {3, herite, "Baies de brassage"},
    {3, herite, "Réseaux sans fil"},
    {2, herite, "S0-5.3 Les radiocommunications"},
    {3, herite, "Relais et antennes"},
    {3, herite, "Téléphonie mobile"},
    {1, 111113, "S0-6 Les systèmes électroniques industriels embarqué"},
    {2, herite, "S0-6.1 Les automatismes industriels"},
    {3, herite, "Automates programmables"},
    {3, herite, "Variateurs de vitesse"},
    {2, herite, "S0-6.2 Les systèmes embarqués automobiles"},
    {3, herite, "Calculateurs et multiplexage"},
    {3, herite, "Aide à la conduite"},
    {2, herite, "S0-6.3 L'instrumentation industrielle"},
    {3, herite, "Chaînes de mesure"},

    {0, -1, "S1 Domaines physiques spécifiques d’application"},
    {1, 333333, "S1-1 Electricité - Electronique"},
    {2, herite, "S1-1.1 Grandeurs électriques"},
    {3, herite, "Tension, courant, résistance"},
    {3, herite, "Signaux périodiques"},
    {2, herite, "S1-1.2 Puissance électrique"},
    {3, herite, "Puissance active, réactive et apparente"},
    {3, herite, "Rendement"},
    {2, herite, "S1-1.3 Composants passifs"},
    {3, herite, "Résistances, condensateurs, bobines"},
    {3, herite, "Les filtres passifs"},
    {4, herite, "Filtre passe-bas"},
    {4, herite, "Filtre passe-haut"},
    {4, herite, "Filtre passe-bande"},
    {2, 333322, "S1-1.4 Composants actifs"},
    {3, herite, "Diodes et transistors"},
    {3, herite, "L'amplificateur linéaire intégré"},
    {4, herite, "Montage amplificateur"},
    {4, herite, "Montage comparateur"},
    {2, herite, "Alimentations et régulation"},
    {1, -1, "S1-2 Multimédia"},
    {2, 332222, "S1-2.1 Production, propagation, perception d'un son"},
    {3, herite, "Fréquence, niveau sonore, décibel"},
    {3, herite, "Acoustique des salles"},
    {2, 322222, "S1-2.2 La lumière et la couleur"},
    {3, herite, "Synthèse additive et soustractive"},
    {3, herite, "Température de couleur"},
    {2, 332222, "S1-2.3 L'image"},
    {3, herite, "Analyse et restitution de l'image"},
    {3, herite, "Formats et définitions d'image"},
    {1, -1, "S1-3 Electrodomestique"},
    {2, 111131, "S1-3.1 La thermique"},
    {3, herite, "Transferts de chaleur"},
    {3, herite, "Production de froid"},
    {2, 111141, "S1-3.2 Les moteurs électriques"},
    {3, herite, "Moteurs universels"},
    {3, herite, "Moteurs asynchrones"},
    {4, herite, "Moteur monophasé"},
    {4, herite, "Moteur triphasé"},

    {0, -1, "S2 Acquisition et restitution de l’information"},
    {1, -1, "S2-1 Acquisition et restitution de l’information"},
    {2, 333333, "S2-1.1 Les capteurs"},
    {3, herite, "Capteurs de température"},
    {3, herite, "Capteurs de présence et de position"},
    {2, 332233, "S2-1.2 Les transducteurs électroacoustiques"},
    {3, herite, "Microphones"},
    {3, herite, "Haut-parleurs"},
    {2, 333232, "S2-1.3 Les afficheurs"},
    {3, herite, "Afficheurs à cristaux liquides"},
    {3, herite, "Afficheurs à diodes électroluminescentes"},
    {1, -1, "S2-2 Traitement de l'information"},
    {2, 333333, "S2-2.1 Traitement analogique du signal"},
    {3, herite, "Amplification"},
    {3, herite, "Modulation"},
    {4, herite, "Modulation d'amplitude"},
    {4, herite, "Modulation de fréquence"},
    {4, 333433, "Modulations numériques"},
    {2, 333333, "S2-2.2 Traitement numérique du signal"},
    {3, herite, "Conversion analogique-numérique"},
    {3, herite, "Logique combinatoire et séquentielle"},
    {2, 332322, "S2-2.3 Codage et compression"},
    {3, herite, "Compression audio et vidéo"},
    {3, herite, "Codes correcteurs d'erreurs"},
    {2, 111211, "Cryptage"},
    {1, 333333, "S2-3 Stockage et mémorisation"},
    {2, herite, "S2-3.1 Les supports magnétiques et optiques"},
    {3, herite, "Disques durs"},
    {3, herite, "Disques optiques"},
    {2, herite, "S2-3.2 Les mémoires à semi-conducteurs"},
    {3, herite, "Mémoires vives et mortes"},
    {3, herite, "Mémoires flash"},

    {0, -1, "S3 Transmission et transport de l’information"},
    {1, 333323, "S3-1 Supports physiques"},
    {2, herite, "S3-1.1 Les supports filaires"},
    {3, herite, "Câbles cuivre à paires torsadées"},
    {3, herite, "Câbles coaxiaux"},
    {2, 333423, "S3-1.2 Les supports optiques"},
    {3, herite, "Fibre optique"},
    {3, herite, "Raccordement optique"},
    {4, herite, "Connecteurs optiques"},
    {4, herite, "Soudure par fusion"},
    {4, herite, "Mesure de l'affaiblissement"},
    {2, herite, "S3-1.3 Les supports hertziens"},
    {3, herite, "Propagation des ondes"},
    {3, herite, "Antennes"},
    {2, herite, "Câblage structuré"},
    {1, 323322, "S3-2 Réseaux"},
    {2, herite, "S3-2.1 Les topologies de réseaux"},
    {3, herite, "Bus, étoile, anneau"},
    {3, herite, "Réseaux locaux et étendus"},
    {2, herite, "S3-2.2 Le modèle OSI"},
    {3, herite, "Les sept couches"},
    {3, herite, "Encapsulation des données"},
    {2, 323422, "S3-2.3 Les protocoles TCP/IP"},
    {3, herite, "Adressage IP"},
    {3, herite, "Services réseau"},
    {4, herite, "DHCP"},
    {4, herite, "DNS"},
    {2, herite, "S3-2.4 Les équipements d'interconnexion"},
    {3, herite, "Commutateurs"},
    {3, herite, "Routeurs"},

    {0, -1, "S4 Unités centrales de traitement et périphériques"},
    {1, 333333, "S4-1 Les matériels"},
    {2, herite, "S4-1.1 Architecture d'un ordinateur"},
    {3, herite, "Processeur et carte mère"},
    {3, herite, "Bus et connecteurs d'extension"},
    {2, herite, "S4-1.2 Les périphériques"},
    {3, herite, "Imprimantes et scanners"},
    {3, herite, "Périphériques de stockage externes"},
    {2, 223323, "S4-1.3 Les microcontrôleurs"},
    {3, herite, "Structure d'un microcontrôleur"},
    {3, herite, "Entrées et sorties"},
    {2, herite, "S4-1.4 Les interfaces de communication"},
    {3, herite, "Liaisons série"},
    {3, herite, "USB"},
    {1, 333333, "S4-2 Les logiciels"},
    {2, herite, "S4-2.1 Les systèmes d'exploitation"},
    {3, herite, "Installation et configuration"},
    {3, herite, "Gestion des ressources"},
    {4, herite, "Comptes utilisateurs"},
    {4, herite, "Droits d'accès"},
    {4, herite, "Sauvegarde et restauration"},
    {2, herite, "S4-2.2 Les logiciels d'application"},
    {3, herite, "Bureautique"},
    {3, herite, "Logiciels de supervision"},
    {2, 222222, "S4-2.3 La programmation"},
    {3, herite, "Algorithmique"},
    {2, herite, "Les pilotes de périphériques"},

    {0, -1, "S5 Installation - mise en service - maintenance"},
    {1, 333333, "S5-1 Installation du système"},
    {2, herite, "S5-1.1 Préparation de l'installation"},
    {3, herite, "Lecture de plans et schémas"},
    {3, herite, "Choix des matériels"},
    {2, herite, "S5-1.2 Mise en place des équipements"},
    {3, herite, "Fixation et raccordement"},
    {3, herite, "Repérage des conducteurs"},
    {2, herite, "S5-1.3 Installation des logiciels"},
    {3, herite, "Installation des pilotes"},
    {2, herite, "Réception des matériels"},
    {1, 333333, "S5-2 Mise en service du système : configuration, paramétrage, essais et réception"},
    {2, herite, "S5-2.1 Configuration et paramétrage"},
    {3, herite, "Paramétrage des équipements"},
    {3, herite, "Configuration réseau des équipements"},
    {2, herite, "S5-2.2 Essais"},
    {3, herite, "Procédures d'essai"},
    {3, herite, "Appareils de mesure"},
    {4, herite, "Multimètre"},
    {4, herite, "Oscilloscope"},
    {4, 334333, "Analyseur de spectre"},
    {4, 433333, "Mesureur de champ"},
    {2, herite, "S5-2.3 Réception"},
    {3, herite, "Procès-verbal de réception"},
    {1, 333333, "S5-3 Maintenance préventive et corrective"},
    {2, herite, "S5-3.1 Maintenance préventive"},
    {3, herite, "Plan de maintenance"},
    {3, herite, "Contrôles périodiques"},
    {2, 444444, "S5-3.2 Diagnostic"},
    {3, herite, "Démarche de recherche de panne"},
    {3, herite, "Analyse fonctionnelle"},
    {2, herite, "S5-3.3 Remise en état"},
    {3, herite, "Remplacement de sous-ensembles"},
    {1, 333333, "S5-3 Maintenance corrective"},
    {2, herite, "S5-3.4 Dépannage"},
    {3, herite, "Localisation de l'élément défaillant"},
    {3, herite, "Réparation et essais"},
    {2, herite, "S5-3.5 Suivi des interventions"},
    {3, herite, "Historique des pannes"},
    {3, herite, "Gestion des pièces de rechange"},

    {0, -1, "S6 Qualité - sécurité - environnement - réglementation"},
    {1, 333333, "S6-1 Démarche qualité (norme ISO 9xxx)"},
    {2, herite, "S6-1.1 Les principes de la qualité"},
    {3, herite, "Satisfaction du client"},
    {3, herite, "Amélioration continue"},
    {2, herite, "S6-1.2 Les outils de la qualité"},
    {3, herite, "Procédures et modes opératoires"},
    {3, herite, "Fiches de non-conformité"},
    {2, 222222, "Certification des entreprises"},
    {1, 444444, "S6-2 Habilitation électrique (réglementation, publication UTE C 18 510)"},
    {2, herite, "S6-2.1 Les dangers de l'électricité"},
    {3, herite, "Effets du courant sur le corps humain"},
    {3, herite, "Premiers secours"},
    {2, herite, "S6-2.2 Les niveaux d'habilitation"},
    {3, herite, "Symboles d'habilitation"},
    {3, herite, "Limites des domaines de tension"},
    {2, herite, "S6-2.3 Les opérations en sécurité"},
    {3, herite, "Consignation et déconsignation"},
    {3, herite, "Equipements de protection"},
    {4, herite, "Equipements de protection individuelle"},
    {4, herite, "Equipements de protection collective"},
    {1, 333333, "S6-3 Prévention des risques professionnels (PPSPS, ….)"},
    {2, herite, "S6-3.1 L'évaluation des risques"},
    {3, herite, "Document unique"},
    {3, herite, "Plan particulier de sécurité"},
    {2, herite, "S6-3.2 Les risques du poste de travail"},
    {3, herite, "Travail en hauteur"},
    {3, herite, "Manutention et gestes et postures"},
    {1, 333333, "S6-4 Valorisation des produits en fin de vie"},
    {2, herite, "S6-4.1 La réglementation des déchets"},
    {3, herite, "Directive DEEE"},
    {2, herite, "S6-4.2 Les filières de valorisation"},
    {3, herite, "Tri et collecte"},
    {3, herite, "Recyclage des matériaux"},
    {2, 222222, "Eco-conception des produits"},

    {0, -1, "S7 Communication - relation clientèle - ressources documentaires"},
    {1, 333333, "S7-1 Communication orale"},
    {2, herite, "S7-1.1 La communication avec le client"},
    {3, herite, "Accueil du client"},
    {3, herite, "Explication du fonctionnement d'un équipement"},
    {2, herite, "S7-1.2 La communication dans l'équipe"},
    {3, herite, "Compte rendu oral"},
    {1, 333333, "S7-2 Communication écrite - Utilisation de l'outil informatique"},
    {2, herite, "S7-2.1 Les documents écrits"},
    {3, herite, "Rapport d'intervention"},
    {3, herite, "Devis et factures"},
    {2, 222222, "S7-2.2 Le traitement de texte et le tableur"},
    {3, herite, "Mise en forme d'un document"},
    {3, herite, "Calculs dans un tableur"},
    {2, herite, "S7-2.3 La messagerie et Internet"},
    {3, herite, "Courrier électronique"},
    {3, herite, "Recherche d'informations"},
    {1, 333333, "S7-3 Organisation de l'activité"},
    {2, herite, "S7-3.1 La planification des interventions"},
    {3, herite, "Planning"},
    {3, herite, "Gestion du temps"},
    {4, herite, "Temps d'intervention"},
    {4, herite, "Temps de déplacement"},
    {2, herite, "S7-3.2 La gestion des stocks"},
    {3, herite, "Inventaire"},
    {3, herite, "Commandes"},
    {2, herite, "S7-3.3 Le coût d'une intervention"},
    {3, herite, "Main-d'oeuvre"},
    {3, herite, "Fournitures"},
    {1, 333333, "S7-4 Mise à jour de la documentation - Veille technologique"},
    {2, herite, "S7-4.1 La documentation technique"},
    {3, herite, "Notices et dossiers techniques"},
    {3, herite, "Classement de la documentation"},
    {2, herite, "S7-4.2 La veille technologique"},
    {3, herite, "Salons et revues professionnelles"},
    {3, herite, "Sites des constructeurs"},
    {2, 222222, "Normes et réglementation"},
};
// clang-format on

std::vector<NoeudSavoir> construire() {
    // Nodes are appended in table order, so a node's index is its row number and every parent
    // index is smaller than its children's.
    std::vector<NoeudSavoir> arbre;
    // For each level 0 to 4, the index of the last node placed there, or -1 before the first; a
    // sixth level would index past the end.
    std::vector<int> dernier_par_niveau(5, -1);
    for (const Ligne& l : lignes) {
        NoeudSavoir n;
        n.niveau = l.niveau;
        // The literals are decoded as UTF-8, so the source file must be saved in that encoding for
        // the accents to come out right.
        n.texte = QString::fromUtf8(l.texte);
        // Kept next to the text so that callers compare bytes without converting again.
        n.octets = vers_cp1252(n.texte);
        // Levels are never reset when a branch closes, so the parent is simply the most recent
        // node one level up; for example, "Les centrales" (level 3) gets "S0-1.1 …" because that
        // is the latest level-2 row before it.
        n.parent = l.niveau == 0 ? -1 : dernier_par_niveau[l.niveau - 1];
        n.a_des_enfants = false;
        // The parent is already in `arbre` with its code resolved, so inheritance chains: "S0-1.1"
        // takes 113111 from "S0-1", then "Les centrales" takes 113111 from "S0-1.1". Under
        // "S2-2.1" (333333), "Modulations numériques" sets 333433 for itself only, while its
        // siblings keep 333333. A `herite` child of a -1 row gets -1.
        n.code = l.code == herite ? arbre[n.parent].code : l.code;
        n.fichier = 0;
        // Only level-0 rows have no parent; every other row marks its parent so the file-numbering
        // pass below can tell sections from single lines.
        if (n.parent >= 0)
            arbre[n.parent].a_des_enfants = true;
        // Recorded before `push_back`, so the current size is exactly the index this node is about
        // to get.
        dernier_par_niveau[l.niveau] = int(arbre.size());
        arbre.push_back(n);
    }
    // Chaque sous-section (niveau 1, ou niveau 2 qui a des lignes) a son fichier d'exigences ;
    // une ligne partage celui de la sous-section où elle se trouve.
    int dernier_fichier = 0;
    // Parents come before their children in `arbre`, so when a child reads
    // `arbre[n.parent].fichier`, the parent's number is already final.
    for (NoeudSavoir& n : arbre) {
        // Numbers grow by one in tree order, starting at 1. "S0-1" gets 1, "S0-1.1" (which has
        // lines under it) gets 2, its two lines share 2, and "S0-1.2" gets 3. A level-2 row
        // without children, such as "Les appareils de climatisation", falls to the branch below
        // and shares the file of its level-1 parent. Level-0 titles keep 0.
        if (n.niveau == 1 || (n.niveau == 2 && n.a_des_enfants))
            n.fichier = ++dernier_fichier;
        else if (n.niveau > 1)
            n.fichier = arbre[n.parent].fichier;
    }
    // Every node now has its code, parent, child flag and file number filled in; nothing changes
    // them afterwards.
    return arbre;
}

} // namespace

// Returns the tree built on the first call.
const std::vector<NoeudSavoir>& arbre_savoirs() {
    // A function-local static is initialised once, and C++ makes that first initialisation
    // thread-safe; the reference stays valid until the program ends.
    static const std::vector<NoeudSavoir> arbre = construire();
    return arbre;
}

// Maps an option group name to a digit position in the code.
int position_option(const QString& nom_groupe) {
    // Order gives the digit position: the first name reads the first digit of the code, and so on.
    static const QStringList options = {"AVM", "AVP", "ASI", "TR", "ED", "EIE"};
    // `indexOf` matches the whole string, case included, and gives -1 for an unknown name, so the
    // +1 yields 0 there; "TR" is at index 3 and gives 4.
    return int(options.indexOf(nom_groupe)) + 1;
}

// Extracts the level that a code requires for one option.
int niveau_requis(int code, int position) {
    // Catches -1 ("no requirement"), so section titles and rows that inherited -1 require nothing.
    if (code < 0)
        return 0;
    // Decimal digits of the code, most significant first; for 113111 the string is "113111".
    const QString chiffres = QString::number(code);
    // Positions are 1-based, so 0 (an unknown group from `position_option`) or a position past the
    // last digit gives 0.
    if (position < 1 || position > chiffres.size() || !chiffres[position - 1].isDigit())
        return 0;
    // For code 113111 and position 3, index 2 holds '3', so the result is 3.
    return chiffres[position - 1].digitValue();
}
