/*
 * Draws two cross tables with QPainter: competences against knowledge sections, and competences
 * against activities. Each one is shown in a scroll area. Every drawing function paints its table
 * and returns the size it covers. The Image widget calls the function once on a 1×1 scratch image
 * to fix its own size, then again on every paint. dessiner_grille draws the parts the two tables
 * share: the column headers, one row per competence label, and the filled cells.
 */
#include "referential/tableaux_croises.h"

#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include "referential/referentiel_SEN.h"

namespace {
// All sizes are in pixels. haut_grille is the top of the first competence row. The column headers
// sit one row above it, and the band of function names sits two rows above.
const int hauteur_ligne = 20;
const int largeur_libelles = 420;
const int largeur_colonne = 60;
const int haut_grille = 70;

// Lignes des 31 compétences, cadres et cases remplies d'après `associee(ligne, colonne)`.
template <class Associee>
void dessiner_grille(QPainter& p, const QStringList& colonnes, const QList<QColor>& couleurs, Associee associee) {
    const QStringList& libelles = libelles_competences_SEN();
    p.setFont(QFont("Arial", 8));
    for (int c = 0; c < colonnes.size(); ++c) {
        // Column c starts at x = 420 + 60c, so column 2 starts at 540.
        const QRect entete(largeur_libelles + c * largeur_colonne, haut_grille - hauteur_ligne, largeur_colonne,
                           hauteur_ligne);
        p.drawRect(entete);
        p.drawText(entete, Qt::AlignCenter, colonnes[c]);
    }
    for (int l = 0; l < libelles.size(); ++l) {
        const int y = haut_grille + l * hauteur_ligne;
        p.drawRect(0, y, largeur_libelles, hauteur_ligne);
        p.drawText(QRect(4, y, largeur_libelles - 8, hauteur_ligne), Qt::AlignVCenter, libelles[l]);
        for (int c = 0; c < colonnes.size(); ++c) {
            const QRect cellule(largeur_libelles + c * largeur_colonne, y, largeur_colonne, hauteur_ligne);
            // The cell is filled before its frame is drawn, so the outline stays visible on top of
            // the colour.
            if (associee(l, c))
                p.fillRect(cellule, couleurs[c]);
            p.drawRect(cellule);
        }
    }
}

using Dessin = QSize (*)(QPainter&);

// Image du tableau, à la taille de son dessin.
class Image : public QWidget {
public:
    Image(Dessin d, QWidget* parent) : QWidget(parent), dessin(d) {
        setObjectName("Image1");
        // The painter needs a device to draw on. Anything drawn outside the 1×1 image is clipped,
        // and only the returned size is used.
        QImage essai(1, 1, QImage::Format_RGB32);
        QPainter p(&essai);
        setFixedSize(dessin(p));
    }

protected:
    // Each paint event fills the widget with white and then draws the whole table again.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        dessin(p);
    }

private:
    Dessin dessin;
};
} // namespace

QSize dessiner_compet_savoirs(QPainter& p) {
    const QStringList sections = {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"};
    const QList<QColor> couleurs = {
        Qt::blue,           Qt::green, Qt::red, Qt::yellow, Qt::cyan, QColor(0, 128, 128), QColor(166, 202, 240),
        QColor(128, 0, 128)};
    const QStringList& codes = codes_competences_SEN();
    dessiner_grille(p, sections, couleurs,
                    [&](int l, int c) { return competences_section(sections[c]).contains(codes[l]); });
    // With 8 sections the width is 420 + 8 × 60 + 1 = 901. The extra 1 makes room for the right
    // and bottom frame lines. With 31 codes the height is 70 + 31 × 20 + 1 = 691.
    return {largeur_libelles + int(sections.size()) * largeur_colonne + 1,
            haut_grille + int(codes.size()) * hauteur_ligne + 1};
}

QSize dessiner_compet_activites(QPainter& p) {
    // The tens digit is the function and the units digit is the rank. So 23 gives the column
    // "A2-3", coloured with the second function's colour.
    const int activites[] = {11, 12, 13, 21, 22, 23, 31, 32, 41, 42, 43, 44, 45};
    const QStringList fonctions = {"F1 Préparation", "F2 Installation", "F3 Maintenance", "F4 Organisation"};
    const QColor couleurs_fonctions[] = {Qt::blue, Qt::green, Qt::yellow, Qt::red};
    QStringList colonnes;
    QList<QColor> couleurs;
    for (int a : activites) {
        colonnes << QString("A%1-%2").arg(a / 10).arg(a % 10);
        couleurs << couleurs_fonctions[a / 10 - 1];
    }
    p.setFont(QFont("Arial", 12, QFont::Bold));
    // The title's baseline is at y = 24, above the function band, which starts at 70 − 40 = 30.
    p.drawText(0, 24, "Tableau croisé compétences - activités");
    // Les fonctions coiffent leurs activités.
    p.setFont(QFont("Arial", 8, QFont::Bold));
    int x = largeur_libelles;
    // The loop counts each function's activities to size its band. F1 has 3 activities, so its
    // band is 180 wide, starting at 420. F2 then starts at 600.
    for (int f = 1; f <= 4; ++f) {
        int n = 0;
        for (int a : activites)
            n += a / 10 == f;
        const QRect cadre(x, haut_grille - 2 * hauteur_ligne, n * largeur_colonne, hauteur_ligne);
        p.drawRect(cadre);
        p.drawText(cadre, Qt::AlignCenter, fonctions[f - 1]);
        x += n * largeur_colonne;
    }
    const QStringList& codes = codes_competences_SEN();
    dessiner_grille(p, colonnes, couleurs,
                    [&](int l, int c) { return competences_activite(activites[c]).contains(codes[l]); });
    // Thirteen activity columns give a width of 420 + 13 × 60 + 1 = 1201.
    return {largeur_libelles + int(colonnes.size()) * largeur_colonne + 1,
            haut_grille + int(codes.size()) * hauteur_ligne + 1};
}

Tableau_compet_savoirs::Tableau_compet_savoirs(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    // The scroll area takes the image as its content widget.
    ui.ScrollBox1->setWidget(new Image(dessiner_compet_savoirs, this));
}

Tableau_compet_activites::Tableau_compet_activites(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    ui.ScrollBox1->setWidget(new Image(dessiner_compet_activites, this));
}
