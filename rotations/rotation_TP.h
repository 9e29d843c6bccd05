#pragma once
#include <QWidget>

#include "ui_rotation_TP.h"

// Liste des rotations des six semestres : ajouter, voir et supprimer une rotation.
// Remplie depuis le fichier à chaque affichage et après chaque enregistrement de l'éditeur.
class rotation_TP : public QWidget {
    Q_OBJECT
public:
    explicit rotation_TP(QWidget* parent = nullptr);
    Ui::rotation_TP ui;

    void rafraichir();
    QListWidget* liste(int semestre) const; // ListBox1 … ListBox6
    void ajouter(int semestre);             // "+"
    void voir(int semestre);                // "Voir"
    void supprimer(int semestre);           // "-"

signals:
    // `semestre_rotation` et `rotation_editee` sont posés : l'éditeur doit s'afficher.
    void editer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool classe_prete(int semestre);
};
