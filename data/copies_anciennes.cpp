#include "data/copies_anciennes.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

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

    // On garde les plus récentes par le moment où elles ont été faites, pas par leur nom : dans une même
    // seconde, « (10) » se range avant « (2) », et « (2) » avant la copie sans numéro.
    const QRegularExpression forme("^" + QRegularExpression::escape(base) +
                                   " \\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.\\d{2}(?: \\((\\d+)\\))?" +
                                   QRegularExpression::escape(extension) + "$");
    struct Copie {
        QFileInfo info;
        int numero; // 1 sans numéro
    };
    QList<Copie> copies;
    for (const QFileInfo& f : d.entryInfoList(QDir::Files))
        if (const QRegularExpressionMatch m = forme.match(f.fileName()); m.hasMatch())
            copies.append({f, m.captured(1).isEmpty() ? 1 : m.captured(1).toInt()});
    // À égalité d'heure (disque qui compte par secondes), le numéro dit l'ordre.
    std::sort(copies.begin(), copies.end(), [](const Copie& a, const Copie& b) {
        const QDateTime ta = a.info.lastModified(), tb = b.info.lastModified();
        return ta != tb ? ta < tb : a.numero < b.numero;
    });
    const QString enregistre = source.canonicalFilePath();
    for (int i = 0; i < copies.size() - copies_gardees; ++i)
        if (copies[i].info.canonicalFilePath() != enregistre)
            QFile::remove(copies[i].info.filePath());
    return true;
}
