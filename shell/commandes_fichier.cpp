// Commandes du menu Fichier de la fenêtre principale : ouvrir, enregistrer, tout fermer. Les décisions sont
// celles de la session du fichier ; la fenêtre montre ses questions et se met à jour.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "data/fichiers.h"
#include "data/globales.h"
#include "data/historique.h"
#include "data/routines.h"
#include "shell/Ecran_principal.h"
#include "shell/TP_communs_trouves.h"
#include "shell/dialogues.h"
#include "shell/fusion_competences.h"

namespace {
const QString filtre_SCO = QStringLiteral("*.SCO (*.SCO *.sco)");

dialogues::Icone icone(QuestionsSession::Ton ton) {
    switch (ton) {
    case QuestionsSession::Ton::question: return dialogues::Icone::Question;
    case QuestionsSession::Ton::avertissement: return dialogues::Icone::Avertissement;
    case QuestionsSession::Ton::information: return dialogues::Icone::Information;
    case QuestionsSession::Ton::erreur: return dialogues::Icone::Erreur;
    }
    return dialogues::Icone::Aucune;
}

// Les questions de la session, montrées par le service de dialogue.
class QuestionsFenetre : public QuestionsSession {
public:
    explicit QuestionsFenetre(Ecran_principal* f) : fenetre(f) {}
    bool confirmer(const QString& texte, Ton ton) override { return dialogues::confirmer(texte, icone(ton)); }
    void informer(const QString& texte, Ton ton) override { dialogues::informer(texte, icone(ton)); }
    int choisir(const QString& texte, const QStringList& boutons, Ton ton) override {
        return dialogues::choisir(texte, boutons, icone(ton));
    }
    QString fichier_a_enregistrer() override {
        const QString chemin = dialogues::fichier_a_enregistrer(dossier_programme, filtre_SCO, "SCO", "sans nom");
        fenetre->relancer_rafraichissement();
        return chemin;
    }

private:
    Ecran_principal* fenetre;
};
} // namespace

void Ecran_principal::preparer_session() {
    questions = std::make_unique<QuestionsFenetre>(this);
    session_ = new SessionFichier(enregistrement_du_programme(), *questions, ce_programme(), this);
    session_->historique().rendre_courant();
    session_->pret_a_enregistrer = [this] { return !valider_avant_enregistrement || valider_avant_enregistrement(); };
    connect(session_, &SessionFichier::nouvel_enregistrement, this, &Ecran_principal::fichier_mis_en_place);
    connect(session_, &SessionFichier::enregistrement_ecrit, this, &Ecran_principal::enregistrement_fait);
    connect(session_, &SessionFichier::nom_change, this, [this](const QString& ancien) {
        ui.actionEnregistrer->setEnabled(true);
        afficher_titre(ancien);
    });
    connect(&session_->copie(), &CopieSecours::echec, this, [this](const QString& message) {
        echec_copie = message;
        // Jamais au milieu d'une commande : après, quand la boucle d'événements reprend la main.
        QTimer::singleShot(0, this, &Ecran_principal::signaler_echec_copie);
    });
}

void Ecran_principal::signaler_echec_copie() {
    // Une boîte ou un menu est déjà ouvert : le message attend qu'il se ferme.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(1000, this, &Ecran_principal::signaler_echec_copie);
        return;
    }
    dialogues::informer(echec_copie, dialogues::Icone::Avertissement);
}

bool Ecran_principal::demander_enregistrement() {
    return session_->demander_enregistrement();
}

void Ecran_principal::ouvrir_fichier_suivi() {
    if (!demander_enregistrement())
        return;
    const QString chemin = dialogues::fichier_a_ouvrir(dossier_programme, filtre_SCO, "SCO");
    relancer_rafraichissement();
    if (!chemin.isEmpty())
        ouvrir_chemin(chemin);
}

void Ecran_principal::ouvrir_chemin(const QString& chemin) {
    session_->ouvrir(chemin);
}

void Ecran_principal::demarrer(const QString& fichier_donne) {
    // En marche avant les propositions : des modifications reprises sont copiées de nouveau tout de suite.
    session_->copie().demarrer();
    session_->lancer(fichier_donne);
}

void Ecran_principal::copier_modifications() {
    session_->copie().copier_maintenant();
}

// Un autre enregistrement est en place (ouvert, repris, fermé) : titre, commandes et pages le suivent.
void Ecran_principal::fichier_mis_en_place() {
    const bool ferme = nom_fichier_suivi.isEmpty() && titre_fichier.isEmpty();
    ui.actionEnregistrer->setEnabled(!nom_fichier_suivi.isEmpty() && !session_->lecture_seule());
    activer_menus_TP();
    if (fichier.fusion)
        desactiver_menus_TP();
    ui.accueil->setWindowTitle(titre_accueil());
    if (ferme)
        emit fichier_ferme();
    else
        emit fichier_ouvert();
    afficher_fenetre(ui.accueil);
}

bool Ecran_principal::enregistrer_fichier_suivi() {
    return session_->enregistrer();
}

Ecran_principal::Enregistrement Ecran_principal::enregistrer_sous() {
    return session_->enregistrer_sous();
}

void Ecran_principal::tout_fermer() {
    session_->tout_fermer();
}

bool Ecran_principal::lire_fichier_import(QString* chemin_lu) {
    const QString chemin = dialogues::fichier_a_ouvrir(dossier_programme, filtre_SCO, "SCO");
    relancer_rafraichissement();
    if (chemin.isEmpty())
        return false;
    if (QFileInfo(chemin).fileName() == QFileInfo(nom_fichier_suivi).fileName()) {
        dialogues::informer("Vous ne pouvez pas importer un fichier déjà ouvert");
        return false;
    }
    vider_fichier_import();
    QString erreur;
    if (!lire_fichier_suivi(chemin, fichier_import, &erreur)) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return false;
    }
    if (chemin_lu)
        *chemin_lu = chemin;
    return true;
}

void Ecran_principal::importer_competences() {
    if (titre_fichier.isEmpty()) {
        dialogues::informer("Pour importer un fichier, vous devez avoir ouvert un fichier de suivi");
        return;
    }
    if (!demander_enregistrement())
        return;
    QString chemin;
    if (!lire_fichier_import(&chemin))
        return;
    // nom_fichier_suivi reste celui du fichier ouvert : "Enregistrer" y écrit le fichier fusionné.
    const QString ancien = titre_fichier;
    titre_fichier = " - Fichier importation - " + QFileInfo(chemin).fileName();
    // La marque de fusion est une modification du fichier : elle s'annule avec le reste.
    fichier.fusion = true;
    const FusionCompetences fusion = fusionner_competences(fichier, fichier_import);
    modification_faite("Importer des compétences");
    afficher_titre(ancien);
    TP_communs_trouves rapport(fusion.rapport, this);
    rapport.exec();
    afficher_fenetre(ui.accueil);
    desactiver_menus_TP();
}
