#include "shell/classeur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <unistd.h>
#include <xlsxwriter.h>

#include "shell/dialogues.h"
#include "shell/document_word.h"

namespace {

// Style d'une case : les formats sont partagés entre les cases qui se ressemblent.
struct Style {
    QColor fond, encre;
    bool gras = false, vertical = false, titre = false, a_gauche = false;
    int retrait = 0;
    int decimales = -1; // -1 : texte
    QString cle() const {
        return QString("%1|%2|%3%4%5%6|%7|%8")
            .arg(fond.isValid() ? fond.name() : "-", encre.isValid() ? encre.name() : "-")
            .arg(int(gras))
            .arg(int(vertical))
            .arg(int(titre))
            .arg(int(a_gauche))
            .arg(retrait)
            .arg(decimales);
    }
};

lxw_color_t couleur_lxw(const QColor& c) {
    const lxw_color_t rgb = lxw_color_t(c.rgb() & 0xFFFFFF);
    // 0 veut dire "pas de couleur" pour libxlsxwriter : le noir a sa propre valeur.
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

int decimales(const QString& texte) {
    const int point = texte.indexOf('.');
    return point < 0 ? 0 : int(texte.size()) - point - 1;
}

// Nom d'onglet admis par les tableurs : 31 caractères au plus, sans []:*?/\ ni apostrophe au bord.
QString nom_onglet(const QString& nom, int rang) {
    QString n = nom;
    for (QChar& c : n)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20)
            c = '-';
    n = n.left(31).trimmed();
    while (n.startsWith('\''))
        n.remove(0, 1);
    while (n.endsWith('\''))
        n.chop(1);
    return n.isEmpty() ? QString("Feuille %1").arg(rang) : n;
}

// Largeur d'une colonne en caractères, d'après le plus long texte couché qu'elle montre.
double largeur_texte(const CaseClasseur& c) {
    if (c.vertical)
        return 3.5;
    return (c.texte.size() + 2.0 * c.retrait) * (c.gras ? 1.15 : 1.0) + 2.0;
}

class Ecrivain {
public:
    explicit Ecrivain(lxw_workbook* w) : classeur(w) {}

    lxw_format* format(const Style& s) {
        const QString cle = s.cle();
        if (lxw_format* f = formats.value(cle))
            return f;
        lxw_format* f = workbook_add_format(classeur);
        if (!f)
            return nullptr;
        format_set_font_name(f, "Arial");
        format_set_font_size(f, s.titre ? 12 : 10);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (s.gras || s.titre)
            format_set_bold(f);
        if (s.fond.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, couleur_lxw(s.fond));
        }
        if (s.encre.isValid())
            format_set_font_color(f, couleur_lxw(s.encre));
        if (s.vertical) {
            format_set_rotation(f, 90);
            format_set_align(f, LXW_ALIGN_CENTER);
        }
        if (s.decimales >= 0)
            format_set_num_format(f, s.decimales == 0 ? "0" : ("0." + QByteArray(s.decimales, '0')).constData());
        if (s.a_gauche) {
            format_set_align(f, LXW_ALIGN_LEFT);
            format_set_indent(f, uint8_t(std::clamp(s.retrait, 0, 15)));
        } else if (!s.titre && !s.vertical) {
            format_set_align(f, LXW_ALIGN_CENTER);
        }
        formats.insert(cle, f);
        return f;
    }

