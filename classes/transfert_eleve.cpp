#include "classes/transfert_eleve.h"

#include <cstring>
#include <memory>

#include "data/fichiers.h"

void preparer_eleve_export(const TFichierSuivi& f, int c, int s, TEleve& transfert) {
    transfert = f.classes[c][s];
    std::memset(transfert.remplissage, 0, sizeof transfert.remplissage);
    for (auto& semestre : transfert.resultats)
        for (TResultatTP& r : semestre)
            std::memset(r.remplissage, 0, sizeof r.remplissage);
}

bool exporter_eleve(const TFichierSuivi& f, int c, int s, const QString& chemin, QString* erreur) {
    const auto transfert = std::make_unique<TEleve>();
    preparer_eleve_export(f, c, s, *transfert);
    return ecrire_fichier_eleve(chemin, *transfert, erreur);
}

resultat_import_eleve ajouter_eleve_importe(TFichierSuivi& f, int c, const TEleve& eleve) {
    int n = 0;
    bool meme_nom = false;
    for (const TEleve& e : f.classes[c]) {
        if (e.nom.vide())
            continue;
        ++n;
        meme_nom = meme_nom || e.nom == eleve.nom;
    }
    if (n >= 30)
        return resultat_import_eleve::classe_complete;
    if (meme_nom)
        return resultat_import_eleve::nom_existant;
    // Les places occupées se suivent depuis la première : n + 1 est la première libre.
    f.classes[c][n + 1] = eleve;
    return resultat_import_eleve::reussi;
}

QString message_import_eleve(resultat_import_eleve r) {
    switch (r) {
    case resultat_import_eleve::classe_complete: return "La classe est complète, l'importation est impossible";
    case resultat_import_eleve::nom_existant:
        return "Un élève portant le même nom existe déjà, l'importation est impossible";
    case resultat_import_eleve::reussi: break;
    }
    return "Importation des compétences de l'élève réussie !";
}
