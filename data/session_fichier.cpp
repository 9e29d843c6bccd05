#include "data/session_fichier.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <memory>
#include <optional>

#include "data/copies_anciennes.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"

using Ton = QuestionsSession::Ton;

namespace {
const QString question_enregistrement =
    QStringLiteral("Voulez vous enregistrer les modifications apportées au fichier ?");
} // namespace

EnregistrementOuvert enregistrement_du_programme() {
    return {fichier, fichier_modifie, nom_fichier_suivi, titre_fichier};
}

SessionFichier::SessionFichier(EnregistrementOuvert en, QuestionsSession& q, const Proprietaire& p, QObject* parent)
    : QObject(parent), e(en), questions(q), moi(p), historique_(en.f, &en.modifie, &en.titre), copie_(*this) {
    // Revenu par Annuler à l'état du disque : la copie de récupération n'a plus rien à garder.
    connect(&historique_, &Historique::etat_restaure, this, [this] {
        if (!e.modifie)
            copie_.supprimer();
    });
}

SessionFichier::~SessionFichier() = default;

EnteteRecuperation SessionFichier::entete_copie() const {
    EnteteRecuperation h;
    h.fichier = origine;
    h.base = empreinte_;
    h.moment = QDateTime::currentDateTimeUtc();
    h.proprietaire = moi;
    return h;
}

void SessionFichier::inscrire_saisie(QObject* page, RangerSaisie ranger) {
    saisies.push_back({page, std::move(ranger)});
}

bool SessionFichier::ranger_saisies(bool commande) {
    for (const Saisie& s : saisies)
        if (s.page && !s.ranger(commande))
            return false;
    return true;
}

bool SessionFichier::demander_enregistrement() {
    // Ce qu'une page garde encore compte dans la question ; refusé, la commande s'arrête sur la page.
    if (!ranger_saisies())
        return false;
    // "Oui" puis un enregistrement qui n'a pas eu lieu (boîte annulée, "Non" à l'écrasement, échec) arrête la
    // commande : les modifications ne doivent pas se perdre.
    return !(e.modifie && questions.confirmer(question_enregistrement, Ton::question) &&
             enregistrer_sous() != Enregistrement::fait);
}

SessionFichier::Acces SessionFichier::verrouiller(const QString& chemin, Proprietaire* nouveau) {
    if (meme_fichier(chemin, verrou_tenu)) {
        *nouveau = proprietaire_verrou;
        return Acces::ecriture;
    }
    Proprietaire p = moi;
    p.depuis = QDateTime::currentDateTimeUtc();
    const Verrouillage v = prendre_verrou(chemin, p);
    switch (v.etat) {
    case EtatVerrou::pris: *nouveau = p; return Acces::ecriture;
    // Dossier en lecture seule, support amovible… : le verrou ne protège rien de plus, le fichier s'ouvre.
    case EtatVerrou::impossible: return Acces::ecriture;
    case EtatVerrou::tenu: break;
    }
    switch (questions.choisir(message_fichier_deja_ouvert(chemin, v.autre),
                              {"Lecture seule", "Ouvrir quand même", "Annuler"}, Ton::avertissement)) {
    case 0: return Acces::lecture_seule;
    case 1:
        if (forcer_verrou(chemin, p))
            *nouveau = p;
        return Acces::ecriture;
    default: return Acces::annule;
    }
}

QList<CopieRecuperation> SessionFichier::copies_a_offrir(const QString& fichier_suivi,
                                                         const QStringList& deja_proposees) {
    QList<CopieRecuperation> copies;
    for (const CopieRecuperation& c : copies_abandonnees(dossier_recuperation_effectif())) {
        if (c.chemin == copie_.reprise() || deja_proposees.contains(c.chemin) ||
            (!fichier_suivi.isEmpty() && !meme_fichier(c.entete.fichier, fichier_suivi)))
            continue;
        // Sans modification à rendre (déjà enregistrée, ou revenue à la version lue), elle ne sert plus à rien.
        if (!copie_a_proposer(c)) {
            effacer_fichier(c.chemin);
            continue;
        }
        copies << c;
    }
    return copies;
}

SessionFichier::Proposition SessionFichier::proposer(const CopieRecuperation& c) {
    if (questions.confirmer(message_recuperation(c), Ton::question))
        return Proposition::reprise;
    // Gardée, elle est proposée de nouveau à chaque ouverture de son fichier et au lancement suivant.
    if (!questions.confirmer("Supprimer définitivement ces modifications ?", Ton::avertissement))
        return Proposition::gardee;
    effacer_fichier(c.chemin);
    return Proposition::supprimee;
}

bool SessionFichier::ouvrir(const QString& chemin) {
    return ouvrir_avec(chemin, nullptr, {});
}

