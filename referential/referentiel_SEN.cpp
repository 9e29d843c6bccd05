/*
 * Holds the fixed Bac Pro SEN tables and builds the lists derived from them. Each derived list is
 * a function-local static that is built on the first call, so the references these functions
 * return stay valid. The competence list is read once from edition_sen. From it come the codes,
 * the cut-down labels, the full titles and the competence tree, all in the same order. Separate
 * fixed tables link activities to competences, sections to competences and BEP rows to Bac Pro
 * codes.
 */
#include "referential/referentiel_SEN.h"

#include <QRegularExpression>
#include <map>

#include "data/edition.h"
#include "referential/arbre_savoirs.h"

namespace {

struct CompetenceReferentiel {
    QString code;  // "C21"
    QString titre; // intitulé sans le libellé
};

// Les compétences du référentiel sont celles de l'édition SEN, que les deux éditions montrent.
const std::vector<CompetenceReferentiel>& competences_referentiel() {
    // The lambda runs once, on the first call. Later calls return the same vector.
    static const std::vector<CompetenceReferentiel> liste = [] {
        std::vector<CompetenceReferentiel> l;
        for (const Competence& c : edition_sen().competences)
            l.push_back({"C" + QString::number(c.code), c.titre.mid(c.libelle.size() + 1)});
        return l;
    }();
    return liste;
}

// arbre_competences_SEN indexes this table with the group digit minus one.
const char* const groupes[] = {
    "C1 - S'approprier le projet",         "C2 - Analyser",    "C3 - Préparer",  "C4 - Installer",
    "C5 - Mettre en service et maintenir", "C6 - Communiquer", "C7 - Organiser",
};

// Keys are activity numbers made of the function digit and then the rank, so 23 is A2-3. The
// values keep the order in which they are written here.
const std::map<int, QStringList> par_activite = {
    {11, {"C11", "C21", "C22", "C31", "C32", "C41"}},
    {12, {"C21", "C33"}},
    {13, {"C34"}},
    {21, {"C41", "C42"}},
    {22, {"C43", "C44"}},
    {23, {"C23", "C24", "C45", "C46", "C52", "C34"}},
    {31, {"C51", "C53", "C54", "C58"}},
    {32, {"C23", "C24", "C51", "C52", "C53", "C54", "C55", "C56", "C57", "C58"}},
    {41, {"C31", "C41", "C71", "C72", "C73"}},
    {42, {"C11", "C21"}},
    {43, {"C61", "C62", "C65"}},
    {44, {"C63", "C64"}},
    {45, {"C31", "C41", "C63", "C71", "C72", "C73"}},
};

struct Correspondance {
    const char* code_BEP;
    const char* competence;
    const char* code_bac_pro;
};

// The row order matters, because correspondance_BEP clears its Bac Pro titles by the ranks 3, 9
// and 10.
const Correspondance correspondances[] = {
    {"C1-1", "Faire un bilan de l'existant.", "C2-1"},
    {"C1-2", "Recueillir les informations relatives à l'exploitation et aux caractéristiques des matériels.", "C2-2"},
    {"C2-1", "Identifier les éléments.", "C2-2"},
    {"C2-2", "Préparer les matériels.", "C3-1"},
    {"C2-3", "Intégrer les matériels.", "C3-2"},
    {"C2-4", "Assembler les matériels.", "C4-5"},
    {"C2-5", "Interconnecter les matériels.", "C4-2"},
    {"C3-1", "Repérer les supports de transmission.", "C4-3"},
    {"C3-2", "Mettre en forme, placer les supports et les conduits.", "C4-3"},
    {"C3-3", "Réaliser les opérations mécaniques ne mettant en oeuvre que des outillages simples.", "C4-3"},
    {"C3-4", "Raccorder les supports de transmission.", "C5-1"},
    {"C3-5", "Installer les équipements.", "C4-5"},
    {"C3-6", "Raccorder les équipements.", "C3-2"},
    {"C3-7", "Mettre sous énergie.", "C3-4"},
    {"C3-8", "Configurer les équipements.", "C4-5"},
    {"C3-9", "Participer à la mise en service.", "C5-3"},
    {"C4-1", "Effectuer les tests.", "C3-4"},
    {"C4-2", "Vérifier la conformité du fonctionnement des matériels et logiciels associés.", "C4-6"},
    {"C5-1", "Prendre connaissance et appliquer la procédure.", "C7-3"},
    {"C5-2", "Renseigner un compte rendu.", "C6-1"},
    {"C5-3", "S'intégrer à la démarche qualité du service.", "C6-3"},
    {"C5-4", "Identifier les habilitations électriques requises pour une tâche à exécuter, limitée à la basse tension.",
     "C2-2"},
};
// clang-format on

// Au-delà de cette longueur, l'intitulé d'un libellé est coupé et suivi de "...".
constexpr int longueur_libelle = 60;

// "C21" becomes "C2-1". The prefix is always taken as two characters.
QString code_avec_tiret(const QString& code) {
    return code.left(2) + "-" + code.mid(2);
}

} // namespace

const char* const niveaux_taxonomiques[4] = {"Je sais de quoi je parle", "Je sais en parler", "Je sais faire",
                                             "Je sais choisir"};

const QStringList& codes_competences_SEN() {
    static const QStringList codes = [] {
        QStringList l;
        for (const CompetenceReferentiel& c : competences_referentiel())
            l << c.code;
        return l;
    }();
    return codes;
}

