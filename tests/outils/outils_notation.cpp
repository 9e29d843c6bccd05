/*
 * Writes and reads the question notes of one result place, indexed classes[c][s].resultats[m][d].
 * Questions are numbered from 1, and poser_notes stops after 50, leaving later questions
 * untouched.
 */
#include "outils/outils_notation.h"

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
