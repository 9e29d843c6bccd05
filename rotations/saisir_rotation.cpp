/*
 * Edits one rotation, the one named by the shared semestre_rotation and rotation_editee. afficher
 * loads the stored rotation into the lists on each non-spontaneous show, saisie reads the lists
 * back, and saisie_rangee keeps the last loaded or saved copy so unsaved changes can be seen.
 * Drops between lists are decided by the rules of regles_rotations through sorte. Every save goes
 * through enregistrer, which writes the file and emits rotation_enregistree.
 */
#include "rotations/saisir_rotation.h"

#include <QShowEvent>

#include "data/globales.h"
#include "data/historique.h"
#include "rotations/agenda.h"
#include "rotations/liste_depot.h"
#include "rotations/planning.h"
#include "shell/Ecran_principal.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"
#include "shell/document_word.h"
#include "shell/listes.h"

namespace {
// Replacing every item also drops the selection.
void remplir(QListWidget* liste, const QStringList& elements) {
    liste->clear();
    liste->addItems(elements);
}
} // namespace

saisir_rotation::saisir_rotation(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    colorer_fond(this, QColor(0xDF, 0xDF, 0xFF));

    // Every liste_depot child gets the same two callbacks, bound to itself as the target.
    for (liste_depot* l : findChildren<liste_depot*>()) {
        l->accepte = [this, l](const QListWidget* source) { return accepte(source, l); };
        l->sur_depot = [this, l](QListWidget* source, int ligne) { deposer(source, l, ligne); };
    }
    for (int g = 1; g <= 2; ++g) {
        connect(g == 1 ? ui.plus_G1 : ui.plus_G2, &QPushButton::clicked, this, [this, g] { ajouter_date(g); });
        connect(g == 1 ? ui.moins_G1 : ui.moins_G2, &QPushButton::clicked, this, [this, g] { supprimer_date(g); });
    }
    connect(ui.valider, &QPushButton::clicked, this, &saisir_rotation::valider);
    connect(ui.annuler, &QPushButton::clicked, this, &saisir_rotation::annuler);
    connect(ui.appliquer, &QPushButton::clicked, this, &saisir_rotation::appliquer_annee);
    connect(ui.exporter, &QPushButton::clicked, this, &saisir_rotation::exporter);
}

void saisir_rotation::showEvent(QShowEvent* e) {
    // Une fenêtre qui réapparaît (réduite puis rendue) garde la saisie en cours.
    if (!e->spontaneous())
        afficher();
    QWidget::showEvent(e);
}

bool saisir_rotation::rotation_valide() const {
    // Guards each command against values the rotation list has not set: semesters 1..6, rotations
    // 1..5.
    return semestre_rotation >= 1 && semestre_rotation <= 6 && rotation_editee >= 1 && rotation_editee <= max_rotations;
}

QListWidget* saisir_rotation::binome(int k) const {
    QListWidget* const binomes[] = {ui.binome_1, ui.binome_2, ui.binome_3, ui.binome_4,  ui.binome_5,  ui.binome_6,
                                    ui.binome_7, ui.binome_8, ui.binome_9, ui.binome_10, ui.binome_11, ui.binome_12};
    // k runs 1..12: 1..6 for group 1, 7..12 for group 2.
    return binomes[k - 1];
}

QListWidget* saisir_rotation::TP_groupe(int g) const {
    return g == 1 ? ui.TP_dans_rotation_1 : ui.TP_dans_rotation_2;
}

QListWidget* saisir_rotation::dates(int g) const {
    return g == 1 ? ui.dates_G1 : ui.dates_G2;
}

void saisir_rotation::afficher() {
    setWindowTitle("Propriétés d'une rotation TP" + titre_fichier);
    // Without a valid rotation the lists keep what they showed before.
    if (!rotation_valide())
        return;
    const int m = semestre_rotation;
    for (int g = 1; g <= 2; ++g) {
        const QString libelle = libelle_groupe(fichier, m, g);
        (g == 1 ? ui.boite_binomes_1 : ui.boite_binomes_2)->setTitle(" Binômes groupe " + libelle + " ");
        (g == 1 ? ui.boite_TP_1 : ui.boite_TP_2)->setTitle(" TP dans la rotation " + libelle + " ");
        (g == 1 ? ui.boite_dates_1 : ui.boite_dates_2)->setTitle(" Dates des rotation groupe " + libelle + " ");
        (g == 1 ? ui.grou_1 : ui.grou_2)->setText("Groupe " + libelle);
    }
    // Export goes back to group 1 each time the editor loads.
    ui.grou_1->setChecked(true);

    const SaisieRotation s = lire_rotation(fichier, m, rotation_editee);
    ui.Edit1->setText(s.nom);
    for (int k = 1; k <= 2 * binomes_par_groupe; ++k)
        remplir(binome(k), s.binomes[k - 1]);
    // Free pupils and TP are computed from the loaded saisie, so they leave out whatever is
    // already placed.
    remplir(ui.liste_eleves, eleves_libres(fichier, m, s));
    for (int g = 1; g <= 2; ++g) {
        remplir(TP_groupe(g), s.TP[g - 1]);
        remplir(dates(g), s.dates[g - 1]);
    }
    remplir(ui.liste_TP, TP_libres(fichier, m, s));
    // Snapshot that ranger_la_saisie compares with the lists to tell whether anything changed.
    saisie_rangee = saisie();
}

