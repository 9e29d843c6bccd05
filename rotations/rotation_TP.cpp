/*
 * Shows the named rotations of the six semesters and starts their editing. ajouter and voir set
 * the shared semestre_rotation and rotation_editee and emit editer, which opens the editor that
 * reads them, while supprimer changes the file itself. The lists are rebuilt from fichier on each
 * non-spontaneous show and whenever rafraichir is called.
 */
#include "rotations/rotation_TP.h"

#include <QShowEvent>

#include "data/globales.h"
#include "data/historique.h"
#include "rotations/regles_rotations.h"
#include "shell/Ecran_principal.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"

rotation_TP::rotation_TP(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    colorer_fond(this, QColor(0xCE, 0xCE, 0xFF));
    QPushButton* const boutons[6][3] = {
        {ui.Button1, ui.Button2, ui.Button3},    {ui.Button4, ui.Button5, ui.Button6},
        {ui.Button7, ui.Button8, ui.Button9},    {ui.Button10, ui.Button11, ui.Button12},
        {ui.Button13, ui.Button14, ui.Button15}, {ui.Button16, ui.Button17, ui.Button18}};
    // Row m of the button grid serves semester m: add, delete, view.
    for (int m = 1; m <= 6; ++m) {
        connect(boutons[m - 1][0], &QPushButton::clicked, this, [this, m] { ajouter(m); });
        connect(boutons[m - 1][1], &QPushButton::clicked, this, [this, m] { supprimer(m); });
        connect(boutons[m - 1][2], &QPushButton::clicked, this, [this, m] { voir(m); });
    }
}

void rotation_TP::showEvent(QShowEvent* e) {
    // A show sent by the window system does not reload the lists.
    if (!e->spontaneous())
        rafraichir();
    QWidget::showEvent(e);
}

QListWidget* rotation_TP::liste(int semestre) const {
    QListWidget* const listes[] = {ui.ListBox1, ui.ListBox2, ui.ListBox3, ui.ListBox4, ui.ListBox5, ui.ListBox6};
    // Semesters run 1..6 and index the array at semester - 1.
    return listes[semestre - 1];
}

void rotation_TP::rafraichir() {
    for (int m = 1; m <= 6; ++m) {
        QListWidget* l = liste(m);
        l->clear();
        // Chaque ligne garde le numéro de la rotation qu'elle montre : les commandes agissent sur celle-là.
        for (const RotationListee& r : rotations_du_semestre(fichier, m)) {
            auto* item = new QListWidgetItem(r.nom, l);
            item->setData(Qt::UserRole, r.numero);
        }
    }
}

bool rotation_TP::classe_prete(int semestre) {
    // classe_courante is set even when the class has no pupils; the refusal then goes back to the
    // home page.
    classe_courante = classe_du_semestre(semestre);
    if (classe_a_des_eleves(fichier, classe_courante))
        return true;
    dialogues::informer("Pas d'élèves pour ce semestre.");
    if (ecran_principal)
        ecran_principal->afficher_fenetre(ecran_principal->accueil());
    return false;
}

void rotation_TP::ajouter(int semestre) {
    if (!classe_prete(semestre))
        return;
    const int r = rotation_libre(fichier, semestre);
    // 0 means all five rotations of the semester are named; nothing happens then.
    if (r == 0)
        return;
    rotation_editee = r;
    semestre_rotation = semestre;
    emit editer();
}

void rotation_TP::voir(int semestre) {
    if (!classe_prete(semestre))
        return;
    semestre_rotation = semestre;
    const QListWidgetItem* item = liste(semestre)->currentItem();
    // A current item that is not selected does not count.
    if (!item || !item->isSelected())
        return;
    rotation_editee = item->data(Qt::UserRole).toInt();
    emit editer();
}

void rotation_TP::supprimer(int semestre) {
    const QListWidgetItem* item = liste(semestre)->currentItem();
    if (!item || !item->isSelected() ||
        !dialogues::confirmer("Etes vous sûr de vouloir supprimer la rotation ?", dialogues::Icone::Question))
        return;
    // The number stored in the row, not its position, identifies the rotation, since listed
    // numbers can have gaps.
    supprimer_rotation(fichier, semestre, item->data(Qt::UserRole).toInt());
    modification_faite("Supprimer la rotation");
    rafraichir();
}