// A title longer than 60 characters keeps its first 57 and gets "...", which brings it back to
// exactly 60. The code and the title are separated by three spaces.
const QStringList& libelles_competences_SEN() {
    static const QStringList libelles = [] {
        QStringList l;
        for (const CompetenceReferentiel& c : competences_referentiel()) {
            QString titre = c.titre;
            if (titre.size() > longueur_libelle)
                titre = titre.left(longueur_libelle - 3) + "...";
            l << code_avec_tiret(c.code) + "   " + titre;
        }
        return l;
    }();
    return libelles;
}

QString titre_competence_SEN(const QString& code) {
    for (const CompetenceReferentiel& c : competences_referentiel())
        if (code == c.code)
            return c.titre;
    return {};
}

// Level 0 nodes are the function headings, with file 0. Level 1 nodes carry the activity numbers
// that are used as keys in par_activite.
const std::vector<NoeudReferentiel>& arbre_activites_SEN() {
    static const std::vector<NoeudReferentiel> arbre = {
        {0, 0, "F1 - Préparation des équipements"},
        {1, 11, "A1-1 Préparer, intégrer, assembler, raccorder le matériel"},
        {1, 12, "A1-2 Intégrer les logiciels"},
        {1, 13, "A1-3 Tester et valider"},
        {0, 0, "F2 - Installation"},
        {1, 21, "A2-1 Participer à la préparation sur site"},
        {1, 22, "A2-2 Mettre en place, raccorder, tester et valider les supports de transmission"},
        {1, 23, "A2-3 Mettre en place les équipements, les logiciels, configurer, paramétrer, tester et valider"},
        {0, 0, "F3 - Maintenance"},
        {1, 31, "A3-1 Effectuer la maintenance préventive"},
        {1, 32, "A3-2 Effectuer la maintenance corrective"},
        {0, 0, "F4 - Organisation"},
        {1, 41, "A4-1 Réaliser la prise en charge du matériel"},
        {1, 42, "A4-2 S'informer et se documenter"},
        {1, 43, "A4-3 Participer à la relation clientèle"},
        {1, 44, "A4-4 Respecter les obligations légales et réglementaires"},
        {1, 45, "A4-5 Participer à la gestion de son activité"},
    };
    return arbre;
}

const std::vector<NoeudReferentiel>& arbre_competences_SEN() {
    // A group heading is pushed each time the second character of the code changes. For example,
    // C11 first adds heading "C1 - …" and then the node {1, 11, "C1-1 …"}. If a group appeared
    // again later in the list, it would get a second heading.
    static const std::vector<NoeudReferentiel> arbre = [] {
        std::vector<NoeudReferentiel> a;
        int groupe = 0;
        for (const CompetenceReferentiel& c : competences_referentiel()) {
            const QString code = c.code;
            const int g = code.mid(1, 1).toInt();
            if (g != groupe) {
                groupe = g;
                a.push_back({0, 0, QString::fromUtf8(groupes[g - 1])});
            }
            a.push_back({1, code.mid(1).toInt(), code_avec_tiret(code) + " " + c.titre});
        }
        return a;
    }();
    return arbre;
}

QStringList competences_activite(int activite) {
    const auto i = par_activite.find(activite);
    // Any number that is not a key, including 0, gives an empty list.
    return i == par_activite.end() ? QStringList{} : i->second;
}

QStringList competences_section(const QString& section) {
    const QStringList& tous = codes_competences_SEN();
    // S0, S4, S6 and S7 take every competence. S3 and S5 take the codes listed before C61. Any
    // other string, including an empty one, gives an empty list.
    if (section == "S0" || section == "S4" || section == "S6" || section == "S7")
        return tous;
    if (section == "S1")
        return {"C22", "C23", "C24", "C34", "C42", "C43", "C44", "C45", "C46",
                "C51", "C52", "C53", "C54", "C55", "C56", "C57", "C58"};
    if (section == "S2")
        return {"C22", "C23", "C24", "C34", "C44", "C45", "C46", "C52", "C53", "C54", "C56", "C57", "C58"};
    if (section == "S3" || section == "S5")
        return tous.mid(0, tous.indexOf("C61"));
    return {};
}

const std::vector<LigneCorrespondance>& correspondance_BEP() {
    static const std::vector<LigneCorrespondance> lignes = [] {
        std::vector<LigneCorrespondance> l;
        // The dash is removed before looking up the Bac Pro title. An unknown code leaves the
        // title empty.
        for (const Correspondance& c : correspondances) {
            const QString bac_pro = c.code_bac_pro;
            l.push_back({c.code_BEP, QString::fromUtf8(c.competence), bac_pro,
                         titre_competence_SEN(QString(bac_pro).remove('-'))});
        }
        // Ces trois lignes n'ont pas d'intitulé Bac Pro en regard.
        for (int rang : {3, 9, 10})
            l[rang - 1].competence_bac_pro.clear();
        // The ranks are counted from 1, which is why the loop subtracts 1 before clearing.
        return l;
    }();
    return lignes;
}

// An index outside the tree gives an empty list.
QStringList competences_savoir(int indice) {
    const auto& arbre = arbre_savoirs();
    if (indice < 0 || indice >= int(arbre.size()))
        return {};
    const auto section = [](const QString& texte) {
        // The regular expression is compiled once and then reused on every call.
        static const QRegularExpression s("^S[0-7]");
        return s.match(texte).hasMatch() ? texte.left(2) : QString();
    };
    const NoeudSavoir& n = arbre[indice];
    QString s = section(n.texte);
    // A leaf with no section prefix of its own borrows its parent's prefix. A node that has
    // children and no prefix ends up with an empty section, and so with no competences.
    if (s.isEmpty() && !n.a_des_enfants && n.parent >= 0)
        s = section(arbre[n.parent].texte);
    QStringList libelles;
    for (const QString& code : competences_section(s))
        libelles << libelles_competences_SEN()[codes_competences_SEN().indexOf(code)];
    return libelles;
}
