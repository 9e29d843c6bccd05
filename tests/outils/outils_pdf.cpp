/*
 * Reads PDFs through external tools: text via pdftotext, and page images via pdftoppm written into
 * a temporary folder. A timeout or a non-zero exit yields an empty result.
 */
#include "outils/outils_pdf.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

QString texte_du_pdf(const QString& chemin, bool colonnes) {
    QProcess p;
    p.start("pdftotext", colonnes ? QStringList{"-layout", chemin, "-"} : QStringList{chemin, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pages_pdf(const QString& chemin, bool colonnes) {
    // pdftotext ends each page with a form feed, so "a\fb\f" splits into "a", "b" and an empty
    // last piece, which is removed.
    QStringList pages = texte_du_pdf(chemin, colonnes).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<QImage> images_pdf(const QString& chemin, int ppp) {
    QTemporaryDir dossier;
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(ppp), "-png", chemin, QDir(dossier.path()).filePath("page")});
    if (!dossier.isValid() || !p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // page-01.png, page-02.png… : le tri par nom suit les pages, les numéros ayant tous le même nombre de chiffres.
    QList<QImage> images;
    // The images are loaded into memory here, before the temporary folder and its PNG files are
    // removed at return.
    for (const QString& nom : QDir(dossier.path()).entryList({"page-*.png"}, QDir::Files, QDir::Name))
        images << QImage(QDir(dossier.path()).filePath(nom));
    return images;
}
