/*
 * Dialog listing the names read from a school list, each one checked by default, with a class
 * selector that shows the free places of the chosen class. It keeps its own copy of the three
 * class lists it is given, so the counts it shows stay fixed while it is open. ajouter only checks
 * that a name is checked and that the class has a free place. Adding the names is left to the
 * caller, through noms_coches and classe_choisie.
 */
#include "classes/importer_liste_eleves.h"

#include "shell/apparence.h"
#include "shell/dialogues.h"

importer_liste_eleves::importer_liste_eleves(const QString& nom_fichier, const QStringList& noms,
                                             const std::array<liste_classe, 3>& l, QWidget* parent)
    : QDialog(parent), listes(l) {
    ui.setupUi(this);
    setFixedSize(size());
    colorer_fond(this, QColor(223, 223, 255));
    ui.Label1->setText(QString("Elèves lus dans « %1 » : décochez ceux qui ne sont pas à ajouter.").arg(nom_fichier));
    for (const QString& nom : noms) {
        auto* item = new QListWidgetItem(nom, ui.liste);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    const auto cocher = [this](bool coche) {
        for (int i = 0; i < ui.liste->count(); ++i)
            ui.liste->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
    };
    const auto montrer_places = [this] {
        const int n = places_libres(listes[classe_choisie() - 1]);
        // 0 and 1 take the singular: 1 gives "1 place libre", 2 gives "2 places libres".
        ui.places->setText(n > 1 ? QString("%1 places libres").arg(n) : QString("%1 place libre").arg(n));
    };
    // Called once so the label is right before the selector first changes.
    montrer_places();
    connect(ui.classe, &QComboBox::currentIndexChanged, this, montrer_places);
    connect(ui.tout_cocher, &QPushButton::clicked, this, [cocher] { cocher(true); });
    connect(ui.tout_decocher, &QPushButton::clicked, this, [cocher] { cocher(false); });
    connect(ui.ajouter, &QPushButton::clicked, this, &importer_liste_eleves::ajouter);
    connect(ui.annuler, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList importer_liste_eleves::noms_coches() const {
    QStringList noms;
    for (int i = 0; i < ui.liste->count(); ++i)
        if (ui.liste->item(i)->checkState() == Qt::Checked)
            noms << ui.liste->item(i)->text();
    return noms;
}

void importer_liste_eleves::ajouter() {
    if (noms_coches().isEmpty()) {
        dialogues::informer("Aucun élève n'est coché.", dialogues::Icone::Avertissement);
        return;
    }
    // Une classe pleine est refusée ici, comme à la saisie : l'utilisateur peut en choisir une autre.
    if (places_libres(listes[classe_choisie() - 1]) == 0) {
        dialogues::informer("Nombre maximal d'élèves atteint !", dialogues::Icone::Avertissement);
        return;
    }
    accept();
}
