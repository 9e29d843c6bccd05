/*
 * Holds the reference tables (competences under five headings, tasks under six activities) and
 * converts between their texts and numeric codes. Each table is built on first call in a
 * function-local static and returned by reference. taches() is the link: each task lists the
 * competence codes it uses. liste_guidee() turns a TP's activities into its sorted guided list
 * through code_tache(), competences_par_tache() and libelle_competence(). Task texts also fill
 * arbre_activites(), and competence leaves fill libelles_competences().
 */
#include "tp/arbres.h"

#include <algorithm>

namespace {
// One task: its code, which code_tache() reads back from the text ("T2.5" gives 25), its text, and
// the competence codes it calls on.
struct Tache {
    int code;
    const char* texte;
    std::vector<int> competences;
};

// Tâches du référentiel et compétences que chacune mobilise.
const std::vector<Tache>& taches() {
    // Built on first call and kept; this order is the order of the leaves under each activity.
    static const std::vector<Tache> t = {
        {11, "T1.1 S'informer auprès du chef d'équipe des éléments constitutifs du dossier", {11, 12, 13, 21, 23, 43}},
        {12,
         "T1.2 Informer sa hiérarchie des écarts constatés en termes de déroulement du chantier, de sécurité classique "
         "et/ou radiologique",
         {11, 12, 21, 22, 31, 43, 44, 51, 52, 53}},
        {13, "T1.3 Informer la hiérarchie des remarques du client", {22, 31, 44, 52}},
        {14,
         "T1.4 Assurer le suivi de sa dosimétrie individuelle et la comparer avec la valeur cible",
         {11, 12, 21, 31, 41, 51}},
        {15, "T1.5 Appliquer les consignes issues de l'analyse des risques", {11, 12, 13, 21, 23, 41, 43, 44}},
        {16,
         "T1.6 Interpréter les éléments d'information acquis par ses sens et/ou des appareils de mesure en vue "
         "d’appliquer la procédure prescrite (cas d’écarts constatés)",
         {51, 52, 53}},
        {17, "T1.7 Arrêter le chantier en cas de danger grave et imminent", {12, 43, 44}},
        {18,
         "T1.8 Appliquer les procédures prescrites dans les documents « qualité »",
         {11, 12, 13, 23, 43, 44, 51, 52, 53}},
        {19,
         "T1.9 Adopter une posture réflexive permettant l'optimisation de son intervention (coûts, délais, déchets, "
         "radioprotection...",
         {12, 21, 22, 31, 43, 44}},
        {110,
         "T1.10 Renseigner la traçabilité des tâches exécutées et des écarts constatés dans tous les domaines exigés",
         {22, 31, 51, 52, 53}},
        {111, "T1.11 Contrôler la bonne exécution des travaux", {51, 52, 53}},
        {112, "T1.12 Participer au contrôle du respect des objectifs de production vis à vis du client", {52, 53}},
        {113,
         "T1.13 Contrôler le respect des objectifs de dosimétrie, de sécurité et de qualité vis à vis de son "
         "intervention",
         {21, 31, 51, 52, 53}},
        {114, "T1.14 Mesurer et rendre compte des écarts", {21, 23, 31, 51, 52, 53}},
        {115,
         "T1.15 Vérifier le bon fonctionnement des appareils et instruments de contrôle et de mesure (validité des "
         "contrôles de conformité et d'étalonnage, bon fonctionnement)",
         {23, 41}},
        {116,
         "T1.16 Participer à la mise en oeuvre des contrôles de l'environnement de travail et des déchets générés",
         {42, 51}},
        {21, "T2.1 Mettre en oeuvre l'ensemble des matériels nécessaires à l'intervention", {23, 41}},
        {22,
         "T2.2 Assurer la disponibilité et contrôler le fonctionnement des matériels par rapport à des paramètres "
         "nominaux",
         {12, 23, 41}},
        {23, "T2.3 Mettre en oeuvre le confinement", {21, 23, 41}},
        {24, "T2.4 Participer à l'approvisionnement du chantier", {11, 13, 23}},
        {25, "T2.5 Participer à la décontamination des locaux et des matériels", {12, 13, 21, 41, 43, 45, 51, 53}},
        {26, "T2.6 Réaliser la manutention manuelle", {12, 13, 21, 23, 41, 43, 45}},
        {27, "T2.7 Suivre le planning et les paramètres de production associés (qualité, coûts)", {22, 23, 52}},
        {28,
         "T2.8 Identifier les écarts et organiser les corrections mises en oeuvre avec l'accord de la hiérarchie et du "
         "client",
         {31, 51, 52}},
        {31,
         "T3.1 Mettre en oeuvre, suivant les conditions locales du chantier, des opérations de collecte, tri, "
         "conditionnement, étiquetage et évacuation de déchets (zonage, balisage) et reprise d'effluents",
         {12, 13, 21, 41, 42}},
        {32,
         "T3.2 Démarrer, conduire et arrêter un système automatisé ou une installation de gestion ou traitement de "
         "déchets en utilisant des moyens de manutention associés",
         {12, 21, 41, 42, 51}},
        {41,
         "T4.1 Démarrer, conduire et arrêter un outillage spécifique nécessaire aux travaux envisagés (métaux et "
         "béton)",
         {12, 21, 41, 42, 44, 45, 51}},
        {42, "T4.2 Procéder au déplacement de charges", {12, 13, 21, 23, 41, 43, 45}},
        {51,
         "T5.1 Appliquer les mesures de sauvegarde adaptées dès qu’un écart, un incident ou un accident est constaté "
         "et en conserver l'historique et/ou les pièces justificatives et les résultats associés",
         {31, 43, 44}},
        {52, "T5.2 Faire des contrôles radiologiques", {11, 31, 51}},
        {53, "T5.3 Assurer l'habillage et le déshabillage", {12, 21, 43}},
        {54, "T5.4 Faire respecter les consignes de sureté et de sécurité", {12, 43, 44}},
        {55, "T5.5 Mettre en place des protections biologiques", {21, 23, 43, 51}},
        {61, "T6.1 Préparer son intervention et/ou la logistique associée", {11, 12, 21, 22, 23}},
        {62, "T6.2 Proposer des améliorations sur l’environnement de son intervention", {31, 52, 53}},
        {63, "T6.3 Réparer un bien par remplacement de composants", {41, 45, 51}},
        {64, "T6.4 Réaliser des opérations prescrites de contrôle et/ou de surveillance", {23, 41, 45, 51}},
        {65, "T6.5 Réaliser des opérations planifiées", {23, 41, 45, 52}},
    };
    return t;
}
} // namespace

