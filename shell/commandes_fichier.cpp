// Commandes du menu Fichier de la fenêtre principale : ouvrir, enregistrer, tout fermer.
#include <QFileInfo>

#include "data/copies_anciennes.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"
#include "shell/Ecran_principal.h"
#include "shell/TP_communs_trouves.h"
#include "shell/dialogues.h"
#include "shell/fusion_competences.h"

namespace {
const QString filtre_SCO = QStringLiteral("*.SCO (*.SCO *.sco)");
const QString question_enregistrement =
    QStringLiteral("Voulez vous enregistrer les modifications apportées au fichier ?");
} // namespace

bool Ecran_principal::demander_enregistrement() {
    // Un enregistrement qui échoue arrête la commande : les modifications ne doivent pas se perdre.
    return !(fichier_modifie && dialogues::confirmer(question_enregistrement) &&
             enregistrer_sous() == Enregistrement::echoue);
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
    // Un fichier illisible ou de mauvaise taille est refusé : le fichier ouvert reste tel quel.
    QString erreur;
    if (!lire_fichier_suivi(chemin, fichier, &erreur)) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return;
    }
    fichier_modifie = false;
    titre_fichier = " - " + QFileInfo(chemin).fileName();
    nom_fichier_suivi = chemin;
    ui.actionEnregistrer->setEnabled(true);
    activer_menus_TP();
    if (fichier.fusion)
        desactiver_menus_TP();
    emit fichier_ouvert();
    afficher_fenetre(ui.accueil);
}

bool Ecran_principal::pret_a_enregistrer() {
    return !valider_avant_enregistrement || valider_avant_enregistrement();
}

bool Ecran_principal::ecrire_fichier(const QString& chemin) {
    // La version précédente est gardée de côté ; sans copie possible, l'enregistrement se fait quand même,
    // et l'utilisateur en est prévenu une fois.
    QString erreur;
    const QString dossier = dossier_copies.isEmpty() ? dossier_copies_par_defaut() : dossier_copies;
    if (!copier_version_precedente(chemin, dossier, QDateTime::currentDateTime(), &erreur) &&
        !copie_impossible_signalee) {
        copie_impossible_signalee = true;
        dialogues::informer(erreur + "\nL'enregistrement se fait quand même, sans copie de l'ancien fichier.",
                            dialogues::Icone::Avertissement);
    }
    if (!ecrire_fichier_suivi(chemin, fichier, &erreur)) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return false;
    }
    fichier_modifie = false;
    emit enregistrement_fait();
    return true;
}

bool Ecran_principal::enregistrer_fichier_suivi() {
    return pret_a_enregistrer() && ecrire_fichier(nom_fichier_suivi);
}

Ecran_principal::Enregistrement Ecran_principal::enregistrer_sous() {
    const QString chemin = dialogues::fichier_a_enregistrer(dossier_programme, filtre_SCO, "SCO", "sans nom");
    relancer_rafraichissement();
    if (chemin.isEmpty())
        return Enregistrement::annule;
    const QString nom = QFileInfo(chemin).fileName();
    if (QFileInfo::exists(chemin) && !dialogues::confirmer("Ecraser " + nom + " ?"))
        return Enregistrement::annule;
    if (!pret_a_enregistrer() || !ecrire_fichier(chemin))
        return Enregistrement::echoue;
    nom_fichier_suivi = chemin;
    const QString ancien = titre_fichier;
    titre_fichier = " - " + nom;
    ui.actionEnregistrer->setEnabled(true);
    afficher_titre(ancien);
    return Enregistrement::fait;
}

void Ecran_principal::tout_fermer() {
    if (!demander_enregistrement())
        return;
    vider_fichier();
    fichier_modifie = false;
    const QString ancien = titre_fichier;
    titre_fichier.clear();
    nom_fichier_suivi.clear();
    afficher_titre(ancien);
    activer_menus_TP();
    emit fichier_ferme();
    afficher_fenetre(ui.accueil);
    ui.actionEnregistrer->setEnabled(false);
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
    // La marque de fusion est une modification du fichier : elle ne doit pas se perdre sans question.
    const bool marque = !fichier.fusion;
    fichier.fusion = true;
    const FusionCompetences fusion = fusionner_competences(fichier, fichier_import);
    if (marque || fusion.modifie)
        fichier_modifie = true;
    afficher_titre(ancien);
    TP_communs_trouves rapport(fusion.rapport, this);
    rapport.exec();
    afficher_fenetre(ui.accueil);
    desactiver_menus_TP();
}
