// Classeur de tableur écrit à partir des textes du fichier de suivi : noms d'élèves, titres de TP, noms de
// groupes venus d'un fichier abîmé ou fabriqué. L'entrée donne le nom de l'onglet, le titre, les cases (texte,
// nombre, couleurs, styles) et les notes.
#include <QFile>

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
    if (genre & 2)
        c.nombre = l.nombre();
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
    (void)ecrire_classeur(chemin, feuilles);
    QFile::remove(chemin);
    return 0;
}
