/*
 * Editor page of an activity sheet: input fields placed in millimetres over the drawn page, kept
 * in step with the global fiche_activite, which saisie() refreshes from the screen before each
 * write, preview, print or export. The sequence-type combo ends with two command items, Ajouter
 * and Supprimer, which type_choisi handles; the types themselves are kept in QSettings.
 * remplissage_ marks fills done by the program, so that only user edits set fiche_modifiee. New,
 * open and program close all go through demander_enregistrement_fiche before they drop the sheet.
 */
#include "sheets/fiche.h"

#include <QFileInfo>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QWheelEvent>
#include <memory>

#include "data/globales.h"
#include "data/historique.h"
#include "data/routines.h"
#include "sheets/ajouter_activite.h"
#include "sheets/apercu_impression.h"
#include "sheets/choisir_CI_fiche.h"
#include "sheets/choisir_activite.h"
#include "sheets/choisir_competence.h"
#include "sheets/choisir_savoirs.h"
#include "sheets/dessin_fiche.h"
#include "sheets/export_fiche.h"
#include "sheets/supprimer_activite.h"
#include "shell/Ecran_principal.h"
#include "shell/dialogues.h"
#include "shell/document_word.h"
#include "shell/impression.h"

// Used when the settings hold no list of types, an empty stored list included.
const QStringList types_sequence_par_defaut = {"Travaux pratiques", "Travaux dirigés",        "Cours",
                                               "Préparation",       "Installation",           "Maintenance",
                                               "Organisation",      "Habilitation électrique"};
const QStringList options_par_defaut = {"ASI", "AVM", "AVP", "ED", "TR", "EIE", "TC"};

namespace {
// The filter accepts the extension in either case.
const QString filtre_SEN = QStringLiteral("*.SEN (*.SEN *.sen)");
const QString cle_types = QStringLiteral("fiche/types_sequence");
const QString commande_ajouter = QStringLiteral("Ajouter");
const QString commande_supprimer = QStringLiteral("Supprimer");
// Les deux commandes ferment toujours la liste des types de séquence.
constexpr int nombre_commandes = 2;

// Empty text gives no lines rather than one empty line; "a\n" gives two lines, the second one
// empty.
QStringList lignes_memo(const QPlainTextEdit* memo) {
    const QString t = memo->toPlainText();
    return t.isEmpty() ? QStringList() : t.split('\n');
}
} // namespace

// After every type is deleted, the stored list is empty, so the next fill brings back the default
// types.
QStringList types_sequence_gardes() {
    const QStringList types = QSettings().value(cle_types).toStringList();
    return types.isEmpty() ? types_sequence_par_defaut : types;
}

void garder_types_sequence(const QStringList& types) {
    QSettings().setValue(cle_types, types);
}

fiche::fiche(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    // The page stays centred across and pinned to the top when the window is wider than the page.
    ui.ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Dix pixels par cran de molette.
    ui.ScrollBox1->viewport()->installEventFilter(this);
    ui.ScrollBox1->verticalScrollBar()->setSingleStep(10);
    // The fields are placed before they are filled, and they keep their millimetre places for the
    // life of the page.
    placer_champs();

    ui.niveau->addItems(niveaux_fiche);
    ui.option->addItems(options_par_defaut);
    remplir_types(types_sequence_gardes());

    for (QLineEdit* e : {ui.repere, ui.systeme, ui.lieu, ui.temps_prevu, ui.centre_interet})
        connect(e, &QLineEdit::textChanged, this, &fiche::modifiee);
    for (const DescriptionBloc& d : blocs_fiche()) {
        QPlainTextEdit* memo = bloc(d.bloc);
        // `d` is captured by value, so each memo checks against its own limits.
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, d] { bloc_change(memo, d); });
    }
    // A change of level also updates classe_courante through niveau_choisi.
    connect(ui.niveau, &QComboBox::currentIndexChanged, this, [this] {
        niveau_choisi();
        modifiee();
    });
    connect(ui.option, &QComboBox::currentIndexChanged, this, &fiche::modifiee);
    // activated fires only on a user choice, so the commands open their dialogs only when picked
    // by hand; changes made by the program go through currentIndexChanged alone.
    connect(ui.type_sequence, &QComboBox::activated, this, &fiche::type_choisi);
    connect(ui.type_sequence, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Le dernier type choisi revient quand une commande est abandonnée.
        if (est_un_type(index)) {
            type_precedent_ = index;
            ui.sequence->setText(ui.type_sequence->currentText());
        }
        modifiee();
    });
    connect(ui.bouton_taches, &QPushButton::clicked, this, &fiche::choisir_taches);
    connect(ui.bouton_savoirs, &QPushButton::clicked, this, &fiche::choisir_savoirs_associes);
    connect(ui.bouton_competences, &QPushButton::clicked, this, &fiche::choisir_competences);
    connect(ui.bouton_CI, &QPushButton::clicked, this, &fiche::choisir_CI);
    // The label under the blocks repeats the chosen type; it is set here because the combo was
    // filled while signals were blocked.
    ui.sequence->setText(ui.type_sequence->currentText());
    niveau_choisi();
}

