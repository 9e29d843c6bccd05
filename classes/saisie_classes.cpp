/*
 * A Qt widget for editing the student lists of the three classes, where each list row holds a
 * name, a check box and, in Qt::UserRole, the student's place in the class. liste(c) reads the
 * rows back into a liste_classe for the functions of regles_classes, and remplir_liste and
 * ajouter_ligne write the results back as rows. Deletions, sorting, transfers and removal of
 * terminale students change the global fichier at once, while typed names and renames reach it
 * only in valider. afficher must run first, because it fills the lists and takes the sauvegarde
 * copy that annuler restores. rang_modifie holds, per class, the row being renamed, or -1 when
 * none is.
 */
#include "classes/saisie_classes.h"

#include <QFileInfo>
#include <QListWidget>
#include <QStandardPaths>

#include "classes/importer_liste_eleves.h"
#include "classes/liste_csv.h"

#include "data/globales.h"
#include "data/historique.h"
#include "shell/Ecran_principal.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"

namespace {
// Second confirmation for a transfer or for removing terminale students, because both write to
// fichier immediately.
const QString avertissement_donnees =
    QStringLiteral("Attention, toutes les données du fichier vont être modifiées, continuer quand même ?");
}

saisie_classes::saisie_classes(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    colorer_fond(this, QColor(223, 223, 255));

    // Aggregate initialisation is positional, so each brace must follow the field order of
    // controles (liste, saisie, ajouter, supprimer, modifier, ok, trier, tout_cocher,
    // tout_decocher, importer), and row c-1 belongs to class c.
    controles_ = {{
        {ui.eleves_2nd, ui.nom_eleve, ui.Button1, ui.Button3, ui.Button2, ui.Button4, ui.Button25, ui.Button17,
         ui.Button18, ui.Button14},
        {ui.eleves_1ere, ui.Edit1, ui.Button5, ui.Button7, ui.Button6, ui.Button8, ui.Button26, ui.Button21,
         ui.Button23, ui.Button15},
        {ui.eleves_ter, ui.Edit2, ui.Button9, ui.Button11, ui.Button10, ui.Button12, ui.Button27, ui.Button22,
         ui.Button24, ui.Button16},
    }};
    for (int c = 1; c <= 3; ++c) {
        const controles& k = ctl(c);
        k.liste->setSelectionMode(QAbstractItemView::SingleSelection);
        // c is captured by value, so each button acts on its own class.
        connect(k.ajouter, &QPushButton::clicked, this, [this, c] { ajouter(c); });
        // Enter confirms a rename when ok is enabled (a rename is pending); otherwise it adds the
        // typed name.
        connect(k.saisie, &QLineEdit::returnPressed, this, [this, c] {
            if (ctl(c).ok->isEnabled())
                terminer_modification(c);
            else
                ajouter(c);
        });
        connect(k.supprimer, &QPushButton::clicked, this, [this, c] { supprimer(c); });
        connect(k.modifier, &QPushButton::clicked, this, [this, c] { modifier(c); });
        connect(k.ok, &QPushButton::clicked, this, [this, c] { terminer_modification(c); });
        connect(k.trier, &QPushButton::clicked, this, [this, c] { trier(c); });
        connect(k.importer, &QPushButton::clicked, this, [this, c] { importer(c); });
        connect(k.tout_cocher, &QPushButton::clicked, this, [this, c] { cocher_tout(c, true); });
        connect(k.tout_decocher, &QPushButton::clicked, this, [this, c] { cocher_tout(c, false); });
    }
    connect(ui.SpeedButton1, &QToolButton::clicked, this, [this] { transferer(1); });
    connect(ui.SpeedButton2, &QToolButton::clicked, this, [this] { transferer(2); });
    connect(ui.Button13, &QPushButton::clicked, this, &saisie_classes::supprimer_terminale);
    connect(ui.importer_liste, &QPushButton::clicked, this, &saisie_classes::importer_liste_csv);
    connect(ui.Button20, &QPushButton::clicked, this, &saisie_classes::valider);
    connect(ui.Button19, &QPushButton::clicked, this, &saisie_classes::annuler);
}

