/*
 * Builds the PDF file names of the student sheets. nom_fichier_fiche turns "Nom, prénom" into "Nom
 * Prénom", makes it file-safe and falls back to "Élève n" when nothing is left.
 * noms_fichiers_fiches adds ".pdf" and numbers the duplicates.
 */
#include "tracking/noms_fiches.h"

#include <QSet>

#include "shell/noms_fichiers.h"

QString nom_fichier_fiche(const QString& nom_eleve, int place) {
    const qsizetype virgule = nom_eleve.indexOf(',');
    const QString nom =
        virgule < 0 ? nom_eleve : nom_eleve.left(virgule).trimmed() + ' ' + nom_eleve.mid(virgule + 1).trimmed();
    const QString sur = nom_de_fichier_sur(nom);
    return sur.isEmpty() ? QString("Élève %1").arg(place) : sur;
}

QStringList noms_fichiers_fiches(const QList<std::pair<int, QString>>& eleves,
                                 const std::function<bool(const QString&)>& pris) {
    QSet<QString> donnes;
    QStringList noms;
    for (const auto& [place, nom_eleve] : eleves) {
        const QString base = nom_fichier_fiche(nom_eleve, place);
        QString nom = base + ".pdf";
        // The case-folded set catches names that differ only in case. n starts at 2, so a second
        // "X.pdf" becomes "X (2).pdf", and a name that `pris` also rejects moves on to "X
        // (3).pdf".
        for (int n = 2; donnes.contains(nom.toCaseFolded()) || (pris && pris(nom)); ++n)
            nom = QString("%1 (%2).pdf").arg(base).arg(n);
        donnes.insert(nom.toCaseFolded());
        noms << nom;
    }
    return noms;
}
