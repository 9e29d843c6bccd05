/*
 * Fills a .docx template in memory. ouvrir reads every zip entry of the file into Interne::parties
 * and parses word/document.xml into a pugixml tree. fixer_texte and ajouter_texte edit table cells
 * in that tree, texte reads them back, and enregistrer rebuilds a zip from the stored entries with
 * the document part serialized again from the tree. Until ouvrir succeeds, or after any failed
 * ouvrir, parties is empty and enregistrer fails; every failing call leaves its message in
 * erreur_.
 */
#include "shell/document_word.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <pugixml.hpp>
#include <string>
#include <vector>
#include <zip.h>

#include "shell/noms_fichiers.h"

namespace {
// Un modèle est un petit fichier : au-delà, ce n'est pas un modèle (et rien n'est décompressé sans limite).
constexpr qint64 taille_max_modele = 32 * 1024 * 1024;
// Limit on the sum of the uncompressed sizes of all entries, checked in ouvrir before each entry
// is read, in addition to the limit on the file itself.
constexpr zip_uint64_t taille_max_decompressee = 128 * 1024 * 1024;
// Un nom de document porte le titre d'un TP ou d'une rotation : plus long qu'un nom d'élève.
constexpr int longueur_nom_document = 120;
// Only this entry is parsed and rewritten; every other entry is written back with the bytes read
// by ouvrir.
const char* const partie_document = "word/document.xml";

// Caractères qu'un document XML ne peut pas contenir : ils disparaissent du texte écrit.
bool caractere_xml(char32_t c) {
    // The XML 1.0 character set: tab, line feed, carriage return and the listed ranges, which
    // leave out the surrogates, U+FFFE and U+FFFF; U+0001, for example, is dropped.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

QString texte_propre(const QString& texte) {
    QString propre;
    // Works on UCS-4 code points, so a character outside the BMP, held as a surrogate pair in
    // QString, is tested and kept as one unit.
    for (char32_t c : texte.toUcs4())
        if (caractere_xml(c))
            propre += QString::fromUcs4(&c, 1);
    return propre;
}

// Paragraphes d'un texte : un retour chariot (ou une fin de ligne) en commence un nouveau.
QStringList paragraphes(const QString& texte) {
    QString t = texte_propre(texte);
    // CRLF and lone LF become CR before the split, so "a\r\nb\nc" gives three paragraphs;
    // replacing '\n' first would turn CRLF into two separators and an extra empty paragraph.
    t.replace("\r\n", "\r").replace('\n', '\r');
    // Always at least one element, an empty string for empty text, which ajouter_texte relies on
    // when it calls first().
    return t.split('\r');
}

std::string utf8(const QString& s) {
    return s.toUtf8().toStdString();
}

// Ajoute au paragraphe un passage de texte, avec la mise en forme donnée ; une tabulation devient w:tab.
void ajouter_passage(pugi::xml_node p, const QString& texte, pugi::xml_node format) {
    if (texte.isEmpty())
        return;
    pugi::xml_node r = p.append_child("w:r");
    if (format)
        r.append_copy(format);
    // "a\tb" gives w:t a, w:tab, w:t b in one run; "\t" alone gives only a w:tab, because both of
    // its pieces are empty.
    const QStringList morceaux = texte.split('\t');
    for (int i = 0; i < morceaux.size(); ++i) {
        if (i > 0)
            r.append_child("w:tab");
        if (morceaux[i].isEmpty())
            continue;
        pugi::xml_node t = r.append_child("w:t");
        // Keeps leading and trailing spaces of the piece as part of the text.
        t.append_attribute("xml:space") = "preserve";
        t.text().set(utf8(morceaux[i]).c_str());
    }
}

// Nouveau paragraphe après `apres` (ou à la fin de la cellule), avec la mise en forme de paragraphe donnée.
pugi::xml_node nouveau_paragraphe(pugi::xml_node cellule, pugi::xml_node apres, pugi::xml_node format) {
    // Inserting after `apres` keeps the paragraphs in text order when several are added one after
    // another behind an existing one.
    pugi::xml_node p = apres ? cellule.insert_child_after("w:p", apres) : cellule.append_child("w:p");
    if (format)
        p.append_copy(format);
    return p;
}

// Mise en forme du dernier passage du paragraphe qui en a une : le texte ajouté la prolonge.
pugi::xml_node format_du_dernier_passage(pugi::xml_node p) {
    pugi::xml_node format;
    // Only direct w:r children are examined; a run without w:rPr does not clear the result, so the
    // last formatted run wins.
    for (pugi::xml_node r = p.child("w:r"); r; r = r.next_sibling("w:r"))
        if (pugi::xml_node f = r.child("w:rPr"))
            format = f;
    return format;
}

// Collects a paragraph's text recursively, mirroring ajouter_passage: w:t gives its text, w:tab a
// tab, and property elements are skipped so their contents never reach the text.
void texte_des_noeuds(pugi::xml_node n, QString& texte) {
    for (pugi::xml_node e : n.children()) {
        const std::string nom = e.name();
        if (nom == "w:t")
            texte += QString::fromUtf8(e.text().get());
        else if (nom == "w:tab")
            texte += '\t';
        else if (nom != "w:pPr" && nom != "w:rPr")
            texte_des_noeuds(e, texte);
    }
}

struct ecrivain_tampon : pugi::xml_writer {
    QByteArray donnees;
    void write(const void* data, size_t size) override {
        donnees.append(static_cast<const char*>(data), qsizetype(size));
    }
};
} // namespace

// parties holds every archive entry in archive order with its uncompressed bytes; xml is the
// parsed word/document.xml, and at save time it replaces that entry's stored bytes.
struct document_word::Interne {
    struct Partie {
        std::string nom;
        QByteArray donnees;
    };
    std::vector<Partie> parties;
    pugi::xml_document xml;

