#include "shell/mise_a_l_ecran.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// Position de dessin de chaque contrôle, et celle qu'on lui a donnée en dernier : un contrôle que sa fenêtre a
// déplacé elle-même depuis garde sa nouvelle place comme dessin.
const char* const propriete_dessin = "geometrie_dessin";
const char* const propriete_posee = "geometrie_posee";

// Cadres dont les contrôles sont placés à la main, et qu'on resserre comme la page.
bool est_conteneur(const QWidget* w) {
    const QMetaObject* genre = w->metaObject();
    return qobject_cast<const QGroupBox*>(w) || genre == &QWidget::staticMetaObject ||
           genre == &QFrame::staticMetaObject;
}

QList<QWidget*> enfants(const QWidget* conteneur) {
    QList<QWidget*> liste;
    for (QWidget* w : conteneur->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            liste << w;
    return liste;
}

void retablir(QWidget* conteneur) {
    for (QWidget* w : enfants(conteneur)) {
        const QVariant dessin = w->property(propriete_dessin);
        if (dessin.isValid() && w->property(propriete_posee).toRect() == w->geometry())
            w->setGeometry(dessin.toRect());
        w->setProperty(propriete_dessin, w->geometry());
        w->setProperty(propriete_posee, w->geometry());
        if (est_conteneur(w))
            retablir(w);
    }
}

struct Axe {
    bool vertical;
    int debut(const QRect& r) const { return vertical ? r.y() : r.x(); }
    int longueur(const QRect& r) const { return vertical ? r.height() : r.width(); }
    int longueur(QSize s) const { return vertical ? s.height() : s.width(); }
    QRect place(const QRect& r, int debut, int longueur) const {
        return vertical ? QRect(r.x(), debut, r.width(), longueur) : QRect(debut, r.y(), longueur, r.height());
    }
};

// Ce qui se resserre d'un conteneur le long d'un axe : d'abord les tranches couvertes par une grille, une liste ou
// un texte (qui défilent) et par aucun autre contrôle, puis, s'il le faut encore, les espaces vides entre les
// contrôles, de moitié au plus. Les tranches se resserrent au même taux ; celles d'une grille arrivée à son minimum
// s'arrêtent et les autres continuent, jusqu'au retrait voulu ou à ce qu'aucune ne puisse plus.
struct Tranche {
    int a, b;
    bool vide;
    double retrait = 0;
    bool active = false;
    int longueur() const { return b - a; }
    double plafond() const { return vide ? longueur() / 2.0 : longueur(); }
};

struct Plan {
    std::vector<Tranche> tranches;
    double gain = 0;
    // Retrait cumulé des tranches avant la position x.
    double avant(int x) const {
        double n = 0;
        for (const Tranche& t : tranches)
            n += t.retrait * std::clamp(double(x - t.a) / t.longueur(), 0.0, 1.0);
        return n;
    }
};

double capacite(const QWidget* w, const Axe& axe);

Plan planifier(const QWidget* conteneur, const Axe& axe, double voulu) {
    struct Etendue {
        int a, b;
        double reste;
    };
    std::vector<Etendue> etendues;
    std::vector<int> bornes;
    for (const QWidget* w : enfants(conteneur)) {
        // Un contrôle caché n'occupe pas de place ; il suit ses voisins.
        if (!w->isVisibleTo(conteneur))
            continue;
        const QRect g = w->geometry();
        const Etendue e{axe.debut(g), axe.debut(g) + axe.longueur(g), capacite(w, axe)};
        etendues.push_back(e);
        bornes.push_back(e.a);
        bornes.push_back(e.b);
    }
    std::sort(bornes.begin(), bornes.end());
    bornes.erase(std::unique(bornes.begin(), bornes.end()), bornes.end());
    Plan plan;
    for (size_t i = 0; i + 1 < bornes.size(); ++i) {
        const int a = bornes[i], b = bornes[i + 1];
        bool souple = false, fixe = false;
        for (const Etendue& e : etendues)
            if (e.a <= a && b <= e.b)
                (e.reste > 0 ? souple : fixe) = true;
        if (!fixe)
            plan.tranches.push_back({a, b, !souple});
    }
    const auto dans = [](const Tranche& t, const Etendue& e) { return e.a <= t.a && t.b <= e.b; };
    for (const bool vides : {false, true}) {
        for (Tranche& t : plan.tranches)
            t.active = t.active || t.vide == vides;
        while (voulu - plan.gain > 0.5) {
            double active = 0;
            for (const Tranche& t : plan.tranches)
                if (t.active)
                    active += t.longueur();
            if (active == 0)
                break;
            double taux = (voulu - plan.gain) / active;
            for (const Tranche& t : plan.tranches)
                if (t.active)
                    taux = std::min(taux, (t.plafond() - t.retrait) / t.longueur());
            for (const Etendue& e : etendues) {
                double n = 0;
                for (const Tranche& t : plan.tranches)
                    if (t.active && dans(t, e))
                        n += t.longueur();
                if (e.reste > 0 && n > 0)
                    taux = std::min(taux, e.reste / n);
            }
            for (Tranche& t : plan.tranches)
                if (t.active) {
                    t.retrait += taux * t.longueur();
                    plan.gain += taux * t.longueur();
                    for (Etendue& e : etendues)
                        if (dans(t, e))
                            e.reste -= taux * t.longueur();
                }
            // Une tranche s'arrête quand elle a donné ce qu'elle peut ou qu'une des grilles qui la couvrent est à son
            // minimum.
            for (Tranche& t : plan.tranches) {
                t.active = t.active && t.retrait < t.plafond() - 1e-6;
                for (const Etendue& e : etendues)
                    if (dans(t, e) && e.reste <= 1e-6)
                        t.active = false;
            }
        }
    }
    return plan;
}

double capacite(const QWidget* w, const Axe& axe) {
    if (qobject_cast<const QAbstractScrollArea*>(w)) {
        // Une grille garde de quoi montrer quelques lignes.
        const int n = axe.longueur(w->geometry());
        return n - std::min(n, std::max(64, n / 4));
    }
    return est_conteneur(w) ? planifier(w, axe, std::numeric_limits<double>::infinity()).gain : 0;
}

double appliquer(QWidget* conteneur, const Axe& axe, int voulu) {
    if (voulu <= 0)
        return 0;
    const Plan plan = planifier(conteneur, axe, voulu);
    const auto position = [&](int x) { return int(std::lround(x - plan.avant(x))); };
    for (QWidget* w : enfants(conteneur)) {
        const QRect g = w->geometry();
        const int debut = position(axe.debut(g));
        const int longueur = capacite(w, axe) > 0 ? position(axe.debut(g) + axe.longueur(g)) - debut : axe.longueur(g);
        w->setGeometry(axe.place(g, debut, longueur));
        if (est_conteneur(w))
            appliquer(w, axe, axe.longueur(g) - longueur);
        w->setProperty(propriete_posee, w->geometry());
    }
    return plan.gain;
}

QSize contenu_dessin(const QWidget* conteneur) {
    // Une page qui peint elle-même (un graphique) dit où.
    const QRect peinte = conteneur->property("zone_peinte").toRect();
    int droite = peinte.isValid() ? peinte.right() + 1 : 0, bas = peinte.isValid() ? peinte.bottom() + 1 : 0;
    int gauche = 12, haut = 12;
    for (const QWidget* w : enfants(conteneur)) {
        if (!w->isVisibleTo(conteneur))
            continue;
        const QRect g = w->geometry();
        droite = std::max(droite, g.x() + g.width());
        bas = std::max(bas, g.y() + g.height());
        gauche = std::clamp(g.x(), 0, gauche);
        haut = std::clamp(g.y(), 0, haut);
    }
    return {droite + gauche, bas + haut};
}
} // namespace

