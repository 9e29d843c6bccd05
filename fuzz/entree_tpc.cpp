// Fichier .TPC reçu d'un collègue : l'entrée recouvre un TP valide (ou le remplace quand elle en a exactement
// la taille), le fichier est écrit, importé dans le fichier de suivi, puis listé, renuméroté et noté.
#include "data/fichiers.h"
#include "fuzz/commun.h"
#include "fuzz/entrees.h"
#include "grading/evaluation_competences.h"
#include "tp/echange_TP.h"
#include "tp/regles_TP.h"

int entree_tpc(const uint8_t* donnees, size_t taille) {
    initialiser_fuzz();
    static const QString chemin = chemin_travail("recu.TPC");
    const TDefinitionTP& modele = enregistrement_reference().TP[semestre_TP_reference][emplacement_TP_reference];
    static TDefinitionTP tp = modele;
    if (taille == sizeof tp) {
        ecrire_octets(chemin, donnees, taille);
    } else {
        Lecteur l(donnees, taille);
        Recouvrement r(&tp, &modele, sizeof tp);
        recouvrir_octets(r, l, sizeof tp);
        ecrire_octets(chemin, &tp, sizeof tp);
    }
    TFichierSuivi& f = enregistrement_travail();
    Recouvrement r(&f, &enregistrement_reference(), sizeof f);
    // Le semestre 1 de la référence a trois TP : l'import prend la quatrième ligne.
    const int m = 1;
    r.garder(&f.TP[m], sizeof f.TP[m]);
    int k = 0;
    QString erreur;
    if (importer_TPC(f, m, chemin, &k, &erreur) != ImportTPC::importe) {
        verifier_limites("import d'un TP");
        return 0;
    }
    const TDefinitionTP& importe = f.TP[m][k];
    (void)colonnes_liste_TP(importe, k);
    LignesTP lignes = lire_lignes(importe);
    (void)renumeroter(lignes, Numerotation{});
    (void)renumeroter(lignes, Numerotation{Style::chiffres, Style::lettres, true});
    // Un élève de première année noté sur ce TP : toutes ses questions à 1, puis le calcul et le rapport.
    const int c = 1, s = 2;
    const QString eleve = f.classes[c][s].nom.texte(), titre = importe.intitule.texte();
    r.garder(&f.classes[c][s].resultats[m], sizeof f.classes[c][s].resultats[m]);
    r.garder(&f.savoirs_suivis[c], sizeof f.savoirs_suivis[c]);
    QList<NoteSaisie> notes;
    for (const QString& repere : lignes.reperes)
        notes.append({repere, QStringLiteral("1")});
    (void)enregistrer_notes(f, c, m, eleve, titre, notes);
    (void)valider_notation(f, c, m, 1, {eleve}, {titre}, true);
    (void)rapport_resultat_TP(f, c, m, eleve, titre);
    verifier_limites("import d'un TP");
    return 0;
}
