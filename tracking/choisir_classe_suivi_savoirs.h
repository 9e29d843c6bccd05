#pragma once
#include <QDialog>

#include "ui_choisir_classe_suivi_savoirs.h"

// Choix de la classe et du groupe dont on suit les savoirs.
class choisir_classe_suivi_savoirs : public QDialog {
    Q_OBJECT
public:
    explicit choisir_classe_suivi_savoirs(QWidget* parent = nullptr);
    Ui::choisir_classe_suivi_savoirs ui;

private:
    void valider();
};
