#include "tracking/dessin_fiche_eleve.h"

#include <QApplication>
#include <QBuffer>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <functional>

#include "data/edition.h"

#include "shell/dialogues.h"
#include "shell/impression.h"

namespace {
const QStringList textes_bilan{"Acquisition de la compétence", "Nombre de fois évaluée", "Nombre de fois validée",
                               "Moyenne des notes obtenues "};
// Positions de la fenêtre de la fiche : les titres en haut à gauche, la grille dessous.
constexpr int marge_fiche = 24, haut_grille = 80;
// Taille de la fenêtre du graphique, où le dessin et la liste des compétences ont leur place.
constexpr int largeur_graphique = 668, hauteur_graphique = 739;
const QRect zone_liste(88, 464, largeur_graphique - 88 - 10, hauteur_graphique - 464);

int largeur_colonne(int colonne) {
    return colonne == 0 ? 30 : colonne == 1 ? 220 : 22;
}

QSize taille_fiche(const QList<QList<CaseEntete>>& cases) {
    int largeur = 0, hauteur = 0;
    for (int c = 0; c < cases.size(); ++c)
        largeur += largeur_colonne(c);
    for (int h : bandes_fiche)
        hauteur += h;
    return QSize(2 * marge_fiche + largeur, haut_grille + hauteur + 2);
}

// Échelle qui fait tenir une surface de cette taille dans la page.
double echelle_pour(const QRect& page, const QSize& taille) {
    return std::min(page.width() / double(taille.width()), page.height() / double(taille.height()));
}

QFont police_pixels(int pixels, bool gras) {
    QFont f("Arial");
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

// Une ligne de résultat a la hauteur d'une ligne de la grille de la fenêtre.
constexpr int hauteur_resultat = 18;
// Bande des codes des compétences, la seule de l'en-tête que répètent les pages de suite.
const int bande_codes = int(bandes_fiche.size()) - 1;

int hauteur_entete(int premiere_bande) {
    int h = haut_grille + 2;
    for (int b = premiere_bande; b < bandes_fiche.size(); ++b)
        h += bandes_fiche[b];
    return h;
}

// Titre, nom, puis les bandes de l'en-tête à partir de `premiere_bande` ; rend le bas de la dernière.
int dessiner_entete_fiche(QPainter& p, const QString& nom, const QList<QList<CaseEntete>>& cases, int premiere_bande) {
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(police_pixels(24, true)); // 18 points à l'écran
    p.setPen(Qt::blue);
    p.drawText(QRect(marge_fiche, 8, 600, 32), Qt::AlignLeft | Qt::AlignVCenter, "Fiche individuelle de l'élève :");
    p.setFont(police_pixels(21, true)); // 16 points
    p.setPen(QColor(0x00, 0x77, 0x00));
    p.drawText(QRect(marge_fiche, 44, 600, 28), Qt::AlignLeft | Qt::AlignVCenter, nom);
    // Les cases sans couleur ont le gris des boutons, comme à l'écran.
    const QColor gris_bouton(0xF0, 0xF0, 0xF0);
    const QFont grille = police_pixels(11, false); // Arial 8 points
    int x = marge_fiche, bas = haut_grille;
    for (int c = 0; c < cases.size(); ++c) {
        int y = haut_grille;
        for (int b = premiere_bande; b < bandes_fiche.size(); ++b) {
            dessiner_case_entete(&p, QRect(x, y, largeur_colonne(c), bandes_fiche[b]), cases[c][b], grille,
                                 gris_bouton);
            y += bandes_fiche[b];
        }
        x += largeur_colonne(c);
        bas = y;
    }
    return bas;
}

// Lignes de résultats [debut, fin) de la fiche à partir de y, comme la grille de la fenêtre les montre :
// numéro, titre du TP, puis la valeur de chaque compétence, centrés.
void dessiner_resultats(QPainter& p, const FicheEleve& f, int colonnes, int debut, int fin, int y) {
    if (debut >= fin)
        return;
    QList<int> x{marge_fiche};
    for (int c = 0; c < colonnes; ++c)
        x << x.last() + largeur_colonne(c);
    const int bas = y + (fin - debut) * hauteur_resultat;
    p.fillRect(QRect(x.first(), y, x.last() - x.first(), bas - y), Qt::white);
    // Le quadrillage en traits entiers plutôt que case par case : des centaines de pages restent rapides.
    p.setPen(QColor(160, 160, 160));
    for (int l = 0; l <= fin - debut; ++l)
        p.drawLine(x.first(), y + l * hauteur_resultat, x.last() - 1, y + l * hauteur_resultat);
    for (int c = 0; c <= colonnes; ++c)
        p.drawLine(x[c] - (c == colonnes ? 1 : 0), y, x[c] - (c == colonnes ? 1 : 0), bas);
    p.setFont(police_pixels(11, false)); // Arial 8 points
    p.setPen(Qt::black);
    const QFontMetricsF mesure(p.font());
    const qreal ligne_de_base = (hauteur_resultat - mesure.height()) / 2 + mesure.ascent();
    // Centré à la main, d'après la largeur de chaque texte : une mise en page par case coûterait des secondes
    // sur une classe entière. Les mêmes valeurs reviennent sans cesse : leur largeur est mesurée une fois.
    QHash<QString, qreal> largeurs;
    for (int r = debut; r < fin; ++r) {
        const LigneResultat& l = f.lignes[r];
        const int haut = y + (r - debut) * hauteur_resultat;
        auto texte = [&](int c, const QString& t) {
            if (t.isEmpty())
                return;
            auto w = largeurs.constFind(t);
            if (w == largeurs.cend())
                w = largeurs.insert(t, mesure.horizontalAdvance(t));
            p.drawText(QPointF(x[c] + (x[c + 1] - x[c] - *w) / 2, haut + ligne_de_base), t);
        };
        texte(0, QString::number(r + 1));
        // Un titre trop long pour sa colonne finit par "…" plutôt que d'être coupé aux deux bouts.
        texte(1, mesure.elidedText(l.nom_TP, Qt::ElideRight, x[2] - x[1] - 4));
        for (int k = 0; k < l.valeurs.size() && k + 2 < colonnes; ++k)
            texte(k + 2, l.valeurs[k]);
    }
}

// Échelle des pages de la fiche avec résultats : toute la largeur, moins s'il le faut pour que la première
// page garde la place de quelques lignes sous son en-tête.
double echelle_resultats(const QRect& page, int colonnes) {
    int largeur = 2 * marge_fiche;
    for (int c = 0; c < colonnes; ++c)
        largeur += largeur_colonne(c);
    return std::min(page.width() / double(largeur), page.height() / double(hauteur_entete(0) + 3 * hauteur_resultat));
}
} // namespace

QList<QList<CaseEntete>> cases_entete_fiche(const FicheEleve& f) {
    const auto& table = table_competences();
    const int competences = std::min<int>(31, int(table.size()));
    QList<QList<CaseEntete>> cases(2 + competences, QList<CaseEntete>(bandes_fiche.size()));
    const QList<QStringList> bilan{f.statuts, f.evaluations, f.validations, f.moyennes};
    for (int b = 0; b < 4; ++b) {
        cases[1][b] = {textes_bilan[b], QColor(), false, false};
        for (int k = 1; k <= competences; ++k) {
            const QString texte = bilan[b].value(k - 1);
            cases[k + 1][b] = {texte, couleur_statut(texte).value_or(Qt::white), false, b != 3};
        }
    }
    cases[0][4] = {"N°"};
    cases[1][4] = {"Intitulé"};
    for (int k = 1; k <= competences; ++k)
        cases[k + 1][4] = {table[k - 1].code, table[k - 1].groupe, true};
    return cases;
}

QSize dessiner_fiche_eleve(QPainter& p, const QString& nom, const FicheEleve& f) {
    const QList<QList<CaseEntete>> cases = cases_entete_fiche(f);
    p.save();
    dessiner_entete_fiche(p, nom, cases, 0);
    p.restore();
    return taille_fiche(cases);
}

void dessiner_page_fiche(QPainter& p, const QRect& page, const QString& nom, const FicheEleve& f) {
    const double e = echelle_pour(page, taille_fiche(cases_entete_fiche(f)));
    p.save();
    p.translate(page.topLeft());
    p.scale(e, e);
    dessiner_fiche_eleve(p, nom, f);
    p.restore();
}

QList<int> decouper_resultats(const QRect& page, const FicheEleve& f) {
    const int colonnes = int(cases_entete_fiche(f).size());
    const double hauteur = page.height() / echelle_resultats(page, colonnes);
    // Un millième de ligne pardonne l'arrondi de l'échelle quand elle est prise sur la hauteur.
    const auto lignes_sous = [&](int entete) { return std::max(1, int((hauteur - entete) / hauteur_resultat + 1e-3)); };
    const int premiere = lignes_sous(hauteur_entete(0)), suivantes = lignes_sous(hauteur_entete(bande_codes));
    const int total = int(f.lignes.size());
    QList<int> pages{std::min(total, premiere)};
    for (int faites = pages.first(); faites < total; faites += pages.last())
        pages << std::min(total - faites, suivantes);
    return pages;
}

void dessiner_page_resultats(QPainter& p, const QRect& page, const QString& nom, const FicheEleve& f,
                             int premiere_ligne, int nombre) {
    const QList<QList<CaseEntete>> cases = cases_entete_fiche(f);
    const double e = echelle_resultats(page, int(cases.size()));
    p.save();
    p.translate(page.topLeft());
    p.scale(e, e);
    const int y = dessiner_entete_fiche(p, nom, cases, premiere_ligne == 0 ? 0 : bande_codes);
    const int fin = std::clamp(premiere_ligne + nombre, 0, int(f.lignes.size()));
    dessiner_resultats(p, f, int(cases.size()), std::max(0, premiere_ligne), fin, y);
    p.restore();
}

void dessiner_page_graphique(QPainter& p, const QRect& page, const QString& nom, const Graphique& g,
                             const QString& liste_competences) {
    const double e = echelle_pour(page, QSize(largeur_graphique, hauteur_graphique));
    p.save();
    p.translate(page.topLeft());
    p.scale(e, e);
    dessiner_graphique(p, nom, g);
    // Sur papier la liste n'a pas de barre de défilement : elle prend la place sous le graphique, en plus
    // petit s'il le faut.
    const int options = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    int pixels = 12;
    p.setFont(police_pixels(pixels, false));
    while (pixels > 6 && p.boundingRect(zone_liste, options, liste_competences).height() > zone_liste.height())
        p.setFont(police_pixels(--pixels, false));
    p.setPen(Qt::black);
    p.drawText(zone_liste, options, liste_competences);
    p.restore();
}

QString liste_des_competences() {
    const QString fichier_liste = edition().fichier_liste_competences;
    if (fichier_liste.isEmpty()) {
        QStringList titres;
        for (const Competence& c : edition().competences)
            titres << c.titre;
        return titres.join('\n');
    }
    QByteArray contenu;
    return lire_fichier_programme(fichier_liste, contenu) ? QString::fromUtf8(contenu).trimmed() : QString();
}

namespace {
// Page de l'impression dans un fichier PDF (QPrinter en haute résolution, A4 en portrait, marges de 10 points) :
// le PDF d'un élève a les pages que lui donne l'impression de la classe.
constexpr int resolution_fiches = 1200;
QPageLayout mise_en_page_fiches() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

// Fiche avec ses lignes de résultats, puis graphique, des élèves de ces places de la classe c, pages numérotées à
// partir de 1 : le seul dessin des fiches, pour l'impression de la classe comme pour le PDF d'un élève.
int dessiner_pages_eleves(QPainter& p, QPagedPaintDevice& appareil, int resolution, const TFichierSuivi& f, int c,
                          const QList<int>& places, const QString& liste_competences) {
    const QRect page(QPoint(0, 0), appareil.pageLayout().paintRectPixels(resolution).size());
    QFont pied("Times New Roman");
    pied.setPointSize(12);
    p.setFont(pied);
    const int h = p.fontMetrics().height();
    const QRect zone = page.adjusted(0, 0, 0, -3 * h);
    const QRect ligne_pied(0, page.height() - 2 * h, page.width(), h);
    int pages = 0;
    for (int s : places) {
        const QString nom = f.classes[c][s].nom.texte();
        // L'élève de cette place, même si un homonyme le suit dans la classe.
        const FicheEleve fiche = remplir_fiche_place(f, c, s);
        auto nouvelle_page = [&] {
            if (pages > 0)
                appareil.newPage();
            ++pages;
        };
        auto pied_de_page = [&] {
            p.setFont(pied);
            p.setPen(Qt::black);
            p.drawText(ligne_pied, Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(nom, Qt::ElideRight, page.width() / 3));
            p.drawText(ligne_pied, Qt::AlignCenter, "- " + QString::number(pages) + " -");
        };
        // La fiche et toutes ses lignes de résultats, sur autant de pages qu'il faut, puis le graphique.
        int premiere_ligne = 0;
        for (int nombre : decouper_resultats(zone, fiche)) {
            nouvelle_page();
            dessiner_page_resultats(p, zone, nom, fiche, premiere_ligne, nombre);
            pied_de_page();
            premiere_ligne += nombre;
        }
        nouvelle_page();
        dessiner_page_graphique(p, zone, nom, remplir_graphique(fiche), liste_competences);
        pied_de_page();
    }
    return pages;
}
} // namespace

QList<int> places_nommees(const TFichierSuivi& f, int c) {
    QList<int> places;
    for (int s = 1; s <= 30; ++s)
        if (!f.classes[c][s].nom.vide())
            places << s;
    return places;
}

int dessiner_fiches_classe(QPrinter& imprimante, const TFichierSuivi& f, int c, const QString& liste_competences) {
    QPainter p;
    if (!p.begin(&imprimante))
        return 0;
    const int pages =
        dessiner_pages_eleves(p, imprimante, imprimante.resolution(), f, c, places_nommees(f, c), liste_competences);
    p.end();
    return pages;
}

QByteArray pdf_fiches_eleve(const TFichierSuivi& f, int c, int s, const QString& liste_competences) {
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&tampon);
        pdf.setResolution(resolution_fiches);
        pdf.setPageLayout(mise_en_page_fiches());
        pdf.setTitle("Fiche de " + f.classes[c][s].nom.texte());
        pdf.setCreator(QApplication::applicationDisplayName());
        QPainter p;
        if (!p.begin(&pdf))
            return {};
        dessiner_pages_eleves(p, pdf, pdf.resolution(), f, c, {s}, liste_competences);
        if (!p.end())
            return {};
    }
    return tampon.data();
}