void saisie_classes::afficher() {
    setWindowTitle("Saisie classes" + titre_fichier);
    // findText gives -1 when the file's year is not in the combo box, and the first entry is then
    // used.
    const int annee = ui.ComboBox1->findText(fichier.annee_scolaire.texte(), Qt::MatchExactly);
    ui.ComboBox1->setCurrentIndex(annee >= 0 ? annee : 0);
    for (int c = 1; c <= 3; ++c) {
        // Students loaded from the file all start checked.
        remplir_liste(c, lire_classe(fichier, c, true));
        ctl(c).saisie->clear();
    }
    // The copy is taken after the lists are filled, and the flags are reset so the action label in
    // valider reflects only this session.
    sauvegarde = fichier;
    transfert_fait = terminale_videe = false;
}

// Row i gives noms[i], coches[i] and places[i]; a row with no UserRole data gets place 0 from
// toInt.
liste_classe saisie_classes::liste(int c) const {
    liste_classe l;
    const QListWidget* w = controles_[c - 1].liste;
    for (int i = 0; i < w->count(); ++i) {
        l.noms << w->item(i)->text();
        l.coches << (w->item(i)->checkState() == Qt::Checked);
        l.places << w->item(i)->data(Qt::UserRole).toInt();
    }
    return l;
}

void saisie_classes::ajouter_ligne(int c, const QString& nom, bool coche, int place) {
    auto* item = new QListWidgetItem(nom, ctl(c).liste);
    // ItemIsEditable is left out, so a name changes only through modifier and
    // terminer_modification.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, place);
}

void saisie_classes::remplir_liste(int c, const liste_classe& l) {
    // Une liste refaite n'a plus la ligne qui était en cours de modification.
    fin_modification(c);
    ctl(c).liste->clear();
    // value(i) yields false or 0 if coches or places is shorter than noms.
    for (int i = 0; i < l.noms.size(); ++i)
        ajouter_ligne(c, l.noms[i], l.coches.value(i), l.places.value(i));
}

// The entry is cleared only when a rename was pending, so a typed but not yet added name survives
// a refill of the list.
void saisie_classes::fin_modification(int c) {
    const controles& k = ctl(c);
    if (rang_modifie[c - 1] >= 0)
        k.saisie->clear();
    rang_modifie[c - 1] = -1;
    k.ajouter->setEnabled(true);
    k.supprimer->setEnabled(true);
    k.liste->setEnabled(true);
    k.ok->setEnabled(false);
}

void saisie_classes::ajouter(int c) {
    const controles& k = ctl(c);
    // ajouter_nom works on a copy; only the ajoute case adds a row. With places 1, 2 and 5, the
    // new row gets place 6. fichier is not touched.
    liste_classe l = liste(c);
    switch (ajouter_nom(l, k.saisie->text())) {
    case resultat_ajout::classe_pleine:
        dialogues::informer("Nombre maximal d'élèves atteint !", dialogues::Icone::Avertissement);
        return;
    case resultat_ajout::doublon:
        dialogues::informer("Un élève portant ce nom existe déjà !", dialogues::Icone::Avertissement);
        return;
    // An empty entry is ignored silently.
    case resultat_ajout::vide: return;
    case resultat_ajout::ajoute: break;
    }
    ajouter_ligne(c, l.noms.last(), false, l.places.last());
    k.saisie->clear();
    k.saisie->setFocus();
}

void saisie_classes::supprimer(int c) {
    QListWidget* l = ctl(c).liste;
    const int rang = l->currentRow();
    // currentRow can point at an item that is not selected, so both are checked.
    if (rang < 0 || !l->currentItem()->isSelected())
        return;
    if (!dialogues::confirmer("Attention, la suppression de cet élève entrainera la perte de toutes les données le "
                              "concernant. Voulez vous continuer ?",
                              dialogues::Icone::Avertissement))
        return;
    modification_en_attente();
    liste_classe lignes = liste(c);
    // supprimer_ligne_eleve moves later students up in fichier and updates lignes, and the list is
    // rebuilt from lignes so each row keeps following its student.
    supprimer_ligne_eleve(fichier, c, lignes, rang);
    remplir_liste(c, lignes);
}

