#pragma once
#include <QMainWindow>
#include <functional>

#include "ui_Ecran_principal.h"

// Fenêtre principale : porte le menu et affiche une seule page à la fois.
class Ecran_principal : public QMainWindow {
    Q_OBJECT
public:
    explicit Ecran_principal(QWidget* parent = nullptr);
    ~Ecran_principal() override;

    Ui::Ecran_principal ui;

    // Cache toutes les pages et montre celle-ci, à sa taille, avec ou sans le menu principal.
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
    bool enregistrer_fichier_suivi();
    enum class Enregistrement { fait, annule, echoue };
    Enregistrement enregistrer_sous();
    void tout_fermer();
    // Faux si l'utilisateur a voulu enregistrer et que l'enregistrement a échoué.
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
    bool ecrire_fichier(const QString& chemin);
    bool questions_fermeture_posees();

    bool sortie_sans_question = false;
    bool copie_impossible_signalee = false;
    std::vector<std::function<bool()>> questions_fermeture;
};

// La fenêtre principale unique du programme (nulle avant sa création).
extern Ecran_principal* ecran_principal;
void afficher_fenetre(QWidget* page);
void relancer_rafraichissement();
