#include "data/copies_anciennes.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

QString dossier_copies;

QString dossier_copies_par_defaut() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/copies des fichiers de suivi";
}

bool copier_version_precedente(const QString& chemin, const QString& dossier, const QDateTime& moment,
                               QString* erreur) {
    const QFileInfo source(chemin);
    if (!source.isFile())
        return true; // premier enregistrement : rien à garder
    if (!QDir().mkpath(dossier)) {
        *erreur = "Le dossier des copies « " + dossier + " » n'a pas pu être créé.";
        return false;
    }
    const QDir d(dossier);
    const QString base = source.completeBaseName();
    const QString extension = source.suffix().isEmpty() ? QString() : "." + source.suffix();
    const QString nom = base + " " + moment.toString("yyyy-MM-dd HH.mm.ss");
    // Deux enregistrements dans la même seconde : la seconde copie prend un numéro.
    QString cible = d.filePath(nom + extension);
    for (int n = 2; QFileInfo::exists(cible); ++n)
        cible = d.filePath(nom + " (" + QString::number(n) + ")" + extension);
    if (!QFile::copy(chemin, cible)) {
        *erreur = "La copie de « " + chemin + " » dans « " + dossier + " » n'a pas pu être faite.";
        return false;
    }

    // Les noms datés se rangent dans l'ordre du temps : les plus anciens sont en tête.
    const QRegularExpression forme("^" + QRegularExpression::escape(base) +
                                   " \\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.\\d{2}( \\(\\d+\\))?" +
                                   QRegularExpression::escape(extension) + "$");
    QStringList copies;
    for (const QString& f : d.entryList(QDir::Files))
        if (forme.match(f).hasMatch())
            copies << f;
    copies.sort();
    const QString enregistre = source.canonicalFilePath();
    for (int i = 0; i < copies.size() - copies_gardees; ++i) {
        const QString vieux = d.filePath(copies[i]);
        if (QFileInfo(vieux).canonicalFilePath() != enregistre)
            QFile::remove(vieux);
    }
    return true;
}
