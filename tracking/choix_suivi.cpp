/*
 * Three class-choice dialogs share one setup template, and each "OK" turns combo-box indices into
 * the 1-based `classe_courante` (and `semestre_courant`) before accepting.
 */
#include "tracking/choix_suivi.h"

#include "data/globales.h"
#include "shell/apparence.h"

namespace {
// Works for any dialog whose ui has ComboBox1 and Button2; fixing the size after setupUi locks in
// the size set by the generated setup.
template <class Dialogue> void preparer(Dialogue* d) {
    d->ui.setupUi(d);
    d->setFixedSize(d->size());
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    colorer_fond(d, QColor(0xDF, 0xDF, 0xFF));
    d->ui.ComboBox1->setAccessibleName("Classe");
    d->ui.ComboBox1->setCurrentIndex(0);
    QObject::connect(d->ui.Button2, &QPushButton::clicked, d, &QDialog::reject);
}
} // namespace

choisir_classe_suivi::choisir_classe_suivi(QWidget* parent) : QDialog(parent) {
    preparer(this);
    connect(ui.Button1, &QPushButton::clicked, this, [this] {
        classe_courante = ui.ComboBox1->currentIndex() + 1;
        accept();
    });
}

choisir_classe_E321::choisir_classe_E321(QWidget* parent) : QDialog(parent) {
    preparer(this);
    connect(ui.Button1, &QPushButton::clicked, this, [this] {
        classe_courante = ui.ComboBox1->currentIndex() + 1;
        accept();
    });
}

choisir_classe_notes_TP::choisir_classe_notes_TP(QWidget* parent) : QDialog(parent) {
    preparer(this);
    ui.ComboBox2->setAccessibleName("Semestre");
    connect(ui.Button1, &QPushButton::clicked, this, [this] {
        classe_courante = ui.ComboBox1->currentIndex() + 1;
        // Each class spans two semesters: class 2 with the second semester (index 1) gives 2*1+1+1
        // = 4.
        semestre_courant = 2 * (classe_courante - 1) + ui.ComboBox2->currentIndex() + 1;
        accept();
    });
}
