// Commandes du menu Fichier de la fenêtre principale : ouvrir, enregistrer, tout fermer.
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "data/copies_anciennes.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"
#include "shell/Ecran_principal.h"
#include "shell/TP_communs_trouves.h"
#include "shell/copie_secours.h"
#include "shell/dialogues.h"
#include "shell/fusion_competences.h"

namespace {
const QString filtre_SCO = QStringLiteral("*.SCO (*.SCO *.sco)");
const QString question_enregistrement =
    QStringLiteral("Voulez vous enregistrer les modifications apportées au fichier ?");
} // namespace

bool Ecran_principal::demander_enregistrement() {
    // "Oui" puis un enregistrement qui n'a pas eu lieu (boîte annulée, "Non" à l'écrasement, échec) arrête la
    // commande : les modifications ne doivent pas se perdre.
    return !(fichier_modifie && dialogues::confirmer(question_enregistrement) &&
             enregistrer_sous() != Enregistrement::fait);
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
    ouvrir_avec(chemin, nullptr);
}

Ecran_principal::Acces Ecran_principal::verrouiller(const QString& chemin, Verrou* nouveau) {
    if (meme_fichier(chemin, verrou_tenu.fichier)) {
        *nouveau = verrou_tenu;
        return Acces::ecriture;
    }
    const Proprietaire moi = ce_programme();
    const Verrouillage v = prendre_verrou(chemin, moi);
    switch (v.etat) {
    case EtatVerrou::pris: *nouveau = {chemin, moi}; return Acces::ecriture;
    // Dossier en lecture seule, support amovible… : le verrou ne protège rien de plus, le fichier s'ouvre.
    case EtatVerrou::impossible: return Acces::ecriture;
    case EtatVerrou::tenu: break;
    }
    switch (dialogues::choisir(message_fichier_deja_ouvert(chemin, v.autre),
                               {"Lecture seule", "Ouvrir quand même", "Annuler"}, dialogues::Icone::Avertissement)) {
    case 0: return Acces::lecture_seule;
    case 1:
        if (forcer_verrou(chemin, moi))
            *nouveau = {chemin, moi};
        return Acces::ecriture;
    default: return Acces::annule;
    }
}

void Ecran_principal::ouvrir_avec(const QString& chemin, const CopieRecuperation* reprise) {
    Verrou nouveau;
    const Acces acces = verrouiller(chemin, &nouveau);
    if (acces == Acces::annule)
        return;
    std::optional<CopieRecuperation> copie_reprise;
    if (reprise) {
        copie_reprise = *reprise;
    } else {
        // Seule la plus récente des copies de ce fichier est proposée, et pas de nouveau pendant la séance si
        // l'utilisateur a choisi de la garder pour plus tard.
        for (const CopieRecuperation& c : copies_abandonnees(dossier_recuperation_effectif()))
            if (meme_fichier(c.entete.fichier, chemin) && !copies_gardees.contains(c.chemin)) {
                if (copie_a_proposer(c) && proposer(c) == Proposition::reprise)
                    copie_reprise = c;
                break;
            }
    }
    QString erreur;
    bool recupere = false;
    if (copie_reprise) {
        recupere = lire_copie_recuperation(copie_reprise->chemin, fichier, &erreur);
        if (!recupere)
            dialogues::informer(erreur, dialogues::Icone::Erreur);
    }
    // Un fichier illisible ou de mauvaise taille est refusé : le fichier ouvert reste tel quel.
    if (!recupere && !lire_fichier_suivi(chemin, fichier, &erreur)) {
        if (!nouveau.fichier.isEmpty() && nouveau.fichier != verrou_tenu.fichier)
            rendre_verrou(nouveau.fichier, nouveau.moi);
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return;
    }
    if (nouveau.fichier != verrou_tenu.fichier) {
        rendre_le_verrou();
        verrou_tenu = nouveau;
    }
    copie->supprimer();
    if (recupere) {
        // Les modifications récupérées portent sur la version du fichier lue avant l'arrêt.
        empreinte = copie_reprise->entete.base;
        copie->reprendre(copie_reprise->chemin);
    } else {
        empreinte = empreinte_des_octets(&fichier, sizeof fichier);
    }
    lecture_seule = acces == Acces::lecture_seule;
    fichier_mis_en_place(chemin, chemin, recupere);
    if (recupere)
        copie->copier_maintenant();
}

bool Ecran_principal::reprendre_sans_fichier(const CopieRecuperation& c) {
    QString erreur;
    if (!lire_copie_recuperation(c.chemin, fichier, &erreur)) {
        dialogues::informer(erreur, dialogues::Icone::Erreur);
        return false;
    }
    rendre_le_verrou();
    copie->supprimer();
    copie->reprendre(c.chemin);
    empreinte = {};
    lecture_seule = false;
    // Le fichier n'existe plus : "Enregistrer sous" choisira où le remettre.
    fichier_mis_en_place(QString(), c.entete.fichier, true);
    copie->copier_maintenant();
    return true;
}