namespace {
// Boîte d'impression sur A4, puis le dessin ; un échec de l'imprimante est annoncé.
bool imprimer(const QString& nom_document, QPageLayout::Orientation sens,
              const std::function<bool(QPrinter&)>& dessiner) {
    QPrinter imprimante(QPrinter::HighResolution);
    if (!choisir_imprimante_A4(imprimante, nom_document))
        return false;
    imprimante.setPageOrientation(sens);
    if (!dessiner(imprimante))
        dialogues::informer(message_impression_impossible, dialogues::Icone::Erreur);
    return true;
}

bool une_page(QPrinter& imprimante, const std::function<void(QPainter&, const QRect&)>& dessiner) {
    QPainter p;
    if (!p.begin(&imprimante))
        return false;
    dessiner(p, QRect(QPoint(0, 0), imprimante.pageLayout().paintRectPixels(imprimante.resolution()).size()));
    p.end();
    return true;
}
} // namespace

bool imprimer_fiche_eleve(const QString& nom_document, const QString& nom, const FicheEleve& f) {
    return imprimer(nom_document, QPageLayout::Portrait, [&](QPrinter& imprimante) {
        return une_page(imprimante, [&](QPainter& p, const QRect& page) { dessiner_page_fiche(p, page, nom, f); });
    });
}

