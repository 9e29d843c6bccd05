// Point d'entrée de libFuzzer ; ENTREE est la fonction de la cible, posée par fuzz/CMakeLists.txt.
#include "fuzz/entrees.h"

// Une entrée vide avant le chronomètre de -timeout : l'application, le dossier de travail et les enregistrements
// de la cible se construisent une fois, hors du temps compté à la première entrée.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const uint8_t rien = 0;
    ENTREE(&rien, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    return ENTREE(donnees, taille);
}
