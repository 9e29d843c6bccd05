#include "data/copies_anciennes.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>

#include "data/fichiers.h"

QString dossier_copies;

namespace {
// QFile::copy donne à la copie les droits du fichier copié : ici elle est écrite dans un fichier à l'utilisateur
// seul avant son premier octet, et n'apparaît sous son nom qu'entière (jamais par-dessus un autre fichier).
bool copier_en_prive(const QString& source, const QString& cible) {
    QFile entree(source);
    QTemporaryFile sortie(QFileInfo(cible).absolutePath() + "/.copie-XXXXXX");
    if (!entree.open(QIODevice::ReadOnly) || (point_ecriture("créer la copie provisoire"), !sortie.open()) ||
        (point_ecriture("droits de la copie"),
         !sortie.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)))
        return false;
    point_ecriture("écrire la copie");
    QByteArray tampon(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 lu = entree.read(tampon.data(), tampon.size());
        if (lu < 0)
            return false;
        if (lu == 0)
            break;
        if (sortie.write(tampon.constData(), lu) != lu)
            return false;
    }
    if (!sortie.flush() || (point_ecriture("nommer la copie"), !sortie.rename(cible)))
        return false;
    sortie.setAutoRemove(false);
    return true;
}
} // namespace

QString dossier_copies_par_defaut() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/copies des fichiers de suivi";
}

bool copier_version_precedente(const QString& chemin, const QString& dossier, const QDateTime& moment,
                               QString* erreur) {
    const QFileInfo source(chemin);
    if (!source.isFile())
        return true; // premier enregistrement : rien à garder
    // Les copies gardent les notes des élèves, comme les copies de récupération.
    if (!dossier_prive(dossier)) {
        *erreur = "Le dossier des copies « " + dossier + " » n'a pas pu être créé.";
        return false;
    }
    const QDir d(dossier);
    const QString base = source.completeBaseName();
    const QString extension = source.suffix().isEmpty() ? QString() : "." + source.suffix();
    // Le nom dit quand la copie a été faite : la seconde, puis un numéro qui ne fait que croître dans cette
    // seconde (jamais repris, même quand la première copie de la seconde a été effacée). Les dates des
    // fichiers ne servent pas : plusieurs copies tombent dans la même milliseconde.
    const QRegularExpression forme("^" + QRegularExpression::escape(base) +
                                   " (\\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.\\d{2})(?: \\((\\d{1,6})\\))?" +
                                   QRegularExpression::escape(extension) + "$");
    struct Copie {
        QString fichier;
        QString seconde; // « AAAA-MM-JJ HH.MM.SS » : l'ordre du texte est celui du temps
        int numero;      // 1 sans numéro
    };
    QList<Copie> copies;
    for (const QString& f : d.entryList(QDir::Files))
        if (const QRegularExpressionMatch m = forme.match(f); m.hasMatch())
            copies.append({f, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});

    const QString seconde = moment.toString("yyyy-MM-dd HH.mm.ss");
    int numero = 1;
    for (const Copie& c : copies)
        if (c.seconde == seconde)
            numero = std::max(numero, c.numero + 1);
    const auto chemin_copie = [&](int n) {
        return d.filePath(base + " " + seconde + (n > 1 ? " (" + QString::number(n) + ")" : QString()) + extension);
    };
    QString cible = chemin_copie(numero);
    while (QFileInfo::exists(cible)) // un dossier du même nom
        cible = chemin_copie(++numero);
    if (!copier_en_prive(chemin, cible)) {
        *erreur = "La copie de « " + chemin + " » dans « " + dossier + " » n'a pas pu être faite.";
        return false;
    }
    copies.append({QFileInfo(cible).fileName(), seconde, numero});

    std::sort(copies.begin(), copies.end(), [](const Copie& a, const Copie& b) {
        return a.seconde != b.seconde ? a.seconde < b.seconde : a.numero < b.numero;
    });
    const QString enregistre = source.canonicalFilePath();
    for (int i = 0; i < copies.size() - copies_gardees; ++i)
        if (QFileInfo(d.filePath(copies[i].fichier)).canonicalFilePath() != enregistre)
            effacer_fichier(d.filePath(copies[i].fichier));
    return true;
}
