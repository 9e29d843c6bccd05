#include "tracking/dessin_fiche_eleve.h"

#include <QPainter>
#include <QPrinter>
#include <functional>

#include "data/edition.h"

#include "shell/dialogues.h"
#include "shell/impression.h"
#include "tracking/fiche_eleve.h"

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
    int x = marge_fiche;
    for (int c = 0; c < cases.size(); ++c) {
        int y = haut_grille;
        for (int b = 0; b < bandes_fiche.size(); ++b) {
            dessiner_case_entete(&p, QRect(x, y, largeur_colonne(c), bandes_fiche[b]), cases[c][b], grille,
                                 gris_bouton);
            y += bandes_fiche[b];
        }
        x += largeur_colonne(c);
    }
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

int dessiner_fiches_classe(QPrinter& imprimante, const TFichierSuivi& f, int c, const QString& liste_competences) {
    QPainter p;
    if (!p.begin(&imprimante))
        return 0;
    const QRect page(QPoint(0, 0), imprimante.pageLayout().paintRectPixels(imprimante.resolution()).size());
    QFont pied("Times New Roman");
    pied.setPointSize(12);
    p.setFont(pied);
    const int h = p.fontMetrics().height();
    const QRect zone = page.adjusted(0, 0, 0, -3 * h);
    const QRect ligne_pied(0, page.height() - 2 * h, page.width(), h);
    int pages = 0;
    for (int s = 1; s <= 30; ++s) {
        const TEleve& eleve = f.classes[c][s];
        if (eleve.nom.vide())
            continue;
        const QString nom = eleve.nom.texte();
        // L'élève de cette place, même si un homonyme le suit dans la classe.
        const FicheEleve fiche = remplir_fiche_place(f, c, s);
        for (int feuille = 0; feuille < 2; ++feuille) {
            if (pages > 0)
                imprimante.newPage();
            ++pages;
            if (feuille == 0)
                dessiner_page_fiche(p, zone, nom, fiche);
            else
                dessiner_page_graphique(p, zone, nom, remplir_graphique(fiche), liste_competences);
            p.setFont(pied);
            p.setPen(Qt::black);
            p.drawText(ligne_pied, Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(nom, Qt::ElideRight, page.width() / 3));
            p.drawText(ligne_pied, Qt::AlignCenter, "- " + QString::number(pages) + " -");
        }
    }
    p.end();
    return pages;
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