void saisie_classes::modifier(int c) {
    const controles& k = ctl(c);
    QListWidgetItem* item = k.liste->currentItem();
    if (!item || !item->isSelected())
        return;
    // Rotations et résultats désignent l'élève par son nom : un élève déjà noté garde le sien.
    if (eleve_a_des_TP_notes(fichier, c, item->data(Qt::UserRole).toInt())) {
        dialogues::informer("Impossible de modifier le nom de cet élève puisqu'il a déjà des TP notés !",
                            dialogues::Icone::Avertissement);
        return;
    }
    rang_modifie[c - 1] = k.liste->row(item);
    k.saisie->setText(item->text());
    k.ajouter->setEnabled(false);
    k.supprimer->setEnabled(false);
    k.ok->setEnabled(true);
    // Disabling the list and the add and delete buttons keeps the remembered row valid until ok or
    // a refill.
    k.liste->setEnabled(false);
    k.saisie->setFocus();
}

void saisie_classes::terminer_modification(int c) {
    const controles& k = ctl(c);
    const int rang = rang_modifie[c - 1];
    if (rang < 0)
        return;
    // The name is normalised first, so the duplicate check sees the form the file will keep.
    const QString nom = nom_saisi(k.saisie->text());
    if (nom.isEmpty()) {
        dialogues::informer("Le nom de l'élève ne peut pas être vide !", dialogues::Icone::Avertissement);
        return;
    }
    // The row's own name is removed before the check, so saving an unchanged name is allowed. The
    // comparison is exact and case-sensitive.
    QStringList autres = liste(c).noms;
    autres.removeAt(rang);
    if (autres.contains(nom, Qt::CaseSensitive)) {
        dialogues::informer("Un élève portant ce nom existe déjà !", dialogues::Icone::Avertissement);
        return;
    }
    // Only the row text changes; the file receives it in valider.
    k.liste->item(rang)->setText(nom);
    fin_modification(c);
    k.saisie->clear();
}

void saisie_classes::trier(int c) {
    liste_classe l = liste(c);
    // ordre_alphabetique reorders both fichier and the lines before the list is rebuilt.
    ordre_alphabetique(fichier, c, l);
    modification_en_attente();
    remplir_liste(c, l);
}

void saisie_classes::importer(int c) {
    if (!ecran_principal || !ecran_principal->lire_fichier_import())
        return;
    // Les noms importés prennent les places des élèves listés avant eux, dans l'ordre.
    liste_classe l = lire_classe(fichier_import, c, false);
    // Places are renumbered 1..n, so imported places 1, 2 and 4 become 1, 2 and 3. Neither fichier
    // nor the pending-change state is touched here.
    for (int i = 0; i < l.places.size(); ++i)
        l.places[i] = i + 1;
    remplir_liste(c, l);
}

void saisie_classes::importer_liste_csv() {
    // The dialog opens on the user's Documents folder.
    const QString chemin =
        dialogues::fichier_a_ouvrir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                    "Listes d'élèves (*.csv *.CSV *.txt *.TXT);;Tous les fichiers (*)", QString());
    if (chemin.isEmpty())
        return;
    QByteArray contenu;
    QString erreur;
    if (!lire_fichier_liste(chemin, contenu, erreur)) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return;
    }
    const lecture_liste lu = lire_liste_eleves(contenu);
    if (!lu.erreur.isEmpty()) {
        dialogues::informer(lu.erreur, dialogues::Icone::Avertissement);
        return;
    }
    // The choice dialog is given the current contents of all three lists.
    importer_liste_eleves choix(QFileInfo(chemin).fileName(), lu.noms, {liste(1), liste(2), liste(3)}, this);
    if (choix.exec() != QDialog::Accepted)
        return;
    const int c = choix.classe_choisie();
    liste_classe l = liste(c);
    const qsizetype avant = l.noms.size();
    const bilan_import_liste bilan = ajouter_noms_importes(l, choix.noms_coches());
    // Only the entries appended after the old size become new rows, each unchecked at the place
    // ajouter_noms_importes chose.
    for (qsizetype i = avant; i < l.noms.size(); ++i)
        ajouter_ligne(c, l.noms[i], false, l.places[i]);
    // A pending change is recorded only when at least one name was added, but the summary is shown
    // in every case.
    if (bilan.ajoutes > 0)
        modification_en_attente();
    dialogues::informer(texte_bilan_import(bilan));
}

