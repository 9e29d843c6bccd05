// Liste d'élèves exportée par le logiciel de l'établissement : encodages, séparateurs, guillemets, titres,
// tailles ; puis l'ajout des noms lus à une classe du fichier de suivi.
#include "classes/liste_csv.h"
#include "classes/regles_classes.h"
#include "fuzz/commun.h"
#include "fuzz/entrees.h"

int entree_liste_csv(const uint8_t* donnees, size_t taille) {
    initialiser_fuzz();
    const QByteArray contenu = QByteArray::fromRawData(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    const lecture_liste l = lire_liste_eleves(contenu);
    if (!l.erreur.isEmpty())
        return 0;
    // Une classe à moitié pleine de l'enregistrement valide reçoit les noms lus.
    liste_classe classe = lire_classe(enregistrement_reference(), 2, false);
    const bilan_import_liste b = ajouter_noms_importes(classe, l.noms);
    (void)texte_bilan_import(b);
    if (classe.noms.size() > eleves_par_classe || classe.noms.size() != classe.places.size())
        std::abort();
    verifier_limites("import d'une liste d'élèves");
    return 0;
}
