/*
 * Exports one student of a class to a file and adds an imported student to a class. The export
 * copies classes[c][s], then zeroes the padding fields of the student and of each TP result, so
 * these bytes are written as zeros rather than whatever the copy held. The import appends the
 * student after the last named student of the class, leaving earlier gaps alone.
 * message_import_eleve turns each import result into its user message.
 */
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
    // Freed when the function returns, whether or not the write succeeds.
    const auto transfert = std::make_unique<TEleve>();
    preparer_eleve_export(f, c, s, *transfert);
    return ecrire_fichier_eleve(chemin, *transfert, erreur);
}

resultat_import_eleve ajouter_eleve_importe(TFichierSuivi& f, int c, const TEleve& eleve) {
    // Un élève sans nom occuperait une place qu'aucune liste ne montre.
    if (eleve.nom.texte().trimmed().isEmpty())
        return resultat_import_eleve::sans_nom;
    int derniere = 0;
    bool meme_nom = false;
    // For example, named places 1 to 12 and 15 give derniere 15, so the student goes to place 16.
    // An empty class gives place 1.
    for (int p = 1; p <= 30; ++p) {
        const TEleve& e = f.classes[c][p];
        if (e.nom.vide())
            continue;
        derniere = p;
        meme_nom = meme_nom || e.nom == eleve.nom;
    }
    // Une place vide avant le dernier élève n'est pas reprise : elle peut garder des résultats.
    if (derniere >= 30)
        return resultat_import_eleve::classe_complete;
    if (meme_nom)
        return resultat_import_eleve::nom_existant;
    f.classes[c][derniere + 1] = eleve;
    return resultat_import_eleve::reussi;
}

QString message_import_eleve(resultat_import_eleve r) {
    switch (r) {
    case resultat_import_eleve::classe_complete: return "La classe est complète, l'importation est impossible";
    case resultat_import_eleve::nom_existant:
        return "Un élève portant le même nom existe déjà, l'importation est impossible";
    case resultat_import_eleve::sans_nom:
        return "Le fichier ne contient pas de nom d'élève, l'importation est impossible";
    // reussi falls through to the success message.
    case resultat_import_eleve::reussi: break;
    }
    return "Importation des compétences de l'élève réussie !";
}