void saisie_classes::cocher_tout(int c, bool coche) {
    QListWidget* l = ctl(c).liste;
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

void saisie_classes::transferer(int c) {
    liste_classe source = liste(c), cible = liste(c + 1);
    if (source.noms.isEmpty())
        return;
    // The first check is on the count. Then, for example, a target whose last student is at place
    // 28, with 3 students checked, would need places 29 to 31 and is refused by the second check.
    const int apres = eleves_apres_transfert(source, cible);
    if (apres > eleves_par_classe) {
        dialogues::informer(QString("Transfert impossible : la classe de destination compterait %1 élèves, "
                                    "elle ne peut en recevoir que 30. Décochez des élèves ou retirez-en de la "
                                    "classe de destination.")
                                .arg(apres),
                            dialogues::Icone::Avertissement);
        return;
    }
    if (!places_pour_transfert(source, cible)) {
        dialogues::informer("Transfert impossible : la classe de destination n'a plus assez de places libres après "
                            "son dernier élève. Décochez des élèves ou retirez-en de la classe de destination.",
                            dialogues::Icone::Avertissement);
        return;
    }
    if (!dialogues::confirmer("Transférer tous les élèves cochés ?") ||
        !dialogues::confirmer(avertissement_donnees, dialogues::Icone::Avertissement))
        return;
    // The result is ignored because both checks above have already passed. transferer_eleves
    // updates source and cible, which then rebuild both lists.
    transferer_eleves(fichier, c, source, cible);
    modification_en_attente();
    transfert_fait = true;
    remplir_liste(c, source);
    remplir_liste(c + 1, cible);
}

void saisie_classes::supprimer_terminale() {
    liste_classe terminale = liste(3);
    if (terminale.noms.isEmpty())
        return;
    if (!dialogues::confirmer("Supprimer tous les élèves cochés ?") ||
        !dialogues::confirmer(avertissement_donnees, dialogues::Icone::Avertissement))
        return;
    // The lines are updated alongside fichier, and the list is rebuilt from them.
    supprimer_eleves_coches(fichier, terminale);
    modification_en_attente();
    terminale_videe = true;
    remplir_liste(3, terminale);
}

void saisie_classes::valider() {
    // A rename not confirmed with ok is lost here, because liste reads row text only.
    valider_classes(fichier, ui.ComboBox1->currentText(), {liste(1), liste(2), liste(3)});
    // Tout ce qui s'est fait depuis l'ouverture de la saisie ne fait qu'une action.
    modification_faite(transfert_fait && terminale_videe ? "Passer à l'année suivante"
                       : transfert_fait                  ? "Transférer les élèves"
                                                         : "Valider les classes");
    fermer();
    if (ecran_principal)
        ecran_principal->afficher_fenetre(ecran_principal->accueil());
}

void saisie_classes::annuler() {
    // This also undoes the student moves already written to fichier, because sauvegarde was taken
    // in afficher.
    fichier = sauvegarde;
    modification_abandonnee();
    fermer();
    if (ecran_principal)
        ecran_principal->afficher_fenetre(ecran_principal->accueil());
}

void saisie_classes::fermer() {
    // Ends any pending rename on each class and re-enables its controls.
    for (int c = 1; c <= 3; ++c)
        fin_modification(c);
}
