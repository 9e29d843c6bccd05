// Fiche d'activité .SEN : l'entrée recouvre une fiche valide (ou la remplace quand elle en a exactement la
// taille), le fichier est lu, la fiche passe à la saisie et en revient, et ses savoirs vont au suivi.

#include "data/fiche_activite.h"
#include "fuzz/commun.h"
#include "fuzz/entrees.h"
#include "sheets/regles_fiche.h"

namespace {
// Builds the reference sheet once, on first call, from an entry with every block holding two lines
// and the knowledge block holding two coded lines. Later calls return the same object, which
// serves both as the starting sheet and as the model the overlay falls back to.
const TFicheActivite& fiche_valide() {
    static const TFicheActivite fiche = [] {
        TFicheActivite f;
        vider_fiche(f);
        SaisieFiche s;
        s.repere = "A1";
        s.niveau = niveaux_fiche.value(0);
        s.option = "ELE";
        s.type_sequence = "TP";
        s.systeme = "Alarme";
        s.lieu = "Atelier";
        s.temps_prevu = "4 h";
        s.centre_interet = "CI1";
        s.position_option = 1;
        s.position_type = 1;
        for (auto& lignes : s.blocs)
            lignes = QStringList{"Première ligne", "Deuxième ligne"};
        s.lignes(Bloc::savoirs) = QStringList{"S1.1 savoir", "S2.3 autre savoir"};
        remplir_fiche(f, s);
        return f;
    }();
    return fiche;
}
} // namespace

int entree_sen(const uint8_t* donnees, size_t taille) {
    initialiser_fuzz();
    static const QString chemin = chemin_travail("fiche.SEN");
    // Static, so the sheet copies are built once and not on every input.
    static TFicheActivite fiche = fiche_valide(), lue, refaite;
    // An input of exactly the record's size is written unchanged. Any other size overlays its
    // bytes onto the valid sheet, so short inputs still give a file of the right size.
    if (taille == sizeof fiche) {
        ecrire_octets(chemin, donnees, taille);
    } else {
        Lecteur l(donnees, taille);
        Recouvrement r(&fiche, &fiche_valide(), sizeof fiche);
        recouvrir_octets(r, l, sizeof fiche);
        ecrire_octets(chemin, &fiche, sizeof fiche);
    }
    QString erreur;
    // The file written always has the record's size, and abort turns a refused read into a crash
    // the fuzzer reports.
    if (!lire_fichier_fiche(chemin, lue, &erreur))
        std::abort();
    // Round trip from the read sheet to the entry form and back into a cleared sheet, which runs
    // both conversions on whatever fields were read.
    const SaisieFiche s = saisie_depuis_fiche(lue);
    vider_fiche(refaite);
    remplir_fiche(refaite, s);
    // The results are discarded: these calls only run the per-block, per-option and per-level
    // lookups on values taken from the file.
    for (const DescriptionBloc& b : blocs_fiche())
        (void)lignes_non_vides(lignes_du_bloc(lue, b.bloc));
    (void)groupes_de_l_option(s.position_option);
    (void)classe_du_niveau(s.niveau);
    TFichierSuivi& f = enregistrement_travail();
    // Only the knowledge-tracking field is registered with garder before the read sheet's
    // knowledge lines are matched against the work record.
    Recouvrement r(&f, &enregistrement_reference(), sizeof f);
    r.garder(&f.savoirs_suivis, sizeof f.savoirs_suivis);
    (void)associer_savoirs(f, lue);
    verifier_limites("fiche d'activité");
    return 0;
}
