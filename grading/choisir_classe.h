#pragma once
#include <QDialog>

#include "ui_choisir_classe.h"

// Première question avant la notation : la classe, le semestre et le groupe.
class choisir_classe : public QDialog {
    Q_OBJECT
public:
    explicit choisir_classe(QWidget* parent = nullptr);
    Ui::choisir_classe ui;

    // Fixe la classe, le semestre et le groupe courants ; accepte s'il y a une rotation à noter.
    void valider();

private:
    void remplir_groupes();
};
