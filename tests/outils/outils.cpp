#include "outils/outils.h"

#include "data/routines.h"

std::unique_ptr<TFichierSuivi> nouvel_enregistrement() {
    auto f = std::make_unique<TFichierSuivi>();
    vider_enregistrement(*f, false);
    return f;
}
