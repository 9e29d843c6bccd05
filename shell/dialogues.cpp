/*
 * Implements the dialogue service. Every box, file chooser, print dialog, progress bar, document
 * opening and program launch first asks Scenario::actif(). With a scenario, the call takes the
 * next queued answer, records its text and shows nothing, unless `montrer_les_boites` asks for a
 * real box that closes itself. Without a scenario in test mode, refuser_hors_scenario reports the
 * call and the caller returns its negative answer. Otherwise the real Qt widget opens. File
 * choosers start in the remembered last folder, and the chosen folder is stored back in QSettings.
 */
#include "shell/dialogues.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace dialogues {

bool mode_test = false;
void (*signaler_hors_scenario)(const QString& texte) = nullptr;

namespace {
// Top of the scenario stack, null when none exists. Each Scenario pushes itself on construction
// and restores its `precedent` on destruction, so scenarios must end in reverse order of creation.
Scenario* scenario_en_cours = nullptr;

// Vrai si le dialogue ne doit pas s'afficher (test sans scénario) : l'appelant rend alors la réponse négative.
bool refuser_hors_scenario(const QString& quoi) {
    // Outside tests nothing is refused and the real dialog opens.
    if (!mode_test)
        return false;
    const QString texte = "Dialogue affiché sans scénario de test : " + quoi;
    // qFatal does not return, so the hook call below only runs when the tests have set one.
    if (!signaler_hors_scenario)
        qFatal("%s", qPrintable(texte));
    signaler_hors_scenario(texte);
    return true;
}

QMessageBox::Icon icone_qt(Icone i) {
    switch (i) {
    case Icone::Information: return QMessageBox::Information;
    case Icone::Question: return QMessageBox::Question;
    case Icone::Avertissement: return QMessageBox::Warning;
    case Icone::Erreur: return QMessageBox::Critical;
    case Icone::Aucune: break;
    }
    return QMessageBox::NoIcon;
}

// Boîte de message aux boutons libellés en français, quelle que soit la traduction chargée.
// `reponse_de_test` : la boîte se ferme seule sur ce bouton dès qu'elle a pris la main.
int montrer_boite(const QString& texte, Icone icone, QMessageBox::StandardButtons boutons,
                  QMessageBox::StandardButton reponse_de_test = QMessageBox::NoButton) {
    // Parented to the active window so it stays modal over it; the title bar shows only the
    // application name.
    QMessageBox b(icone_qt(icone), QApplication::applicationDisplayName(), texte, boutons,
                  QApplication::activeWindow());
    const std::pair<QMessageBox::StandardButton, const char*> libelles[] = {
        {QMessageBox::Yes, "Oui"}, {QMessageBox::No, "Non"}, {QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Annuler"}};
    // button() returns null for buttons not requested in `boutons`, so only the present ones are
    // relabelled.
    for (const auto& [bouton, libelle] : libelles)
        if (auto* p = b.button(bouton))
            p->setText(libelle);
    QTimer minuteur;
    // Polls every 10 ms and clicks once the box is active, or after 200 polls (about two seconds)
    // regardless. `minuteur` is declared after `b`, so it is destroyed first and the lambda never
    // outlives the box it references.
    if (reponse_de_test != QMessageBox::NoButton) {
        // Le clic attend que la boîte ait le focus (au plus deux secondes) : la fenêtre de dessous l'a perdu.
        QObject::connect(&minuteur, &QTimer::timeout, &b, [&b, reponse_de_test, essais = 0]() mutable {
            if (b.isActiveWindow() || ++essais > 200)
                b.button(reponse_de_test)->click();
        });
        minuteur.start(10);
    }
    return b.exec();
}

int boite(const QString& texte, Icone icone, QMessageBox::StandardButtons boutons) {
    // NoButton compares unequal to Yes and Ok, so every caller reads it as the negative answer.
    if (refuser_hors_scenario(texte))
        return QMessageBox::NoButton;
    return montrer_boite(texte, icone, boutons);
}

// Réponse du scénario ; la vraie boîte s'ouvre aussi quand le scénario le demande.
bool repondre(Scenario& s, const QString& texte, Icone icone, QMessageBox::StandardButton oui,
              QMessageBox::StandardButton non) {
    // The answer always comes from the queue; a real box, when requested, only replays it.
    const bool r = s.prendre_bool(texte);
    if (s.montrer_les_boites)
        montrer_boite(texte, icone, oui | non, r || non == QMessageBox::NoButton ? oui : non);
    return r;
}

// Le dernier dossier de travail est retenu d'une séance à l'autre.
const char* const cle_dernier_dossier = "dossiers/dernier";

QString depart(const QString& demande) {
    return dossier_de_depart(demande, QSettings().value(cle_dernier_dossier).toString());
}

// Stores the folder of the chosen file, not the file. An empty path (cancel) leaves the setting
// untouched and passes through unchanged.
QString retenir_dossier(const QString& chemin) {
    if (!chemin.isEmpty())
        QSettings().setValue(cle_dernier_dossier, QFileInfo(chemin).absolutePath());
    return chemin;
}

// Appends only when there is no suffix: "notes" with "SCO" gives "notes.SCO", "notes.txt" stays.
// An empty path stays empty, so a cancel never turns into ".SCO".
QString avec_extension(QString chemin, const QString& extension) {
    if (!chemin.isEmpty() && !extension.isEmpty() && QFileInfo(chemin).suffix().isEmpty())
        chemin += "." + extension;
    return chemin;
}
} // namespace

Scenario::Scenario() : precedent(scenario_en_cours) {
    scenario_en_cours = this;
}
Scenario::~Scenario() {
    scenario_en_cours = precedent;
}
Scenario* Scenario::actif() {
    return scenario_en_cours;
}

// The text is recorded even for an unexpected dialog, so a test sees which box appeared. A
// wrong-type answer at the head of the queue is left in place, not consumed.
bool Scenario::prendre_bool(const QString& texte) {
    textes << texte;
    if (reponses.empty() || reponses.front().typeId() != QMetaType::Bool) {
        erreurs << "dialogue inattendu : " + texte;
        return false;
    }
    const bool r = reponses.front().toBool();
    reponses.pop_front();
    return r;
}

int Scenario::prendre_bouton(const QString& texte, const QStringList& boutons) {
    textes << texte;
    // The last button stands for cancel; it is returned on any mismatch.
    const int annuler = int(boutons.size()) - 1;
    if (reponses.empty() || !reponses.front().canConvert<Bouton>()) {
        erreurs << "dialogue inattendu : " + texte;
        return annuler;
    }
    const QString libelle = reponses.front().value<Bouton>().libelle;
    reponses.pop_front();
    // Labels are matched exactly; the first button with that label wins.
    const int rang = int(boutons.indexOf(libelle));
    if (rang < 0) {
        erreurs << "pas de bouton « " + libelle + " » dans : " + texte;
        return annuler;
    }
    return rang;
}

// Unlike prendre_bool and prendre_bouton, the request is not added to `textes`. An empty string is
// a valid answer meaning cancel.
QString Scenario::prendre_chemin(const QString& quoi) {
    if (reponses.empty() || reponses.front().typeId() != QMetaType::QString) {
        erreurs << "dialogue inattendu : " + quoi;
        return {};
    }
    const QString r = reponses.front().toString();
    reponses.pop_front();
    return r;
}

bool confirmer(const QString& texte, Icone icone) {
    if (auto* s = Scenario::actif())
        return repondre(*s, texte, icone, QMessageBox::Yes, QMessageBox::No);
    return boite(texte, icone, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool confirmer_ok_annuler(const QString& texte, Icone icone) {
    if (auto* s = Scenario::actif())
        return repondre(*s, texte, icone, QMessageBox::Ok, QMessageBox::Cancel);
    return boite(texte, icone, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

// Consumes a bool answer (queued by ok()) whose value is ignored.
void informer(const QString& texte, Icone icone) {
    if (auto* s = Scenario::actif()) {
        repondre(*s, texte, icone, QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    boite(texte, icone, QMessageBox::Ok);
}

void informer_apres_saisie(QObject* contexte, const QString& texte, Icone icone) {
    // Copies the text and icon into the lambda. The context object cancels the call if it is
    // destroyed before the event loop runs.
    QTimer::singleShot(0, contexte, [texte, icone] { informer(texte, icone); });
}

namespace {
// Boîte aux boutons libellés `boutons` ; `reponse_de_test` (rang) : elle se ferme seule sur ce bouton dès qu'elle
// a pris la main.
int montrer_choix(const QString& texte, const QStringList& boutons, Icone icone, int reponse_de_test = -1) {
    const int annuler = int(boutons.size()) - 1;
    QMessageBox b(icone_qt(icone), QApplication::applicationDisplayName(), texte, QMessageBox::NoButton,
                  QApplication::activeWindow());
    QList<QAbstractButton*> poussoirs;
    for (int i = 0; i < boutons.size(); ++i)
        poussoirs << b.addButton(boutons[i], i == annuler ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    b.setEscapeButton(poussoirs.last());
    QTimer minuteur;
    if (reponse_de_test >= 0) {
        QObject::connect(&minuteur, &QTimer::timeout, &b, [&b, p = poussoirs[reponse_de_test], essais = 0]() mutable {
            if (b.isActiveWindow() || ++essais > 200)
                p->click();
        });
        minuteur.start(10);
    }
    b.exec();
    // A box closed without any of these buttons yields -1 from indexOf, which becomes the cancel
    // rank.
    const int rang = int(poussoirs.indexOf(b.clickedButton()));
    return rang < 0 ? annuler : rang;
}
} // namespace

int choisir(const QString& texte, const QStringList& boutons, Icone icone) {
    if (auto* s = Scenario::actif()) {
        const int r = s->prendre_bouton(texte, boutons);
        if (s->montrer_les_boites)
            montrer_choix(texte, boutons, icone, r);
        return r;
    }
    if (refuser_hors_scenario(texte))
        return int(boutons.size()) - 1;
    return montrer_choix(texte, boutons, icone);
}

QString fichier_a_ouvrir(const QString& dossier, const QString& filtre, const QString& extension) {
    if (auto* s = Scenario::actif())
        return avec_extension(s->prendre_chemin("boîte d'ouverture " + filtre), extension);
    if (refuser_hors_scenario("boîte d'ouverture " + filtre))
        return {};
    QFileDialog d(QApplication::activeWindow(), QString(), depart(dossier), filtre);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    // Only an existing file can be chosen, so opening never returns a name that does not exist.
    d.setFileMode(QFileDialog::ExistingFile);
    d.setDefaultSuffix(extension);
    return retenir_dossier(d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString());
}

QString fichier_a_enregistrer(const QString& dossier, const QString& filtre, const QString& extension,
                              const QString& nom_propose) {
    if (auto* s = Scenario::actif())
        return avec_extension(s->prendre_chemin("boîte d'enregistrement " + filtre), extension);
    if (refuser_hors_scenario("boîte d'enregistrement " + filtre))
        return {};
    QFileDialog d(QApplication::activeWindow(), QString(), depart(dossier), filtre);
    d.setAcceptMode(QFileDialog::AcceptSave);
    // La question d'écrasement est posée par le programme, avec son propre texte.
    d.setOption(QFileDialog::DontConfirmOverwrite);
    d.setDefaultSuffix(extension);
    d.selectFile(nom_propose);
    // avec_extension is applied again after the dialog, so the returned path carries the extension
    // whether or not the dialog added it.
    return retenir_dossier(d.exec() == QDialog::Accepted ? avec_extension(d.selectedFiles().value(0), extension)
                                                         : QString());
}

QString dossier_a_choisir(const QString& dossier, const QString& titre) {
    if (auto* s = Scenario::actif())
        return s->prendre_chemin("boîte de choix du dossier " + titre);
    if (refuser_hors_scenario("boîte de choix du dossier " + titre))
        return {};
    QFileDialog d(QApplication::activeWindow(), titre, depart(dossier));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    // Cancel returns empty and leaves the remembered folder unchanged.
    if (d.exec() != QDialog::Accepted)
        return {};
    const QString choisi = d.selectedFiles().value(0);
    // Le dossier lui-même devient le dernier dossier de travail, pas son parent.
    if (!choisi.isEmpty())
        QSettings().setValue(cle_dernier_dossier, choisi);
    return choisi;
}

Progression::Progression(const QString& titre, int total) : titre(titre), total(total) {
    // In a scenario no widget is made and `boite` stays null; avancer relies on that to take the
    // scenario path.
    if (auto* s = Scenario::actif()) {
        s->progressions << titre;
        // L'arrêt prévu vaut pour cette barre seulement.
        arret = std::exchange(s->arret_progression, -1);
        return;
    }
    // A refused bar leaves `boite` null, so avancer returns false and the work stops at its first
    // step.
    if (refuser_hors_scenario("barre de progression " + titre))
        return;
    boite = std::make_unique<QProgressDialog>(titre, "Annuler", 0, total, QApplication::activeWindow());
    boite->setWindowTitle(QApplication::applicationDisplayName());
    boite->setWindowModality(Qt::WindowModal);
    // Montrée tout de suite : le travail dure quelques secondes et l'utilisateur doit pouvoir l'arrêter.
    boite->setMinimumDuration(0);
    // With auto close and reset off, reaching `total` keeps the box open and its cancel state
    // intact; only the destructor closes it.
    boite->setAutoClose(false);
    boite->setAutoReset(false);
    boite->setValue(0);
}

Progression::~Progression() = default;

bool Progression::avancer(int faits, const QString& texte) {
    if (auto* s = Scenario::actif(); s && !boite) {
        s->progressions << texte;
        // Cancellation is sticky. With `arret` 3, avancer(2) returns true, while avancer(3) and
        // every later call return false.
        arretee = arretee || (arret >= 0 && faits >= arret);
        return !arretee;
    }
    // No box and no scenario means the bar was refused in test mode; false tells the caller to
    // stop.
    if (!boite)
        return false;
    // Le travail en cours reste écrit au-dessus de son pas : la barre de titre ne porte que le nom du programme.
    boite->setLabelText(titre + "\n" + texte);
    // setValue d'une boîte modale traite les événements : le clic sur « Annuler » arrive ici.
    boite->setValue(std::clamp(faits, 0, total));
    arretee = arretee || boite->wasCanceled();
    return !arretee;
}

QString dossier_de_depart(const QString& demande, const QString& dernier) {
    // The remembered folder is used only if it still exists as a directory.
    if (!dernier.isEmpty() && QFileInfo(dernier).isDir())
        return dernier;
    const QFileInfo d(demande);
    // The requested folder needs both to exist and to be writable.
    if (d.isDir() && d.isWritable())
        return demande;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool choisir_imprimante(QPrinter& imprimante) {
    if (auto* s = Scenario::actif()) {
        const QString pdf = s->prendre_chemin("boîte d'impression");
        // An empty queued path means the user cancelled printing.
        if (pdf.isEmpty())
            return false;
        // Tests print to a PDF file at the queued path instead of a printer.
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(pdf);
        return true;
    }
    if (refuser_hors_scenario("boîte d'impression"))
        return false;
    QPrintDialog d(&imprimante, QApplication::activeWindow());
    return d.exec() == QDialog::Accepted;
}

void ouvrir_document(const QString& chemin) {
    if (auto* s = Scenario::actif()) {
        // Only recorded; nothing is opened on the machine during a test.
        s->documents << chemin;
        return;
    }
    if (refuser_hors_scenario("ouverture de " + chemin))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

void lancer_programme(const QString& chemin) {
    if (auto* s = Scenario::actif()) {
        s->programmes << chemin;
        return;
    }
    if (refuser_hors_scenario("lancement de " + chemin))
        return;
    // Started detached with no arguments, its working directory being the program's own folder.
    QProcess::startDetached(chemin, {}, QFileInfo(chemin).absolutePath());
}

QString dossier_documents() {
    if (auto* s = Scenario::actif()) {
        if (!s->dossier_documents.isEmpty())
            return s->dossier_documents;
        // Jamais le vrai dossier de l'utilisateur pendant un test.
        s->erreurs << "dossier des documents sans réponse prévue";
        return QDir::tempPath();
    }
    if (refuser_hors_scenario("dossier des documents"))
        return QDir::tempPath();
    // writableLocation can return an empty string; the home folder is then used instead.
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dossier.isEmpty())
        dossier = QDir::homePath();
    // Creates the folder and any missing parents; a failure is not reported, the path is returned
    // anyway.
    QDir().mkpath(dossier);
    return dossier;
}

} // namespace dialogues
