/*
 * Sets up rotations in a TFichierSuivi and reads them back as compact strings. It also extracts
 * tables from a written .docx: libzip pulls out one archive part, pugixml parses it, and XPath
 * walks the table's rows and cells. The readers drop trailing empty entries so that expected lists
 * stay short.
 */
#include "outils/outils_rotations.h"

#include <QFile>
#include <pugixml.hpp>
#include <zip.h>

namespace {
// Retire les textes vides de la fin : les comparaisons restent lisibles.
QStringList sans_fin_vide(QStringList l, const QString& vide) {
    // Entries equal to the marker of an empty pair, "@" or "/", are dropped from the end only; an
    // empty entry between filled ones stays.
    while (!l.isEmpty() && l.last() == vide)
        l.removeLast();
    return l;
}
} // namespace

void poser_rotation(TFichierSuivi& f, int m, int g, int r, const QString& nom, const QStringList& TP,
                    const QStringList& dates, const QStringList& binomes) {
    TRotation& rot = f.rotations[m][g][r];
    rot.nom_rotation = nom;
    // Indices start at 1, so TP[0] goes to TP_rotation[1].
    for (int i = 1; i <= TP.size(); ++i)
        rot.TP_rotation[i].nom_TP = TP[i - 1];
    for (int i = 1; i <= dates.size(); ++i)
        rot.TP_rotation[i].date = dates[i - 1];
    for (int p = 1; p <= binomes.size(); ++p) {
        const QStringList noms = binomes[p - 1].split('/');
        // value() yields an empty string for a missing part, so "A" and "A/" both give A and an
        // empty second pupil.
        rot.binomes[p].eleve_1 = noms.value(0);
        rot.binomes[p].eleve_2 = noms.value(1);
    }
}

QStringList TP_de_rotation(const TRotation& r) {
    QStringList l;
    for (const TTPRotation& e : r.TP_rotation)
        l << e.nom_TP.texte() + "@" + e.date.texte();
    return sans_fin_vide(l, "@");
}

QStringList binomes_de_rotation(const TRotation& r) {
    QStringList l;
    for (const TBinome& b : r.binomes)
        l << b.eleve_1.texte() + "/" + b.eleve_2.texte();
    return sans_fin_vide(l, "/");
}

QByteArray partie_docx(const QString& chemin, const char* nom) {
    int erreur = 0;
    zip_t* archive = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &erreur);
    if (!archive)
        return {};
    QByteArray xml;
    zip_stat_t st;
    // zip_stat gives the uncompressed size used to size the buffer. A part that cannot be opened
    // or is read short leaves an empty result.
    if (zip_stat(archive, nom, 0, &st) == 0) {
        xml.resize(qsizetype(st.size));
        zip_file_t* z = zip_fopen(archive, nom, 0);
        if (!z || zip_fread(z, xml.data(), st.size) != zip_int64_t(st.size))
            xml.clear();
        if (z)
            zip_fclose(z);
    }
    // zip_discard closes the archive, opened read-only, without writing anything back.
    zip_discard(archive);
    return xml;
}

QList<QStringList> tableau_docx(const QString& chemin, int t) {
    const QByteArray xml = partie_docx(chemin, "word/document.xml");
    pugi::xml_document doc;
    // parse_ws_pcdata_single keeps a text node made only of spaces when it is its element's only
    // child, so a cell holding just a space keeps it. An empty part fails to parse and gives an
    // empty list.
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_ws_pcdata_single))
        return {};
    // Le texte d'un paragraphe : tous ses nœuds texte, dans l'ordre.
    const pugi::xpath_query texte("string(.)");
    QList<QStringList> lignes;
    // XPath indices start at 1 and count only tables directly under the body. The w: prefix is
    // matched as written in the XML.
    const QString requete = QString("/w:document/w:body/w:tbl[%1]/w:tr").arg(t);
    for (const pugi::xpath_node& tr : doc.select_nodes(requete.toUtf8().constData())) {
        lignes.append(QStringList());
        for (const pugi::xpath_node& tc : tr.node().select_nodes("w:tc")) {
            QStringList paragraphes;
            for (const pugi::xpath_node& p : tc.node().select_nodes("w:p"))
                paragraphes << QString::fromStdString(texte.evaluate_string(p.node()));
            lignes.last() << paragraphes.join('\r');
        }
    }
    return lignes;
}
