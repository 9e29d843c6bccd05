#include "outils/outils_notation.h"

void poser_rotation(TFichierSuivi& f, int m, int g, int r, const QString& nom, const QStringList& eleves,
                    const QStringList& TPs) {
    f.rotations[m][1][r].nom_rotation = nom;
    TRotation& rotation = f.rotations[m][g][r];
    for (int i = 0; i < TPs.size() && i < 8; ++i)
        rotation.TP_rotation[i + 1].nom_TP = TPs[i];
    for (int i = 0; i < eleves.size() && i < 16; ++i) {
        TBinome& b = rotation.binomes[i / 2 + 1];
        (i % 2 == 0 ? b.eleve_1 : b.eleve_2) = eleves[i];
    }
}

void poser_notes(TFichierSuivi& f, int c, int s, int m, int d, const QString& titre, const QStringList& notes) {
    TResultatTP& r = f.classes[c][s].resultats[m][d];
    r.nom_TP = titre;
    for (int q = 1; q <= notes.size() && q <= 50; ++q) {
        r.questions[q].repere = QString::number(q);
        r.questions[q].note = notes[q - 1];
    }
}

QStringList notes_de(const TFichierSuivi& f, int c, int s, int m, int d, int n) {
    QStringList l;
    for (int q = 1; q <= n; ++q)
        l << f.classes[c][s].resultats[m][d].questions[q].note.texte();
    return l;
}
