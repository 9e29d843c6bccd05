#pragma once
// Les entrées des cibles de fuzzing : une fonction par lecteur de données venues de l'extérieur. libFuzzer
// les appelle (principal.cpp) ; la suite des tests rejoue par elles les entrées qui ont trouvé une faute.
#include <cstddef>
#include <cstdint>

int entree_verrou(const uint8_t* donnees, size_t taille);
int entree_recuperation(const uint8_t* donnees, size_t taille);
int entree_liste_csv(const uint8_t* donnees, size_t taille);
int entree_rtf(const uint8_t* donnees, size_t taille);
int entree_sco(const uint8_t* donnees, size_t taille);
int entree_sco_fichier(const uint8_t* donnees, size_t taille);
int entree_export_suivi(const uint8_t* donnees, size_t taille);
int entree_tpc(const uint8_t* donnees, size_t taille);
int entree_elc(const uint8_t* donnees, size_t taille);
int entree_sen(const uint8_t* donnees, size_t taille);
int entree_docx(const uint8_t* donnees, size_t taille);
int entree_xlsx(const uint8_t* donnees, size_t taille);

struct CibleFuzz {
    const char* nom; // dossier de ses entrées dans fuzz/corpus/ et fuzz/regressions/
    int (*entree)(const uint8_t*, size_t);
};
inline constexpr CibleFuzz cibles_fuzz[] = {
    {"verrou", entree_verrou},
    {"recuperation", entree_recuperation},
    {"liste_csv", entree_liste_csv},
    {"rtf", entree_rtf},
    {"sco", entree_sco},
    {"sco_fichier", entree_sco_fichier},
    {"export_suivi", entree_export_suivi},
    {"tpc", entree_tpc},
    {"elc", entree_elc},
    {"sen", entree_sen},
    {"docx", entree_docx},
    {"xlsx", entree_xlsx},
};