const std::vector<RubriqueArbre>& arbre_competences() {
    // Each leaf code is the heading digit followed by the item digit: "CP4-2" carries 42, which
    // code_libelle() reads back from the text.
    static const std::vector<RubriqueArbre> arbre = {
        {"CP1 S’INFORMER",
         {{11, "CP1-1 Rechercher les informations relatives au dossier d’intervention"},
          {12, "CP1-2 Respecter les contraintes et réglementations de l'environnement nucléaire"},
          {13, "CP1-3 Maîtriser les données géographiques et se repérer dans l’espace professionnel"}}},
        {"CP2 PREPARER SON INTERVENTION",
         {{21, "CP2-1 Identifier les risques réels ou potentiels"},
          {22, "CP2-2 Participer à la planification du chantier"},
          {23, "CP2-3 Respecter l'organisation matérielle de l'intervention"}}},
        {"CP3 COMMUNIQUER AVEC SA HIERARCHIE", {{31, "CP3-1 Informer sa hiérarchie du déroulement des interventions"}}},
        {"CP4 INTERVENIR EN ENVIRONNEMENT NUCLEAIRE",
         {{41, "CP4-1 Mettre en oeuvre des matériels"},
          {42, "CP4-2 Assurer l'évacuation des déchets"},
          {43, "CP4-3 Réagir en fonction des risques évalués"},
          {44, "CP4-4 Réagir en cas d’incident ou d’accident"},
          {45, "CP4-5 Réaliser des opérations de maintenance"}}},
        {"CP5 CONTROLER",
         {{51, "CP5-1 Contrôler les paramètres physiques de l’environnement"},
          {52, "CP5-2 Participer au contrôle de la qualité"},
          {53, "CP5-3 Participer au contrôle final"}}},
    };
    return arbre;
}

