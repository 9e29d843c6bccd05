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
    // Cases cochées et pas encore validées : rangées dans le fichier (une action à annuler) avant toute commande
    // qui le lit ou le ferme, page montrée.
    bool ranger_le_choix();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString choix_des_cases() const;
    void ranger(const QString& choix);
    void valider();
    void annuler();
    QString choix_affiche; // le choix du fichier quand la page s'est montrée : "Annuler" y revient
    int visite = 0;
};

// "1" ou "0" par case, dans l'ordre des cases.
QString choix_EP22(const std::vector<bool>& cases);
