#pragma once
// Jouer une suite d'actions dans un monde neuf, et réduire une suite fautive à la plus courte qui échoue encore de
// la même façon (delta debugging : des morceaux retirés, de plus en plus petits, puis chaque action seule).
#include <QStringList>
#include <functional>
#include <vector>

#include "simulation/actions.h"

struct Issue {
    int pas = 0;              // actions jouées, la fautive comprise
    QString violation;        // vide : aucune
    QStringList descriptions; // une par action jouée
};

// Joue la suite dans un monde neuf créé sous `racine` (retiré ensuite) ; s'arrête à la première violation.
Issue jouer_suite(const std::vector<Action>& suite, const QString& racine);

// Forme d'une violation sans ses nombres ni ses noms entre guillemets : deux suites échouent « de la même façon »
// si leurs violations ont la même forme.
QString forme_violation(const QString& violation);

// La plus courte suite trouvée qui échoue encore comme `suite` ; `journal` reçoit l'avancement.
std::vector<Action> reduire(std::vector<Action> suite, const QString& racine,
                            const std::function<void(const QString&)>& journal = {});

// La suite et ses descriptions en français, prête à être rangée dans simulation/regressions/.
QString texte_regression(const std::vector<Action>& suite, const Issue& issue, const QString& entete);
