/*
 * Reads back an .xlsx workbook. libzip opens the archive and pugixml parses its XML parts into
 * FeuilleLue values that hold cells, styles, column widths, row heights and bar charts.
 * lire_classeur first builds the shared-string list and a table of cell styles from styles.xml. It
 * then reads the sheets in tab order and resolves each cell's s attribute against that table.
 * Charts are found by following the sheet's relationships to its drawings, and from each drawing
 * to its charts. cases_de_la_plage then resolves a chart formula against the sheets already read.
 */
#include "outils/outils_classeur.h"

#include <QFile>
#include <pugixml.hpp>
#include <zip.h>

namespace {
// Gives an empty array when the entry is missing, cannot be opened or is read short; charger
// treats empty as a failed load.
QByteArray partie(zip_t* archive, const char* nom) {
    zip_stat_t st;
    zip_stat_init(&st);
    QByteArray donnees;
    if (zip_stat(archive, nom, 0, &st) != 0)
        return donnees;
    zip_file_t* z = zip_fopen(archive, nom, 0);
    donnees.resize(qsizetype(st.size));
    if (!z || zip_fread(z, donnees.data(), st.size) != zip_int64_t(st.size))
        donnees.clear();
    if (z)
        zip_fclose(z);
    return donnees;
}

QByteArray partie_lue(zip_t* archive, const QString& nom) {
    return partie(archive, nom.toUtf8().constData());
}

bool charger(pugi::xml_document& doc, const QByteArray& xml) {
    // parse_ws_pcdata keeps text nodes made only of whitespace, so a cell that holds only spaces
    // reads back as those spaces and not as empty.
    return !xml.isEmpty() &&
           doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_ws_pcdata);
}

QColor couleur(pugi::xml_node n) {
    const QString argb = QString::fromUtf8(n.attribute("rgb").value());
    // The attribute is ARGB with 8 hex digits, and the two alpha digits are dropped. Example:
    // "FF112233" becomes #112233. Any other length gives an invalid QColor, which means no colour.
    if (argb.size() != 8)
        return {};
    return QColor("#" + argb.mid(2));
}

// "AB12" : ligne 11, colonne 27.
std::pair<int, int> position(const QString& ref) {
    int colonne = 0, i = 0;
    while (i < ref.size() && ref[i].isLetter())
        colonne = colonne * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt() - 1, colonne - 1};
}

// Chemin d'une partie visée par une relation : relatif au dossier de la partie qui la vise.
QString partie_visee(const QString& depuis, const QString& cible) {
    if (cible.startsWith('/'))
        return cible.mid(1);
    // Example: from "xl/worksheets/sheet1.xml", the target "../drawings/drawing1.xml" starts from
    // [xl, worksheets]. ".." removes worksheets, which gives "xl/drawings/drawing1.xml".
    QStringList morceaux = depuis.section('/', 0, -2).split('/', Qt::SkipEmptyParts);
    for (const QString& m : cible.split('/')) {
        if (m == "..")
            morceaux.removeLast();
        else if (m != ".")
            morceaux << m;
    }
    return morceaux.join('/');
}

// Parties que vise `partie` par ses relations de ce type (".../drawing", ".../chart").
QStringList relations(zip_t* archive, const QString& partie, const QString& type) {
    const QString dossier = partie.section('/', 0, -2), nom = partie.section('/', -1);
    pugi::xml_document doc;
    QStringList cibles;
    // The relationships of a part sit in a _rels folder beside it, for example
    // xl/worksheets/_rels/sheet1.xml.rels. A part without one gives an empty list.
    if (!charger(doc, partie_lue(archive, dossier + "/_rels/" + nom + ".rels")))
        return cibles;
    for (pugi::xml_node r : doc.child("Relationships").children("Relationship"))
        if (QString::fromUtf8(r.attribute("Type").value()).endsWith("/" + type))
            cibles << partie_visee(partie, QString::fromUtf8(r.attribute("Target").value()));
    return cibles;
}

QString texte_riche(pugi::xml_node n) {
    QString t;
    // The text of every run in every paragraph is joined with no separator.
    for (pugi::xml_node p : n.children("a:p"))
        for (pugi::xml_node r : p.children("a:r"))
            t += QString::fromUtf8(r.child("a:t").text().get());
    return t;
}

