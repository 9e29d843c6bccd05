/*
 * Shows the tree of knowledge for a class and a group. ImageSavoirs is a fixed page inside
 * ScrollBox1, and each of its paint events redraws everything through dessiner_suivi_savoirs,
 * using the class, option position and per-node marks that afficher copies into it.
 * brancher_suivi_savoirs creates the page and reloads it on fichier_restaure, but only while it is
 * visible. suivre_les_savoirs first asks for the class in a dialog, then calls afficher before
 * showing the page. Wheel events on the viewport are handled here so that one notch scrolls 10 px.
 */
#include "tracking/suivi_savoirs.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "data/globales.h"
#include "referential/arbre_savoirs.h"
#include "shell/Ecran_principal.h"
#include "shell/apparence.h"
#include "tracking/choisir_classe_suivi_savoirs.h"
#include "tracking/export_suivi.h"
#include "tracking/regles_suivi_savoirs.h"

namespace {

// The drawing clears exactly this rectangle, and the widget is fixed to the same size.
const QSize taille_image(985, 4600);

// Image de la page : redessinée à chaque affichage depuis les marques en cours.
class ImageSavoirs : public QWidget {
public:
    using QWidget::QWidget;
    // These defaults hold until afficher sets the values; classe is stored without clamping.
    int classe = 1;
    int position = 0;
    std::vector<int> marques;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        dessiner_suivi_savoirs(p, classe, position, marques);
    }
};

} // namespace

// Draws the legend at x=700, then each node of arbre_savoirs on a 15-px line chosen by its index,
// with extra gaps between top-level branches.
void dessiner_suivi_savoirs(QPainter& p, int classe, int position, const std::vector<int>& marques) {
    p.fillRect(QRect(QPoint(0, 0), taille_image), Qt::white);
    p.setPen(Qt::black);
    QFont police("Arial", 8);
    police.setBold(true);
    p.setFont(police);
    const QFontMetrics m(police);
    p.drawText(700, m.ascent(), "Légende :");
    police.setBold(false);
    p.setFont(police);
    // Case de la légende à droite du texte, plus loin quand les textes sont longs (première et terminale).
    const int x_case = classe < 2 ? 780 : 870;
    // The legend lines start at y=15, under the bold title drawn on the first line.
    int y = 15;
    for (const LigneLegende& l : legende_savoirs(classe)) {
        p.drawText(700, y + m.ascent(), l.texte);
        p.fillRect(QRect(x_case, y, 70, 15), l.couleur);
        y += 15;
    }

    const auto& arbre = arbre_savoirs();
    int decalage = 0;
    for (size_t i = 0; i < arbre.size(); ++i) {
        const NoeudSavoir& n = arbre[i];
        // Each top-level node after the first adds 15 px. With top-level nodes at 0 and 4, node 6
        // is drawn at y = 90+15 = 105.
        if (n.niveau == 0 && i > 0)
            decalage += 15;
        QFont f("Arial", n.niveau == 0 ? 10 : 8);
        f.setBold(n.a_des_enfants);
        p.setFont(f);
        p.setPen(n.niveau == 0 ? QColor(Qt::blue) : QColor(Qt::black));
        // Missing marks count as 0, so a short marks vector still draws the whole tree.
        const int marque = i < marques.size() ? marques[i] : 0;
        const QColor fond = couleur_savoir(classe, position, n.code, marque);
        const QFontMetrics fm(f);
        // Each level indents the node by 30 px, and the coloured rectangle is exactly as wide as
        // the text.
        const QRect cadre(10 + 30 * n.niveau, 15 * int(i) + decalage, fm.horizontalAdvance(n.texte), fm.height());
        p.fillRect(cadre, fond);
        p.drawText(cadre.left(), cadre.top() + fm.ascent(), n.texte);
    }
}

suivi_savoirs::suivi_savoirs(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    colorer_fond(this, QColor(0xDF, 0xDF, 0xFF));
    image_ = new ImageSavoirs;
    image_->setObjectName("Image1");
    image_->setFixedSize(taille_image);
    ui.ScrollBox1->setWidget(image_);
    // Dix pixels par cran de molette, sur la page comme sur la barre.
    ui.ScrollBox1->viewport()->installEventFilter(this);
    ui.ScrollBox1->verticalScrollBar()->setSingleStep(10);
    connect(ui.Exporter, &QPushButton::clicked, this, &suivi_savoirs::exporter);
}

QString suivi_savoirs::exporter() {
    const int c = std::clamp(classe_courante, 1, 3);
    const QString titre = QString("Suivi des savoirs de la classe de %1, groupe %2%3")
                              .arg(nom_niveau(c), nom_groupe_choisi, titre_fichier);
    return exporter_classeur(nom_classeur_savoirs(c, nom_groupe_choisi, QDate::currentDate()),
                             {feuille_suivi_savoirs(fichier, c, groupe_choisi, nom_groupe_choisi, titre)});
}

void suivi_savoirs::afficher() {
    auto* image = static_cast<ImageSavoirs*>(image_);
    // The class is stored as is; only the title below clamps it.
    image->classe = classe_courante;
    image->position = position_option(nom_groupe_choisi);
    image->marques = marquer_savoirs(fichier, classe_courante, groupe_choisi);
    static const char* const classes[] = {"2nd", "première", "terminale"};
    setWindowTitle(QString("Suivi des savoirs de la classe de ") + classes[std::clamp(classe_courante, 1, 3) - 1] +
                   titre_fichier);
    image->update();
}

bool suivi_savoirs::eventFilter(QObject* objet, QEvent* e) {
    if (objet == ui.ScrollBox1->viewport() && e->type() == QEvent::Wheel) {
        auto* roue = static_cast<QWheelEvent*>(e);
        QScrollBar* barre = ui.ScrollBox1->verticalScrollBar();
        // One notch is 120 units: +120 moves the bar up by 10 px, and a touchpad delta of 60 moves
        // it by 5 px.
        barre->setValue(barre->value() - 10 * roue->angleDelta().y() / 120);
        // Returning true stops the scroll area's own scrolling.
        return true;
    }
    return QWidget::eventFilter(objet, e);
}

suivi_savoirs* brancher_suivi_savoirs(Ecran_principal* ecran) {
    auto* page = new suivi_savoirs(ecran);
    ecran->ajouter_page(page, QSize(1024, 768), true);
    // With page as the context, Qt drops this connection when the page is destroyed. A hidden page
    // is redrawn by afficher the next time it is opened.
    QObject::connect(ecran, &Ecran_principal::fichier_restaure, page, [page] {
        if (page->isVisible())
            page->afficher();
    });
    return page;
}

void suivre_les_savoirs(Ecran_principal* ecran, suivi_savoirs* page) {
    choisir_classe_suivi_savoirs choix(ecran);
    // Cancelling goes back to the home page without redrawing this page.
    if (choix.exec() != QDialog::Accepted) {
        ecran->afficher_fenetre(ecran->accueil());
        return;
    }
    page->afficher();
    ecran->afficher_fenetre(page);
}
