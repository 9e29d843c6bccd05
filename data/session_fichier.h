#pragma once
// Session du fichier de suivi ouvert : son chemin, son verrou, l'empreinte de la version lue ou écrite, la
// lecture seule, le fichier d'origine et la copie de récupération, avec la décision de chaque étape (ce qu'il
// faut demander, ce que fait chaque réponse). La fenêtre principale montre les boîtes et rend les réponses ;
// aucune autre ne garde un morceau de cet état. Sans widget : les tests la mènent sans fenêtre.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "data/copie_secours.h"
#include "data/empreinte_fichier.h"
#include "data/historique.h"
#include "data/recuperation.h"
#include "data/verrou_fichier.h"

// Ce que la session demande à l'utilisateur : la fenêtre le montre par le service de dialogue.
class QuestionsSession {
public:
    enum class Ton { question, avertissement, information, erreur };
    virtual ~QuestionsSession() = default;
    // Oui / Non ; vrai pour Oui.
    virtual bool confirmer(const QString& texte, Ton ton) = 0;
    virtual void informer(const QString& texte, Ton ton) = 0;
    // Rang du bouton choisi ; le dernier est celui d'Echap.
    virtual int choisir(const QString& texte, const QStringList& boutons, Ton ton) = 0;
    // Chemin choisi dans la boîte "Enregistrer sous", vide si elle est annulée.
    virtual QString fichier_a_enregistrer() = 0;
};

// L'enregistrement et les valeurs que la session tient à jour ; le programme lui donne les siennes (fichier,
// fichier_modifie, nom_fichier_suivi, titre_fichier), que tant de fenêtres lisent.
struct EnregistrementOuvert {
    TFichierSuivi& f;
    bool& modifie;
    QString& chemin; // où "Enregistrer le fichier de suivi" écrit ; vide : aucun
    QString& titre;  // " - " et le nom du fichier, ou vide
};
EnregistrementOuvert enregistrement_du_programme();

class SessionFichier : public QObject {
    Q_OBJECT
public:
    SessionFichier(EnregistrementOuvert e, QuestionsSession& questions, const Proprietaire& moi = ce_programme(),
                   QObject* parent = nullptr);
    // Rien n'est rendu ni effacé ici : un programme qui s'arrête sans quitter laisse son verrou et sa copie,
    // comme après un arrêt imprévu. Quitter, c'est quitter().
    ~SessionFichier() override;

    const TFichierSuivi& enregistrement() const { return e.f; }
    bool modifie() const { return e.modifie; }
    const QString& chemin() const { return e.chemin; }
    // Ouvert en lecture seule : un autre programme tient le fichier.
    bool lecture_seule() const { return lecture_seule_; }
    const QString& verrou() const { return verrou_tenu; }
    const Proprietaire& proprietaire() const { return moi; }
    const EmpreinteFichier& empreinte() const { return empreinte_; }
    CopieSecours& copie() { return copie_; }
    // Historique des modifications de l'enregistrement ouvert : il repart à chaque ouverture et à "Tout fermer",
    // son état propre est celui que le dernier enregistrement a écrit ; la marque de modification le suit.
    Historique& historique() { return historique_; }
    // En-tête de la prochaine copie de récupération : d'où vient l'enregistrement, sur quelle version.
    EnteteRecuperation entete_copie() const;

    // Saisie qu'une page garde hors de l'enregistrement (une grille où l'on tape) : `ranger` l'y range par
    // modification_faite, une action à annuler ; faux si les règles la refusent. La session la fait ranger avant
    // tout ce qui lit l'enregistrement ou y met fin. `commande` vrai : une commande de l'utilisateur le demande, un
    // refus montre le message de la page ; faux : la copie de récupération, sans message, et un éditeur qui finit
    // par son propre "Valider" n'y range rien.
    using RangerSaisie = std::function<bool(bool commande)>;
    void inscrire_saisie(QObject* page, RangerSaisie ranger);
    // Faux si une saisie est refusée : la commande qui demandait s'arrête.
    bool ranger_saisies(bool commande = true);

