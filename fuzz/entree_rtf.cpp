// Textes RTF livrés à côté du programme : un fichier remplacé ou abîmé ne doit rien casser.
#include "data/textes_rtf.h"
#include "fuzz/commun.h"
#include "fuzz/entrees.h"

int entree_rtf(const uint8_t* donnees, size_t taille) {
    initialiser_fuzz();
    (void)texte_rtf(QByteArray::fromRawData(reinterpret_cast<const char*>(donnees), qsizetype(taille)));
    return 0;
}