    bool ecrire_case(lxw_worksheet* ws, int r, int c, const CaseClasseur& x) {
        Style s{x.fond, x.encre, x.gras, x.vertical, false, x.a_gauche, x.retrait, x.nombre ? decimales(x.texte) : -1};
        lxw_format* f = format(s);
        if (!f)
            return false;
        if (x.nombre)
            return worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *x.nombre, f) == LXW_NO_ERROR;
        if (x.texte.isEmpty())
            return !x.fond.isValid() || worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f) == LXW_NO_ERROR;
        return worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), x.texte.toUtf8().constData(), f) == LXW_NO_ERROR;
    }

    bool ecrire_texte(lxw_worksheet* ws, int r, const QString& texte, bool titre) {
        Style s;
        s.titre = titre;
        lxw_format* f = format(s);
        return f && worksheet_write_string(ws, lxw_row_t(r), 0, texte.toUtf8().constData(), f) == LXW_NO_ERROR;
    }

    bool ecrire_feuille(const FeuilleClasseur& feuille, int rang) {
        lxw_worksheet* ws = workbook_add_worksheet(classeur, nom_onglet(feuille.nom, rang).toUtf8().constData());
        if (!ws)
            return false;
        bool ok = feuille.titre.isEmpty() || ecrire_texte(ws, 0, feuille.titre, true);
        const int premiere = 1; // ligne des premiers titres de colonnes
        QList<double> largeurs;
        const auto ecrire_ligne = [&](int r, const QList<CaseClasseur>& ligne) {
            for (int c = 0; ok && c < ligne.size(); ++c) {
                ok = ecrire_case(ws, r, c, ligne[c]);
                if (largeurs.size() <= c)
                    largeurs.resize(c + 1, 0.0);
                largeurs[c] = std::max(largeurs[c], largeur_texte(ligne[c]));
            }
        };
        for (int r = 0; ok && r < feuille.entetes.size(); ++r) {
            const QList<CaseClasseur>& ligne = feuille.entetes[r];
            ecrire_ligne(premiere + r, ligne);
            // Une ligne de titres couchés est aussi haute que le plus long d'entre eux.
            qsizetype plus_long = 0;
            for (const CaseClasseur& c : ligne)
                if (c.vertical)
                    plus_long = std::max(plus_long, c.texte.size());
            if (ok && plus_long > 0)
                ok = worksheet_set_row(ws, lxw_row_t(premiere + r), std::min(409.0, 6.0 * double(plus_long) + 10.0),
                                       nullptr) == LXW_NO_ERROR;
        }
        const int corps = premiere + int(feuille.entetes.size());
        for (int r = 0; ok && r < feuille.lignes.size(); ++r)
            ecrire_ligne(corps + r, feuille.lignes[r]);
        const int apres = corps + int(feuille.lignes.size()) + 1;
        for (int r = 0; ok && r < feuille.notes.size(); ++r)
            ok = ecrire_texte(ws, apres + r, feuille.notes[r], false);
        for (int c = 0; ok && c < largeurs.size(); ++c)
            ok = worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::clamp(largeurs[c], 4.0, 100.0), nullptr) ==
                 LXW_NO_ERROR;
        // Le titre et les titres des colonnes restent en vue quand les élèves défilent.
        if (ok)
            worksheet_freeze_panes(ws, lxw_row_t(corps), 0);
        return ok;
    }

private:
    lxw_workbook* classeur;
    QHash<QString, lxw_format*> formats;
};

// Nom provisoire réservé dans le même dossier (le renommage final ne change pas de disque), créé avec les droits
// 0666 que le noyau réduit par le masque de l'utilisateur : le classeur a les droits d'un fichier neuf sans que
// le programme touche jamais à son masque, que d'autres fils lisent au même moment.
QString reserver_nom_provisoire(const QString& dossier) {
    for (int essai = 0; essai < 100; ++essai) {
        QFile f(dossier + QString("/.classeur-%1.xlsx").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0')));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return f.fileName();
        if (!f.exists())
            return {};
    }
    return {};
}

// Le fichier écrit est poussé sur le disque avant d'être renommé : pas de classeur à moitié écrit après une panne.
bool pousser_sur_disque(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) && ::fsync(f.handle()) == 0;
}

} // namespace

CaseClasseur case_nombre(const QString& texte) {
    CaseClasseur c{texte};
    bool ok = false;
    const double v = texte.toDouble(&ok);
    if (ok && !texte.isEmpty() && std::isfinite(v))
        c.nombre = v;
    return c;
}

QString ecrire_classeur(const QString& chemin, const QList<FeuilleClasseur>& feuilles) {
    const QString echec = "Impossible d'écrire le classeur : " + QDir::toNativeSeparators(chemin);
    const QFileInfo info(chemin);
    if (info.exists() || feuilles.isEmpty())
        return echec;
    const QString provisoire = reserver_nom_provisoire(info.absolutePath());
    if (provisoire.isEmpty())
        return echec;
    // Le nom provisoire ne reste jamais derrière un échec.
    auto retirer = qScopeGuard([&] { QFile::remove(provisoire); });
    lxw_workbook* classeur = workbook_new(QFile::encodeName(provisoire).constData());
    if (!classeur)
        return echec;
    bool ok = true;
    {
        Ecrivain e(classeur);
        for (int i = 0; ok && i < feuilles.size(); ++i)
            ok = e.ecrire_feuille(feuilles[i], i + 1);
    }
    // Fermé dans tous les cas : c'est la fermeture qui écrit le fichier et libère le classeur.
    const lxw_error fin = workbook_close(classeur);
    if (!ok || fin != LXW_NO_ERROR || !pousser_sur_disque(provisoire))
        return echec;
    // QFile::rename ne remplace jamais un fichier existant.
    if (!QFile::rename(provisoire, chemin))
        return echec;
    retirer.dismiss();
    return {};
}

QString exporter_classeur(const QString& nom, const QList<FeuilleClasseur>& feuilles) {
    const QString chemin = chemin_nouveau_document(dialogues::dossier_documents(), nom, "xlsx");
    if (const QString erreur = ecrire_classeur(chemin, feuilles); !erreur.isEmpty()) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return {};
    }
    dialogues::ouvrir_document(chemin);
    return chemin;
}
