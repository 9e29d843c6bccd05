#pragma once
#include <QMainWindow>
#include <QUndoGroup>
#include <functional>
#include <memory>

#include "data/session_fichier.h"
#include "ui_Ecran_principal.h"

// Fenêtre principale : porte le menu et affiche une seule page à la fois.
class Ecran_principal : public QMainWindow {
    Q_OBJECT
public:
    explicit Ecran_principal(QWidget* parent = nullptr);
    ~Ecran_principal() override;

    Ui::Ecran_principal ui;

    // Cache toutes les pages et montre celle-ci avec ou sans le menu principal, à la taille de son contenu dans la
    // place que l'écran laisse (la barre de menu s'y ajoute au-dessus) ; `taille` est la taille de son dessin.
    void afficher_fenetre(QWidget* page);
    void ajouter_page(QWidget* page, QSize taille, bool menu_visible);
    QWidget* accueil() const { return ui.accueil; }
    // Commande du menu de ce nom d'objet ; celles que le formulaire ne déclare pas sont créées par le menu.
    QAction* action(const QString& nom) const;

    // Posé par les paramètres : vrai quand leur saisie est rangée et que le fichier peut être écrit.
    std::function<bool()> valider_avant_enregistrement;

    // Page qui garde des changements jusqu'à son propre "Valider" : "Annuler" et "Rétablir" n'y font rien.
    static void page_de_saisie(QWidget* page) { page->setProperty("page_de_saisie", true); }

    void activer_menus_TP();
    void desactiver_menus_TP();
    void relancer_rafraichissement() { emit rafraichissement(); }

    // Le fichier ouvert : chemin, verrou, empreinte, copie de récupération et décisions de chaque commande.
    SessionFichier& session() { return *session_; }

    // Commandes du menu Fichier.
    void ouvrir_fichier_suivi();
    // Ouvre ce fichier comme si l'utilisateur l'avait choisi (fichier donné au lancement du programme).
    void ouvrir_chemin(const QString& chemin);
    // Au lancement : les copies de récupération laissées par un arrêt imprévu sont proposées, le fichier donné
    // au lancement (s'il y en a un) est ouvert, puis la copie de récupération se tient à jour pendant le travail.
    void demarrer(const QString& fichier_donne = {});
    // Après "Valider la notation" : la copie de récupération est écrite tout de suite.
    void copier_modifications();
    CopieSecours* copie_secours() { return &session_->copie(); }
    bool en_lecture_seule() const { return session_->lecture_seule(); }
    bool enregistrer_fichier_suivi();
    using Enregistrement = SessionFichier::Enregistrement;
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
    // Un menu de la barre va s'ouvrir.
    void avant_menu(QMenu* menu);

signals:
    // Les grilles qui dépendent du fichier ouvert se redessinent.
    void rafraichissement();
    // Le fichier ouvert vient d'être écrit sur le disque.
    void enregistrement_fait();
    // Un fichier de suivi vient d'être ouvert ; "Tout fermer" vient de le fermer.
    void fichier_ouvert();
    void fichier_ferme();
    // "Annuler" ou "Rétablir" vient de changer le fichier : la page montrée se remplit de nouveau.
    void fichier_restaure();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void construire_menu();
    void creer_annulations();
    void apres_retour_historique(const QString& ancien_titre);
    void placer_libelles(QSize accueil);
    void placer_page(QWidget* page, bool avec_menu);
    QString titre_accueil() const;
    void afficher_titre(const QString& ancien_titre_fichier);
    void ouvrir_aide(const QString& nom, const QString& message, bool avec_icone);
    void mise_a_jour();
    void preparer_session();
    void fichier_mis_en_place();
    void signaler_echec_copie();
    QString legende(QWidget* page) const;
    bool questions_fermeture_posees();

    bool sortie_sans_question = false;
    QString echec_copie;
    std::unique_ptr<QuestionsSession> questions;
    SessionFichier* session_ = nullptr;
    // Annuler et Rétablir suivent l'historique de la session, sauf sur une page de saisie (aucune pile active).
    QUndoGroup annulations;
    std::vector<std::function<bool()>> questions_fermeture;
};

// La fenêtre principale unique du programme (nulle avant sa création).
extern Ecran_principal* ecran_principal;
void afficher_fenetre(QWidget* page);
void relancer_rafraichissement();
// "Valider la notation" : copie de récupération des notes tout de suite.
void copier_modifications();