// pugixml gives null nodes with empty values for missing elements, so a chart without a title or
// bar chart reads as empty strings, false flags and no series. Only c:barChart is read.
GraphiqueLu lire_graphique(const pugi::xml_document& doc) {
    GraphiqueLu g;
    const pugi::xml_node graphique = doc.child("c:chartSpace").child("c:chart");
    g.titre = texte_riche(graphique.child("c:title").child("c:tx").child("c:rich"));
    const pugi::xml_node zone = graphique.child("c:plotArea");
    const pugi::xml_node barres = zone.child("c:barChart");
    g.direction = QString::fromUtf8(barres.child("c:barDir").attribute("val").value());
    g.groupement = QString::fromUtf8(barres.child("c:grouping").attribute("val").value());
    g.categories_de_haut_en_bas =
        QString::fromUtf8(zone.child("c:catAx").child("c:scaling").child("c:orientation").attribute("val").value()) ==
        "maxMin";
    const auto formule = [](pugi::xml_node n) {
        // A series reference may be a string or a numeric reference, and whichever one is present
        // is used.
        const pugi::xml_node ref = n.child("c:strRef") ? n.child("c:strRef") : n.child("c:numRef");
        return QString::fromUtf8(ref.child("c:f").text().get());
    };
    for (pugi::xml_node ser : barres.children("c:ser")) {
        SerieLue s;
        s.nom = formule(ser.child("c:tx"));
        s.categories = formule(ser.child("c:cat"));
        s.valeurs = formule(ser.child("c:val"));
        const QString rgb =
            QString::fromUtf8(ser.child("c:spPr").child("a:solidFill").child("a:srgbClr").attribute("val").value());
        // Only a six-digit RGB value sets the colour; anything else leaves it invalid.
        if (rgb.size() == 6)
            s.couleur = QColor("#" + rgb);
        const pugi::xml_node etiquettes = ser.child("c:dLbls");
        s.etiquettes = etiquettes.child("c:showVal").attribute("val").as_bool();
        for (pugi::xml_node e : etiquettes.children("c:dLbl"))
            if (e.child("c:delete").attribute("val").as_bool())
                s.sans_etiquette << e.child("c:idx").attribute("val").as_int();
        g.series << s;
    }
    return g;
}

// One entry per xf of cellXfs, looked up by a cell's s index.
struct StyleLu {
    QColor fond, encre;
    bool gras = false;
    int rotation = 0;
    QString format;
};
} // namespace

QString CaseLue::affiche() const {
    if (!nombre)
        return texte;
    const int point = format.indexOf('.');
    // The decimals are the characters after the first dot of the format. "0.00" has its dot at 1
    // and a size of 4, so it shows 4 - 1 - 1 = 2 decimals; "0" or an empty format shows none.
    return QString::number(valeur, 'f', point < 0 ? 0 : int(format.size()) - point - 1);
}

