/*
 * Draws the sheet frame and the finished sheet in millimetres, turned into device points by
 * EchelleFiche. Both drawings share the border from preparer and the rules from traits, so the
 * editor frame and the printed sheet line up. A screen scale has 1-point lines and a printer scale
 * has 2-point lines. Text goes through texte, which takes a top-left corner in millimetres.
 */
#include "sheets/dessin_fiche.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "sheets/regles_fiche.h"

int EchelleFiche::x(double mm) const {
    // At 96 dpi, 10 mm gives 10 × 96 / 25.4 = 37.8, which rounds to 38 points; lrint rounds in the
    // current rounding mode.
    return int(std::lrint(mm * ppp_x / 25.4));
}

int EchelleFiche::y(double mm) const {
    return int(std::lrint(mm * ppp_y / 25.4));
}

EchelleFiche echelle_ecran(const QPaintDevice& appareil) {
    // Each axis uses its own logical resolution; a screen scale draws 1-point lines, and a printer
    // scale (below) draws 2-point lines.
    return {double(appareil.logicalDpiX()), double(appareil.logicalDpiY()), 1};
}

EchelleFiche echelle_imprimante(const QPaintDevice& appareil) {
    return {double(appareil.logicalDpiX()), double(appareil.logicalDpiY()), 2};
}

namespace {
// Styles are bit flags, so gras | souligne (3) gives bold underlined text.
enum Style { normal = 0, gras = 1, souligne = 2 };

// Every text uses Arial; the caller sets the size and the style before each group of labels.
void police(QPainter& p, int points, int style) {
    QFont f("Arial");
    f.setPointSize(points);
    f.setBold(style & gras);
    f.setUnderline(style & souligne);
    p.setFont(f);
}

// Le point donné est le coin haut gauche du texte, comme pour les libellés de l'éditeur.
void texte(QPainter& p, const EchelleFiche& e, double x, double y, const QString& t) {
    // drawText takes the baseline, so the ascent is added to turn the top-left point into one: a
    // line asked at y = 15 mm sits one ascent lower.
    p.drawText(QPoint(e.x(x), e.y(y) + p.fontMetrics().ascent()), t);
}

void trait(QPainter& p, const EchelleFiche& e, double x1, double y1, double x2, double y2) {
    p.drawLine(e.x(x1), e.y(y1), e.x(x2), e.y(y2));
}

void horizontale(QPainter& p, const EchelleFiche& e, double y) {
    // Horizontal rules run across the whole frame, from 10 mm to 200 mm.
    trait(p, e, 10, y, 200, y);
}

// Sets a black pen of the scale's width and draws no fill, so the rules drawn after it share the
// pen.
void preparer(QPainter& p, const EchelleFiche& e) {
    QPen stylo(Qt::black);
    stylo.setWidth(e.epaisseur);
    p.setPen(stylo);
    p.setBrush(Qt::NoBrush);
    // The outer frame runs from 10 mm to 200 mm across and from 10 mm to 288 mm down.
    p.drawRect(QRect(QPoint(e.x(10), e.y(10)), QPoint(e.x(200), e.y(288))));
}

// Traits communs au cadre de l'éditeur et à la fiche terminée.
void traits(QPainter& p, const EchelleFiche& e) {
    horizontale(p, e, 25);
    trait(p, e, 155, 10, 155, 25);
    horizontale(p, e, 35);
    horizontale(p, e, 43);
    horizontale(p, e, 51);
    horizontale(p, e, 57);
    // This vertical rule splits the left and right columns from 51 mm down to 248 mm; the rules at
    // 126 mm and 186 mm divide the right column into its three blocks.
    trait(p, e, 105, 51, 105, 248);
    horizontale(p, e, 68);
    trait(p, e, 105, 126, 200, 126);
    trait(p, e, 105, 186, 200, 186);
    horizontale(p, e, 248);
    // Bottom-right box, from 140 mm across: it holds the times, the mark and the name.
    trait(p, e, 140, 248, 140, 288);
    trait(p, e, 140, 266, 200, 266);
    trait(p, e, 140, 273, 200, 273);
}

// Each block has a title corner and a line column at x; line k is drawn at base + 4k mm.
struct PlaceBloc {
    Bloc bloc;
    const char* titre;
    double x_titre, y_titre, x, base;
};
// Titres et lignes des blocs de la fiche terminée.
const PlaceBloc places_blocs[] = {
    {Bloc::prerequis, "1 - PREREQUIS :", 12, 69, 12, 73},
    {Bloc::en_ayant, "2 - EN AYANT A VOTRE DISPOSITION :", 12, 108, 12, 112},
    {Bloc::on_demande, "3 - ON VOUS DEMANDE :", 12, 148, 12, 152},
    {Bloc::criteres_evaluation, "4 - CRITERES D'EVALUATION :", 12, 188, 12, 192},
    {Bloc::taches, "Fonctions et tâches :", 107, 69, 107, 73},
    {Bloc::savoirs, "Savoirs associés :", 107, 128, 107, 132},
    {Bloc::competences, "Compétences :", 107, 188, 107, 192},
};

// Cases are read from 1 to 15, and each has a fixed place, so an empty case leaves a gap. For
// prerequis (base 73), case 1 sits at 77 mm and case 7 at 101 mm.
void lignes_bloc(QPainter& p, const EchelleFiche& e, const tableau<chaine<255>, 15>& cases, double x, double base) {
    for (int k = 1; k <= 15; ++k)
        if (!cases[k].vide())
            texte(p, e, x, base + 4 * k, cases[k].texte());
}
} // namespace