// Zones are in millimetres on the page and are turned into widget rectangles by Image1's zone.
void fiche::placer_champs() {
    // Les libellés sont dessinés sur la page : chaque champ reçoit le sien comme nom accessible.
    struct Zone {
        QWidget* champ;
        double x1, y1, x2, y2;
        const char* nom;
    };
    const Zone zones[] = {
        {ui.repere, 174, 11.5, 199, 16.5, "Repère"},
        {ui.niveau, 174, 17.5, 199, 23.5, "Niveau"},
        {ui.option, 62, 26.5, 104, 34, "Champ professionnel"},
        {ui.type_sequence, 95, 36.5, 150, 42.5, "Fiche de travaux liés à des activités de"},
        {ui.bouton_CI, 11, 44, 21, 50, "Choisir le centre d'intérêt"},
        {ui.centre_interet, 22, 44, 104, 50, "Centre d'intérêt"},
        {ui.associer, 107, 44, 199, 50, nullptr},
        {ui.systeme, 30, 51.6, 104, 56.6, "Système"},
        {ui.lieu, 138, 51.6, 199, 56.6, "Lieu d'activité"},
        {ui.sequence, 47, 61.5, 104, 66.5, nullptr},
        {ui.prerequis, 11, 73.5, 104.5, 107.5, "1 - Prérequis"},
        {ui.en_ayant, 11, 112.5, 104.5, 147.5, "2 - En ayant à votre disposition"},
        {ui.on_demande, 11, 152.5, 104.5, 187.5, "3 - On vous demande"},
        {ui.criteres_evaluation, 11, 192.5, 104.5, 247.5, "4 - Critères d'évaluation"},
        {ui.bouton_taches, 106, 69, 150, 73.5, nullptr},
        {ui.taches, 106, 73.5, 199.5, 125.5, "Fonctions et tâches"},
        {ui.bouton_savoirs, 106, 127, 150, 131.5, nullptr},
        {ui.savoirs, 106, 131.5, 199.5, 185.5, "Savoirs associés"},
        {ui.bouton_competences, 106, 187, 150, 191.5, nullptr},
        {ui.competences, 106, 191.5, 199.5, 247.5, "Compétences"},
        {ui.evaluation, 11, 254.5, 139.5, 287.5, "Evaluation proposée par le professeur"},
        {ui.temps_prevu, 166, 249.5, 199, 255, "Temps prévu"},
    };
    // Arial 10 matches the font that dessiner_fiche uses for the block lines.
    QFont police("Arial");
    police.setPointSize(10);
    for (const Zone& z : zones) {
        z.champ->setGeometry(ui.Image1->zone(z.x1, z.y1, z.x2, z.y2));
        z.champ->setFont(police);
        if (z.nom)
            z.champ->setAccessibleName(z.nom);
    }
    // Blocks have no frame, so their text lies on the drawn page like the printed lines.
    for (const DescriptionBloc& d : blocs_fiche())
        bloc(d.bloc)->setFrameShape(QFrame::NoFrame);
}

