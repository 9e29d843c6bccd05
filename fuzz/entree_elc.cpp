// Fichier .ELC d'un élève qui change d'établissement : l'entrée recouvre un élève valide et ses résultats (ou
// le remplace quand elle en a exactement la taille), l'élève est ajouté à une classe, puis sa fiche et ses bilans
// sont calculés.
#include <cstring>
#include <memory>

#include "classes/transfert_eleve.h"
#include "data/fichiers.h"
#include "fuzz/commun.h"
#include "fuzz/entrees.h"
#include "grading/evaluation_competences.h"
#include "tracking/regles_suivi.h"

int entree_elc(const uint8_t* donnees, size_t taille) {
    initialiser_fuzz();
    static const QString chemin = chemin_travail("recu.ELC");
    const TEleve& modele = enregistrement_reference().classes[classe_eleve_reference][place_eleve_reference];
    static const auto eleve = [&] {
        auto e = std::make_unique<TEleve>();
        std::memcpy(static_cast<void*>(e.get()), &modele, sizeof(TEleve));
        return e;
    }();
    static const auto lu = std::make_unique<TEleve>();
    Recouvrement recouvert(eleve.get(), &modele, sizeof(TEleve));
    const TEleve* recu = eleve.get();
    if (taille == sizeof(TEleve)) {
        // Un fichier entier passe par le lecteur. Un élève recouvert n'y passe pas : le lecteur ne regarde que la
        // taille, et rendrait les octets écrits.
        ecrire_octets(chemin, donnees, taille);
        QString erreur;
        if (!lire_fichier_eleve(chemin, *lu, &erreur))
            std::abort();
        recu = lu.get();
    } else {
        Lecteur l(donnees, taille);
        recouvrir_octets(recouvert, l, sizeof(TEleve));
    }
    TFichierSuivi& f = enregistrement_travail();
    Recouvrement r(&f, &enregistrement_reference(), sizeof f);
    // La classe 2 de la référence a six élèves : l'élève reçu prend la septième place.
    const int c = 2, s = 7;
    r.garder(&f.classes[c][s], sizeof(TEleve));
    if (ajouter_eleve_importe(f, c, *recu) == resultat_import_eleve::reussi) {
        (void)remplir_graphique(remplir_fiche_place(f, c, s));
        for (const QList<double>* exclues : {&exclues_suivi_classe, &exclues_fiche_eleve, &exclues_epreuves}) {
            const bilans_competences b = bilan_eleve(f, f.classes[c][s], *exclues);
            for (int i = 1; i <= 31; ++i)
                (void)statut_bilan(f, i, b[i]);
        }
        // Le rapport des premiers résultats de l'année : chacun cherche l'élève et le TP par leur nom.
        for (int m = 3; m <= 4; ++m)
            for (int d = 1; d <= 3; ++d)
                (void)rapport_resultat_TP(f, c, m, recu->nom.texte(), f.classes[c][s].resultats[m][d].nom_TP.texte());
    }
    verifier_limites("import d'un élève");
    return 0;
}
