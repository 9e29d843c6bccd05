#pragma once
// En-tête des grilles de suivi : plusieurs bandes superposées par colonne, textes couchés ou droits,
// fonds de couleur, dessinés par Qt et toujours visibles quand la grille défile.
#include <QColor>
#include <QHeaderView>
#include <QList>
#include <QStyledItemDelegate>

struct CaseEntete {
    QString texte{};
    QColor fond{};
    bool vertical = false; // texte tourné d'un quart de tour, lu de bas en haut
    bool gras = true;
    bool depuis_le_bas = false; // texte couché partant du bas de la case plutôt que centré
};

class entete_suivi;

// Case de grille de suivi : fond du statut qu'elle montre, sinon celui de l'élément, sinon blanc
// (#BCDEDE sélectionnée) ; texte centré sur une ligne.
class case_suivi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Une case d'en-tête : fond (celui par défaut s'il n'en a pas), cadre gris, texte droit ou couché. L'écran et
// les pages imprimées la dessinent ainsi.
void dessiner_case_entete(QPainter* p, const QRect& r, const CaseEntete& c, const QFont& police,
                          const QColor& fond_par_defaut);

// Contenu d'un fichier du dossier du programme ; faux, après le message d'erreur, s'il ne s'ouvre pas.
bool lire_fichier_programme(const QString& nom, QByteArray& contenu);

// Prépare une grille de suivi : en-tête à bandes, cases dessinées, sélection par ligne, lecture seule.
class QTableWidget;
entete_suivi* preparer_grille(QTableWidget* grille);

class entete_suivi : public QHeaderView {
    Q_OBJECT
public:
    explicit entete_suivi(QWidget* parent = nullptr);

    // Hauteurs des bandes, de haut en bas ; chaque colonne a une case par bande.
    void definir_bandes(const QList<int>& hauteurs);
    const QList<int>& bandes() const { return hauteurs; }
    void definir_case(int colonne, int bande, const CaseEntete& c);
    void vider_cases();
    CaseEntete case_entete(int colonne, int bande) const;
    // Bande sous ce point de l'en-tête, -1 hors des bandes.
    int bande_en(int y) const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* p, const QRect& rect, int colonne) const override;

private:
    QList<int> hauteurs;
    QList<QList<CaseEntete>> cases; // [colonne][bande]
};