    // Tableaux du corps du document, dans l'ordre ; ceux qui sont dans une cellule n'en font pas partie.
    std::vector<pugi::xml_node> tableaux() const {
        std::vector<pugi::xml_node> liste;
        // Recomputed on every call; the predicate leaves out tables nested in another table, so
        // table numbers count only top-level ones.
        const pugi::xpath_node_set trouves = xml.select_nodes("//w:tbl[not(ancestor::w:tbl)]");
        for (const pugi::xpath_node& n : trouves)
            liste.push_back(n.node());
        return liste;
    }

    pugi::xml_node cellule(int t, int l, int c) const {
        const std::vector<pugi::xml_node> liste = tableaux();
        // An index below 1 or a table number past the end gives a null node; a row or column past
        // the end gives null through the walks below.
        if (t < 1 || t > int(liste.size()) || l < 1 || c < 1)
            return {};
        // Only direct w:tr and w:tc children count: row 2, column 3 is the third w:tc of the
        // second w:tr.
        pugi::xml_node ligne = liste[t - 1].child("w:tr");
        for (int i = 1; ligne && i < l; ++i)
            ligne = ligne.next_sibling("w:tr");
        if (!ligne)
            return {};
        pugi::xml_node cel = ligne.child("w:tc");
        for (int i = 1; cel && i < c; ++i)
            cel = cel.next_sibling("w:tc");
        return cel;
    }
};

document_word::document_word() : d(std::make_unique<Interne>()) {}
document_word::~document_word() = default;

bool document_word::ouvrir(const QString& modele) {
    modele_ = modele;
    erreur_.clear();
    // State is reset before reading, so a failed open never leaves the previous document in place.
    d = std::make_unique<Interne>();
    const QString illisible =
        "Le modèle de document est introuvable ou illisible : " + QDir::toNativeSeparators(modele);
    const QString invalide =
        "Le modèle de document n'est pas un document Word (.docx) valide : " + QDir::toNativeSeparators(modele);
    QFile f(modele);
    if (!f.open(QIODevice::ReadOnly) || f.size() > taille_max_modele) {
        erreur_ = illisible;
        return false;
    }
    const QByteArray contenu = f.readAll();
    // A short read counts as unreadable, like a file that cannot be opened.
    if (contenu.size() != f.size()) {
        erreur_ = illisible;
        return false;
    }

    zip_error_t ze;
    zip_error_init(&ze);
    // With freep 0 libzip does not free the buffer, so contenu must stay alive until zip_discard
    // below.
    zip_source_t* source = zip_source_buffer_create(contenu.constData(), zip_uint64_t(contenu.size()), 0, &ze);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &ze) : nullptr;
    zip_error_fini(&ze);
    if (!archive) {
        // When zip_open_from_source fails, the source still belongs to the caller and is freed
        // here.
        if (source)
            zip_source_free(source);
        erreur_ = invalide;
        return false;
    }
    bool lu = true;
    zip_uint64_t total = 0;
    const zip_int64_t n = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; lu && i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // Comparing with the limit minus total cannot overflow, since total never exceeds the
        // limit: with 100 MiB already read, an entry over 28 MiB is refused.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE) || st.size > taille_max_decompressee - total) {
            lu = false;
            break;
        }
        total += st.size;
        Interne::Partie partie{st.name, QByteArray(qsizetype(st.size), Qt::Uninitialized)};
        zip_file_t* z = zip_fopen_index(archive, zip_uint64_t(i), 0);
        lu = z && zip_fread(z, partie.donnees.data(), st.size) == zip_int64_t(st.size);
        if (z)
            zip_fclose(z);
        // The entry is stored even after a failed read; lu then ends the loop and the whole state
        // is discarded below.
        d->parties.push_back(std::move(partie));
    }
    zip_discard(archive);

    auto doc = std::find_if(d->parties.begin(), d->parties.end(),
                            [](const Interne::Partie& p) { return p.nom == partie_document; });
    if (!lu || doc == d->parties.end() ||
        !d->xml.load_buffer(doc->donnees.constData(), size_t(doc->donnees.size()),
                            pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single)) {
        // Reset, so a missing document part or unparsable XML leaves no parts for enregistrer.
        d = std::make_unique<Interne>();
        erreur_ = invalide;
        return false;
    }
    return true;
}

