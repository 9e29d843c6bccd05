#pragma once
#include <QWidget>

#include "rotations/regles_rotations.h"
#include "ui_saisir_rotation.h"

// Éditeur de la rotation `rotation_editee` du semestre `semestre_rotation` : binômes, TP et dates des deux
// groupes, par glisser-déposer entre les listes. Le fichier ne change qu'à "Valider", à "Appliquer aux autres
// rotation de l'année" (binômes du semestre voisin) et à l'export, qui enregistre d'abord.
class saisir_rotation : public QWidget {
    Q_OBJECT
public:
    explicit saisir_rotation(QWidget* parent = nullptr);
    Ui::saisir_rotation ui;

    // Remplit toutes les listes depuis la rotation éditée.
    void afficher();
    SaisieRotation saisie() const;

    // Le glisser-déposer : `accepte` pendant le survol, `deposer` au lâcher (-1 : sous le dernier élément).
    bool accepte(const QListWidget* source, const QListWidget* cible) const;
    bool deposer(QListWidget* source, QListWidget* cible, int ligne);

    void ajouter_date(int groupe); // "+" : le calendrier
    void supprimer_date(int groupe);
    void valider();
    void annuler();
    void appliquer_annee();
    void exporter();
    // Fermeture du programme pendant la saisie : la rotation changée est enregistrée dans le fichier, comme avant
    // un export, pour que la question d'enregistrement la garde ; faux, avec le message, si elle n'a pas de nom.
    // `commande` faux (copie de récupération) : rien n'est rangé, "Annuler" garde son sens.
    bool ranger_la_saisie(bool commande);

signals:
    // La rotation est enregistrée : la liste des rotations se remplit de nouveau.
    void rotation_enregistree();

protected:
    void showEvent(QShowEvent* e) override;

private:
    SorteListe sorte(const QListWidget* liste) const;
    QListWidget* binome(int k) const; // binome_1 … binome_12
    QListWidget* TP_groupe(int g) const;
    QListWidget* dates(int g) const;
    bool rotation_valide() const;
    bool nom_donne();
    void enregistrer();
    void fermer();
    SaisieRotation saisie_rangee; // telle que montrée ou enregistrée en dernier
};