bool SessionFichier::ouvrir_avec(const QString& chemin_donne, const CopieRecuperation* reprise,
                                 const QStringList& deja_proposees) {
    // Un chemin relatif (ligne de commande) ne dirait plus rien à une copie de récupération lue d'ailleurs.
    const QString chemin = QFileInfo(chemin_donne).absoluteFilePath();
    Proprietaire nouveau;
    const Acces acces = verrouiller(chemin, &nouveau);
    if (acces == Acces::annule)
        return false;
    const bool verrou_pris = nouveau.pid != 0 && !meme_fichier(chemin, verrou_tenu);
    std::optional<CopieRecuperation> copie_reprise;
    if (reprise) {
        copie_reprise = *reprise;
    } else {
        // La plus récente d'abord ; chacune gardée laisse proposer la suivante.
        for (const CopieRecuperation& c : copies_a_offrir(chemin, deja_proposees))
            if (proposer(c) == Proposition::reprise) {
                copie_reprise = c;
                break;
            }
    }
    QString erreur;
    bool recupere = false;
    // La copie reprise est une action comme une autre : Annuler rend le fichier tel qu'il est sur le disque.
    std::unique_ptr<TFichierSuivi> disque;
    if (copie_reprise) {
        disque = std::make_unique<TFichierSuivi>();
        if (!lire_fichier_suivi(chemin, *disque, &erreur))
            disque.reset();
        recupere = lire_copie_recuperation(copie_reprise->chemin, e.f, &erreur);
        if (!recupere)
            questions.informer(erreur, Ton::erreur);
    }
    // Un fichier illisible ou de mauvaise taille est refusé : le fichier ouvert reste tel quel.
    if (!recupere && !lire_fichier_suivi(chemin, e.f, &erreur)) {
        if (verrou_pris)
            rendre_verrou(chemin, nouveau);
        questions.informer(erreur, Ton::erreur);
        return false;
    }
    if (!meme_fichier(chemin, verrou_tenu)) {
        rendre_le_verrou();
        if (verrou_pris) {
            verrou_tenu = chemin;
            proprietaire_verrou = nouveau;
        }
    }
    copie_.supprimer();
    if (recupere) {
        // Les modifications reprises portent sur la version lue avant l'arrêt : si le fichier a été enregistré
        // ailleurs depuis, l'enregistrement le demandera.
        empreinte_ = copie_reprise->entete.base;
        copie_.reprendre(copie_reprise->chemin);
    } else {
        empreinte_ = empreinte_des_octets(&e.f, sizeof e.f);
    }
    lecture_seule_ = acces == Acces::lecture_seule;
    mettre_en_place(chemin, chemin, recupere, recupere ? disque.get() : nullptr);
    if (recupere)
        copie_.copier_maintenant();
    return true;
}

bool SessionFichier::reprendre_sans_fichier(const CopieRecuperation& c) {
    QString erreur;
    if (!lire_copie_recuperation(c.chemin, e.f, &erreur)) {
        questions.informer(erreur, Ton::erreur);
        return false;
    }
    rendre_le_verrou();
    copie_.supprimer();
    copie_.reprendre(c.chemin);
    empreinte_ = {};
    lecture_seule_ = false;
    // Le fichier n'existe plus : "Enregistrer sous" choisira où le remettre.
    mettre_en_place(QString(), c.entete.fichier, true);
    copie_.copier_maintenant();
    return true;
}

void SessionFichier::mettre_en_place(const QString& chemin, const QString& origine_, bool modifie,
                                     const TFichierSuivi* disque) {
    e.modifie = modifie;
    e.titre = origine_.isEmpty() ? QString() : " - " + QFileInfo(origine_).fileName();
    e.chemin = chemin;
    origine = origine_;
    if (disque) {
        // L'historique part du fichier lu sur le disque ; la copie reprise en est la première action.
        const auto reprise = std::make_unique_for_overwrite<TFichierSuivi>();
        std::memcpy(static_cast<void*>(reprise.get()), &e.f, sizeof e.f);
        std::memcpy(static_cast<void*>(&e.f), disque, sizeof e.f);
        historique_.commencer();
        std::memcpy(static_cast<void*>(&e.f), reprise.get(), sizeof e.f);
        historique_.modification_faite("Reprendre la copie de récupération");
    } else {
        // Des modifications reprises d'une copie sans fichier lisible ne sont pas celles du disque.
        historique_.commencer(!modifie);
    }
    emit nouvel_enregistrement();
}

bool SessionFichier::lancer(const QString& fichier_donne) {
    QStringList proposees;
    bool change = false;
    // Copie reprise à ce lancement, dont l'enregistrement tient encore les modifications.
    std::optional<CopieRecuperation> reprise;
    // Une copie reprise juste avant ne se perd pas sans question ; sans enregistrement, on en reste là. "Non" n'en
    // jette rien : l'enseignant ne les a pas encore regardées, elles retournent dans leur copie, proposée de
    // nouveau comme une copie gardée.
    const auto laisser_la_reprise = [&] {
        if (!demander_enregistrement())
            return false;
        if (reprise && e.modifie) {
            QString erreur;
            if (!copie_.rendre(*reprise, &erreur)) {
                questions.informer(erreur, Ton::erreur);
                return false;
            }
        }
        reprise.reset();
        return true;
    };
    for (const CopieRecuperation& c : copies_a_offrir(QString(), {})) {
        proposees << c.chemin;
        if (proposer(c) != Proposition::reprise)
            continue;
        if (!laisser_la_reprise())
            return change;
        const bool ouvert = !c.entete.fichier.isEmpty() && QFileInfo::exists(c.entete.fichier)
                                ? ouvrir_avec(c.entete.fichier, &c, {})
                                : reprendre_sans_fichier(c);
        if (ouvert && e.modifie)
            reprise = c;
        change = ouvert || change;
    }
    // Le fichier donné au lancement ne remplace pas sans question des modifications qui viennent d'être reprises,
    // et ne repropose pas les copies auxquelles on vient de répondre.
    if (!fichier_donne.isEmpty() && !(e.modifie && meme_fichier(fichier_donne, origine)) && laisser_la_reprise())
        change = ouvrir_avec(fichier_donne, nullptr, proposees) || change;
    return change;
}

