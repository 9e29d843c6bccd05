#include "outils/outils.h"

#include "data/routines.h"

std::unique_ptr<TFichierSuivi> nouvel_enregistrement() {
    auto f = std::make_unique<TFichierSuivi>();
    vider_enregistrement(*f, false);
    return f;
}

void signaler_dialogue_hors_scenario(const QString& texte) {
    // Hors d'une fonction de test, personne ne recevrait l'échec : on arrête.
    if (!QTest::currentTestFunction())
        qFatal("%s", qPrintable(texte));
    QTest::qFail(qPrintable(texte), __FILE__, __LINE__);
}