QPlainTextEdit* fiche::bloc(Bloc b) const {
    switch (b) {
    case Bloc::prerequis: return ui.prerequis;
    case Bloc::en_ayant: return ui.en_ayant;
    case Bloc::on_demande: return ui.on_demande;
    case Bloc::criteres_evaluation: return ui.criteres_evaluation;
    case Bloc::evaluation: return ui.evaluation;
    case Bloc::taches: return ui.taches;
    case Bloc::savoirs: return ui.savoirs;
    case Bloc::competences: return ui.competences;
    }
    // Reached only for a value outside the enum.
    return ui.competences;
}

// Changes made while remplissage_ is set come from loading or clearing, so they do not mark the
// sheet.
void fiche::modifiee() {
    if (!remplissage_)
        fiche_modifiee = true;
}

// Typing past d.caracteres cuts the text back to that length and puts the cursor at the end.
void fiche::bloc_change(QPlainTextEdit* memo, const DescriptionBloc& d) {
    if (remplissage_)
        return;
    // Au-delà des caractères permis, la fin de la saisie est coupée.
    const QString texte = memo->toPlainText();
    if (texte.size() > d.caracteres) {
        // The blocker stops setPlainText from calling this method again through textChanged.
        const QSignalBlocker bloque(memo);
        memo->setPlainText(texte.left(d.caracteres));
        memo->moveCursor(QTextCursor::End);
    }
    fiche_modifiee = true;
    // Les lignes en trop restent à l'écran mais ne seront pas enregistrées.
    if (lignes_memo(memo).size() > d.lignes)
        dialogues::informer(message_lignes_max);
}

bool fiche::ajouter_ligne(QPlainTextEdit* memo, const QString& texte) {
    // A memo already holding 11 or more lines refuses; with 10 lines the line is added as the
    // 11th.
    if (lignes_memo(memo).size() > 10) {
        dialogues::informer(message_lignes_max);
        return false;
    }
    // An empty memo takes the text as its whole content; otherwise the text goes on a new line.
    if (memo->toPlainText().isEmpty())
        memo->setPlainText(texte);
    else
        memo->appendPlainText(texte);
    return true;
}

// A level that classe_du_niveau maps to 0 leaves classe_courante as it was.
void fiche::niveau_choisi() {
    if (const int c = classe_du_niveau(ui.niveau->currentText()))
        classe_courante = c;
}

int fiche::nombre_types() const {
    // With the 8 default types the combo holds 10 items: indices 0 to 7 are types, 8 is Ajouter
    // and 9 is Supprimer.
    return ui.type_sequence->count() - nombre_commandes;
}

bool fiche::est_un_type(int index) const {
    return index >= 0 && index < nombre_types();
}

QStringList fiche::types_sequence() const {
    QStringList types;
    for (int i = 0; i < nombre_types(); ++i)
        types << ui.type_sequence->itemText(i);
    return types;
}

void fiche::remplir_types(const QStringList& types) {
    // Signals are blocked, so type_precedent_ and the sequence label are set by hand below, and
    // the fill marks nothing as modified.
    const QSignalBlocker bloque(ui.type_sequence);
    ui.type_sequence->clear();
    ui.type_sequence->addItems(types);
    // La liste garde toujours ses deux commandes.
    ui.type_sequence->addItems({commande_ajouter, commande_supprimer});
    ui.type_sequence->setCurrentIndex(0);
    type_precedent_ = 0;
    ui.sequence->setText(ui.type_sequence->currentText());
}

void fiche::type_choisi(int index) {
    // A plain type needs nothing more; currentIndexChanged has already handled it.
    if (index < nombre_types())
        return;
    // La première commande ajoute un type, la seconde en supprime un.
    if (index == nombre_types()) {
        ajouter_activite boite(this);
        const QString texte = boite.exec() == QDialog::Accepted ? boite.ui.Edit1->text() : QString();
        if (!texte.isEmpty() && dialogues::confirmer("Ajouter l'activité " + texte + " ?")) {
            // A new type goes just before the two commands and is chosen at once; the list is then
            // saved to the settings.
            const int place = nombre_types();
            ui.type_sequence->insertItem(place, texte);
            ui.type_sequence->setCurrentIndex(place);
            garder_types_sequence(types_sequence());
        } else {
            // A cancelled or refused addition moves the combo back off the command item.
            ui.type_sequence->setCurrentIndex(type_precedent_);
        }
        return;
    }
    supprimer_activite boite(types_sequence(), this);
    QListWidgetItem* choix = boite.exec() == QDialog::Accepted ? boite.ui.ListBox1->currentItem() : nullptr;
    if (choix && dialogues::confirmer("Supprimer l'activité " + choix->text() + " ?")) {
        // The list box shows the types in combo order, so its row is also the index in the combo.
        ui.type_sequence->removeItem(boite.ui.ListBox1->row(choix));
        // If the list is now empty, index 0 is the Ajouter command; saisie() then reports no type.
        ui.type_sequence->setCurrentIndex(0);
        garder_types_sequence(types_sequence());
    } else {
        ui.type_sequence->setCurrentIndex(type_precedent_);
    }
}