namespace {
QString message_sans_cellule(int tableau, int ligne, int colonne, const QString& modele) {
    return QString("Le modèle de document n'a pas de cellule (ligne %1, colonne %2) dans son tableau %3 : %4")
        .arg(ligne)
        .arg(colonne)
        .arg(tableau)
        .arg(QDir::toNativeSeparators(modele));
}
} // namespace

bool document_word::fixer_texte(int tableau, int ligne, int colonne, const QString& texte) {
    pugi::xml_node cel = d->cellule(tableau, ligne, colonne);
    if (!cel) {
        erreur_ = message_sans_cellule(tableau, ligne, colonne, modele_);
        return false;
    }
    // La mise en forme du premier paragraphe et de son premier passage reste celle du texte posé.
    pugi::xml_document formats;
    const pugi::xml_node premier = cel.child("w:p");
    // Formats are copied into a separate document because the loop below destroys the nodes they
    // come from; a cell without paragraph or run yields null copies, and the new text is
    // unformatted.
    const pugi::xml_node format_p = formats.append_copy(premier.child("w:pPr"));
    const pugi::xml_node format_r = formats.append_copy(premier.child("w:r").child("w:rPr"));
    for (pugi::xml_node e = cel.first_child(); e;) {
        const pugi::xml_node suivant = e.next_sibling();
        // Everything but the cell properties is removed, nested tables included; w:tcPr stays, and
        // the new paragraphs are appended after it.
        if (std::string(e.name()) != "w:tcPr")
            cel.remove_child(e);
        e = suivant;
    }
    pugi::xml_node p;
    // One w:p per paragraph of the text: "a\rb" makes two, and empty text makes one empty
    // paragraph.
    for (const QString& morceau : paragraphes(texte)) {
        p = nouveau_paragraphe(cel, {}, format_p);
        ajouter_passage(p, morceau, format_r);
    }
    return true;
}

bool document_word::ajouter_texte(int tableau, int ligne, int colonne, const QString& texte) {
    pugi::xml_node cel = d->cellule(tableau, ligne, colonne);
    if (!cel) {
        erreur_ = message_sans_cellule(tableau, ligne, colonne, modele_);
        return false;
    }
    // Walks back from the end to the last w:p, passing over any trailing child that is not a
    // paragraph, such as a nested table.
    pugi::xml_node p = cel.last_child();
    while (p && std::string(p.name()) != "w:p")
        p = p.previous_sibling();
    if (!p)
        p = nouveau_paragraphe(cel, {}, {});
    pugi::xml_document formats;
    const pugi::xml_node format_p = formats.append_copy(p.child("w:pPr"));
    // The last formatted run of that paragraph gives the format, so the added text continues the
    // style already there.
    const pugi::xml_node format_r = formats.append_copy(format_du_dernier_passage(p));
    const QStringList morceaux = paragraphes(texte);
    // The first piece joins the last paragraph, and each further piece opens a paragraph after the
    // previous one: "x\ry" appends x, then adds a paragraph y.
    ajouter_passage(p, morceaux.first(), format_r);
    for (int i = 1; i < morceaux.size(); ++i) {
        p = nouveau_paragraphe(cel, p, format_p);
        ajouter_passage(p, morceaux[i], format_r);
    }
    return true;
}

