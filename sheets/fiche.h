#pragma once
#include <QWidget>

#include "sheets/regles_fiche.h"
#include "ui_fiche.h"

class Ecran_principal;
class QPlainTextEdit;
class apercu_impression;

// Éditeur de la fiche d'activité : la page A4 dessinée, les champs posés sur leurs zones.
class fiche : public QWidget {
    Q_OBJECT
public:
    explicit fiche(QWidget* parent = nullptr);
    Ui::fiche ui;

    SaisieFiche saisie() const;
    void afficher_saisie(const SaisieFiche& s);
    void vider_formulaire_fiche();
    QPlainTextEdit* bloc(Bloc b) const;
    // Types de séquence de la liste, sans les deux commandes "Ajouter" et "Supprimer".
    QStringList types_sequence() const;
    // Ajoute une ligne au bloc ; refusé, avec le message, quand le bloc tient déjà plus de 10 lignes.
    bool ajouter_ligne(QPlainTextEdit* bloc, const QString& texte);
    // Relit la fiche en mémoire depuis les champs, sans écrire de fichier.
    void rafraichir_fiche();
    // Lit ce fichier dans l'éditeur ; faux, avec le message, s'il ne peut pas l'être.
    bool lire_fiche(const QString& chemin);
    apercu_impression* apercu() const { return apercu_; }

    enum class Enregistrement { fait, annule, echoue };

public slots:
    // Commandes de la fenêtre principale.
    void afficher();
    void nouvelle_fiche();
    void ouvrir_fiche();
    Enregistrement enregistrer_fiche();
    // "Voulez vous enregistrer la fiche ?" quand elle est modifiée ; faux si la commande doit s'arrêter.
    bool demander_enregistrement_fiche();
    void apercu_avant_impression();
    void imprimer_fiche();
    void exporter_dans_word();
    // Un fichier de suivi vient d'être ouvert, ou fermé par "Tout fermer".
    void fichier_suivi_ouvert();
    void fichier_suivi_ferme();

    void choisir_taches();
    void choisir_savoirs_associes();
    void choisir_competences();
    void choisir_CI();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void placer_champs();
    void modifiee();
    void bloc_change(QPlainTextEdit* memo, const DescriptionBloc& d);
    void type_choisi(int index);
    void remplir_types(const QStringList& types);
    void niveau_choisi();
    // Types de séquence de la liste, les deux commandes finales mises à part ; vrai pour la place d'un type.
    int nombre_types() const;
    bool est_un_type(int index) const;
    // Étapes de l'enregistrement : la question de l'association, le fichier choisi (vide : abandon), la fiche
    // relue des champs et écrite (faux, avec le message, en cas d'échec), puis ses savoirs comptés dans le suivi.
    void proposer_association();
    QString fichier_ou_enregistrer();
    bool ecrire_fiche(const QString& chemin);
    void compter_savoirs();

    bool remplissage_ = false; // les champs sont remplis par le programme, pas par l'utilisateur
    int type_precedent_ = 0;
    apercu_impression* apercu_ = nullptr;
};

// Types de séquence gardés d'un lancement à l'autre dans les réglages du programme.
QStringList types_sequence_gardes();
void garder_types_sequence(const QStringList& types);
extern const QStringList types_sequence_par_defaut;
extern const QStringList options_par_defaut;
inline const QString message_lignes_max = QStringLiteral("Nombre de lignes maximal dépassé !...");

// Crée l'éditeur comme page de la fenêtre principale et le relie aux commandes de fichier de suivi et à la
// fermeture du programme. Les menus de l'édition appellent ensuite ses créneaux.
fiche* brancher_fiche(Ecran_principal* ecran);
