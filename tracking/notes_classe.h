#pragma once
#include <QWidget>

#include "tracking/regles_suivi.h"
#include "ui_notes_classe.h"

class entete_suivi;

// Notes des TP d'une classe pour un semestre, avec la moyenne de chaque élève.
class notes_classe : public QWidget {
    Q_OBJECT
public:
    explicit notes_classe(QWidget* parent = nullptr);
    Ui::notes_classe ui;

    // Remplit depuis `fichier` pour `classe_courante` et `semestre_courant`.
    void remplir();
    void imprimer();
    // Classeur du tableau, dans les documents ; chemin écrit, vide en cas d'échec.
    QString exporter();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    entete_suivi* entete;
    TableauNotes tableau;
};
