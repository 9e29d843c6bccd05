/*
 * Builds the RTF texts for the referential panes from the program's fixed tables, kept in memory
 * as path and bytes. fichiers_referentiel runs three generators in a fixed order, and each one
 * appends to the same vector, so the output lists activity files under RAP/, then competence files
 * under Operationnalisation/, then knowledge requirement files under Savoirs/Exigences/. Each
 * generator walks a tree from referentiel_SEN or arbre_savoirs and collects lines of text. It
 * hands those lines to document, which wraps them in an RTF header and escapes them through
 * echapper. The small helpers look up section titles, activity titles and competence labels by
 * scanning those same tables.
 */
#include "referential/fichiers_referentiel.h"

#include <QStringList>

#include "data/cp1252.h"
#include "referential/arbre_savoirs.h"
#include "referential/referentiel_SEN.h"

namespace {

// exigence pairs options[p - 1] with niveau_requis(code, p), so this order gives the labels for
// positions 1 to 6.
const char* const options[] = {"AVM", "AVP", "ASI", "TR", "ED", "EIE"};
// Sections in the order in which sections_liees lists them.
const QStringList sections = {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"};

// Converts the text to cp1252 bytes and then escapes it for RTF. Backslashes and braces get a
// backslash in front of them. Each byte of 0x80 or more becomes \' followed by two lowercase hex
// digits, so byte 0xE9 is written as \'e9.
QByteArray echapper(const QString& texte) {
    QByteArray r;
    for (const char c : vers_cp1252(texte)) {
        // The comparison uses the unsigned value because char may be signed, and then the bytes at
        // or above 0x80 would test as negative.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}')
            r += '\\' + QByteArray(1, c);
        else if (u >= 0x80)
            r += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            r += c;
    }
    return r;
}

// Document RTF : titre en gras, puis une ligne par paragraphe.
QByteArray document(const QString& titre, const QStringList& lignes) {
    // The header declares code page 1252, which matches the bytes that echapper produces. It sets
    // Arial as font 0 and the body size to 20 half-points.
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\n";
    // The title is set in its own group, so its bold and larger size (24 half-points) end at the
    // closing brace.
    r += "{\\b\\fs24 " + echapper(titre) + "\\par}\n";
    for (const QString& l : lignes)
        r += echapper(l) + "\\par\n";
    // The last brace closes the group that the header opened with {\rtf1.
    return r + "}\n";
}

// Returns the full text of the first top-level knowledge node that starts with the section code.
// If no node matches, it returns the bare code.
QString titre_section(const QString& s) {
    for (const NoeudSavoir& n : arbre_savoirs())
        if (n.niveau == 0 && n.texte.startsWith(s))
            return n.texte;
    return s;
}

// Returns the title of the activity node with this file number, or an empty string when none has
// it.
QString activite(int numero) {
    for (const NoeudReferentiel& n : arbre_activites_SEN())
        if (n.fichier == numero)
            return n.texte;
    return {};
}

// Turns "C21" into "C2-1 " followed by the full title. If the code is unknown, only the dashed
// code and a space remain.
QString competence(const QString& code) {
    return code.left(2) + "-" + code.mid(2) + " " + titre_competence_SEN(code);
}

QStringList en_retrait(const QStringList& l) {
    QStringList r;
    for (const QString& x : l)
        r << "    " + x;
    return r;
}

// Sections dont une compétence au moins figure dans `codes`.
QStringList sections_liees(const QStringList& codes) {
    // The break makes each section appear at most once, in S0 … S7 order. For example, codes
    // {"C61"} are found in S0, S4, S6 and S7, which take every code, but not in S1 or S2. S3 and
    // S5 stop before C61.
    QStringList r;
    for (const QString& s : sections)
        for (const QString& c : competences_section(s))
            if (codes.contains(c)) {
                r << titre_section(s);
                break;
            }
    return r;
}

// Lists the activity numbers as strings in tree order, from "11" to "45". Function headings have
// file 0 and are skipped. Callers turn them back into numbers with toInt.
QStringList liste_activites() {
    QStringList r;
    for (const NoeudReferentiel& n : arbre_activites_SEN())
        if (n.fichier)
            r << QString::number(n.fichier);
    return r;
}

// A function heading only updates the current function name, which the activities below it carry.
// So each activity depends on the tree order, and each activity gets four files.
void fichiers_RAP(std::vector<FichierReferentiel>& f) {
    QString fonction;
    for (const NoeudReferentiel& n : arbre_activites_SEN()) {
        if (n.fichier == 0) {
            fonction = n.texte;
            continue;
        }
        // %1 is later filled with the pane name, so activity 23 gives "RAP/description_23.rtf".
        // These are the names that referentiel::choisir_noeud loads.
        const QString chemin = "RAP/%1_" + QString::number(n.fichier) + ".rtf";
        const QStringList codes = competences_activite(n.fichier);
        QStringList competences;
        for (const QString& c : codes)
            competences << competence(c);
        f.push_back({chemin.arg("description"),
                     document(n.texte, QStringList{"Fonction : " + fonction,
                                                   "Compétences de certification associées à l'activité :"} +
                                           en_retrait(competences))});
        f.push_back({chemin.arg("moyens"),
                     document(n.texte, QStringList{"Savoirs mobilisés par les compétences de l'activité :"} +
                                           en_retrait(sections_liees(codes)))});
        // For every other activity, this collects the competences it shares with this one.
        // Activity 12 (C21, C33) shares C21 with 11 and 42 only, so it gets two lines, each ending
        // in "(C2-1)".
        QStringList voisines;
        for (const QString& a : liste_activites()) {
            if (a.toInt() == n.fichier)
                continue;
            QStringList communes;
            for (const QString& c : competences_activite(a.toInt()))
                if (codes.contains(c))
                    communes << c.left(2) + "-" + c.mid(2);
            if (!communes.isEmpty())
                voisines << activite(a.toInt()) + " (" + communes.join(", ") + ")";
        }
        // When no other activity shares a competence, a single sentence takes the place of the
        // heading and the list.
        f.push_back({chemin.arg("autonomie"),
                     document(n.texte, voisines.isEmpty()
                                           ? QStringList{"Aucune autre activité ne fait appel à ses compétences."}
                                           : QStringList{"Autres activités qui font appel aux mêmes compétences :"} +
                                                 en_retrait(voisines))});
        f.push_back({chemin.arg("resultats"),
                     document(n.texte, QStringList{"Compétences dont la maîtrise est attendue dans l'activité :"} +
                                           en_retrait(competences))});
    }
}

// Group headings (file 0) set the current group. Each competence gets three files named
// Operationnalisation/C<n>_<pane>.rtf, where n is the file number: 21 gives C21.
// referentiel_certification loads the same names.
void fichiers_operationnalisation(std::vector<FichierReferentiel>& f) {
    QString groupe;
    for (const NoeudReferentiel& n : arbre_competences_SEN()) {
        if (n.fichier == 0) {
            groupe = n.texte;
            continue;
        }
        const QString code = "C" + QString::number(n.fichier);
        const QString chemin = "Operationnalisation/" + code + "_%1.rtf";
        // Finds the activities whose competence list contains this code. For C34, that is
        // activities 13 and 23.
        QStringList activites;
        for (const QString& a : liste_activites())
            if (competences_activite(a.toInt()).contains(code))
                activites << activite(a.toInt());
        // With no activity, the explanatory sentence replaces the heading, and en_retrait adds
        // nothing after it.
        f.push_back({chemin.arg("elements"),
                     document(n.texte, QStringList{"Groupe de compétences : " + groupe,
                                                   activites.isEmpty()
                                                       ? "Aucune activité du référentiel ne lui est associée."
                                                       : "Activités professionnelles où la compétence s'exerce :"} +
                                           en_retrait(activites))});
        f.push_back({chemin.arg("ressources"), document(n.texte, QStringList{"Savoirs associés à la compétence :"} +
                                                                     en_retrait(sections_liees({code})))});
        // A BEP row matches once the dash is removed from its Bac Pro code. C22 is matched by the
        // three rows C1-2, C2-1 and C5-4.
        QStringList BEP;
        for (const LigneCorrespondance& l : correspondance_BEP())
            if (QString(l.code_bac_pro).remove('-') == code)
                BEP << l.code_BEP + " " + l.competence_BEP;
        f.push_back({chemin.arg("resultats"),
                     document(n.texte, BEP.isEmpty() ? QStringList{"Aucune compétence du BEP SEN ne lui correspond."}
                                                     : QStringList{"Compétences du BEP SEN qui y conduisent :"} +
                                                           en_retrait(BEP))});
    }
}

// Joins one entry per option for a knowledge code. A level of 3 for position 1 reads "AVM : 3 (Je
// sais faire)", because level n picks niveaux_taxonomiques[n - 1].
QString exigence(int code) {
    QStringList niveaux;
    for (int p = 1; p <= 6; ++p) {
        const int n = niveau_requis(code, p);
        niveaux << QString("%1 : %2 (%3)").arg(options[p - 1]).arg(n).arg(niveaux_taxonomiques[n - 1]);
    }
    return niveaux.join(", ");
}

// Writes one file for each node that starts a new file number. It skips top-level nodes and any
// node that has the same file as its parent. Because of the || short-circuit, arbre[n.parent] is
// only read for nodes below level 0.
void fichiers_exigences(std::vector<FichierReferentiel>& f) {
    const auto& arbre = arbre_savoirs();
    for (size_t i = 0; i < arbre.size(); ++i) {
        const NoeudSavoir& n = arbre[i];
        if (n.niveau == 0 || n.fichier == arbre[n.parent].fichier)
            continue;
        // The first two characters of the node text are taken as its section code.
        QStringList lignes{"Section : " + titre_section(n.texte.left(2))};
        // A code of zero or more means the node has its own requirement. A negative code means it
        // has none.
        if (n.code >= 0)
            lignes << "Niveau taxonomique exigé par option : " + exigence(n.code);
        lignes << "Contenus :";
        // The descendants are the consecutive nodes that follow at a deeper level. The loop stops
        // at the first node at the same level or higher. Each extra level adds four spaces, so a
        // grandchild is indented by eight.
        for (size_t j = i + 1; j < arbre.size() && arbre[j].niveau > n.niveau; ++j) {
            QString l = QString(4 * (arbre[j].niveau - n.niveau), ' ') + arbre[j].texte;
            // Sous un titre sans exigence, chaque partie dit la sienne.
            if (n.code < 0 && arbre[j].parent == int(i))
                l += " ; " + exigence(arbre[j].code);
            lignes << l;
        }
        // The section's competence codes, written with a dash for the final line.
        QStringList codes;
        for (const QString& c : competences_section(n.texte.left(2)))
            codes << c.left(2) + "-" + c.mid(2);
        lignes << "Compétences associées : " + codes.join(", ");
        // A file number of 12 gives "Savoirs/Exigences/12.rtf", which is the name that
        // savoirs_seid loads.
        f.push_back({"Savoirs/Exigences/" + QString::number(n.fichier) + ".rtf", document(n.texte, lignes)});
    }
}

} // namespace

// The order of these calls fixes the order of the files in the returned vector.
std::vector<FichierReferentiel> fichiers_referentiel() {
    std::vector<FichierReferentiel> f;
    fichiers_RAP(f);
    fichiers_operationnalisation(f);
    fichiers_exigences(f);
    return f;
}
