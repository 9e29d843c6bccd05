#pragma once
#include <QDialog>

#include "data/fiche_activite.h"
#include "ui_apercu_impression.h"

class PageFiche;

// Aperçu de la fiche terminée : la page A4 blanche, centrée, à dix points du haut, sur fond vert d'eau.
class apercu_impression : public QDialog {
    Q_OBJECT
public:
    apercu_impression(const TFicheActivite& f, QWidget* parent = nullptr);
    Ui::apercu_impression ui;
    PageFiche* page() const { return page_; }
    // Redessine la fiche et montre la fenêtre en plein écran.
    void afficher();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void placer_page();
    PageFiche* page_;
    QWidget* fond_;
};
