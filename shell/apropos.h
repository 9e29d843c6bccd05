/*
 * Declares the about-box dialog, whose show and hide events start and stop its panel.
 */
#pragma once
#include <QDialog>

#include "ui_apropos.h"

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    Ui::TAboutBox ui;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
};
