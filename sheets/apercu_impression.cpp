#include "sheets/apercu_impression.h"

#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "sheets/page_fiche.h"
#include "shell/mise_a_l_ecran.h"

apercu_impression::apercu_impression(const TFicheActivite& f, QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    fond_ = new QWidget;
    fond_->setAutoFillBackground(true);
    QPalette p = fond_->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
    fond_->setPalette(p);
    ui.ScrollBox1->setPalette(p);
    page_ = new PageFiche(fond_);
    page_->setObjectName("Image1");
    page_->montrer_fiche(&f);
    ui.ScrollBox1->setWidget(fond_);
    ui.ScrollBox1->viewport()->installEventFilter(this);
    ui.ScrollBox1->verticalScrollBar()->setSingleStep(10);
}

void apercu_impression::afficher() {
    page_->update();
    // Agrandie par le gestionnaire de fenêtres ; sans lui, ou rendue à sa taille normale, elle tient quand même
    // dans la zone disponible de l'écran (la page y défile), à son coin.
    if (!isVisible() && screen()) {
        resize(size().boundedTo(place_disponible(this)));
        move(screen()->availableGeometry().topLeft());
    }
    showMaximized();
    // Échap la ferme dès qu'elle paraît, même sans gestionnaire de fenêtres qui lui donne le clavier.
    activateWindow();
}

void apercu_impression::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    ui.ScrollBox1->setGeometry(rect());
    placer_page();
}

// Page centrée sur la largeur, à dix points du haut. Refait chaque fois que la zone de défilement change de
// taille : sans gestionnaire de fenêtres qui agrandisse la fenêtre, elle ne prend la sienne qu'à l'affichage.
void apercu_impression::placer_page() {
    const int largeur = std::max(ui.ScrollBox1->viewport()->width(), page_->width());
    fond_->resize(largeur, page_->height() + 20);
    page_->move(std::lrint((largeur - page_->width()) / 2.0), 10);
}

bool apercu_impression::eventFilter(QObject* objet, QEvent* e) {
    if (objet == ui.ScrollBox1->viewport() && e->type() == QEvent::Resize)
        placer_page();
    if (objet == ui.ScrollBox1->viewport() && e->type() == QEvent::Wheel) {
        QScrollBar* barre = ui.ScrollBox1->verticalScrollBar();
        barre->setValue(barre->value() - 10 * static_cast<QWheelEvent*>(e)->angleDelta().y() / 120);
        return true;
    }
    return QDialog::eventFilter(objet, e);
}
