/*
 * Imports TPs from another tracking file. Six lists show the other file's titles by semester, and
 * six drop lists show the open file's. EtatImportTP keeps, per semester, the shown titles, how
 * many were there at the start, the last occupied slot and the source semester of each queued
 * title. deposer_TP and retirer_TP change only this state; valider_import_TP copies the TPs in on
 * acceptance. showEvent rebuilds the state, so queued titles never survive a reopening.
 */
#include "tp/importer_TP.h"

#include "data/globales.h"
#include "data/historique.h"
#include "shell/Ecran_principal.h"
#include "shell/dialogues.h"
#include "shell/mise_a_l_ecran.h"
#include "tp/choix_liste.h"
#include "tp/organiser_TP.h"
#include "tp/regles_TP.h"

const QString refus_depot_plein = QStringLiteral("Nombre maximal de TP(s) atteint !!...");
const QString refus_depot_meme_nom = QStringLiteral("Un TP porte déjà le même nom...");

EtatImportTP etat_import_TP(const TFichierSuivi& f) {
    EtatImportTP e;
    for (int s = 1; s <= 6; ++s) {
        e.titres[s] = titres_semestre(f, s);
        // Titles below `initial` belong to the file and cannot be removed; queued ones follow
        // them.
        e.initial[s] = int(e.titres[s].size());
        e.dernier[s] = dernier_TP(f, s);
    }
    return e;
}

DepotTP deposer_TP(EtatImportTP& e, int s, const QString& titre, int origine) {
    // Two limits apply: the number of titles shown, and the slot the next queued TP would take.
    // E.g. if max_TP_semestre were 28, a last TP at slot 25 plus three queued titles makes 28, and
    // the next drop is refused.
    if (e.titres[s].size() >= max_TP_semestre || e.dernier[s] + e.origine[s].size() >= max_TP_semestre)
        return DepotTP::plein;
    if (e.titres[s].contains(titre))
        return DepotTP::meme_nom;
    e.titres[s] << titre;
    e.origine[s] << origine;
    return DepotTP::ajoute;
}

bool retirer_TP(EtatImportTP& e, int s, int position) {
    // Only queued titles can be removed, and their index in origine is shifted by initial. E.g.
    // with initial 4, position 5 removes origine entry 1.
    if (position < e.initial[s] || position >= e.titres[s].size())
        return false;
    e.titres[s].removeAt(position);
    e.origine[s].removeAt(position - e.initial[s]);
    return true;
}

void valider_import_TP(TFichierSuivi& f, const TFichierSuivi& import, const EtatImportTP& e) {
    for (int s = 1; s <= 6; ++s)
        for (int i = 0; i < e.origine[s].size() && e.dernier[s] + i < max_TP_semestre; ++i) {
            // Le TP vient du semestre d'où le titre a été glissé ; à titres égaux, le dernier l'emporte.
            const int d = e.origine[s].at(i);
            const QString& titre = e.titres[s].at(e.initial[s] + i);
            for (int j = 1; j <= max_TP_semestre; ++j)
                if (import.TP[d][j].intitule == titre)
                    f.TP[s][e.dernier[s] + i + 1] = import.TP[d][j];
        }
}

importer_TP::importer_TP(TFichierSuivi& f, const TFichierSuivi& import, QWidget* parent)
    : QDialog(parent), f(f), import(import) {
    ui.setupUi(this);
    ajuster_a_l_ecran(this, QSize(1019, 685));
    QList<const QListWidget*> sources;
    for (int s = 1; s <= 6; ++s) {
        auto* l = liste_import(s);
        l->setDragEnabled(true);
        l->setDragDropMode(QAbstractItemView::DragOnly);
        l->setDefaultDropAction(Qt::CopyAction);
        sources << l;
    }
    const QList<QPushButton*> boutons = {ui.Button3, ui.Button4, ui.Button5, ui.Button6, ui.Button7, ui.Button8};
    for (int s = 1; s <= 6; ++s) {
        // Targets cannot be dragged from and accept only the six import lists. The drop row is
        // ignored because queued titles always go at the end.
        auto* cible = static_cast<liste_glissable*>(liste_fichier(s));
        cible->setDragEnabled(false);
        cible->sources = sources;
        cible->sur_depot = [this, s](QListWidget* source, int) { deposer(s, source); };
        connect(boutons[s - 1], &QPushButton::clicked, this, [this, s] { supprimer(s); });
    }
    connect(ui.Button1, &QPushButton::clicked, this, &importer_TP::valider);
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}

