#pragma once
// Aides des tests de la fiche d'activité : textes dessinés à l'écran et dans un PDF, avec leur place en mm.
#include <QList>
#include <QPointF>
#include <QString>

class QWidget;

struct TextePlace {
    QString texte;
    double x_mm;         // bord gauche
    double y_mm;         // ligne de base (écran) ou bas du mot (PDF)
    double x_fin_mm = 0; // bord droit (PDF)
};

// Textes que le widget dessine quand il se peint, à la résolution `ppp`, placés en mm depuis son coin.
QList<TextePlace> textes_dessines(QWidget* widget, int ppp = 96);
// Mots d'un PDF lus par `pdftotext -bbox`, placés en mm depuis le coin de la page.
QList<TextePlace> mots_du_pdf(const QString& chemin);
// Les mêmes, page par page.
QList<QList<TextePlace>> mots_du_pdf_par_page(const QString& chemin);
// Mots de la rangée de ce mot, de gauche à droite : ceux dont le bas est à moins de `ecart_mm` du sien, quelle que
// soit leur taille (un tableau aux polices mêlées).
QStringList rangee_du_pdf(const QList<TextePlace>& mots, const TextePlace& mot, double ecart_mm);
// Texte de la ligne du PDF qui commence par ce mot : les mots suivants sur la même ligne, tant qu'ils se suivent.
QString ligne_du_pdf(const QList<TextePlace>& mots, const TextePlace& premier);
