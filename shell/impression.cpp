/*
 * Draws plain text lines on A4 pages through QPainter. dessiner_texte lays out one text with word
 * wrap inside a margin frame. imprimer_textes draws several texts, either into one file or as one
 * job each, and the dialog wrapper sets up the page and reports a failure.
 */
#include "shell/impression.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "shell/dialogues.h"

namespace {
constexpr double marge_mm = 20;
}

void dessiner_texte(QPainter& peintre, QPrinter& imprimante, const QStringList& lignes) {
    QFont police("Arial");
    police.setPointSize(11);
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    const QRect page = imprimante.pageLayout().paintRectPixels(imprimante.resolution());
    // Converts the 20 mm margin to device pixels: at 600 dpi, 20 / 25.4 × 600 gives 472.
    const int marge = int(marge_mm / 25.4 * imprimante.resolution());
    const QRect cadre(marge, marge, page.width() - 2 * marge, page.height() - 2 * marge);
    const int hauteur_vide = peintre.fontMetrics().lineSpacing();
    int y = cadre.top();
    for (const QString& ligne : lignes) {
        // A non-empty line is measured wrapped to the frame width with an unbounded height; an
        // empty line takes one line spacing and draws nothing.
        const int hauteur =
            ligne.isEmpty()
                ? hauteur_vide
                : peintre.boundingRect(QRect(0, 0, cadre.width(), 1 << 20), Qt::TextWordWrap, ligne).height();
        // A page break happens only when the line would overflow and the page already holds text,
        // so a line taller than the frame is drawn once instead of opening new pages endlessly.
        if (y + hauteur > cadre.bottom() && y > cadre.top()) {
            imprimante.newPage();
            y = cadre.top();
        }
        if (!ligne.isEmpty())
            peintre.drawText(QRect(cadre.left(), y, cadre.width(), hauteur), Qt::TextWordWrap, ligne);
        y += hauteur;
    }
}

bool imprimer_textes(QPrinter& imprimante, const QList<QStringList>& documents) {
    if (!imprimante.outputFileName().isEmpty()) {
        QPainter peintre(&imprimante);
        if (!peintre.isActive())
            return false;
        for (int i = 0; i < documents.size(); ++i) {
            if (i > 0)
                imprimante.newPage();
            dessiner_texte(peintre, imprimante, documents[i]);
        }
        return true;
    }
    for (const QStringList& lignes : documents) {
        QPainter peintre(&imprimante);
        if (!peintre.isActive())
            return false;
        dessiner_texte(peintre, imprimante, lignes);
    }
    return true;
}

bool choisir_imprimante_A4(QPrinter& imprimante, const QString& nom_document) {
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    imprimante.setPageOrientation(QPageLayout::Portrait);
    imprimante.setDocName(nom_document);
    return dialogues::choisir_imprimante(imprimante);
}

bool imprimer_textes(const QList<QStringList>& documents, const QString& nom_document) {
    QPrinter imprimante(QPrinter::HighResolution);
    if (!choisir_imprimante_A4(imprimante, nom_document))
        return false;
    // A printing failure is reported here and true is still returned, since only a cancelled
    // dialog gives false.
    if (!imprimer_textes(imprimante, documents))
        dialogues::informer(message_impression_impossible, dialogues::Icone::Erreur);
    return true;
}
