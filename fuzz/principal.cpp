// Point d'entrée de libFuzzer ; ENTREE est la fonction de la cible, posée par fuzz/CMakeLists.txt.
#include "fuzz/entrees.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    return ENTREE(donnees, taille);
}