SaisieFiche fiche::saisie() const {
    SaisieFiche s;
    s.repere = ui.repere->text();
    s.niveau = ui.niveau->currentText();
    s.option = ui.option->currentText();
    // Liste vidée de ses types : seule une commande peut être montrée, elle n'est pas un type.
    const bool type_choisi = est_un_type(ui.type_sequence->currentIndex());
    s.type_sequence = type_choisi ? ui.type_sequence->currentText() : QString();
    s.systeme = ui.systeme->text();
    s.lieu = ui.lieu->text();
    s.temps_prevu = ui.temps_prevu->text();
    s.centre_interet = ui.centre_interet->text();
    // max(0, …) turns -1, the index of an empty list, into 0.
    s.position_option = std::max(0, ui.option->currentIndex());
    s.position_type = type_choisi ? std::max(0, ui.type_sequence->currentIndex()) : 0;
    for (const DescriptionBloc& d : blocs_fiche())
        s.lignes(d.bloc) = lignes_memo(bloc(d.bloc));
    return s;
}

void fiche::afficher_saisie(const SaisieFiche& s) {
    // remplissage_ keeps these changes from setting fiche_modifiee; the level combo still calls
    // niveau_choisi.
    remplissage_ = true;
    ui.repere->setText(s.repere);
    // Un niveau inconnu laisse la liste telle qu'elle était.
    if (niveaux_fiche.contains(s.niveau))
        ui.niveau->setCurrentText(s.niveau);
    ui.systeme->setText(s.systeme);
    ui.lieu->setText(s.lieu);
    ui.temps_prevu->setText(s.temps_prevu);
    ui.centre_interet->setText(s.centre_interet);
    // Option et type viennent des positions ; une position hors de la liste (ou sur une commande) est ignorée.
    if (s.position_option < ui.option->count())
        ui.option->setCurrentIndex(s.position_option);
    if (est_un_type(s.position_type))
        ui.type_sequence->setCurrentIndex(s.position_type);
    for (const DescriptionBloc& d : blocs_fiche())
        bloc(d.bloc)->setPlainText(s.lignes(d.bloc).join('\n'));
    remplissage_ = false;
}

void fiche::vider_formulaire_fiche() {
    // Level and option are kept; the text fields and blocks are emptied, and the types are
    // reloaded from the settings with the first one chosen.
    remplissage_ = true;
    for (QLineEdit* e : {ui.repere, ui.systeme, ui.lieu, ui.temps_prevu, ui.centre_interet})
        e->clear();
    for (const DescriptionBloc& d : blocs_fiche())
        bloc(d.bloc)->clear();
    remplir_types(types_sequence_gardes());
    remplissage_ = false;
}

void fiche::rafraichir_fiche() {
    // Copies the screen into the global fiche_activite, which every output reads.
    remplir_fiche(fiche_activite, saisie());
}

void fiche::afficher() {
    afficher_fenetre(this);
}

void fiche::showEvent(QShowEvent* e) {
    // classe_courante follows this page's level again whenever the page is shown.
    niveau_choisi();
    QWidget::showEvent(e);
}

