#pragma once
#include <QDialog>

#include "ui_supprimer_activite.h"

// Choix du type de séquence à retirer de la liste.
class supprimer_activite : public QDialog {
    Q_OBJECT
public:
    supprimer_activite(const QStringList& types, QWidget* parent = nullptr);
    Ui::supprimer_activite ui;
};