SaisieRotation saisir_rotation::saisie() const {
    SaisieRotation s;
    s.nom = ui.Edit1->text();
    for (int k = 1; k <= 2 * binomes_par_groupe; ++k)
        s.binomes[k - 1] = textes_liste(binome(k));
    for (int g = 1; g <= 2; ++g) {
        s.TP[g - 1] = textes_liste(TP_groupe(g));
        s.dates[g - 1] = textes_liste(dates(g));
    }
    return s;
}

SorteListe saisir_rotation::sorte(const QListWidget* liste) const {
    // Widget identity decides the kind; the date lists fall through to autre and accept no drop.
    if (liste == ui.liste_TP)
        return SorteListe::catalogue_TP;
    if (liste == ui.liste_eleves)
        return SorteListe::eleves;
    if (liste == ui.TP_dans_rotation_1)
        return SorteListe::TP_groupe_1;
    if (liste == ui.TP_dans_rotation_2)
        return SorteListe::TP_groupe_2;
    for (int k = 1; k <= 2 * binomes_par_groupe; ++k)
        if (liste == binome(k))
            return SorteListe::binome;
    return SorteListe::autre;
}

bool saisir_rotation::accepte(const QListWidget* source, const QListWidget* cible) const {
    return source && source != cible &&
           depot_accepte(sorte(source), sorte(cible), cible->count(), int(source->selectedItems().size()));
}

bool saisir_rotation::deposer(QListWidget* source, QListWidget* cible, int ligne) {
    if (!source || source == cible)
        return false;
    QList<int> choisis;
    // Rows come in selection order; ::deposer sorts them.
    for (const QListWidgetItem* i : source->selectedItems())
        choisis << source->row(i);
    const auto d = ::deposer(sorte(source), textes_liste(source), choisis, sorte(cible), textes_liste(cible), ligne);
    if (!d)
        return false;
    // Both widgets are rebuilt from the computed lists, which is why liste_depot drops as a copy.
    remplir(source, d->source);
    remplir(cible, d->cible);
    return true;
}

void saisir_rotation::ajouter_date(int groupe) {
    groupe_courant = groupe;
    agenda calendrier(this);
    if (calendrier.exec() == QDialog::Accepted)
        dates(groupe_courant)->addItem(calendrier.date_choisie());
}

void saisir_rotation::supprimer_date(int groupe) {
    QListWidget* l = dates(groupe);
    // Only a current item that is also selected is removed; takeItem gives the item back, hence
    // the delete.
    if (QListWidgetItem* i = l->currentItem(); i && i->isSelected())
        delete l->takeItem(l->row(i));
}

bool saisir_rotation::nom_donne() {
    if (!ui.Edit1->text().isEmpty())
        return true;
    dialogues::informer("Vous devez donner un nom à la rotation", dialogues::Icone::Avertissement);
    return false;
}

void saisir_rotation::enregistrer() {
    // The snapshot is taken before writing, so a later ranger_la_saisie finds nothing changed.
    saisie_rangee = saisie();
    enregistrer_rotation(fichier, semestre_rotation, rotation_editee, saisie_rangee);
    modification_faite("Enregistrer la rotation");
    emit rotation_enregistree();
}

bool saisir_rotation::ranger_la_saisie(bool commande) {
    // Returns true without saving when no command is given, the editor is hidden, no rotation is
    // set or nothing changed; returns false only for a missing name.
    if (!commande || !isVisible() || !rotation_valide() || saisie() == saisie_rangee)
        return true;
    if (!nom_donne())
        return false;
    enregistrer();
    return true;
}

void saisir_rotation::valider() {
    if (!rotation_valide() || !nom_donne())
        return;
    enregistrer();
    fermer();
}

void saisir_rotation::annuler() {
    fermer();
}

void saisir_rotation::appliquer_annee() {
    if (!rotation_valide() ||
        !dialogues::confirmer("Appliquer aux autres rotations de l'année ?", dialogues::Icone::Information))
        return;
    // Binomes go into the five rotations of the other semester of the same year; the current
    // semester's own binomes change only when the saisie is saved.
    ecrire_binomes(fichier, semestre_voisin(semestre_rotation), saisie().binomes);
    modification_faite("Appliquer aux autres rotations de l'année");
}

void saisir_rotation::exporter() {
    if (!rotation_valide())
        return;
    // Group 1 unless the group 2 button is checked.
    const int g = ui.grou_2->isChecked() ? 2 : 1;
    const QString libelle = libelle_groupe(fichier, semestre_rotation, g);
    const SaisieRotation s = saisie();
    const QStringList refus = controler_planning(s, g, libelle);
    for (const QString& texte : refus)
        dialogues::informer(texte);
    // Un nom vide ferait disparaître de la liste une rotation pourtant enregistrée : il est demandé d'abord.
    if (!refus.isEmpty() || !nom_donne())
        return;
    // ecrire_planning reads the stored rotation, not the lists, so the saisie is saved before the
    // document is written.
    enregistrer();
    const QString chemin =
        chemin_nouveau_document(dialogues::dossier_documents(), nom_document_planning(s.nom, libelle), "docx");
    // The chosen group's date count sets the number of date columns, clamped to six inside
    // ecrire_planning.
    if (const QString erreur =
            ecrire_planning(fichier, semestre_rotation, rotation_editee, g, int(s.dates[g - 1].size()),
                            "Groupe " + libelle, dossier_programme + "modele_planning.docx", chemin);
        !erreur.isEmpty()) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return;
    }
    dialogues::ouvrir_document(chemin);
}

void saisir_rotation::fermer() {
    // Nothing is saved here, so annuler drops unsaved changes until the next load.
    if (ecran_principal)
        ecran_principal->afficher_fenetre(ecran_principal->accueil());
}
