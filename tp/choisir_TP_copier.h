#pragma once
// Choix d'un TP du semestre à copier dans le TP en cours d'édition.
#include <QDialog>

#include "data/fichier_suivi.h"
#include "ui_choisir_TP_copier.h"

// Copie entière du TP `source` sur l'emplacement `cible` du semestre, titre vidé.
void copier_TP(TFichierSuivi& f, int semestre, int source, int cible);

// "OK" copie le TP choisi sur l'emplacement `TP_cible` et ferme avec Accepted ; l'éditeur pose
// alors son drapeau de copie, vide son champ de titre et se recharge depuis l'emplacement.
class choisir_TP_copier : public QDialog {
    Q_OBJECT
public:
    choisir_TP_copier(TFichierSuivi& f, int semestre, int TP_cible, QWidget* parent = nullptr);
    Ui::choisir_TP_copier ui;

    void valider(); // "OK"

protected:
    void showEvent(QShowEvent* e) override;

private:
    TFichierSuivi& f;
    int semestre;
    int TP_cible;
};