void SessionFichier::changer_verrou(const QString& chemin) {
    if (meme_fichier(chemin, verrou_tenu))
        return;
    rendre_le_verrou();
    // Enregistré sous le nom d'un fichier qu'un autre programme tient : son verrou reste le sien.
    Proprietaire p = moi;
    p.depuis = QDateTime::currentDateTimeUtc();
    if (prendre_verrou(chemin, p).etat == EtatVerrou::pris) {
        verrou_tenu = chemin;
        proprietaire_verrou = p;
    }
}

void SessionFichier::rendre_le_verrou() {
    if (!verrou_tenu.isEmpty())
        rendre_verrou(verrou_tenu, proprietaire_verrou);
    verrou_tenu.clear();
}

void SessionFichier::quitter() {
    rendre_le_verrou();
    copie_.supprimer();
}

bool SessionFichier::tout_fermer() {
    if (!demander_enregistrement())
        return false;
    vider_enregistrement(e.f, false);
    quitter();
    empreinte_ = {};
    lecture_seule_ = false;
    mettre_en_place(QString(), QString(), false);
    return true;
}

bool SessionFichier::ecrasement_accepte(const QString& chemin) {
    // Seul le fichier ouvert a une version connue ; disparu entre-temps, il est simplement écrit de nouveau.
    if (!empreinte_.existe || !meme_fichier(chemin, e.chemin) ||
        comparer_au_disque(chemin, empreinte_) != EtatSurDisque::modifie)
        return true;
    return questions.confirmer(
        QString("Le fichier « %1 » a été modifié par un autre poste depuis son ouverture. L'écraser ?")
            .arg(QFileInfo(chemin).fileName()),
        Ton::avertissement);
}

bool SessionFichier::ecrire(const QString& chemin) {
    // La version précédente est gardée de côté ; sans copie possible, l'enregistrement se fait quand même,
    // et l'utilisateur en est prévenu une fois.
    QString erreur;
    const QString dossier = dossier_copies.isEmpty() ? dossier_copies_par_defaut() : dossier_copies;
    if (!copier_version_precedente(chemin, dossier, QDateTime::currentDateTime(), &erreur) &&
        !copie_impossible_signalee) {
        copie_impossible_signalee = true;
        questions.informer(erreur + "\nL'enregistrement se fait quand même, sans copie de l'ancien fichier.",
                           Ton::avertissement);
    }
    if (!ecrire_fichier_suivi(chemin, e.f, &erreur)) {
        questions.informer(erreur, Ton::erreur);
        return false;
    }
    e.modifie = false;
    empreinte_ = empreinte_des_octets(&e.f, sizeof e.f);
    historique_.enregistre();
    copie_.supprimer();
    emit enregistrement_ecrit();
    return true;
}

bool SessionFichier::enregistrer() {
    if (!ranger_saisies() || lecture_seule_ || e.chemin.isEmpty() || (pret_a_enregistrer && !pret_a_enregistrer()))
        return false;
    // Refusé : rien n'est écrit, et l'enregistrement sous un autre nom est proposé aussitôt.
    if (!ecrasement_accepte(e.chemin))
        return enregistrer_sous() == Enregistrement::fait;
    return ecrire(e.chemin);
}

SessionFichier::Enregistrement SessionFichier::enregistrer_sous() {
    if (!ranger_saisies())
        return Enregistrement::echoue;
    const QString chemin = questions.fichier_a_enregistrer();
    if (chemin.isEmpty())
        return Enregistrement::annule;
    const QString nom = QFileInfo(chemin).fileName();
    if (QFileInfo::exists(chemin) && !questions.confirmer("Ecraser " + nom + " ?", Ton::question))
        return Enregistrement::annule;
    if (pret_a_enregistrer && !pret_a_enregistrer())
        return Enregistrement::echoue;
    if (!ecrasement_accepte(chemin))
        return enregistrer_sous();
    if (!ecrire(chemin))
        return Enregistrement::echoue;
    changer_verrou(chemin);
    lecture_seule_ = false;
    e.chemin = chemin;
    origine = chemin;
    const QString ancien = e.titre;
    e.titre = " - " + nom;
    historique_.renomme();
    emit nom_change(ancien);
    return Enregistrement::fait;
}
