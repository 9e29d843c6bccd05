#pragma once
#include <QMainWindow>
#include <functional>

#include "data/empreinte_fichier.h"
#include "data/recuperation.h"
#include "data/verrou_fichier.h"
#include "ui_Ecran_principal.h"

class CopieSecours;

// Fenêtre principale : porte le menu et affiche une seule page à la fois.
class Ecran_principal : public QMainWindow {
    Q_OBJECT
public:
    explicit Ecran_principal(QWidget* parent = nullptr);
    ~Ecran_principal() override;

    Ui::Ecran_principal ui;

    // Cache toutes les pages et montre celle-ci, à sa taille, avec ou sans le menu principal (la fenêtre
    // s'agrandit de la barre de menu : la page garde toute sa taille).
    void afficher_fenetre(QWidget* page);
    void ajouter_page(QWidget* page, QSize taille, bool menu_visible);
    QWidget* accueil() const { return ui.accueil; }
    // Commande du menu de ce nom d'objet ; celles que le formulaire ne déclare pas sont créées par le menu.
    QAction* action(const QString& nom) const;

    // Posé par les paramètres : vrai quand leur saisie est rangée et que le fichier peut être écrit.
    std::function<bool()> valider_avant_enregistrement;

    void activer_menus_TP();
    void desactiver_menus_TP();
    void relancer_rafraichissement() { emit rafraichissement(); }

    // Commandes du menu Fichier.
    void ouvrir_fichier_suivi();
    // Ouvre ce fichier comme si l'utilisateur l'avait choisi (fichier donné au lancement du programme).
    void ouvrir_chemin(const QString& chemin);
    // Au lancement : les copies de récupération laissées par un arrêt imprévu sont proposées, le fichier donné
    // au lancement (s'il y en a un) est ouvert, puis la copie de récupération se tient à jour pendant le travail.
    void demarrer(const QString& fichier_donne = {});
    // Faux si aucune n'a été reprise.
    bool proposer_recuperations();
    // Après "Valider la notation" : la copie de récupération est écrite tout de suite.
    void copier_modifications();
    CopieSecours* copie_secours() const { return copie; }
    // Ouvert en lecture seule : un autre programme tient le fichier.
    bool en_lecture_seule() const { return lecture_seule; }
    bool enregistrer_fichier_suivi();
    enum class Enregistrement { fait, annule, echoue };
    Enregistrement enregistrer_sous();
    void tout_fermer();
    // Faux si l'utilisateur a voulu enregistrer et que l'enregistrement n'a pas eu lieu : la commande s'arrête.
    bool demander_enregistrement();
    // `chemin` reçoit le fichier lu, quand il est demandé.
    bool lire_fichier_import(QString* chemin = nullptr);
    void importer_competences();
    // Question posée avant de quitter (fermeture, MAJ), avant celle du fichier de suivi (une fiche modifiée…) ;
    // faux arrête la commande.
    void ajouter_question_fermeture(std::function<bool()> question) { questions_fermeture.push_back(question); }

signals:
    // Les grilles qui dépendent du fichier ouvert se redessinent.
    void rafraichissement();
    // Le fichier ouvert vient d'être écrit sur le disque.
    void enregistrement_fait();
    // Un fichier de suivi vient d'être ouvert ; "Tout fermer" vient de le fermer.
    void fichier_ouvert();
    void fichier_ferme();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void construire_menu();
    void placer_libelles();
    QString titre_accueil() const;
    void afficher_titre(const QString& ancien_titre_fichier);
    void ouvrir_aide(const QString& nom, const QString& message, bool avec_icone);
    void mise_a_jour();
    bool pret_a_enregistrer();
    bool ecrasement_accepte(const QString& chemin);
    bool ecrire_fichier(const QString& chemin);
    struct Verrou {
        QString fichier; // vide : aucun
        Proprietaire moi;
    };
    enum class Acces { ecriture, lecture_seule, annule };
    Acces verrouiller(const QString& chemin, Verrou* nouveau);
    void changer_verrou(const QString& chemin);
    void rendre_le_verrou();
    void fermer_protections();
    enum class Proposition { reprise, gardee, supprimee };
    Proposition proposer(const CopieRecuperation& c);
    bool reprendre_sans_fichier(const CopieRecuperation& c);
    void ouvrir_avec(const QString& chemin, const CopieRecuperation* reprise);
    void fichier_mis_en_place(const QString& chemin, const QString& origine, bool modifie);
    QString legende(QWidget* page) const;
    bool questions_fermeture_posees();

    bool sortie_sans_question = false;
    bool copie_impossible_signalee = false;
    bool lecture_seule = false;
    Verrou verrou_tenu;
    // Version du fichier lue ou écrite en dernier : un enregistrement vérifie que le disque l'a encore.
    EmpreinteFichier empreinte;
    // Fichier d'où vient l'enregistrement (celui d'une copie récupérée dont le fichier a disparu, ou le fichier
    // ouvert), pour l'en-tête des copies de récupération.
    QString chemin_origine;
    CopieSecours* copie = nullptr;
    // Copies de récupération que l'utilisateur garde pour une autre fois : plus proposées pendant la séance.
    QStringList copies_gardees;
    std::vector<std::function<bool()>> questions_fermeture;
};

// La fenêtre principale unique du programme (nulle avant sa création).
extern Ecran_principal* ecran_principal;
void afficher_fenetre(QWidget* page);
void relancer_rafraichissement();
// "Valider la notation" : copie de récupération des notes tout de suite.
void copier_modifications();
