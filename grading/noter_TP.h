#pragma once
#include <QDialog>

#include "ui_noter_TP.h"

// Seconde question avant la notation : la rotation du semestre choisi.
class noter_TP : public QDialog {
    Q_OBJECT
public:
    explicit noter_TP(QWidget* parent = nullptr);
    Ui::noter_TP ui;

    // Fixe la rotation courante ; accepte si le groupe choisi y a des élèves.
    void valider();
};