bool fiche::eventFilter(QObject* objet, QEvent* e) {
    if (objet == ui.ScrollBox1->viewport() && e->type() == QEvent::Wheel) {
        QScrollBar* barre = ui.ScrollBox1->verticalScrollBar();
        // A notch gives angleDelta y = 120, so one notch up moves the bar back 10 pixels;
        // returning true keeps the scroll area from scrolling again.
        barre->setValue(barre->value() - 10 * static_cast<QWheelEvent*>(e)->angleDelta().y() / 120);
        return true;
    }
    return QWidget::eventFilter(objet, e);
}

bool fiche::demander_enregistrement_fiche() {
    // Une fiche qu'on a voulu enregistrer sans y parvenir (boîte annulée, écriture refusée) arrête la commande :
    // elle ne doit pas se perdre.
    if (!fiche_modifiee || !dialogues::confirmer("Voulez vous enregistrer la fiche ?"))
        return true;
    return enregistrer_fiche() == Enregistrement::fait;
}

void fiche::nouvelle_fiche() {
    if (!demander_enregistrement_fiche())
        return;
    // The page is shown before it is cleared, and fiche_modifiee is reset last, after the fills
    // done by the program.
    afficher();
    ui.associer->setEnabled(true);
    vider_formulaire_fiche();
    vider_fiche(fiche_activite);
    fiche_modifiee = false;
}

void fiche::ouvrir_fiche() {
    if (!demander_enregistrement_fiche())
        return;
    const QString chemin = dialogues::fichier_a_ouvrir(dossier_programme, filtre_SEN, "SEN");
    // Cancelling the file dialog keeps the current sheet.
    if (chemin.isEmpty())
        return;
    afficher();
    lire_fiche(chemin);
}

bool fiche::lire_fiche(const QString& chemin) {
    // Lue à part d'abord : un fichier refusé laisse l'éditeur tel qu'il était.
    auto lue = std::make_unique<TFicheActivite>();
    QString erreur;
    if (!lire_fichier_fiche(chemin, *lue, &erreur)) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return false;
    }
    vider_formulaire_fiche();
    fiche_activite = *lue;
    afficher_saisie(saisie_depuis_fiche(fiche_activite));
    // Called again because an unchanged level sends no signal.
    niveau_choisi();
    fiche_modifiee = false;
    return true;
}

fiche::Enregistrement fiche::enregistrer_fiche() {
    // The association question is asked before the file dialog, so the choice is made even if
    // saving is then cancelled.
    proposer_association();
    const QString chemin = fichier_ou_enregistrer();
    if (chemin.isEmpty())
        return Enregistrement::annule;
    if (!ecrire_fiche(chemin))
        return Enregistrement::echoue;
    // Les savoirs ne sont comptés qu'une fois la fiche écrite : un enregistrement manqué puis refait ne les
    // compte pas deux fois.
    compter_savoirs();
    fiche_modifiee = false;
    return Enregistrement::fait;
}

void fiche::proposer_association() {
    if (ui.associer->isEnabled() && !ui.associer->isChecked() &&
        dialogues::confirmer("Voulez vous associer les savoirs à l'outil de suivi ?"))
        ui.associer->setChecked(true);
}

QString fiche::fichier_ou_enregistrer() {
    // The file name offered is the reference, or "sans nom" when the reference is empty.
    const QString propose = ui.repere->text().isEmpty() ? QStringLiteral("sans nom") : ui.repere->text();
    const QString chemin = dialogues::fichier_a_enregistrer(dossier_programme, filtre_SEN, "SEN", propose);
    if (chemin.isEmpty())
        return {};
    // Refusing to overwrite counts as a cancelled save, as does closing the dialog.
    if (QFileInfo::exists(chemin) && !dialogues::confirmer("Ecraser " + QFileInfo(chemin).fileName() + " ?"))
        return {};
    return chemin;
}

bool fiche::ecrire_fiche(const QString& chemin) {
    // The file receives what is on screen at the time of saving.
    rafraichir_fiche();
    QString erreur;
    if (!ecrire_fichier_fiche(chemin, fiche_activite, &erreur)) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return false;
    }
    return true;
}

void fiche::compter_savoirs() {
    // The knowledge items are counted only when association is enabled and checked and
    // associer_savoirs succeeds; the change is then recorded with modification_faite.
    if (ui.associer->isEnabled() && ui.associer->isChecked() && associer_savoirs(fichier, fiche_activite))
        modification_faite("Associer à l'outil de suivi des savoirs");
}

