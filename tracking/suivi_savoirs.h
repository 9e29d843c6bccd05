#pragma once
#include <QWidget>
#include <vector>

#include "ui_suivi_savoirs.h"

class Ecran_principal;
class QPainter;

// Dessin de l'arbre des savoirs sur la grande page blanche : légende de la classe, lignes traitées en
// vert, exigences de l'option en couleurs d'alerte à partir de la première.
void dessiner_suivi_savoirs(QPainter& peintre, int classe, int position_option, const std::vector<int>& marques);

// Suivi des savoirs d'une classe et d'un groupe (classe_courante, groupe_choisi, nom_groupe_choisi).
class suivi_savoirs : public QWidget {
    Q_OBJECT
public:
    explicit suivi_savoirs(QWidget* parent = nullptr);
    Ui::suivi_savoirs ui;

    // Relit le fichier de suivi et redessine la page.
    void afficher();
    // Classeur de l'arbre et de ses couleurs, dans les documents ; chemin écrit, vide en cas d'échec.
    QString exporter();
    QWidget* image() const { return image_; }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QWidget* image_;
};

// Page du suivi des savoirs ajoutée à la fenêtre principale ; sans entrée de menu dans cette édition.
suivi_savoirs* brancher_suivi_savoirs(Ecran_principal* ecran);
// Choix de la classe puis page du suivi, ou retour à l'accueil sur "Annuler".
void suivre_les_savoirs(Ecran_principal* ecran, suivi_savoirs* page);
