#include "shell/noms_fichiers.h"

#include <QStringList>

namespace {
// Windows retire les points et les blancs de la fin d'un nom ; un point au début cache le fichier ailleurs.
QString sans_points_ni_blancs_aux_bouts(QString nom) {
    const auto bord = [](QChar c) { return c == '.' || c.isSpace(); };
    qsizetype debut = 0, fin = nom.size();
    while (debut < fin && bord(nom[debut]))
        ++debut;
    while (fin > debut && bord(nom[fin - 1]))
        --fin;
    return nom.mid(debut, fin - debut);
}

// Partie du nom que Windows compare aux périphériques : avant le premier point, sans les blancs de la fin.
qsizetype longueur_radical(const QString& nom) {
    qsizetype fin = nom.indexOf('.');
    if (fin < 0)
        fin = nom.size();
    while (fin > 0 && nom[fin - 1].isSpace())
        --fin;
    return fin;
}
} // namespace

bool nom_reserve_windows(const QString& nom) {
    const QString radical = nom.left(longueur_radical(nom)).toUpper();
    static const QStringList seuls{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (seuls.contains(radical))
        return true;
    // COM et LPT suivis d'un chiffre, exposants ¹ ² ³ compris (Windows-1252 les a).
    static const QString chiffres = QString::fromUtf8("0123456789¹²³");
    return radical.size() == 4 && (radical.startsWith("COM") || radical.startsWith("LPT")) &&
           chiffres.contains(radical[3]);
}

QString nom_de_fichier_sur(const QString& nom, int longueur_max) {
    static const QString interdits = QStringLiteral("\\/:*?\"<>|");
    QString sur = nom;
    for (QChar& c : sur) {
        if (c.category() == QChar::Other_Control)
            c = ' ';
        else if (interdits.contains(c))
            c = '-';
    }
    sur = sans_points_ni_blancs_aux_bouts(sur.simplified());
    // Couper peut laisser un blanc ou un point au bout.
    if (sur.size() > longueur_max)
        sur = sans_points_ni_blancs_aux_bouts(sur.left(longueur_max));
    if (nom_reserve_windows(sur))
        sur.insert(longueur_radical(sur), '_');
    return sur;
}
