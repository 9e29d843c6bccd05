#include "shell/classeur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <unistd.h>
#include <vector>
#include <xlsxwriter.h>

#include "shell/dialogues.h"
#include "shell/document_word.h"

namespace {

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
    n.truncate(31);
    // Un caractère hors du plan de base compte pour deux : coupé en son milieu, il s'écrirait "?", interdit.
    if (!n.isEmpty() && n.back().isHighSurrogate())
        n.chop(1);
    n = n.trimmed();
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

// Les cases d'une feuille, ses hauteurs de lignes et ses largeurs de colonnes ; les styles sont partagés par
// tout le classeur.
class Preparation {
public:
    explicit Preparation(ClasseurPrepare& p) : classeur(p) {}

    int style(const StyleClasseur& s) {
        const qsizetype rang = classeur.styles.indexOf(s);
        if (rang >= 0)
            return int(rang);
        classeur.styles << s;
        return int(classeur.styles.size() - 1);
    }

    void preparer_feuille(const FeuilleClasseur& feuille, int rang) {
        FeuillePreparee f;
        f.onglet = nom_onglet(feuille.nom, rang).toUtf8();
        if (!feuille.titre.isEmpty())
            texte(f, 0, feuille.titre, true);
        const int premiere = 1; // ligne des premiers titres de colonnes
        for (int r = 0; r < feuille.entetes.size(); ++r) {
            const QList<CaseClasseur>& ligne = feuille.entetes[r];
            preparer_ligne(f, premiere + r, ligne);
            // Une ligne de titres couchés est aussi haute que le plus long d'entre eux.
            qsizetype plus_long = 0;
            for (const CaseClasseur& c : ligne)
                if (c.vertical)
                    plus_long = std::max(plus_long, c.texte.size());
            if (plus_long > 0)
                f.hauteurs.append({premiere + r, std::min(409.0, 6.0 * double(plus_long) + 10.0)});
        }
        const int corps = premiere + int(feuille.entetes.size());
        for (int r = 0; r < feuille.lignes.size(); ++r)
            preparer_ligne(f, corps + r, feuille.lignes[r]);
        const int apres = corps + int(feuille.lignes.size()) + 1;
        for (int r = 0; r < feuille.notes.size(); ++r)
            texte(f, apres + r, feuille.notes[r], false);
        for (double& l : f.largeurs)
            l = std::clamp(l, 4.0, 100.0);
        // Le titre et les titres des colonnes restent en vue quand les élèves défilent.
        f.lignes_figees = corps;
        if (feuille.graphique)
            f.graphique = preparer_graphique(feuille, *feuille.graphique, corps, int(f.largeurs.size()));
        classeur.feuilles << f;
    }

private:
    // Le graphique à droite des colonnes, haut d'une ligne de texte par barre ; aucun sans barre ni série, les
    // séries hors de la feuille laissées de côté (le tableur refuserait le classeur).
    static std::optional<GraphiquePrepare> preparer_graphique(const FeuilleClasseur& feuille,
                                                              const GraphiqueClasseur& g, int corps, int colonnes) {
        constexpr int derniere_colonne = 16383, series_au_plus = 255;
        const auto dans_la_feuille = [](int c) { return c >= 0 && c <= derniere_colonne; };
        if (feuille.lignes.isEmpty() || !dans_la_feuille(g.colonne_categories))
            return std::nullopt;
        GraphiquePrepare p;
        p.titre = g.titre.toUtf8();
        p.premiere_ligne = corps;
        p.derniere_ligne = corps + int(feuille.lignes.size()) - 1;
        p.colonne_categories = g.colonne_categories;
        for (const SerieClasseur& serie : g.series) {
            if (!dans_la_feuille(serie.colonne) || p.series.size() >= series_au_plus)
                continue;
            SeriePreparee s{serie.colonne, feuille.entetes.isEmpty() ? -1 : corps - 1, serie.couleur, {}};
            for (int r = 0; r < feuille.lignes.size(); ++r) {
                const CaseClasseur x = feuille.lignes[r].value(serie.colonne);
                if (!x.nombre || *x.nombre == 0)
                    s.sans_etiquette << r;
            }
            p.series << s;
        }
        if (p.series.isEmpty())
            return std::nullopt;
        p.ligne = corps;
        p.colonne = std::min(colonnes + 1, derniere_colonne);
        p.largeur = 640;
        p.hauteur = std::clamp(18 * int(feuille.lignes.size()) + 120, 300, 4000);
        return p;
    }

    void texte(FeuillePreparee& f, int r, const QString& t, bool titre) {
        StyleClasseur s;
        s.titre = titre;
        f.cases << CasePreparee{r, 0, style(s), t.toUtf8()};
    }

    void preparer_ligne(FeuillePreparee& f, int r, const QList<CaseClasseur>& ligne) {
        for (int c = 0; c < ligne.size(); ++c) {
            const CaseClasseur& x = ligne[c];
            if (f.largeurs.size() <= c)
                f.largeurs.resize(c + 1, 0.0);
            f.largeurs[c] = std::max(f.largeurs[c], largeur_texte(x));
            // Une case vide sans fond n'a rien à écrire.
            if (!x.nombre && x.texte.isEmpty() && !x.fond.isValid())
                continue;
            const StyleClasseur s{.fond = x.fond,
                                  .encre = x.encre,
                                  .gras = x.gras,
                                  .vertical = x.vertical,
                                  .a_gauche = x.a_gauche,
                                  .retrait = std::clamp(x.retrait, 0, 15),
                                  .decimales = x.nombre ? decimales(x.texte) : -1};
            f.cases << CasePreparee{r, c, style(s), x.nombre ? QByteArray() : x.texte.toUtf8(), x.nombre};
        }
    }