    // Posé par la fenêtre : prépare l'enregistrement avant de l'écrire (seuils par défaut rendus explicites) par
    // modification_faite ; faux si c'est impossible, le message déjà montré.
    std::function<bool()> pret_a_enregistrer;

    // "Voulez vous enregistrer les modifications apportées au fichier ?" ; faux quand l'utilisateur a voulu
    // enregistrer et que l'enregistrement n'a pas eu lieu : la commande qui demandait s'arrête.
    bool demander_enregistrement();
    bool enregistrer();
    enum class Enregistrement { fait, annule, echoue };
    Enregistrement enregistrer_sous();
    // Ouvre ce fichier (verrou, copie de récupération à proposer, lecture) ; faux si rien n'a changé.
    bool ouvrir(const QString& chemin);
    // "Tout fermer" : faux si la question d'enregistrement arrête la commande.
    bool tout_fermer();
    // Au lancement : les copies abandonnées sont proposées, puis le fichier donné (s'il y en a un) est ouvert.
    // Vrai si l'enregistrement a changé.
    bool lancer(const QString& fichier_donne = {});
    // Sortie normale : le verrou est rendu, la copie de récupération effacée.
    void quitter();
    void rendre_le_verrou();

signals:
    // Un autre enregistrement est en place (ouvert, repris d'une copie, fermé).
    void nouvel_enregistrement();
    // L'enregistrement vient d'être écrit : c'est désormais l'état enregistré.
    void enregistrement_ecrit();
    // Le nom du fichier a changé ("Enregistrer sous") ; `ancien_titre` est le titre d'avant.
    void nom_change(const QString& ancien_titre);

private:
    enum class Acces { ecriture, lecture_seule, annule };
    // `nouveau` reçoit le propriétaire du verrou tenu sur ce fichier, ou reste vide (pid 0) sans verrou.
    Acces verrouiller(const QString& chemin, Proprietaire* nouveau);
    enum class Proposition { reprise, gardee, supprimee };
    Proposition proposer(const CopieRecuperation& c);
    bool ouvrir_avec(const QString& chemin, const CopieRecuperation* reprise, const QStringList& deja_proposees);
    bool reprendre_sans_fichier(const CopieRecuperation& c);
    // `disque` : le fichier tel que lu sur le disque quand l'enregistrement vient d'une copie reprise.
    void mettre_en_place(const QString& chemin, const QString& origine, bool modifie,
                         const TFichierSuivi* disque = nullptr);
    bool ecrasement_accepte(const QString& chemin);
    bool ecrire(const QString& chemin);
    void changer_verrou(const QString& chemin);
    // Copies abandonnées de ce fichier (de tous, s'il est vide) qui portent des modifications, la plus récente
    // d'abord ; celles qui n'en portent plus sont effacées.
    QList<CopieRecuperation> copies_a_offrir(const QString& fichier, const QStringList& deja_proposees);

    EnregistrementOuvert e;
    QuestionsSession& questions;
    Proprietaire moi;
    QString verrou_tenu; // fichier dont ce programme tient le verrou ; vide : aucun
    Proprietaire proprietaire_verrou;
    bool lecture_seule_ = false;
    // Version du fichier lue ou écrite en dernier : un enregistrement vérifie que le disque l'a encore.
    EmpreinteFichier empreinte_;
    // Fichier d'où vient l'enregistrement (celui d'une copie reprise dont le fichier a disparu, ou le fichier
    // ouvert), pour l'en-tête des copies de récupération.
    QString origine;
    bool copie_impossible_signalee = false;
    struct Saisie {
        QPointer<QObject> page;
        RangerSaisie ranger;
    };
    std::vector<Saisie> saisies;
    Historique historique_;
    CopieSecours copie_;
};
