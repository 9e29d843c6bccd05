/*
 * Plays action sequences against a fresh Monde and shrinks a failing sequence to a shorter one
 * that still fails the same way. jouer_suite wipes racine, builds a Monde there and plays actions
 * until the first one Monde::jouer rejects, keeping one description per action played. reduire
 * replays each candidate through jouer_suite and keeps it only when its violation has the same
 * shape under forme_violation. It removes chunks first, then single actions.
 */
#include "simulation/reduction.h"

#include <QDir>
#include <QRegularExpression>

#include "simulation/monde.h"

Issue jouer_suite(const std::vector<Action>& suite, const QString& racine) {
    Issue issue;
    // Wiping racine first makes every replay start from an empty directory, so files left by an
    // earlier candidate cannot change the outcome.
    QDir(racine).removeRecursively();
    Monde monde(racine);
    for (const Action& a : suite) {
        const bool juste = monde.jouer(a);
        // pas is incremented before the check, so it counts the rejected action too: a violation
        // on the third action gives pas 3.
        ++issue.pas;
        issue.descriptions << monde.description();
        if (!juste) {
            issue.violation = monde.violation();
            break;
        }
    }
    return issue;
}

QString forme_violation(const QString& violation) {
    QString f = violation;
    // Quoted names are blanked before digits, so digits inside quotes go with them: "«Léa 2»
    // absent 3" becomes "«» absent #".
    f.replace(QRegularExpression("«[^»]*»"), "«»");
    f.replace(QRegularExpression("\\d+"), "#");
    return f;
}

std::vector<Action> reduire(std::vector<Action> suite, const QString& racine,
                            const std::function<void(const QString&)>& journal) {
    const Issue depart = jouer_suite(suite, racine);
    if (depart.violation.isEmpty())
        return suite;
    const QString forme = forme_violation(depart.violation);
    // Rien après l'action fautive ne compte.
    suite.resize(std::size_t(depart.pas));
    // A candidate with no violation, or with one of another shape, does not count as failing, so
    // the reduction cannot drift to a different fault.
    const auto echoue = [&](const std::vector<Action>& essai) {
        const Issue i = jouer_suite(essai, racine);
        return !i.violation.isEmpty() && forme_violation(i.violation) == forme;
    };
    std::size_t morceaux = 2;
    while (suite.size() >= 2) {
        // Ceiling division: 10 actions in 4 pieces gives taille 3, so the removed chunks start at
        // 0, 3, 6 and 9, the last holding one action.
        const std::size_t taille = (suite.size() + morceaux - 1) / morceaux;
        bool reduite = false;
        for (std::size_t debut = 0; debut < suite.size(); debut += taille) {
            std::vector<Action> essai(suite.begin(), suite.begin() + std::ptrdiff_t(debut));
            essai.insert(essai.end(), suite.begin() + std::ptrdiff_t(std::min(suite.size(), debut + taille)),
                         suite.end());
            if (echoue(essai)) {
                suite = std::move(essai);
                // After a successful removal the pieces get one step coarser, never fewer than
                // two.
                morceaux = std::max<std::size_t>(morceaux - 1, 2);
                reduite = true;
                if (journal)
                    journal(QString("réduite à %1 actions").arg(suite.size()));
                break;
            }
        }
        if (!reduite) {
            // Once there are as many pieces as actions, each chunk is a single action and the pass
            // below takes over.
            if (morceaux >= suite.size())
                break;
            morceaux = std::min(morceaux * 2, suite.size());
        }
    }
    // Puis chaque action seule, jusqu'à ce qu'aucune ne puisse plus partir.
    for (bool encore = true; encore;) {
        encore = false;
        for (std::size_t k = 0; k < suite.size(); ++k) {
            // After each removal the scan restarts from the first action of the shortened
            // sequence.
            std::vector<Action> essai = suite;
            essai.erase(essai.begin() + std::ptrdiff_t(k));
            if (echoue(essai)) {
                suite = std::move(essai);
                encore = true;
                if (journal)
                    journal(QString("réduite à %1 actions").arg(suite.size()));
                break;
            }
        }
    }
    return suite;
}

QString texte_regression(const std::vector<Action>& suite, const Issue& issue, const QString& entete) {
    QString texte;
    for (const QString& ligne : entete.split('\n'))
        texte += "# " + ligne + "\n";
    if (!issue.violation.isEmpty())
        texte += "# Violation : " + issue.violation + "\n";
    return texte + ecrire_suite(suite, issue.descriptions);
}
