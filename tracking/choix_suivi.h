#pragma once
// Choix de la classe (et du semestre) avant les vues de suivi. "OK" range le choix dans
// `classe_courante` (et `semestre_courant`) ; la suite appartient à l'appelant.
#include <QDialog>

#include "ui_choisir_classe_E321.h"
#include "ui_choisir_classe_notes_TP.h"
#include "ui_choisir_classe_suivi.h"

class choisir_classe_suivi : public QDialog {
    Q_OBJECT
public:
    explicit choisir_classe_suivi(QWidget* parent = nullptr);
    Ui::choisir_classe_suivi ui;
};

// Choix partagé par les quatre vues des épreuves CCF.
class choisir_classe_E321 : public QDialog {
    Q_OBJECT
public:
    explicit choisir_classe_E321(QWidget* parent = nullptr);
    Ui::choisir_classe_E321 ui;
};

class choisir_classe_notes_TP : public QDialog {
    Q_OBJECT
public:
    explicit choisir_classe_notes_TP(QWidget* parent = nullptr);
    Ui::choisir_classe_notes_TP ui;
};
