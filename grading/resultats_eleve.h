#pragma once
#include <QDialog>

#include "ui_resultats_eleve.h"

// Compte rendu de notation d'un élève, à lire ou à imprimer.
class resultats_eleve : public QDialog {
    Q_OBJECT
public:
    explicit resultats_eleve(QWidget* parent = nullptr);
    Ui::resultats_eleve ui;

    void afficher_lignes(const QStringList& lignes);
    QStringList lignes() const;
    void imprimer();
};
