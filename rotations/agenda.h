#pragma once
#include <QDialog>

#include "ui_agenda.h"

// Calendrier des dates de rotation : "OK" rend le jour choisi, écrit en date courte du système.
class agenda : public QDialog {
    Q_OBJECT
public:
    explicit agenda(QWidget* parent = nullptr);
    Ui::agenda ui;

    QString date_choisie() const;
};