QString document_word::texte(int tableau, int ligne, int colonne) const {
    const pugi::xml_node cel = d->cellule(tableau, ligne, colonne);
    if (!cel)
        return {};
    QStringList lignes;
    for (pugi::xml_node p = cel.child("w:p"); p; p = p.next_sibling("w:p")) {
        // An empty paragraph still adds an empty line, so paragraphs a, empty, b read as "a\r\rb".
        QString t = "";
        texte_des_noeuds(p, t);
        lignes << t;
    }
    // CR is the separator paragraphes splits on, so the result can be handed back to fixer_texte.
    return lignes.join('\r');
}

bool document_word::enregistrer(const QString& chemin) {
    const QString echec = "Impossible d'écrire le document : " + QDir::toNativeSeparators(chemin);
    if (d->parties.empty()) {
        erreur_ = echec;
        return false;
    }
    ecrivain_tampon xml;
    // format_raw with an empty indent adds no whitespace between elements.
    d->xml.save(xml, "", pugi::format_raw, pugi::encoding_utf8);

    // L'archive est faite en mémoire, puis écrite d'un coup dans un fichier nouveau.
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* tampon = zip_source_buffer_create(nullptr, 0, 0, &ze);
    // ZIP_TRUNCATE starts an empty archive whose bytes are written into this memory source when it
    // is closed.
    zip_t* archive = tampon ? zip_open_from_source(tampon, ZIP_TRUNCATE, &ze) : nullptr;
    zip_error_fini(&ze);
    if (!archive) {
        if (tampon)
            zip_source_free(tampon);
        erreur_ = echec;
        return false;
    }
    // Without this extra reference zip_close would free the source along with the archive, and the
    // written bytes could not be read back.
    zip_source_keep(tampon);
    bool ok = true;
    for (const Interne::Partie& p : d->parties) {
        const QByteArray& donnees = p.nom == partie_document ? xml.donnees : p.donnees;
        // With freep 0 the data is used in place, so xml and d->parties must stay alive until
        // zip_close compresses them.
        zip_source_t* s = zip_source_buffer(archive, donnees.constData(), zip_uint64_t(donnees.size()), 0);
        if (!s || zip_file_add(archive, p.nom.c_str(), s, ZIP_FL_ENC_UTF_8) < 0) {
            if (s)
                zip_source_free(s);
            ok = false;
            break;
        }
    }
    // After a failed add or close, the archive is discarded and the kept source released; nothing
    // reaches the disk.
    if (!ok || zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(tampon);
        erreur_ = echec;
        return false;
    }
    QByteArray fichier_zip;
    zip_stat_t st;
    zip_stat_init(&st);
    // Reopens the source to read the finished archive; a failed stat, open or short read leaves
    // fichier_zip empty, which becomes the error below.
    if (zip_source_stat(tampon, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(tampon) == 0) {
        fichier_zip.resize(qsizetype(st.size));
        if (zip_source_read(tampon, fichier_zip.data(), st.size) != zip_int64_t(st.size))
            fichier_zip.clear();
        zip_source_close(tampon);
    }
    zip_source_free(tampon);
    if (fichier_zip.isEmpty()) {
        erreur_ = echec;
        return false;
    }

    QFile f(chemin);
    // NewOnly makes the open fail when the path exists, so no file is ever replaced, even one
    // created after chemin_nouveau_document checked the name.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        erreur_ = echec;
        return false;
    }
    if (f.write(fichier_zip) != fichier_zip.size() || !f.flush()) {
        f.close();
        // The partial file is removed so a failed save leaves no truncated document.
        f.remove();
        erreur_ = echec;
        return false;
    }
    f.close();
    // Closing flushes remaining data and can still fail, so the error is checked after it.
    if (f.error() != QFileDevice::NoError) {
        f.remove();
        erreur_ = echec;
        return false;
    }
    return true;
}

QString chemin_nouveau_document(const QString& dossier, const QString& nom, const QString& extension) {
    // Le nom vient de textes saisis : il reste un simple nom de fichier, dans le dossier voulu, admis partout.
    QString base = nom_de_fichier_sur(nom, longueur_nom_document);
    // A name left empty by the cleanup falls back to "Document".
    if (base.isEmpty())
        base = "Document";
    const QDir d(dossier);
    QString chemin = d.filePath(base + "." + extension);
    // Numbering starts at 2: if "TP.docx" and "TP (2).docx" exist, "TP (3).docx" is returned.
    for (int n = 2; QFileInfo::exists(chemin); ++n)
        chemin = d.filePath(QString("%1 (%2).%3").arg(base).arg(n).arg(extension));
    return chemin;
}