const QStringList& libelles_competences() {
    // Built in a single walk, headings first and then leaves, so position i is the i-th leaf of
    // arbre_competences(); libelle_competence() relies on that order.
    static const QStringList libelles = [] {
        QStringList l;
        for (const RubriqueArbre& r : arbre_competences())
            for (const FeuilleArbre& f : r.feuilles)
                l << QString(f.texte).replace(QChar(0x2019), QChar('\''));
        return l;
    }();
    return libelles;
}

QString libelle_competence(int code) {
    // Counts leaves in the same walk as libelles_competences() to find the matching index.
    // Example: code 21 is the fourth leaf, so index 3.
    int i = 0;
    for (const RubriqueArbre& r : arbre_competences())
        for (const FeuilleArbre& f : r.feuilles) {
            if (f.code == code)
                return libelles_competences().at(i);
            ++i;
        }
    // Unknown code, including 0 or -1, gives an empty text.
    return {};
}

const std::vector<RubriqueArbre>& arbre_activites() {
    // Activity headings start with no leaves; tasks are added under them in the order of taches().
    static const std::vector<RubriqueArbre> arbre = [] {
        std::vector<RubriqueArbre> a = {
            {"A1 - FIABILISER LES INTERVENTIONS ET COMMUNIQUER", {}},
            {"A2 - EXÉCUTER DES OPÉRATIONS DE LOGISTIQUE", {}},
            {"A3 - PARTICIPER À LA GESTION DES DÉCHETS", {}},
            {"A4 - EXÉCUTER DES OPÉRATIONS DE DÉMANTÈLEMENT", {}},
            {"A5 - PARTICIPER A LA SÉCURITÉ ET A LA RADIOPROTECTION", {}},
            {"A6 - EXÉCUTER DES OPÉRATIONS DE MAINTENANCE", {}},
        };
        // La tâche Tn.x se range sous l'activité An.
        for (const Tache& t : taches()) {
            const QString texte = QString::fromUtf8(t.texte);
            // Character 1 of the text is the activity digit: "T3.2 …" gives index 2, the third
            // heading. The leaf keeps the task code.
            a[texte.at(1).digitValue() - 1].feuilles.push_back({t.code, texte});
        }
        return a;
    }();
    return arbre;
}

int code_tache(const QString& texte) {
    // The first five characters lose the leading letter and then the dot, and the rest is read as
    // a number. "T1.10 …" becomes "1.10" and then "110"; "T1.1 S…" becomes "1.1 " and then "11 ",
    // which is 11 once trimmed.
    QString c = texte.left(5);
    c.remove(0, 1);
    c.remove(1, 1);
    bool ok = false;
    const int code = c.trimmed().toInt(&ok);
    // Text not shaped like a task gives 0: the heading "A1 - …" reduces to "1-", which is not a
    // number, and 0 matches no task.
    return ok ? code : 0;
}

QList<int> competences_par_tache(int code) {
    // Linear search; the codes in taches() are all different, so the first match is the only one.
    for (const Tache& t : taches())
        if (t.code == code)
            return QList<int>(t.competences.begin(), t.competences.end());
    return {};
}

int code_libelle(const QString& libelle) {
    // Characters 2 to 4 hold the heading digit, the dash and the item digit: "CP4-2 …" gives "4-2"
    // and then 42. If those characters are not digits, the result is -1.
    QString c = libelle.mid(2, 3);
    c.remove('-');
    bool ok = false;
    const int code = c.toInt(&ok);
    return ok ? code : -1;
}

QStringList liste_guidee(const QStringList& activites) {
    // For each activity: its task code, that task's competences, then their guided labels.
    // Activities that are not tasks add nothing, and a competence reached by several tasks is kept
    // once. The final sort orders by label text, which starts with the CP number.
    QStringList liste;
    for (const QString& a : activites)
        for (int code : competences_par_tache(code_tache(a))) {
            const QString l = libelle_competence(code);
            if (!l.isEmpty() && !liste.contains(l))
                liste << l;
        }
    liste.sort();
    return liste;
}
