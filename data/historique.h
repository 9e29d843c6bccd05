#pragma once
// Historique des modifications de l'enregistrement ouvert : "Annuler" et "Rétablir".
// Une action garde seulement les blocs de 4 Ko qu'elle a changés (leur différence avec l'état d'avant,
// compressée) : une note saisie coûte quelques centaines d'octets, pas les 28,9 Mo de l'enregistrement.
// Qt tient la pile (QUndoStack) ; son état propre est celui du fichier sur le disque.
#include <QObject>
#include <QUndoStack>
#include <memory>

#include "data/fichier_suivi.h"

class Historique : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype taille_bloc = 4096;
    // Les plus anciennes actions sont oubliées au-delà : toujours au moins la dernière.
    static constexpr qsizetype memoire_maximale = qsizetype(64) << 20;
    static constexpr int actions_maximales = 1000;

    // `marque` (le plus souvent `fichier_modifie`) suit l'état : vrai quand l'enregistrement diffère du disque.
    explicit Historique(TFichierSuivi& suivi, bool* marque = nullptr, QObject* parent = nullptr);
    ~Historique() override;

    QUndoStack* pile() { return &pile_; }

    // Ouverture, "Tout fermer", "MAJ" : un nouvel historique part de l'enregistrement tel qu'il est.
    // `comme_sur_le_disque` faux (copie récupérée) : aucun état de l'historique n'est celui du disque.
    void commencer(bool comme_sur_le_disque = true);
    // L'enregistrement vient d'être écrit sur le disque.
    void enregistre();
    // Une commande a changé l'enregistrement : ce qui diffère de l'état précédent devient une action de ce nom.
    // Faux quand rien n'a changé (aucune action, la marque reprend l'état de l'historique).
    // Deux actions de suite du même nom et de la même clé de `fusion` (pas -1) n'en font qu'une : les frappes
    // d'une même note.
    bool modification_faite(const QString& nom, int fusion = -1);
    // Une page garde des changements pas encore validés (ou en a déjà fait dans l'enregistrement) : le fichier
    // est modifié ; l'action sera prise à la validation.
    void modification_en_attente();
    // La page a remis l'enregistrement comme avant ses changements (son "Annuler") : aucune action, la marque
    // reprend l'état de l'historique.
    void modification_abandonnee();
    bool modifie() const;

    // Mémoire tenue par les actions gardées (données et tenue de la pile).
    qsizetype memoire() const;

    // Historique auquel s'adressent les fonctions libres ci-dessous (celui du fichier ouvert).
    static Historique* courant();
    void rendre_courant();

    // Appliqué par les actions (Annuler, Rétablir).
    struct Blocs;
    void appliquer(const Blocs& b);

signals:
    // Annuler ou Rétablir vient de changer l'enregistrement : les pages se remplissent de nouveau.
    void etat_restaure();

private:
    void suivre();
    void limiter();
    const char* octets() const { return reinterpret_cast<const char*>(&suivi_); }
    char* octets() { return reinterpret_cast<char*>(&suivi_); }

    TFichierSuivi& suivi_;
    bool* marque_;
    QUndoStack pile_;
    // L'enregistrement tel que la dernière action l'a laissé.
    std::unique_ptr<char[]> reflet_;
    // Enregistré pendant qu'une page gardait des changements : le disque tient un état hors de la pile.
    bool disque_hors_pile_ = false;
    bool restauration_ = false;
};

// Toute commande qui a changé `fichier` l'annonce sous son nom ("Valider la notation"…) : une action à annuler,
// et `fichier_modifie` suit. Sans historique (tests de règles), seule la marque est posée.
void modification_faite(const QString& nom, int fusion = -1);
void modification_en_attente();
void modification_abandonnee();
