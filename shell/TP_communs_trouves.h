#pragma once
#include <QDialog>

#include "ui_TP_communs_trouves.h"

// Compte rendu de l'importation des compétences d'un autre fichier de suivi.
class TP_communs_trouves : public QDialog {
    Q_OBJECT
public:
    explicit TP_communs_trouves(const QStringList& lignes, QWidget* parent = nullptr);
    Ui::TP_communs_trouves ui;
};
