/*
 * Dialog that lets the user pick one student from three class lists and writes that student's
 * competences to an .ELC file. Each list item keeps its student's place under Qt::UserRole.
 * choisir keeps the selection to a single list and stores the class and the place in liste_export
 * and rang_export. valider reads these before asking for a path.
 */
#include "classes/choisir_eleve_export.h"

#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>

#include "classes/regles_classes.h"
#include "classes/transfert_eleve.h"
#include "data/globales.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"
#include "shell/mise_a_l_ecran.h"

choisir_eleve_export::choisir_eleve_export(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    ajuster_a_l_ecran(this, QSize(807, 587));
    colorer_fond(this, QColor(223, 223, 255));

    listes = {ui.liste_seconde, ui.liste_premiere, ui.liste_terminale};
    for (int c = 1; c <= 3; ++c) {
        // Chaque ligne garde la place de son élève : une classe peut avoir une place vide avant lui.
        const liste_classe l = lire_classe(fichier, c, false);
        for (int i = 0; i < l.noms.size(); ++i)
            (new QListWidgetItem(l.noms[i], listes[c - 1]))->setData(Qt::UserRole, l.places[i]);
        connect(listes[c - 1], &QListWidget::itemSelectionChanged, this, [this, c] { choisir(c); });
    }
    connect(ui.Button1, &QPushButton::clicked, this, &choisir_eleve_export::valider);
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void choisir_eleve_export::choisir(int liste) {
    const QList<QListWidgetItem*> choix = listes[liste - 1]->selectedItems();
    if (choix.isEmpty()) {
        // L'élève choisi a été désélectionné (Ctrl+clic) : plus rien n'est choisi.
        if (liste_export == liste)
            liste_export = rang_export = -1;
        return;
    }
    // Un seul élève choisi à la fois, dans une seule des trois listes.
    for (int c = 1; c <= 3; ++c)
        if (c != liste) {
            // Signals are blocked so that clearing another list does not call choisir again for
            // that list.
            const QSignalBlocker bloque(listes[c - 1]);
            listes[c - 1]->clearSelection();
        }
    liste_export = liste;
    // rang_export is the stored place, not the row: with an empty place before him, the third row
    // may hold place 4.
    rang_export = choix.first()->data(Qt::UserRole).toInt();
}

void choisir_eleve_export::valider() {
    // With nothing chosen the button does nothing and the dialog stays open.
    if (liste_export == -1 || rang_export == -1)
        return;
    const QString chemin =
        dialogues::fichier_a_enregistrer(dossier_programme, "*.ELC (*.ELC *.elc)", "ELC", "sans nom");
    if (chemin.isEmpty())
        return;
    // Declining the overwrite returns without closing, so the user can pick another name.
    if (QFileInfo::exists(chemin) && !dialogues::confirmer("Ecraser " + QFileInfo(chemin).fileName() + " ?"))
        return;
    QString erreur;
    // On a write error the message is shown and the dialog stays open for another attempt.
    if (!exporter_eleve(fichier, liste_export, rang_export, chemin, &erreur)) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return;
    }
    accept();
}
