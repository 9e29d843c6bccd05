#pragma once
#include <QWidget>
#include <functional>

#include "ui_competences_EP22_evaluees.h"

class QCheckBox;

// Choix des 22 compétences du BEP SEN évaluées dans l'épreuve EP2.2, rangé dans le fichier de suivi.
class competences_EP22_evaluees : public QWidget {
    Q_OBJECT
public:
    explicit competences_EP22_evaluees(QWidget* parent = nullptr);
    Ui::competences_EP22_evaluees ui;

    QCheckBox* case_competence(int k) const; // C1 … C22
    // Relit le choix rangé dans le fichier de suivi.
    void afficher();
    // Vue de suivi de l'épreuve EP2.2, ouverte après "Valider" ; l'accueil tant qu'elle n'est pas branchée.
    std::function<void()> ouvrir_suivi_EP22;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void valider();
};

// "1" ou "0" par case, dans l'ordre des cases.
QString choix_EP22(const std::vector<bool>& cases);
