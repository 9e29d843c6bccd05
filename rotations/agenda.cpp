#include "rotations/agenda.h"

#include <QLocale>
#include <QTextCharFormat>

#include "shell/mise_a_l_ecran.h"

agenda::agenda(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    ajuster_a_l_ecran(this, QSize(629, 539));
    // Le jour d'aujourd'hui n'est pas marqué : seul le jour choisi se distingue.
    ui.calendrier->setDateTextFormat(QDate::currentDate(), QTextCharFormat());
    connect(ui.bouton_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.bouton_Annuler, &QPushButton::clicked, this, &QDialog::reject);
}

QString agenda::date_choisie() const {
    return QLocale::system().toString(ui.calendrier->selectedDate(), QLocale::ShortFormat);
}
