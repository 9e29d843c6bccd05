#pragma once
#include <QWidget>

#include "grading/evaluation_competences.h"
#include "ui_notation_TP.h"

// Notation des TP d'une rotation : notes des questions pour chaque élève du groupe, absences, validation,
// comptes rendus. Lit la classe, le semestre, le groupe et la rotation choisis juste avant.
class notation_TP : public QWidget {
    Q_OBJECT
public:
    explicit notation_TP(QWidget* parent = nullptr);
    Ui::notation_TP ui;

    // Colonnes de la grille.
    enum { col_competence, col_repere, col_bareme, col_note, col_A, col_E = col_A + 4, nb_colonnes };

    void afficher();
    void charger_TP();
    void charger_notes();
    // Range les notes de la grille dans le résultat de l'élève pour le TP choisi.
    // `ligne` : cellule saisie au clavier (ses frappes ne font qu'une action), -1 pour une autre commande.
    void enregistrer_grille(int ligne = -1);
    // Texte de la zone de saisie d'une cellule Note, à chaque frappe : la note est rangée dans la grille et le
    // fichier, ou refusée (faux). Appelé depuis le signal de la zone : les boîtes s'ouvrent après la frappe,
    // quand la grille a pu fermer la zone sans que rien ne la touche plus.
    bool saisie_note(int ligne, const QString& texte);
    void cliquer_lettre(int ligne, int colonne);
    // Notation question par question : la question choisie remplit "Question :", "Barème :" et "Note :",
    // "OK" range la note par la même règle que la grille (saisir_note).
    void choisir_question();
    void valider_question();
    void absent();
    void valider_notation();
    void fermer();
    void imprimer_tous();
    void resultats_un_eleve();

    bool notation_validee = false;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QString eleve() const;
    QString TP() const;
    QStringList eleves() const;
    QStringList TPs() const;
    int ligne_question() const; // ligne de `notes` de la question choisie, -1 sans question
    bool saisissable(int ligne) const;
    // Questions du TP choisi, avec les notes de l'élève choisi : ce que montrent la grille (une ligne par
    // question) ou la liste des questions, et ce qu'enregistrer_grille range.
    QList<NoteSaisie> notes;
    bool notes_rangeables = false; // un élève de la classe est choisi
    void remplir_grille(const QStringList& competences);
    void afficher_note(int ligne);
    void remplir_questions();
    QString titre_questions; // TP dont la liste des questions est remplie
    // Nom de l'élève suivi de son compte rendu pour chaque TP ; les "note vide" vont dans les erreurs.
    QStringList compte_rendu(const QString& nom);
    void vider_grille();
    void ajouter_erreurs(const QStringList& lignes);
    void mettre_lettre(int ligne, const QString& lettre);
};
