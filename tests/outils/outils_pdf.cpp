#include "outils/outils_pdf.h"

#include <QProcess>

QString texte_du_pdf(const QString& chemin, bool colonnes) {
    QProcess p;
    p.start("pdftotext", colonnes ? QStringList{"-layout", chemin, "-"} : QStringList{chemin, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pages_pdf(const QString& chemin, bool colonnes) {
    QStringList pages = texte_du_pdf(chemin, colonnes).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
