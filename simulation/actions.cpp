/*
 * Keeps one table mapping each action kind to a printable name and a draw weight, and uses it both
 * to draw random sequences from a seed and to write and read them as text. Drawing picks a kind by
 * weighted choice, then the program that plays it, then the action's own seed. Writing and reading
 * are inverse: each line holds the program, the kind's name and the seed in hexadecimal.
 */
#include "simulation/actions.h"

#include <QStringList>
#include <array>

#include "simulation/aleas.h"

namespace {
struct Fiche {
    Genre genre;
    const char* nom;
    int poids; // fréquence relative dans une suite tirée
};
// Les pannes restent rares : entre deux, l'enseignant a le temps de travailler, d'enregistrer et d'annuler.
constexpr std::array fiches{
    Fiche{Genre::ouvrir, "ouvrir", 5},
    Fiche{Genre::enregistrer, "enregistrer", 9},
    Fiche{Genre::enregistrer_sous, "enregistrer_sous", 3},
    Fiche{Genre::tout_fermer, "tout_fermer", 2},
    Fiche{Genre::quitter, "quitter", 2},
    Fiche{Genre::relancer, "relancer", 1},
    Fiche{Genre::annuler, "annuler", 8},
    Fiche{Genre::retablir, "rétablir", 5},
    Fiche{Genre::aller_retour, "aller_retour", 1},
    Fiche{Genre::saisie_page, "saisie_page", 4},
    Fiche{Genre::note, "note", 12},
    Fiche{Genre::absent, "absent", 2},
    Fiche{Genre::valider_notation, "valider_notation", 2},
    Fiche{Genre::ajouter_eleves, "ajouter_élèves", 4},
    Fiche{Genre::renommer_eleve, "renommer_élève", 2},
    Fiche{Genre::supprimer_eleve, "supprimer_élève", 2},
    Fiche{Genre::transferer_eleves, "transférer_élèves", 1},
    Fiche{Genre::annee_suivante, "année_suivante", 1},
    Fiche{Genre::ajouter_TP, "ajouter_TP", 3},
    Fiche{Genre::modifier_TP, "modifier_TP", 2},
    Fiche{Genre::copier_TP, "copier_TP", 1},
    Fiche{Genre::supprimer_TP, "supprimer_TP", 1},
    Fiche{Genre::rotation, "rotation", 2},
    Fiche{Genre::supprimer_rotation, "supprimer_rotation", 1},
    Fiche{Genre::parametres, "paramètres", 2},
    Fiche{Genre::importer_TPC, "importer_TPC", 1},
    Fiche{Genre::importer_ELC, "importer_ELC", 1},
    Fiche{Genre::importer_liste, "importer_liste", 1},
    Fiche{Genre::importer_competences, "importer_compétences", 1},
    Fiche{Genre::importer_TP_fichier, "importer_TP_fichier", 1},
    Fiche{Genre::arret, "arrêt", 2},
    Fiche{Genre::collegue, "collègue", 2},
    Fiche{Genre::supprimer_fichier, "supprimer_fichier", 1},
    Fiche{Genre::supprimer_dossier, "supprimer_dossier", 1},
    Fiche{Genre::retablir_dossier, "rétablir_dossier", 2},
    Fiche{Genre::dossier_lecture_seule, "dossier_lecture_seule", 1},
    Fiche{Genre::dossier_ecriture, "dossier_écriture", 2},
};

// Linear search; a kind absent from the table would get the first entry.
const Fiche& fiche(Genre g) {
    for (const Fiche& f : fiches)
        if (f.genre == g)
            return f;
    return fiches[0];
}
} // namespace

QString nom_genre(Genre g) {
    return QString::fromUtf8(fiche(g).nom);
}

// Exact, case-sensitive match on the UTF-8 name, accents included; an unknown name gives no value,
// which lire_suite reports as an unreadable line.
std::optional<Genre> genre_nomme(const QString& nom) {
    for (const Fiche& f : fiches)
        if (nom == QString::fromUtf8(f.nom))
            return f.genre;
    return std::nullopt;
}

bool est_une_panne(Genre g) {
    // Relies on declaration order: every kind from arret onward counts as a failure.
    return g >= Genre::arret;
}

std::vector<Action> generer_actions(quint64 graine, int nombre) {
    Aleas a(graine);
    // The weights sum to 94, so each draw falls in [0, 94).
    int total = 0;
    for (const Fiche& f : fiches)
        total += f.poids;
    std::vector<Action> actions;
    for (int i = 0; i < nombre; ++i) {
        int tirage = a.entier(total);
        Genre g = fiches[0].genre;
        // Weighted choice by subtracting weights in table order: a draw of 7 passes ouvrir (7 ≥ 5,
        // leaving 2) and stops at enregistrer (2 < 9).
        for (const Fiche& f : fiches) {
            if (tirage < f.poids) {
                g = f.genre;
                break;
            }
            tirage -= f.poids;
        }
        // Le second programme ne fait qu'une action sur six : ouvrir, lire, enregistrer le même fichier.
        const int programme = est_une_panne(g) && g != Genre::arret ? 0 : a.chance(1, 6) ? 1 : 0;
        // The action's seed is drawn last from the same stream, after the kind and program draws.
        actions.push_back({g, programme, a.suivant()});
    }
    return actions;
}

QString ecrire_suite(const std::vector<Action>& actions, const QStringList& descriptions) {
    QString texte;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Action& a = actions[i];
        // Program as P1 or P2, seed as 16 zero-padded lowercase hex digits, e.g. "P2 note
        // 00000000000000ff".
        texte += QString("P%1 %2 %3").arg(a.programme + 1).arg(nom_genre(a.genre)).arg(a.graine, 16, 16, QChar('0'));
        // Descriptions may be fewer than the actions; missing or empty ones add nothing to the
        // line.
        if (qsizetype(i) < descriptions.size() && !descriptions[qsizetype(i)].isEmpty())
            texte += "  # " + descriptions[qsizetype(i)];
        texte += '\n';
    }
    return texte;
}

bool lire_suite(const QString& texte, std::vector<Action>& actions, QString* erreur) {
    // Cleared first, so after a failure it holds the actions read before the bad line.
    actions.clear();
    for (const QString& brute : texte.split('\n')) {
        // Everything after # is dropped before splitting, so descriptions written by ecrire_suite
        // read back as comments.
        const QString ligne = brute.section('#', 0, 0).trimmed();
        if (ligne.isEmpty())
            continue;
        const QStringList mots = ligne.split(' ', Qt::SkipEmptyParts);
        bool ok = mots.size() == 3 && (mots[0] == "P1" || mots[0] == "P2");
        const std::optional<Genre> g = ok ? genre_nomme(mots[1]) : std::nullopt;
        // The hex conversion overwrites ok, so a bad seed fails the line just as a wrong word
        // count or program name does.
        const quint64 graine = ok ? mots[2].toULongLong(&ok, 16) : 0;
        if (!ok || !g) {
            *erreur = "ligne illisible : " + brute;
            return false;
        }
        actions.push_back({*g, mots[0] == "P2" ? 1 : 0, graine});
    }
    return true;
}