void Ecran_principal::fichier_mis_en_place(const QString& chemin, const QString& origine, bool modifie) {
    fichier_modifie = modifie;
    titre_fichier = origine.isEmpty() ? QString() : " - " + QFileInfo(origine).fileName();
    nom_fichier_suivi = chemin;
    chemin_origine = origine;
    ui.actionEnregistrer->setEnabled(!chemin.isEmpty() && !lecture_seule);
    activer_menus_TP();
    if (fichier.fusion)
        desactiver_menus_TP();
    emit fichier_ouvert();
    afficher_fenetre(ui.accueil);
}

Ecran_principal::Proposition Ecran_principal::proposer(const CopieRecuperation& c) {
    if (dialogues::confirmer(message_recuperation(c)))
        return Proposition::reprise;
    if (!dialogues::confirmer("Supprimer définitivement ces modifications ?", dialogues::Icone::Avertissement)) {
        copies_gardees << c.chemin;
        return Proposition::gardee;
    }
    QFile::remove(c.chemin);
    return Proposition::supprimee;
}

bool Ecran_principal::proposer_recuperations() {
    for (const CopieRecuperation& c : copies_abandonnees(dossier_recuperation_effectif())) {
        if (!copie_a_proposer(c) || copies_gardees.contains(c.chemin) || proposer(c) != Proposition::reprise)
            continue;
        if (!c.entete.fichier.isEmpty() && QFileInfo::exists(c.entete.fichier)) {
            ouvrir_avec(c.entete.fichier, &c);
            return meme_fichier(nom_fichier_suivi, c.entete.fichier) && fichier_modifie;
        }
        return reprendre_sans_fichier(c);
    }
    return false;
}

void Ecran_principal::demarrer(const QString& fichier_donne) {
    // En marche avant les propositions : des modifications reprises sont copiées de nouveau tout de suite.
    copie->demarrer();
    const bool repris = proposer_recuperations();
    // Le fichier donné au lancement ne remplace pas sans question des modifications qui viennent d'être reprises.
    if (!fichier_donne.isEmpty() && !(repris && meme_fichier(fichier_donne, chemin_origine)) &&
        demander_enregistrement())
        ouvrir_chemin(fichier_donne);
}

void Ecran_principal::copier_modifications() {
    copie->copier_maintenant();
}

void Ecran_principal::changer_verrou(const QString& chemin) {
    if (meme_fichier(chemin, verrou_tenu.fichier))
        return;
    rendre_le_verrou();
    // Enregistré sous le nom d'un fichier qu'un autre programme tient : son verrou reste le sien.
    const Proprietaire moi = ce_programme();
    if (prendre_verrou(chemin, moi).etat == EtatVerrou::pris)
        verrou_tenu = {chemin, moi};
}

void Ecran_principal::rendre_le_verrou() {
    if (!verrou_tenu.fichier.isEmpty())
        rendre_verrou(verrou_tenu.fichier, verrou_tenu.moi);
    verrou_tenu = {};
}

void Ecran_principal::fermer_protections() {
    rendre_le_verrou();
    copie->supprimer();
}

bool Ecran_principal::pret_a_enregistrer() {
    return !valider_avant_enregistrement || valider_avant_enregistrement();
}

bool Ecran_principal::ecrasement_accepte(const QString& chemin) {
    // Seul le fichier ouvert a une version connue ; disparu entre-temps, il est simplement écrit de nouveau.
    if (!empreinte.existe || !meme_fichier(chemin, nom_fichier_suivi) ||
        comparer_au_disque(chemin, empreinte) != EtatSurDisque::modifie)
        return true;
    return dialogues::confirmer(
        QString("Le fichier « %1 » a été modifié par un autre poste depuis son ouverture. L'écraser ?")
            .arg(QFileInfo(chemin).fileName()),
        dialogues::Icone::Avertissement);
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
    empreinte = empreinte_des_octets(&fichier, sizeof fichier);
    copie->supprimer();
    emit enregistrement_fait();
    return true;
}

bool Ecran_principal::enregistrer_fichier_suivi() {
    if (lecture_seule || nom_fichier_suivi.isEmpty() || !pret_a_enregistrer())
        return false;
    // Refusé : rien n'est écrit, et l'enregistrement sous un autre nom est proposé aussitôt.
    if (!ecrasement_accepte(nom_fichier_suivi))
        return enregistrer_sous() == Enregistrement::fait;
    return ecrire_fichier(nom_fichier_suivi);
}

Ecran_principal::Enregistrement Ecran_principal::enregistrer_sous() {
    const QString chemin = dialogues::fichier_a_enregistrer(dossier_programme, filtre_SCO, "SCO", "sans nom");
    relancer_rafraichissement();
    if (chemin.isEmpty())
        return Enregistrement::annule;
    const QString nom = QFileInfo(chemin).fileName();
    if (QFileInfo::exists(chemin) && !dialogues::confirmer("Ecraser " + nom + " ?"))
        return Enregistrement::annule;
    if (!pret_a_enregistrer())
        return Enregistrement::echoue;
    if (!ecrasement_accepte(chemin))
        return enregistrer_sous();
    if (!ecrire_fichier(chemin))
        return Enregistrement::echoue;
    changer_verrou(chemin);
    lecture_seule = false;
    nom_fichier_suivi = chemin;
    chemin_origine = chemin;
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
    fermer_protections();
    empreinte = {};
    lecture_seule = false;
    chemin_origine.clear();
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