QSize place_disponible(const QWidget* fenetre) {
    const QScreen* ecran = fenetre->screen();
    if (!ecran)
        return {1024, 768};
    // Le cadre n'est connu qu'une fois la fenêtre montrée par le gestionnaire de fenêtres : une boîte pas encore
    // montrée prend celui de la fenêtre qui l'ouvre.
    const QWidget* encadree =
        fenetre->isVisible() || !fenetre->parentWidget() ? fenetre : fenetre->parentWidget()->window();
    QSize place = ecran->availableGeometry().size();
    if (encadree->isVisible())
        place -= encadree->frameGeometry().size() - encadree->size();
    return place;
}

QSize taille_contenu(QWidget* conteneur) {
    retablir(conteneur);
    return contenu_dessin(conteneur);
}

QSize resserrer(QWidget* conteneur, QSize cible) {
    retablir(conteneur);
    QSize contenu = contenu_dessin(conteneur);
    for (const Axe axe : {Axe{false}, Axe{true}}) {
        const int exces = axe.longueur(contenu) - axe.longueur(cible);
        if (exces <= 0)
            continue;
        const int gain = int(std::lround(appliquer(conteneur, axe, exces)));
        (axe.vertical ? contenu.rheight() : contenu.rwidth()) -= gain;
    }
    return contenu;
}

void ajuster_a_l_ecran(QWidget* fenetre, QSize taille_dessin) {
    const QSize place = taille_dessin.boundedTo(place_disponible(fenetre));
    fenetre->setFixedSize(place.expandedTo(resserrer(fenetre, place)).boundedTo(taille_dessin));
}