QList<FeuilleLue> lire_classeur(const QString& chemin) {
    QList<FeuilleLue> feuilles;
    int erreur = 0;
    // encodeName converts the path to the file system's encoding.
    zip_t* archive = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &erreur);
    if (!archive)
        return feuilles;
    pugi::xml_document classeur, partages, styles;
    // The workbook and styles parts are required; without them the sheet loop breaks at once and
    // the result is empty. sharedStrings is optional.
    const bool lu =
        charger(classeur, partie(archive, "xl/workbook.xml")) && charger(styles, partie(archive, "xl/styles.xml"));
    charger(partages, partie(archive, "xl/sharedStrings.xml"));
    QStringList textes;
    for (pugi::xml_node si : partages.child("sst").children("si"))
        textes << QString::fromUtf8(si.child("t").text().get());

    QMap<int, QString> formats;
    for (pugi::xml_node f : styles.child("styleSheet").child("numFmts").children("numFmt"))
        formats[f.attribute("numFmtId").as_int()] = QString::fromUtf8(f.attribute("formatCode").value());
    QList<pugi::xml_node> polices, fonds;
    for (pugi::xml_node f : styles.child("styleSheet").child("fonts").children("font"))
        polices << f;
    for (pugi::xml_node f : styles.child("styleSheet").child("fills").children("fill"))
        fonds << f;
    QList<StyleLu> xfs;
    for (pugi::xml_node xf : styles.child("styleSheet").child("cellXfs").children("xf")) {
        StyleLu s;
        // An index past the list gives a null node, hence not bold and an invalid ink colour.
        const pugi::xml_node police = polices.value(xf.attribute("fontId").as_int());
        s.gras = bool(police.child("b"));
        s.encre = couleur(police.child("color"));
        const pugi::xml_node motif = fonds.value(xf.attribute("fillId").as_int()).child("patternFill");
        if (QString::fromUtf8(motif.attribute("patternType").value()) == "solid")
            s.fond = couleur(motif.child("fgColor"));
        s.rotation = xf.child("alignment").attribute("textRotation").as_int();
        const int id = xf.attribute("numFmtId").as_int();
        // Formats declared in numFmts come first. Built-in ids 1 and 2 become "0" and "0.00", and
        // any other built-in id gives an empty format.
        s.format = formats.value(id, id == 1 ? "0" : id == 2 ? "0.00" : QString());
        xfs << s;
    }

    int rang = 0;
    for (pugi::xml_node sheet : classeur.child("workbook").child("sheets").children("sheet")) {
        ++rang;
        pugi::xml_document doc;
        // The Nth sheet element is read from xl/worksheets/sheetN.xml. The first part that cannot
        // be loaded ends the reading, and the later tabs are dropped.
        if (!lu || !charger(doc, partie(archive, QString("xl/worksheets/sheet%1.xml").arg(rang).toUtf8().constData())))
            break;
        FeuilleLue f;
        f.nom = QString::fromUtf8(sheet.attribute("name").value());
        const pugi::xml_node ws = doc.child("worksheet");
        const pugi::xml_node pane = ws.child("sheetViews").child("sheetView").child("pane");
        if (QString::fromUtf8(pane.attribute("state").value()) == "frozen")
            f.lignes_figees = pane.attribute("ySplit").as_int();
        const pugi::xml_node mise_en_page = ws.child("pageSetup");
        f.paysage = QString::fromUtf8(mise_en_page.attribute("orientation").value()) == "landscape";
        f.une_page_de_large = ws.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").as_bool() &&
                              mise_en_page.attribute("fitToWidth").as_int(1) == 1;
        for (pugi::xml_node col : ws.child("cols").children("col"))
            for (int c = col.attribute("min").as_int(); c <= col.attribute("max").as_int(); ++c)
                f.largeurs[c - 1] = col.attribute("width").as_double();
        for (pugi::xml_node row : ws.child("sheetData").children("row")) {
            const int r = row.attribute("r").as_int() - 1;
            if (row.attribute("ht"))
                f.hauteurs[r] = row.attribute("ht").as_double();
            for (pugi::xml_node c : row.children("c")) {
                const auto pos = position(QString::fromUtf8(c.attribute("r").value()));
                CaseLue x;
                // A cell without s uses index 0. An index past the table gives a default style
                // with no fill, default ink and no format.
                const StyleLu s = xfs.value(c.attribute("s").as_int());
                x.fond = s.fond;
                x.encre = s.encre;
                x.gras = s.gras;
                x.rotation = s.rotation;
                x.format = s.format;
                const QString type = QString::fromUtf8(c.attribute("t").value());
                const QString v = QString::fromUtf8(c.child("v").text().get());
                // "s" is an index into the shared strings, "inlineStr" carries its own text, and
                // "str" is a formula's text result. Anything else is a number unless v is empty,
                // so a blank styled cell keeps only its style.
                if (type == "s")
                    x.texte = textes.value(v.toInt());
                else if (type == "inlineStr")
                    x.texte = QString::fromUtf8(c.child("is").child("t").text().get());
                else if (type == "str")
                    x.texte = v;
                else if (!v.isEmpty()) {
                    x.nombre = true;
                    x.valeur = v.toDouble();
                    x.texte = v;
                }
                f.cases[pos] = x;
                // Counted from the cells, so a row that has only a height does not raise
                // nombre_lignes.
                f.nombre_lignes = std::max(f.nombre_lignes, pos.first + 1);
            }
        }
        const QString partie_feuille = QString("xl/worksheets/sheet%1.xml").arg(rang);
        // Sheet, then drawings, then charts; a chart part that cannot be loaded is skipped.
        for (const QString& dessin : relations(archive, partie_feuille, "drawing"))
            for (const QString& graphique : relations(archive, dessin, "chart")) {
                pugi::xml_document g;
                if (charger(g, partie_lue(archive, graphique)))
                    f.graphiques << lire_graphique(g);
            }
        feuilles << f;
    }
    // The archive was opened read-only, so it is closed without writing anything.
    zip_discard(archive);
    return feuilles;
}

QList<CaseLue> cases_de_la_plage(const QList<FeuilleLue>& feuilles, const QString& formule) {
    QList<CaseLue> cases;
    const qsizetype bang = formule.lastIndexOf('!');
    QString nom = formule.left(bang);
    if (nom.startsWith('\'') && nom.endsWith('\''))
        nom = nom.mid(1, nom.size() - 2).replace("''", "'");
    const QStringList bornes = formule.mid(bang + 1).remove('$').split(':');
    // With one bound, as in "Feuille!$B$2", the start and the end are the same cell. "C3:C17"
    // covers rows 2 to 16 of column 2.
    const auto debut = position(bornes.value(0)), fin = position(bornes.value(bornes.size() - 1));
    for (const FeuilleLue& f : feuilles)
        if (f.nom == nom)
            for (int r = debut.first; r <= fin.first; ++r)
                for (int c = debut.second; c <= fin.second; ++c)
                    cases << f.case_(r, c);
    return cases;
}
