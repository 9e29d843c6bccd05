#pragma once
// Actions d'une année simulée : ce que fait l'enseignant (ou ce qui arrive à son fichier) entre deux vérifications.
// Une action ne garde que son genre, le programme visé et sa propre graine : ses paramètres et les réponses à ses
// questions en sont tirés au moment où elle se joue, d'après l'état d'alors. Retirer des actions d'une suite laisse
// donc les autres jouables, ce que demande la réduction d'une suite fautive.
#include <QStringList>
#include <optional>
#include <vector>

enum class Genre {
    // Fichier
    ouvrir,
    enregistrer,
    enregistrer_sous,
    tout_fermer,
    quitter,
    relancer, // quitter s'il tourne, puis lancer (avec un fichier donné, parfois)
    annuler,
    retablir,
    aller_retour, // Annuler jusqu'à l'ouverture, puis Rétablir jusqu'au bout
    saisie_page,  // un seuil tapé dans une page, pas encore rangé (ou une valeur refusée)
    // Enregistrement
    note,
    absent,
    valider_notation,
    ajouter_eleves,
    renommer_eleve,
    supprimer_eleve,
    transferer_eleves,
    annee_suivante,
    ajouter_TP,
    modifier_TP,
    copier_TP,
    supprimer_TP,
    rotation,
    supprimer_rotation,
    parametres,
    importer_TPC,
    importer_ELC,
    importer_liste,
    importer_competences, // fichier d'un collègue : ses résultats fusionnés
    importer_TP_fichier,  // fichier d'un collègue : des TP repris
    // Pannes
    arret,             // le programme est tué : ni verrou rendu ni copie effacée
    collegue,          // un collègue enregistre le fichier sur un autre poste
    supprimer_fichier, // le fichier ouvert disparaît (déplacé, clé retirée)
    supprimer_dossier, // son dossier disparaît
    retablir_dossier,  // le dossier revient (vide)
    dossier_lecture_seule,
    dossier_ecriture,
};

struct Action {
    Genre genre;
    int programme = 0; // 0 : P1, 1 : P2
    quint64 graine = 0;
    bool operator==(const Action&) const = default;
};

QString nom_genre(Genre g);
std::optional<Genre> genre_nomme(const QString& nom);
bool est_une_panne(Genre g);

// Suite de `nombre` actions tirées de `graine`.
std::vector<Action> generer_actions(quint64 graine, int nombre);

// Une ligne par action, « P1 ouvrir 0123456789abcdef », suivie de sa description si elle est donnée.
QString ecrire_suite(const std::vector<Action>& actions, const QStringList& descriptions = {});
// Lignes vides et commentaires (#) ignorés ; faux avec la ligne fautive dans `erreur`.
bool lire_suite(const QString& texte, std::vector<Action>& actions, QString* erreur);
