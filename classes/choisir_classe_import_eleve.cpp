/*
 * Dialog that picks which class, 1 to 3, receives a student read from an .ELC file, then imports
 * that student. The radio buttons write the global classe_courante directly, and importer reads it
 * when the user confirms.
 */
#include "classes/choisir_classe_import_eleve.h"

#include <memory>

#include "classes/transfert_eleve.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/historique.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"

choisir_classe_import_eleve::choisir_classe_import_eleve(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    setFixedSize(size());
    colorer_fond(this, QColor(223, 223, 255));

    ui.RadioButton1->setChecked(true);
    // The toggled handlers are connected only after setChecked, so the global has to be set here
    // to match the first button.
    classe_courante = 1;
    const QRadioButton* boutons[] = {ui.RadioButton1, ui.RadioButton2, ui.RadioButton3};
    for (int c = 1; c <= 3; ++c)
        connect(boutons[c - 1], &QRadioButton::toggled, this, [c](bool coche) {
            if (coche)
                classe_courante = c;
        });
    connect(ui.Button1, &QPushButton::clicked, this, &choisir_classe_import_eleve::importer);
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void choisir_classe_import_eleve::importer() {
    const QString chemin = dialogues::fichier_a_ouvrir(dossier_programme, "*.ELC (*.ELC *.elc)", "ELC");
    if (chemin.isEmpty())
        return;
    // Un fichier illisible ou de mauvaise taille est refusé avant que rien ne change.
    const auto eleve = std::make_unique<TEleve>();
    QString erreur;
    if (!lire_fichier_eleve(chemin, *eleve, &erreur)) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return;
    }
    // The dialog closes and reports the outcome whatever the result is; only a success is recorded
    // as a modification.
    const resultat_import_eleve r = ajouter_eleve_importe(fichier, classe_courante, *eleve);
    if (r == resultat_import_eleve::reussi)
        modification_faite("Importer les compétences d'un élève");
    dialogues::informer(message_import_eleve(r));
    accept();
}