QListWidget* importer_TP::liste_import(int semestre) const {
    // The import lists are ListBox1..6 and the file lists ListBox7..12, found by object name.
    return findChild<QListWidget*>("ListBox" + QString::number(semestre));
}

QListWidget* importer_TP::liste_fichier(int semestre) const {
    return findChild<QListWidget*>("ListBox" + QString::number(semestre + 6));
}

void importer_TP::showEvent(QShowEvent* e) {
    etat = etat_import_TP(f);
    for (int s = 1; s <= 6; ++s) {
        liste_import(s)->clear();
        liste_import(s)->addItems(titres_semestre(import, s));
        afficher_liste(s);
    }
    QDialog::showEvent(e);
}

void importer_TP::afficher_liste(int s) {
    QListWidget* l = liste_fichier(s);
    l->clear();
    l->addItems(etat.titres[s]);
}

void importer_TP::deposer(int s, QListWidget* source) {
    int origine = 0;
    for (int d = 1; d <= 6; ++d)
        if (liste_import(d) == source)
            origine = d;
    // Only a drop from one of the import lists with a selected current item is queued; the title
    // is read from that item.
    if (origine == 0 || !source->currentItem() || !source->currentItem()->isSelected())
        return;
    switch (deposer_TP(etat, s, source->currentItem()->text(), origine)) {
    case DepotTP::plein: dialogues::informer(refus_depot_plein); break;
    case DepotTP::meme_nom: dialogues::informer(refus_depot_meme_nom); break;
    case DepotTP::ajoute: afficher_liste(s); break;
    }
}

void importer_TP::supprimer(int s) {
    const QListWidgetItem* choisi = liste_fichier(s)->currentItem();
    // The list row equals the position in etat.titres because afficher_liste refills the list from
    // it.
    if (choisi && choisi->isSelected() && retirer_TP(etat, s, liste_fichier(s)->row(choisi)))
        afficher_liste(s);
}

void importer_TP::valider() {
    valider_import_TP(f, import, etat);
    modification_faite("Importer des TP");
    accept();
}

void importer_TP_autre_fichier() {
    // An empty titre_fichier means no tracking file is open.
    if (titre_fichier.isEmpty()) {
        dialogues::informer("Pour importer un fichier, vous devez avoir ouvert un fichier de suivi");
        return;
    }
    // Un enregistrement demandé qui échoue arrête la commande : rien ne doit se perdre.
    if (!ecran_principal->demander_enregistrement())
        return;
    if (!dialogues::confirmer_ok_annuler(
            "Si vous importez des TP(s) d'un autre fichier de suivi pour un même semestre, vous devrez modifier le "
            "nom des TP(s) importés sinon la fusion des données des compétences des deux fichiers ne sera pas "
            "possible",
            dialogues::Icone::Avertissement))
        return;
    // Loads the other file into fichier_import, which the dialog reads from.
    if (!ecran_principal->lire_fichier_import())
        return;
    // La marque de fusion n'est levée que par une importation validée : annulée, le fichier reste tel quel.
    const bool fusion = fichier.fusion;
    fichier.fusion = false;
    importer_TP fenetre(fichier, fichier_import, ecran_principal);
    if (fenetre.exec() != QDialog::Accepted)
        fichier.fusion = fusion;
    // The main window returns to its home screen whether or not the import was accepted.
    afficher_fenetre(ecran_principal->accueil());
}