void fiche::apercu_avant_impression() {
    rafraichir_fiche();
    // The preview is created once as a child of the page and reused; afficher redraws its page
    // after the refresh above.
    if (!apercu_)
        apercu_ = new apercu_impression(fiche_activite, this);
    apercu_->afficher();
}

void fiche::imprimer_fiche() {
    rafraichir_fiche();
    // HighResolution gives the printer's full resolution, which echelle_imprimante then reads.
    QPrinter imprimante(QPrinter::HighResolution);
    // Origine au coin de la feuille : la marge que l'imprimante ne peut pas couvrir est retirée par Qt.
    imprimante.setFullPage(true);
    // Choosing no printer ends the print without a message.
    if (!choisir_imprimante_A4(imprimante, "Fiche " + fiche_activite.repere.texte()))
        return;
    QPainter peintre;
    if (!peintre.begin(&imprimante)) {
        dialogues::informer(message_impression_impossible, dialogues::Icone::Erreur);
        return;
    }
    // The printer scale draws 2-point lines at the device's resolution, from the same layout as
    // the screen.
    dessiner_fiche(peintre, echelle_imprimante(imprimante), fiche_activite);
    peintre.end();
}

void fiche::exporter_dans_word() {
    rafraichir_fiche();
    // The document is named "Fiche" or "Fiche <repère>" in the documents folder.
    const QString nom =
        fiche_activite.repere.vide() ? QStringLiteral("Fiche") : "Fiche " + fiche_activite.repere.texte();
    const QString chemin = chemin_nouveau_document(dialogues::dossier_documents(), nom, "docx");
    if (const QString erreur = ecrire_fiche_word(fiche_activite, dossier_programme + "Modele_fiche.docx", chemin);
        !erreur.isEmpty()) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return;
    }
    // The document opens only after it has been written without error.
    dialogues::ouvrir_document(chemin);
}

void fiche::fichier_suivi_ouvert() {
    ui.associer->setEnabled(true);
    // Liste refaite par le programme : la fiche n'en est pas modifiée.
    const QSignalBlocker bloque(ui.option);
    ui.option->clear();
    // The option list becomes the two group names of the tracking file plus "TC", with the first
    // one chosen; the option shown before is not kept.
    ui.option->addItems({nom_groupe(fichier, 1), nom_groupe(fichier, 2), "TC"});
    ui.option->setCurrentIndex(0);
}

void fiche::fichier_suivi_ferme() {
    ui.associer->setEnabled(true);
}

void fiche::choisir_taches() {
    // The callback returns ajouter_ligne's result; the dialog is modal and stays open between
    // additions.
    choisir_activite boite([this](const QString& t) { return ajouter_ligne(ui.taches, t); }, this);
    boite.exec();
}

void fiche::choisir_savoirs_associes() {
    choisir_savoirs boite([this](const QString& t) { return ajouter_ligne(ui.savoirs, t); }, this);
    boite.exec();
}

void fiche::choisir_competences() {
    choisir_competence boite([this](const QString& t) { return ajouter_ligne(ui.competences, t); }, this);
    boite.exec();
}

void fiche::choisir_CI() {
    choisir_CI_fiche boite(this);
    // An empty choice leaves the current centre of interest unchanged.
    if (boite.exec() == QDialog::Accepted && !boite.choix().isEmpty())
        ui.centre_interet->setText(boite.choix());
}

fiche* brancher_fiche(Ecran_principal* ecran) {
    auto* page = new fiche(ecran);
    // The page is added to the main screen with a size of 1021 × 768.
    ecran->ajouter_page(page, QSize(1021, 768), true);
    QObject::connect(ecran, &Ecran_principal::fichier_ouvert, page, &fiche::fichier_suivi_ouvert);
    QObject::connect(ecran, &Ecran_principal::fichier_ferme, page, &fiche::fichier_suivi_ferme);
    // Une fiche modifiée est proposée à l'enregistrement avant le fichier de suivi, que ses savoirs peuvent changer.
    ecran->ajouter_question_fermeture([page] { return page->demander_enregistrement_fiche(); });
    return page;
}