    ClasseurPrepare& classeur;
};

lxw_format* format_lxw(lxw_workbook* classeur, const StyleClasseur& s) {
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
        format_set_indent(f, uint8_t(s.retrait));
    } else if (!s.titre && !s.vertical) {
        format_set_align(f, LXW_ALIGN_CENTER);
    }
    return f;
}

bool ecrire_graphique(lxw_workbook* classeur, lxw_worksheet* ws, const QByteArray& onglet, const GraphiquePrepare& g) {
    lxw_chart* graphique = workbook_add_chart(classeur, LXW_CHART_BAR_STACKED);
    if (!graphique)
        return false;
    const char* feuille = onglet.constData();
    const lxw_row_t haut = lxw_row_t(g.premiere_ligne), bas = lxw_row_t(g.derniere_ligne);
    const int barres = g.derniere_ligne - g.premiere_ligne + 1;
    for (const SeriePreparee& s : g.series) {
        lxw_chart_series* serie = chart_add_series(graphique, nullptr, nullptr);
        if (!serie)
            return false;
        const lxw_col_t c = lxw_col_t(s.colonne), categories = lxw_col_t(g.colonne_categories);
        chart_series_set_categories(serie, feuille, haut, categories, bas, categories);
        chart_series_set_values(serie, feuille, haut, c, bas, c);
        if (s.ligne_nom >= 0)
            chart_series_set_name_range(serie, feuille, lxw_row_t(s.ligne_nom), c);
        lxw_chart_fill fond{};
        fond.color = couleur_lxw(s.couleur);
        chart_series_set_fill(serie, &fond);
        lxw_chart_line cadre{};
        cadre.color = 0x787878;
        cadre.width = 0.75;
        chart_series_set_line(serie, &cadre);
        chart_series_set_labels(serie);
        if (!s.sans_etiquette.isEmpty()) {
            // Un segment nul n'a pas de largeur : son "0" se poserait sur le voisin.
            std::vector<lxw_chart_data_label> etiquettes(size_t(barres), lxw_chart_data_label{});
            std::vector<lxw_chart_data_label*> liste;
            for (int i = 0; i < barres; ++i) {
                etiquettes[size_t(i)].hide = s.sans_etiquette.contains(i) ? LXW_TRUE : LXW_FALSE;
                liste.push_back(&etiquettes[size_t(i)]);
            }
            liste.push_back(nullptr);
            if (chart_series_set_labels_custom(serie, liste.data()) != LXW_NO_ERROR)
                return false;
        }
    }
    // Des barres larges, où les nombres tiennent.
    chart_set_series_gap(graphique, 40);
    chart_title_set_name(graphique, g.titre.constData());
    // Dans un graphique en barres, l'axe des catégories est vertical : la première ligne en haut, comme dans la
    // feuille, et l'axe des nombres reste en bas.
    chart_axis_set_reverse(graphique->y_axis);
    chart_axis_set_crossing_max(graphique->y_axis);
    chart_legend_set_position(graphique, LXW_CHART_LEGEND_BOTTOM);
    lxw_chart_options place{};
    place.x_scale = g.largeur / 480.0;
    place.y_scale = g.hauteur / 288.0;
    return worksheet_insert_chart_opt(ws, lxw_row_t(g.ligne), lxw_col_t(g.colonne), graphique, &place) == LXW_NO_ERROR;
}

bool ecrire_prepare(lxw_workbook* classeur, const ClasseurPrepare& p) {
    QList<lxw_format*> formats;
    for (const StyleClasseur& s : p.styles) {
        formats << format_lxw(classeur, s);
        if (!formats.last())
            return false;
    }
    for (const FeuillePreparee& f : p.feuilles) {
        lxw_worksheet* ws = workbook_add_worksheet(classeur, f.onglet.constData());
        if (!ws)
            return false;
        for (const CasePreparee& x : f.cases) {
            const lxw_row_t r = lxw_row_t(x.ligne);
            const lxw_col_t c = lxw_col_t(x.colonne);
            lxw_format* format = formats[x.style];
            const lxw_error e = x.nombre            ? worksheet_write_number(ws, r, c, *x.nombre, format)
                                : x.texte.isEmpty() ? worksheet_write_blank(ws, r, c, format)
                                                    : worksheet_write_string(ws, r, c, x.texte.constData(), format);
            if (e != LXW_NO_ERROR)
                return false;
        }
        for (const auto& [ligne, hauteur] : f.hauteurs)
            if (worksheet_set_row(ws, lxw_row_t(ligne), hauteur, nullptr) != LXW_NO_ERROR)
                return false;
        for (int c = 0; c < f.largeurs.size(); ++c)
            if (worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), f.largeurs[c], nullptr) != LXW_NO_ERROR)
                return false;
        worksheet_freeze_panes(ws, lxw_row_t(f.lignes_figees), 0);
        if (f.graphique) {
            if (!ecrire_graphique(classeur, ws, f.onglet, *f.graphique))
                return false;
            // Imprimée, la feuille tient en largeur sur une page paysage : le graphique n'y est pas coupé.
            worksheet_set_landscape(ws);
            worksheet_fit_to_pages(ws, 1, 0);
        }
    }
    return true;
}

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

ClasseurPrepare preparer_classeur(const QList<FeuilleClasseur>& feuilles) {
    ClasseurPrepare p;
    Preparation preparation(p);
    for (int i = 0; i < feuilles.size(); ++i)
        preparation.preparer_feuille(feuilles[i], i + 1);
    return p;
}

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
    const bool ok = ecrire_prepare(classeur, preparer_classeur(feuilles));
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
