/*
 * Returns pdftotext's layout-preserving text of a PDF, without checking its exit.
 */
#include "outils/outils_referentiel.h"

#include <QProcess>

QString texte_du_pdf(const QString& chemin) {
    QProcess p;
    p.start("pdftotext", {"-layout", chemin, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
