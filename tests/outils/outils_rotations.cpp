#include "outils/outils_rotations.h"

namespace {
// Retire les textes vides de la fin : les comparaisons restent lisibles.
QStringList sans_fin_vide(QStringList l, const QString& vide) {
    while (!l.isEmpty() && l.last() == vide)
        l.removeLast();
    return l;
}
} // namespace

void poser_rotation(TFichierSuivi& f, int m, int g, int r, const QString& nom, const QStringList& TP,
                    const QStringList& dates, const QStringList& binomes) {
    TRotation& rot = f.rotations[m][g][r];
    rot.nom_rotation = nom;
    for (int i = 1; i <= TP.size(); ++i)
        rot.TP_rotation[i].nom_TP = TP[i - 1];
    for (int i = 1; i <= dates.size(); ++i)
        rot.TP_rotation[i].date = dates[i - 1];
    for (int p = 1; p <= binomes.size(); ++p) {
        const QStringList noms = binomes[p - 1].split('/');
        rot.binomes[p].eleve_1 = noms.value(0);
        rot.binomes[p].eleve_2 = noms.value(1);
    }
}

QStringList TP_de_rotation(const TRotation& r) {
    QStringList l;
    for (const TTPRotation& e : r.TP_rotation)
        l << e.nom_TP.texte() + "@" + e.date.texte();
    return sans_fin_vide(l, "@");
}

QStringList binomes_de_rotation(const TRotation& r) {
    QStringList l;
    for (const TBinome& b : r.binomes)
        l << b.eleve_1.texte() + "/" + b.eleve_2.texte();
    return sans_fin_vide(l, "/");
}
