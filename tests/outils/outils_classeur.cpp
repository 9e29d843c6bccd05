#include "outils/outils_classeur.h"

#include <QFile>
#include <pugixml.hpp>
#include <zip.h>

namespace {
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

bool charger(pugi::xml_document& doc, const QByteArray& xml) {
    return !xml.isEmpty() &&
           doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_ws_pcdata);
}

QColor couleur(pugi::xml_node n) {
    const QString argb = QString::fromUtf8(n.attribute("rgb").value());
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
    return QString::number(valeur, 'f', point < 0 ? 0 : int(format.size()) - point - 1);
}

QList<FeuilleLue> lire_classeur(const QString& chemin) {
    QList<FeuilleLue> feuilles;
    int erreur = 0;
    zip_t* archive = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &erreur);
    if (!archive)
        return feuilles;
    pugi::xml_document classeur, partages, styles;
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
        const pugi::xml_node police = polices.value(xf.attribute("fontId").as_int());
        s.gras = bool(police.child("b"));
        s.encre = couleur(police.child("color"));
        const pugi::xml_node motif = fonds.value(xf.attribute("fillId").as_int()).child("patternFill");
        if (QString::fromUtf8(motif.attribute("patternType").value()) == "solid")
            s.fond = couleur(motif.child("fgColor"));
        s.rotation = xf.child("alignment").attribute("textRotation").as_int();
        const int id = xf.attribute("numFmtId").as_int();
        s.format = formats.value(id, id == 1 ? "0" : id == 2 ? "0.00" : QString());
        xfs << s;
    }

    int rang = 0;
    for (pugi::xml_node sheet : classeur.child("workbook").child("sheets").children("sheet")) {
        ++rang;
        pugi::xml_document doc;
        if (!lu || !charger(doc, partie(archive, QString("xl/worksheets/sheet%1.xml").arg(rang).toUtf8().constData())))
            break;
        FeuilleLue f;
        f.nom = QString::fromUtf8(sheet.attribute("name").value());
        const pugi::xml_node ws = doc.child("worksheet");
        const pugi::xml_node pane = ws.child("sheetViews").child("sheetView").child("pane");
        if (QString::fromUtf8(pane.attribute("state").value()) == "frozen")
            f.lignes_figees = pane.attribute("ySplit").as_int();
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
                const StyleLu s = xfs.value(c.attribute("s").as_int());
                x.fond = s.fond;
                x.encre = s.encre;
                x.gras = s.gras;
                x.rotation = s.rotation;
                x.format = s.format;
                const QString type = QString::fromUtf8(c.attribute("t").value());
                const QString v = QString::fromUtf8(c.child("v").text().get());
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
                f.nombre_lignes = std::max(f.nombre_lignes, pos.first + 1);
            }
        }
        feuilles << f;
    }
    zip_discard(archive);
    return feuilles;
}
