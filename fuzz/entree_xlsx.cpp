// Classeur de tableur écrit à partir des textes du fichier de suivi : noms d'élèves, titres de TP, noms de
// groupes venus d'un fichier abîmé ou fabriqué. L'entrée donne le nom de l'onglet, le titre, les cases (texte,
// nombre, couleurs, styles) et les notes. La préparation du classeur est vérifiée à chaque entrée ; l'écriture
// par libxlsxwriter, qui coûte des millisecondes hors de notre code, pour une entrée sur 16.
#include <QFile>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fuzz/commun.h"
#include "fuzz/entrees.h"
#include "shell/classeur.h"

namespace {
QString texte(Lecteur& l) {
    return QString::fromUtf8(l.octets(l.octet()));
}

CaseClasseur une_case(Lecteur& l) {
    const uint8_t genre = l.octet();
    CaseClasseur c = genre & 1 ? case_nombre(texte(l)) : CaseClasseur{texte(l)};
    // Une case numérique porte un nombre fini (ce que les vues préparent, vérifié par la cible export_suivi).
    if (genre & 2)
        if (const double v = l.nombre(); std::isfinite(v))
            c.nombre = v;
    if (genre & 4)
        c.fond = QColor::fromRgba(l.entier());
    if (genre & 8)
        c.encre = QColor::fromRgba(l.entier());
    c.gras = genre & 16;
    c.vertical = genre & 32;
    c.a_gauche = genre & 64;
    c.retrait = int8_t(l.octet());
    return c;
}

[[noreturn]] void faute(const char* quoi, const QByteArray& detail = {}) {
    std::fprintf(stderr, "classeur : %s %s\n", quoi, detail.constData());
    std::abort();
}

// Ce que libxlsxwriter et les tableurs admettent : nom d'onglet, place des cases, styles, tailles.
void verifier(const ClasseurPrepare& p, qsizetype feuilles) {
    if (p.feuilles.size() != feuilles)
        faute("feuilles perdues");
    for (const FeuillePreparee& f : p.feuilles) {
        const QString onglet = QString::fromUtf8(f.onglet);
        const qsizetype points = onglet.toUcs4().size();
        if (points < 1 || points > 31 || onglet.startsWith('\'') || onglet.endsWith('\''))
            faute("nom d'onglet refusé", f.onglet);
        for (const QChar c : onglet)
            if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20)
                faute("caractère interdit dans l'onglet", f.onglet);
        for (const CasePreparee& x : f.cases)
            if (x.ligne < 0 || x.ligne > 1048575 || x.colonne < 0 || x.colonne > 16383 || x.style < 0 ||
                x.style >= p.styles.size())
                faute("case hors de la feuille");
        for (const auto& [ligne, hauteur] : f.hauteurs)
            if (ligne < 0 || !(hauteur > 0 && hauteur <= 409))
                faute("hauteur de ligne");
        for (const double l : f.largeurs)
            if (!(l >= 4 && l <= 100))
                faute("largeur de colonne");
        if (f.lignes_figees < 1)
            faute("lignes figées");
        // Un graphique ne lit que des cases de la feuille, sur les lignes de son corps.
        if (const auto& g = f.graphique) {
            if (g->series.isEmpty() || g->premiere_ligne < f.lignes_figees || g->derniere_ligne < g->premiere_ligne ||
                g->derniere_ligne > 1048575 || g->colonne_categories < 0 || g->colonne_categories > 16383 ||
                g->colonne < 0 || g->colonne > 16383 || g->largeur <= 0 || g->hauteur <= 0)
                faute("graphique hors de la feuille");
            for (const SeriePreparee& s : g->series)
                if (s.colonne < 0 || s.colonne > 16383 || s.ligne_nom >= g->premiere_ligne)
                    faute("série hors de la feuille");
        }
    }
    for (const StyleClasseur& s : p.styles)
        if (s.retrait < 0 || s.retrait > 15 || s.decimales < -1)
            faute("style");
}

// Deux onglets de même nom, à la casse près : le seul refus attendu de libxlsxwriter (les vues n'écrivent
// qu'une feuille).
bool onglets_en_double(const ClasseurPrepare& p) {
    for (qsizetype i = 0; i < p.feuilles.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (QString::fromUtf8(p.feuilles[i].onglet)
                    .compare(QString::fromUtf8(p.feuilles[j].onglet), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}
} // namespace

int entree_xlsx(const uint8_t* donnees, size_t taille) {
    initialiser_fuzz();
    static const QString chemin = chemin_travail("classeur.xlsx");
    Lecteur l(donnees, taille);
    QList<FeuilleClasseur> feuilles;
    const int nombre_feuilles = 1 + l.octet() % 3;
    for (int i = 0; i < nombre_feuilles && !l.fini(); ++i) {
        FeuilleClasseur f;
        f.nom = texte(l);
        f.titre = texte(l);
        const int colonnes = 1 + l.octet() % 8;
        for (int e = l.octet() % 3; e > 0; --e) {
            QList<CaseClasseur> ligne;
            for (int c = 0; c < colonnes; ++c)
                ligne << une_case(l);
            f.entetes << ligne;
        }
        for (int n = l.octet() % 16; n > 0 && !l.fini(); --n) {
            QList<CaseClasseur> ligne;
            for (int c = 0, lc = l.octet() % 10; c < lc; ++c)
                ligne << une_case(l);
            f.lignes << ligne;
        }
        for (int n = l.octet() % 3; n > 0; --n)
            f.notes << texte(l);
        feuilles << f;
    }
    if (feuilles.isEmpty())
        return 0;
    // Les octets qui restent donnent un graphique à la première feuille : colonnes quelconques, hors de la feuille
    // comprises (les entrées plus anciennes, qui s'arrêtaient avant, gardent leur sens).
    if (!l.fini()) {
        GraphiqueClasseur g{texte(l), int(int8_t(l.octet())), {}};
        for (int n = l.octet() % 8; n > 0; --n)
            g.series << SerieClasseur{int(int16_t(l.mot())), QColor::fromRgba(l.entier())};
        feuilles[0].graphique = g;
    }
    const ClasseurPrepare prepare = preparer_classeur(feuilles);
    verifier(prepare, feuilles.size());
    if (une_sur(16, donnees, taille)) {
        const QString erreur = ecrire_classeur(chemin, feuilles);
        if (!erreur.isEmpty() && !onglets_en_double(prepare))
            faute("écriture refusée", erreur.toUtf8());
        QFile::remove(chemin);
    }
    return 0;
}