void dessiner_cadre_fiche(QPainter& p, const EchelleFiche& e) {
    preparer(p, e);
    traits(p, e);
    police(p, 14, gras);
    texte(p, e, 12, 15, "Bac Pro Systèmes Electroniques Numériques");
    police(p, 10, normal);
    texte(p, e, 160, 12, "Repère :");
    texte(p, e, 160, 18, "Niveau :");
    police(p, 12, gras);
    texte(p, e, 12, 27, "Champ professionnel :");
    police(p, 10, gras);
    texte(p, e, 12, 37, "Fiche de travaux liés à des activités de :");
    police(p, 10, normal);
    texte(p, e, 12, 52, "Système :");
    texte(p, e, 107, 52, "Lieu d'activité :");
    texte(p, e, 12, 58, "Définition des tâches confiées à l'élève à l'occasion");
    texte(p, e, 12, 62, "de la séquence de :");
    texte(p, e, 107, 58, "Enoncé des objectifs de formation");
    texte(p, e, 107, 62, "associés aux tâches définies :");
    police(p, 10, gras);
    // Only the first four titles, which form the left column, are drawn on the editor frame.
    for (int i = 0; i < 4; ++i)
        texte(p, e, places_blocs[i].x_titre, places_blocs[i].y_titre, places_blocs[i].titre);
    police(p, 10, souligne);
    texte(p, e, 12, 250, "Evaluation proposée par le professeur :");
    police(p, 10, normal);
    texte(p, e, 142, 250, "Temps prévu :");
    texte(p, e, 142, 256, "Temps passé :");
    police(p, 10, gras);
    texte(p, e, 142, 275, "Nom de l'élève :");
    texte(p, e, 142, 268, "Note de l'élève :");
}

// Same layout as the frame, with the sheet's values after the labels, the CI line at 45 mm, and
// the titles and lines of all seven blocks.
void dessiner_fiche(QPainter& p, const EchelleFiche& e, const TFicheActivite& f) {
    preparer(p, e);
    traits(p, e);
    police(p, 14, gras);
    texte(p, e, 12, 15, "Bac Pro Systèmes Electroniques Numériques");
    police(p, 10, normal);
    texte(p, e, 160, 12, "Repère : " + f.repere.texte());
    texte(p, e, 160, 18, "Niveau : " + f.niveau.texte());
    police(p, 12, gras);
    texte(p, e, 12, 27, "Champ professionnel : " + f.option.texte());
    police(p, 10, gras);
    texte(p, e, 12, 37, "Fiche de travaux liés à des activités de : " + f.type_sequence.texte());
    police(p, 10, normal);
    texte(p, e, 12, 45, "CI : " + f.centre_interet.texte());
    texte(p, e, 12, 52, "Système ou sous-système : " + f.systeme.texte());
    texte(p, e, 107, 52, "Lieu d'activité : " + f.lieu.texte());
    texte(p, e, 12, 58, "Définition des tâches confiées à l'élève à l'occasion");
    texte(p, e, 12, 62, "de la séquence de : " + f.type_sequence.texte());
    texte(p, e, 107, 58, "Enoncé des objectifs de formation");
    texte(p, e, 107, 62, "associés aux tâches définies :");
    for (const PlaceBloc& b : places_blocs) {
        police(p, 10, gras);
        texte(p, e, b.x_titre, b.y_titre, b.titre);
        police(p, 10, normal);
        // lignes_du_bloc gives the cases of the block that this place entry names.
        lignes_bloc(p, e, lignes_du_bloc(f, b.bloc), b.x, b.base);
    }
    police(p, 10, souligne);
    texte(p, e, 12, 250, "Evaluation proposée par le professeur :");
    police(p, 10, normal);
    // The evaluation block has no entry in places_blocs; its lines start at 254 + 4 = 258 mm.
    lignes_bloc(p, e, f.evaluation, 12, 254);
    texte(p, e, 142, 250, "Temps prévu : " + f.temps_prevu.texte());
    texte(p, e, 142, 256, "Temps passé :");
    police(p, 10, gras);
    texte(p, e, 142, 268, "Note de l'élève :");
    texte(p, e, 142, 275, "Nom de l'élève :");
}
