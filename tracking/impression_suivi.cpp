#include "tracking/impression_suivi.h"

#include <QPainter>
#include <QPrinter>

#include "shell/dialogues.h"
#include "shell/impression.h"

namespace {
// Longueurs de l'écran (96 points par pouce) vers les points de l'imprimante.
double echelle_ecran(const QPrinter& imprimante) {
    return imprimante.resolution() / 96.0;
}

QFont police_titre(bool gras) {
    QFont f("Times New Roman");
    f.setPointSize(12);
    f.setBold(gras);
    return f;
}
} // namespace

void dessiner_page_image(QPainter& p, const QRect& page, double echelle, const QString& titre, const QPixmap& image) {
    p.setPen(Qt::black);
    p.setFont(police_titre(true));
    const int haut_titre = p.fontMetrics().height();
    p.drawText(QRect(page.left(), page.top(), page.width(), haut_titre), Qt::AlignCenter, titre);
    if (image.isNull())
        return;
    const QRect zone = page.adjusted(int(10 * echelle), haut_titre * 2, -int(10 * echelle), 0);
    QSize taille = image.size() * echelle;
    if (taille.width() > zone.width() || taille.height() > zone.height())
        taille.scale(zone.size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(zone.topLeft(), taille), image);
}

int dessiner_tableau_notes(QPrinter& imprimante, const QString& titre, const TableauNotes& t) {
    imprimante.setPageOrientation(QPageLayout::Landscape);
    imprimante.setDocName(titre);
    QPainter p;
    if (!p.begin(&imprimante))
        return 0;
    const double e = echelle_ecran(imprimante);
    const QRect page(QPoint(0, 0), imprimante.pageLayout().paintRectPixels(imprimante.resolution()).size());
    const QFont police_tableau("Arial", 8);
    QFont police_grasse = police_tableau;
    police_grasse.setBold(true);

    int numero_page = 1;
    auto entete_page = [&] {
        p.setPen(Qt::black);
        p.setFont(police_titre(true));
        const int h = p.fontMetrics().height();
        p.drawText(QRect(0, 0, page.width(), h), Qt::AlignCenter, titre);
        p.setFont(police_titre(false));
        p.drawText(QRect(0, page.height() - 2 * h, page.width(), h), Qt::AlignCenter,
                   "- " + QString::number(numero_page) + " -");
    };
    // Le tableau commence sous le titre et s'arrête au-dessus du numéro de page.
    p.setFont(police_titre(true));
    const int haut = 3 * p.fontMetrics().height();
    const int bas = page.height() - 3 * p.fontMetrics().height();
    const int hauteur_ligne = int(24 * e);
    const int marge = int(2 * e);

    QList<int> largeurs{int(30 * e), int(160 * e), int(60 * e)};
    QStringList entetes{"N°", "Elève", "Moyenne"};
    for (const TPColonne& c : t.TPs) {
        largeurs << int(26 * e);
        entetes << "TP" + QString::number(c.numero);
    }
    auto ligne = [&](int y, const QStringList& textes, bool entete) {
        int x = 0;
        for (int j = 0; j < largeurs.size(); ++j) {
            const QRect cellule(x, y, largeurs[j], hauteur_ligne);
            p.setFont(entete || j == 1 || j == 2 ? police_grasse : police_tableau);
            p.drawRect(cellule);
            const QRect texte = cellule.adjusted(entete ? 0 : marge, 0, 0, 0);
            p.save();
            p.setClipRect(cellule);
            p.drawText(texte, (entete ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                       textes.value(j));
            p.restore();
            x += largeurs[j];
        }
    };

    entete_page();
    int y = haut;
    ligne(y, entetes, true);
    y += hauteur_ligne;
    for (const LigneNotes& l : t.lignes) {
        if (y + hauteur_ligne > bas) {
            imprimante.newPage();
            ++numero_page;
            entete_page();
            y = haut;
        }
        QStringList textes{QString::number(l.place), l.nom, l.moyenne.texte};
        for (const CaseNote& c : l.notes)
            textes << c.texte;
        ligne(y, textes, false);
        y += hauteur_ligne;
    }
    // La légende reste d'un seul tenant : une nouvelle page si elle ne tient plus sous le tableau.
    p.setFont(police_tableau);
    const int h = p.fontMetrics().height();
    if (y + h * (t.TPs.size() + 1) > bas) {
        imprimante.newPage();
        ++numero_page;
        entete_page();
        p.setFont(police_tableau);
        y = haut;
    }
    for (int j = 0; j < t.TPs.size(); ++j)
        p.drawText(QPoint(int(2 * e), y + (j + 1) * h),
                   "TP" + QString::number(t.TPs[j].numero) + " = " + t.TPs[j].titre);
    p.end();
    return numero_page;
}

// Les pages des vues sont sur A4 ; le sens de la page est fixé une fois l'imprimante choisie.
bool imprimer_image(const QString& nom_document, const QString& titre, const QPixmap& image,
                    QPageLayout::Orientation sens) {
    QPrinter imprimante(QPrinter::HighResolution);
    if (!choisir_imprimante_A4(imprimante, nom_document))
        return false;
    imprimante.setPageOrientation(sens);
    QPainter p;
    if (!p.begin(&imprimante)) {
        dialogues::informer(message_impression_impossible, dialogues::Icone::Erreur);
        return true;
    }
    const QRect page(QPoint(0, 0), imprimante.pageLayout().paintRectPixels(imprimante.resolution()).size());
    dessiner_page_image(p, page, echelle_ecran(imprimante), titre, image);
    p.end();
    return true;
}

bool imprimer_tableau_notes(const QString& titre, const TableauNotes& t) {
    QPrinter imprimante(QPrinter::HighResolution);
    if (!choisir_imprimante_A4(imprimante, titre))
        return false;
    if (dessiner_tableau_notes(imprimante, titre, t) == 0)
        dialogues::informer(message_impression_impossible, dialogues::Icone::Erreur);
    return true;
}