bool imprimer_graphique_eleve(const QString& nom_document, const QString& nom, const Graphique& g,
                              const QString& liste_competences) {
    return imprimer(nom_document, QPageLayout::Landscape, [&](QPrinter& imprimante) {
        return une_page(imprimante, [&](QPainter& p, const QRect& page) {
            dessiner_page_graphique(p, page, nom, g, liste_competences);
        });
    });
}

bool imprimer_fiches_classe(const QString& nom_document, const TFichierSuivi& f, int c,
                            const QString& liste_competences) {
    return imprimer(nom_document, QPageLayout::Portrait, [&](QPrinter& imprimante) {
        return dessiner_fiches_classe(imprimante, f, c, liste_competences) > 0;
    });
}

void dessiner_graphique(QPainter& p, const QString& nom, const Graphique& g) {
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    // Tailles en pixels de la fenêtre : le même dessin, agrandi, sert l'imprimante.
    QFont police("Arial");
    police.setPixelSize(21); // 16 points à l'écran
    p.setFont(police);
    p.setPen(Qt::blue);
    p.drawText(QRect(20, 5, 190, 30), Qt::AlignLeft | Qt::AlignTop, nom);

    police.setPixelSize(11); // 8 points
    p.setFont(police);
    const struct {
        QColor couleur;
        const char* texte;
    } legende[] = {
        {QColor(0x00, 0xC6, 0x63), "Compétence acquise"},
        {QColor(0xFF, 0xFF, 0x80), "Compétence en cours d'acquisition"},
        {QColor(0xFF, 0x00, 0x00), "Difficulté dans l'acquisition de la compétence ou compétence non acquise"}};
    for (int i = 0; i < 3; ++i) {
        const int y = 10 + 15 * i;
        p.fillRect(QRect(220, y, 40, 15), legende[i].couleur);
        p.setPen(Qt::black);
        p.drawText(QRect(270, y, 400, 15), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(legende[i].texte));
    }

    // 32 pixels par compétence tant qu'elles tiennent dans la page, plus serrées au-delà.
    const int pas = std::min(32, 560 / std::max(1, int(g.barres.size())));
    const int base = 430, largeur = pas * 12 / 32;
    const std::vector<QRect> codes = places_des_codes(g, p.fontMetrics());
    for (int k = 0; k < int(g.barres.size()); ++k) {
        const BarresCompetence& b = g.barres[k];
        const int x = 90 + pas * k;
        p.setPen(Qt::black);
        p.setBrush(b.couleur_1);
        p.drawRect(x, base - b.hauteur_1, largeur, b.hauteur_1);
        p.setBrush(b.couleur_2);
        p.drawRect(x + largeur, base - b.hauteur_2, largeur, b.hauteur_2);
        p.setBrush(Qt::NoBrush);
        if (b.etiquette_1 != "0") {
            police.setBold(false);
            p.setFont(police);
            p.drawText(QRect(x - 10, base - b.hauteur_1 - 15, largeur + 20, 14), Qt::AlignCenter, b.etiquette_1);
            // Une compétence jamais validée : "0" en gras sur fond rouge.
            const bool jamais = b.etiquette_2 == "0";
            police.setBold(jamais);
            p.setFont(police);
            const QRect r2 = p.fontMetrics().boundingRect(b.etiquette_2).adjusted(-1, 0, 1, 0);
            const QRect zone(x + largeur + largeur / 2 - r2.width() / 2, base - b.hauteur_2 - 15, r2.width(), 14);
            if (jamais)
                p.fillRect(zone, Qt::red);
            p.drawText(zone, Qt::AlignCenter, b.etiquette_2);
        }
        police.setBold(false);
        p.setFont(police);
        p.drawText(codes[k], Qt::AlignCenter, b.libelle);
    }
    p.restore();
}

std::vector<QRect> places_des_codes(const Graphique& g, const QFontMetrics& mesure) {
    const int pas = std::min(32, 560 / std::max(1, int(g.barres.size())));
    const int base = 430, largeur = pas * 12 / 32;
    // Des codes plus larges que le pas (les 31 compétences SEN) se lisent sur deux rangs, un sur deux plus bas.
    int code_le_plus_large = 0;
    for (const BarresCompetence& b : g.barres)
        code_le_plus_large = std::max(code_le_plus_large, mesure.horizontalAdvance(b.libelle));
    const bool deux_rangs = code_le_plus_large > pas - 2;
    std::vector<QRect> places;
    for (int k = 0; k < int(g.barres.size()); ++k) {
        const int centre = 90 + pas * k + largeur, demi = deux_rangs ? pas : largeur + 6;
        places.emplace_back(centre - demi, base + 5 + (deux_rangs && k % 2 ? 14 : 0), 2 * demi, 14);
    }
    return places;
}
