// Fichier de suivi : l'entrée recouvre des champs choisis d'un enregistrement valide (noms, TP, résultats,
// compétences, rotations, paramètres, savoirs, seuils, nombres qui fâchent, compteurs hors des tables), puis
// l'enregistrement passe par les règles qui le lisent, choisies par l'entrée. L'enregistrement valide sert à
// toutes les entrées : seul ce qui a été recouvert ou modifié par une règle est rendu après chacune.
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "classes/regles_classes.h"
#include "classes/transfert_eleve.h"
#include "data/edition.h"
#include "data/fichiers.h"
#include "data/routines.h"
#include "fuzz/commun.h"
#include "fuzz/entrees.h"
#include "grading/evaluation_competences.h"
#include "grading/regles_parametres.h"
#include "rotations/regles_rotations.h"
#include "shell/fusion_competences.h"
#include "tp/echange_TP.h"
#include "tp/regles_TP.h"
#include "tracking/export_suivi.h"
#include "tracking/regles_suivi.h"
#include "tracking/regles_suivi_savoirs.h"

namespace {
// Les règles que l'entrée peut faire passer, un bit chacune.
enum Regle : uint16_t {
    vues_suivi = 1 << 0,    // suivi de la classe, d'une épreuve CCF, fiche d'un élève ou notes
    notation = 1 << 1,      // calcul et rapport des résultats, validation d'une notation
    bilans = 1 << 2,        // bilans et statuts des compétences d'un élève
    rotations = 1 << 3,     // rotations, planning, binômes
    savoirs = 1 << 4,       // savoirs traités, ajout d'un savoir
    fusion = 1 << 5,        // l'enregistrement est l'autre fichier d'une fusion des compétences
    vidages = 1 << 6,       // vider un TP, un élève, une rotation
    classes = 1 << 7,       // suppression, tri, passage à la classe suivante, sortie des terminales
    liste_TP = 1 << 8,      // liste des TP, lignes, insertion et suppression
    parametres = 1 << 9,    // seuils, ratio, groupes
    aller_retour = 1 << 10, // enregistrer puis rouvrir : octets égaux
    echanges = 1 << 11,     // export et import d'un élève, d'un TP
};

// Le fichier qui reçoit une fusion : deux élèves par classe, de mêmes noms que dans la référence.
TFichierSuivi& destination_fusion() {
    static const std::unique_ptr<TFichierSuivi> f = [] {
        auto r = std::make_unique<TFichierSuivi>();
        vider_enregistrement(*r, false);
        for (int c = 1; c <= 3; ++c)
            for (int s = 1; s <= 2; ++s)
                r->classes[c][s].nom = enregistrement_reference().classes[c][s + 1].nom;
        return r;
    }();
    return *f;
}

// Une chaîne : copiée d'un texte de la référence (pour que les noms se retrouvent), ou octets bruts, longueur
// comprise (au-delà de la taille déclarée aussi).
template <int N> void poser_chaine(Recouvrement& r, chaine<N>& c, Lecteur& l) {
    const uint8_t mode = l.octet();
    const TFichierSuivi& ref = enregistrement_reference();
    chaine<N> v{};
    switch (mode % 4) {
    case 0: v.affecter(ref.TP[l.rang(6)][l.rang(4)].intitule.texte()); break;
    case 1: v.affecter(ref.classes[l.rang(3)][l.rang(7)].nom.texte()); break;
    default: {
        v.longueur = l.octet();
        const QByteArray b = l.octets(std::min<size_t>(N, mode / 4));
        std::memcpy(v.octets, b.constData(), size_t(b.size()));
    }
    }
    r.poser(c, v);
}

template <class T> void poser(Recouvrement& r, T& champ, T valeur) {
    r.poser(champ, valeur);
}

int32_t entier_hostile(Lecteur& l) {
    static const int32_t remarquables[] = {0, -1, 1, 31, 32, 56, 57, 255, 256, -2147483647 - 1, 2147483647, 41, 53};
    const uint8_t choix = l.octet();
    return choix < 0x80 ? remarquables[choix % std::size(remarquables)] : int32_t(l.entier());
}

void recouvrir(Recouvrement& r, TFichierSuivi& f, Lecteur& l) {
    switch (l.octet() % 16) {
    case 0: poser_chaine(r, f.classes[l.rang(3)][l.rang(30)].nom, l); break;
    case 1: poser_chaine(r, f.TP[l.rang(6)][l.rang(28)].intitule, l); break;
    case 2: {
        TQuestionTP& q = f.TP[l.rang(6)][l.rang(4)].questions[l.rang(50)];
        poser(r, q.competence, entier_hostile(l));
        poser_chaine(r, q.repere, l);
        poser_chaine(r, q.bareme, l);
        break;
    }
    case 3: poser(r, f.TP[l.rang(6)][l.rang(4)].points_competences[l.rang(31)], l.nombre()); break;
    case 4: {
        TDefinitionTP& tp = f.TP[l.rang(6)][l.rang(28)];
        poser(r, tp.groupe, entier_hostile(l));
        poser(r, tp.numero, entier_hostile(l));
        poser_chaine(r, tp.ratio, l);
        poser_chaine(r, tp.CI, l);
        break;
    }
    case 5: {
        TResultatTP& res = f.classes[l.rang(3)][l.rang(8)].resultats[l.rang(6)][l.rang(56)];
        poser_chaine(r, res.nom_TP, l);
        poser(r, res.note_TP, l.nombre());
        poser(r, res.moyenne_competences, l.nombre());
        break;
    }
    case 6: {
        TNoteQuestion& q = f.classes[l.rang(3)][l.rang(8)].resultats[l.rang(6)][l.rang(4)].questions[l.rang(50)];
        poser_chaine(r, q.repere, l);
        poser_chaine(r, q.note, l);
        break;
    }
    case 7:
        poser(r, f.classes[l.rang(3)][l.rang(8)].resultats[l.rang(6)][l.rang(4)].competences[l.rang(31)], l.nombre());
        break;
    case 8: {
        TRotation& rot = f.rotations[l.rang(6)][l.rang(2)][l.rang(5)];
        poser_chaine(r, rot.nom_rotation, l);
        TTPRotation& t = rot.TP_rotation[l.rang(8)];
        poser_chaine(r, t.nom_TP, l);
        poser_chaine(r, t.date, l);
        break;
    }
    case 9: {
        TBinome& b = f.rotations[l.rang(6)][l.rang(2)][l.rang(5)].binomes[l.rang(8)];
        poser_chaine(r, b.eleve_1, l);
        poser_chaine(r, b.eleve_2, l);
        break;
    }
    case 10:
        poser(r, f.parametres_suivi.ratio_defaut, entier_hostile(l));
        poser_chaine(r, f.parametres_suivi.competences_EP22, l);
        break;
    case 11: poser(r, f.parametres_suivi.seuils[l.rang(3)][l.rang(31)], entier_hostile(l)); break;
    case 12:
        poser_chaine(r, f.parametres_suivi.nom_groupe_1, l);
        poser_chaine(r, f.parametres_suivi.nom_groupe_2, l);
        break;
    case 13: {
        TSavoirSuivi& s = f.savoirs_suivis[l.rang(3)][l.rang(2)][l.rang(350)];
        poser_chaine(r, s.texte, l);
        poser(r, s.nombre, entier_hostile(l));
        break;
    }
    case 14: {
        TDefinitionTP& tp = f.TP[l.rang(6)][l.rang(4)];
        poser_chaine(r, tp.textes_reserves[l.rang(20)], l);
        poser_chaine(r, tp.activites[l.rang(20)], l);
        break;
    }
    default: {
        // Octets bruts n'importe où : remplissages, booléen de fusion, année, et tout le reste.
        const size_t position = l.entier() % sizeof(TFichierSuivi);
        const QByteArray b = l.octets(l.octet() % 32);
        r.ecrire(position, b.constData(), size_t(b.size()));
    }
    }
}

void vues_de_suivi(const TFichierSuivi& f, int c, int m, int s, uint8_t choix) {
    // Une vue par entrée : chacune parcourt toute la classe.
    switch (choix % 4) {
    case 0: (void)remplir_suivi_classe(f, c); break;
    case 1:
        if (!epreuves_CCF().empty())
            (void)remplir_suivi_epreuve(f, c, epreuves_CCF()[size_t(choix / 4) % epreuves_CCF().size()]);
        break;
    case 2: (void)remplir_notes_classe(f, c, m); break;
    default:
        (void)remplir_graphique(remplir_fiche_place(f, c, s));
        (void)remplir_graphique(remplir_fiche_eleve(f, c, f.classes[c][s].nom.texte()));
    }
    (void)nombre_eleves(f, c);
}

void noter(Recouvrement& r, TFichierSuivi& f, int c, int m, int s, int k, int g) {
    const QString eleve = f.classes[c][s].nom.texte();
    const QString titre = f.TP[m][k].intitule.texte();
    QStringList erreurs;
    (void)rapport_resultat_TP(f, c, m, eleve, titre, &erreurs);
    // Les élèves de ces noms (le dernier de chaque nom est noté) : seuls leurs résultats du semestre changent.
    const QString premier = f.classes[c][1].nom.texte();
    for (int p = 1; p <= 30; ++p)
        if (f.classes[c][p].nom == eleve || f.classes[c][p].nom == premier)
            r.garder(&f.classes[c][p].resultats[m], sizeof f.classes[c][p].resultats[m]);
    r.garder(&f.savoirs_suivis[c], sizeof f.savoirs_suivis[c]);
    QList<NoteSaisie> lignes;
    for (int q = 1; q <= 3; ++q)
        lignes.append({f.TP[m][k].questions[q].repere.texte(), QString::number(q)});
    (void)enregistrer_notes(f, c, m, eleve, titre, lignes);
    (void)calculer_resultat_TP(f, c, m, eleve, titre);
    (void)valider_notation(f, c, m, g, {eleve, premier}, {titre, f.TP[m][1].intitule.texte()}, true);
    (void)marquer_absent(f, c, m, eleve, f.TP[m][2].intitule.texte());
}

void bilans_eleves(const TFichierSuivi& f, int c, int s) {
    for (const QList<double>* exclues : {&exclues_suivi_classe, &exclues_fiche_eleve, &exclues_epreuves}) {
        const bilans_competences b = bilan_eleve(f, f.classes[c][s], *exclues);
        for (int i = 1; i <= 31; ++i)
            (void)statut_bilan(f, i, b[i]);
    }
}

void regles_rotations(Recouvrement& r, TFichierSuivi& f, int m, int rot) {
    (void)rotations_du_semestre(f, m);
    (void)rotation_libre(f, m);
    for (int g = 1; g <= 2; ++g)
        (void)libelle_groupe(f, m, g);
    const SaisieRotation s = lire_rotation(f, m, rot);
    (void)eleves_libres(f, m, s);
    (void)TP_libres(f, m, s);
    for (int g = 1; g <= 2; ++g) {
        (void)binomes_remplis(s, g);
        (void)controler_planning(s, g, libelle_groupe(f, m, g));
    }
    for (int p = 1; p <= 8; ++p)
        (void)TP_du_planning(p, rot % 3, 1 + rot % 8);
    r.garder(&f.rotations[m], sizeof f.rotations[m]);
    enregistrer_rotation(f, m, rot, s);
    ecrire_binomes(f, m, s.binomes);
    supprimer_rotation(f, m, rot);
}

void regles_savoirs(Recouvrement& r, TFichierSuivi& f, int c, int g, const QString& texte) {
    for (int cl = 1; cl <= 3; ++cl) {
        (void)marquer_savoirs(f, cl, g);
        (void)legende_savoirs(cl);
    }
    r.garder(&f.savoirs_suivis[c][g], sizeof f.savoirs_suivis[c][g]);
    ajouter_savoir(f, c, g, texte);
}

void regles_liste_TP(Recouvrement& r, TFichierSuivi& f, int m, int k) {
    (void)nombre_TP(f, m);
    (void)dernier_TP(f, m);
    for (int i = 1; i <= 28; ++i)
        (void)colonnes_liste_TP(f.TP[m][i], i);
    LignesTP lignes = lire_lignes(f.TP[m][k]);
    (void)renumeroter(lignes, Numerotation{});
    (void)intitule_pris(f, m, k, f.TP[m][k].intitule.texte());
    r.garder(&f.TP[m], sizeof f.TP[m]);
    r.garder(&f.rotations[m], sizeof f.rotations[m]);
    TDefinitionTP& tp = f.TP[m][k];
    (void)ajouter_question(lignes, Numerotation{});
    (void)inserer_ligne(tp, lignes, 2, Numerotation{});
    (void)supprimer_ligne(tp, lignes, 1, Numerotation{});
    retirer_lignes_sans_repere(tp, lignes);
    // L'insertion pousse le TP à la ligne suivante, d'où la suppression le retire ; la dernière ligne n'en a pas.
    if (k < max_TP_semestre && inserer_TP(f, m, k))
        supprimer_TP(f, m, k + 1);
    (void)nouvel_emplacement_TP(f, m);
}

void regles_parametres(Recouvrement& r, TFichierSuivi& f) {
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= max_lignes_seuils; ++k)
            (void)texte_seuil(f, j, k);
    for (int g = 1; g <= 2; ++g) {
        (void)choix_nom_groupe(f, g);
        (void)nom_groupe(f, g);
    }
    (void)ratio_defaut_en_vigueur(f);
    for (int i = 1; i <= 31; ++i)
        (void)competence_evaluee_EP22(f.parametres_suivi.competences_EP22, i);
    r.garder(&f.parametres_suivi, sizeof f.parametres_suivi);
    const QString seuils_lus[] = {texte_seuil(f, 1, 1), texte_seuil(f, 2, 2), texte_seuil(f, 3, 3)};
    QString erreur;
    (void)enregistrer_seuils(
        f, max_lignes_seuils, [&](int j, int k) { return k <= 3 ? seuils_lus[j - 1] : texte_seuil(f, j, k); }, &erreur);
    enregistrer_ratio_et_groupes(f, ratio_defaut_en_vigueur(f), nom_groupe(f, 1), nom_groupe(f, 2));
}

// Ce que les règles de classe changent : les noms des trente places, et les places jusqu'à `jusqu_a`, dans leurs
// morceaux qui peuvent ne pas être vides.
void garder_places(Recouvrement& r, TFichierSuivi& f, int c, int jusqu_a,
                   const std::vector<std::pair<size_t, size_t>>& morceaux) {
    for (const TEleve& e : f.classes[c])
        r.garder(&e.nom, sizeof e.nom);
    for (int s = 1; s <= std::min(jusqu_a, eleves_par_classe); ++s)
        for (const auto& [position, n] : morceaux)
            r.garder(reinterpret_cast<const uint8_t*>(&f.classes[c][s]) + position, n);
}

void regles_classes(Recouvrement& r, TFichierSuivi& f, int c, int s, uint8_t choix) {
    std::array<liste_classe, 3> listes;
    std::array<PlacesClasse, 4> places{};
    for (int cl = 1; cl <= 3; ++cl) {
        listes[size_t(cl - 1)] = lire_classe(f, cl, true);
        places[size_t(cl)] = places_classe(r, cl);
    }
    const auto eleves = [&](int cl) { return int(listes[size_t(cl - 1)].noms.size()); };
    const auto morceaux = morceaux_eleve_non_vides(r);
    (void)eleve_a_des_TP_notes(f, c, s);
    switch (choix % 5) {
    case 0:
        // Les élèves qui suivent remontent d'une place.
        garder_places(r, f, c, places[size_t(c)].pleine, morceaux);
        supprimer_ligne_eleve(f, c, listes[size_t(c - 1)], s % std::max(1, eleves(c)));
        break;
    case 1:
        // Chaque ligne de la liste emmène son élève à sa place ; les places suivantes sont vidées.
        garder_places(r, f, c, std::max(places[size_t(c)].pleine, eleves(c)), morceaux);
        ordre_alphabetique(f, c, listes[size_t(c - 1)]);
        break;
    case 2: {
        // Les élèves de la classe sont tassés ; ceux qui passent s'ajoutent après la dernière place de la suivante.
        const int cl = 1 + c % 2;
        r.garder(&f.fusion, sizeof f.fusion);
        garder_places(r, f, cl, places[size_t(cl)].pleine, morceaux);
        garder_places(r, f, cl + 1, std::max(places[size_t(cl + 1)].pleine, places[size_t(cl + 1)].nommee + eleves(cl)),
                      morceaux);
        r.garder(&f.rotations, sizeof f.rotations);
        r.garder(&f.savoirs_suivis[cl + 1], sizeof f.savoirs_suivis[cl + 1]);
        (void)transferer_eleves(f, cl, listes[size_t(cl - 1)], listes[size_t(cl)]);
        break;
    }
    case 3:
        garder_places(r, f, 3, places[3].pleine, morceaux);
        r.garder(&f.rotations, sizeof f.rotations);
        supprimer_eleves_coches(f, listes[2]);
        break;
    default:
        // Seuls l'année et les noms changent.
        r.garder(&f.annee_scolaire, sizeof f.annee_scolaire);
        for (int cl = 1; cl <= 3; ++cl)
            garder_places(r, f, cl, 0, morceaux);
        valider_classes(f, "2026-2027", listes);
    }
}

void vider(Recouvrement& r, TFichierSuivi& f, int c, int s, int m, int k, int rot) {
    r.garder(&f.TP[m][k], sizeof f.TP[m][k]);
    vider_TP(f, m, k);
    r.garder(&f.classes[c][s], sizeof f.classes[c][s]);
    vider_eleve(f, c, s);
    r.garder(&f.rotations[m][1][rot], sizeof f.rotations[m][1][rot]);
    r.garder(&f.rotations[m][2][rot], sizeof f.rotations[m][2][rot]);
    vider_rotation(f, m, rot);
}

void regles_echanges(Recouvrement& r, TFichierSuivi& f, int c, int s, int m, int k) {
    static const auto eleve = std::make_unique<TEleve>();
    preparer_eleve_export(f, c, s, *eleve);
    // L'élève importé prend la place qui suit le dernier élève.
    const int autre = 1 + c % 3;
    const PlacesClasse places = places_classe(r, autre);
    garder_places(r, f, autre, std::max(places.pleine, places.nommee + 1), morceaux_eleve_non_vides(r));
    (void)ajouter_eleve_importe(f, autre, *eleve);
    static const QString tpc = chemin_travail("echange.TPC");
    QString erreur;
    if (!exporter_TP(f, m, k, tpc, &erreur))
        std::abort();
    r.garder(&f.TP[m], sizeof f.TP[m]);
    int emplacement = 0;
    (void)importer_TPC(f, m, tpc, &emplacement, &erreur);
}

// Copie de la destination de fusion telle que construite : ce que le recouvrement y rend après chaque entrée.
const TFichierSuivi* destination_reference() {
    static const std::unique_ptr<TFichierSuivi> copie = [] {
        auto r = std::make_unique<TFichierSuivi>();
        std::memcpy(static_cast<void*>(r.get()), &destination_fusion(), sizeof(TFichierSuivi));
        return r;
    }();
    return copie.get();
}

void aller_retour_fichier(const TFichierSuivi& f) {
    static const QString chemin = chemin_travail("aller_retour.SCO");
    static const std::unique_ptr<TFichierSuivi> relu = std::make_unique<TFichierSuivi>();
    QString erreur;
    if (!ecrire_fichier_suivi(chemin, f, &erreur) || !lire_fichier_suivi(chemin, *relu, &erreur) ||
        std::memcmp(relu.get(), &f, sizeof f) != 0) {
        std::fprintf(stderr, "aller et retour du fichier de suivi : %s\n", qPrintable(erreur));
        std::abort();
    }
}
// Feuilles de tableur des vues de suivi, d'après l'enregistrement recouvert : chaque case doit pouvoir s'écrire.
void feuilles_export(const TFichierSuivi& f, int c, int m, int s, int g, uint8_t choix, bool ecrire) {
    const QString titre = f.classes[c][s].nom.texte();
    FeuilleClasseur feuille;
    QList<FeuilleClasseur> synthese;
    switch (choix % 5) {
    case 0:
        feuille = feuille_suivi_classe(f, c, titre);
        // La synthèse compte les statuts de la même grille, semestre après semestre ; ses règles coûtent plus que la
        // grille (à chaque entrée, le corpus se rejouait deux fois moins vite) : seulement avec le classeur écrit.
        if (const PageSynthese page = ecrire ? preparer_synthese(f, c) : PageSynthese{}; page.synthese.effectif > 0)
            synthese = {feuille_synthese_classe(page, titre), feuille_progression_classe(page)};
        break;
    case 1: feuille = feuille_notes_classe(f, c, m, titre); break;
    case 2: feuille = feuille_fiche_eleve(f, c, titre, f.TP[m][1].intitule.texte()); break;
    case 3:
        if (epreuves_CCF().empty())
            return;
        feuille = feuille_suivi_epreuve(f, c, epreuves_CCF()[size_t(choix / 5) % epreuves_CCF().size()], titre);
        break;
    default: feuille = feuille_suivi_savoirs(f, c, g, nom_groupe(f, g), titre);
    }
    const QDate jour(2026, 12, 14);
    (void)nom_classeur_suivi_classe(c, jour);
    (void)nom_classeur_notes(c, m, jour);
    (void)nom_classeur_fiche(titre, jour);
    (void)nom_classeur_savoirs(c, nom_groupe(f, g), jour);
    (void)nom_classeur_synthese(c, jour);
    // Une case numérique porte un nombre fini : le tableur n'en lit pas d'autre.
    const QList<FeuilleClasseur> feuilles = QList<FeuilleClasseur>{feuille} + synthese;
    for (const FeuilleClasseur& une : feuilles)
        for (const QList<QList<CaseClasseur>>* lignes : {&une.entetes, &une.lignes})
            for (const QList<CaseClasseur>& ligne : *lignes)
                for (const CaseClasseur& x : ligne)
                    if (x.nombre && !std::isfinite(*x.nombre)) {
                        std::fprintf(stderr, "case numérique non finie : %s\n", qPrintable(x.texte));
                        std::abort();
                    }
    // Le classeur lui-même, pour une entrée sur 16 : libxlsxwriter y passe quelques millisecondes, et la cible
    // xlsx l'éprouve déjà avec des cases quelconques.
    if (ecrire) {
        static const QString chemin = chemin_travail("vue.xlsx");
        if (const QString erreur = ecrire_classeur(chemin, feuilles); !erreur.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(erreur));
            std::abort();
        }
        QFile::remove(chemin);
    }
}

// Règles légères (entree_sco), feuilles de tableur des vues (entree_export_suivi), ou règles qui déplacent des
// classes et des fichiers entiers (entree_sco_fichier) : ces dernières coûtent des copies de plusieurs mégaoctets
// par entrée, les autres restent à des milliers par seconde.
enum class Genre { legeres, export_suivi, fichier_entier };
template <Genre genre> int entree(const uint8_t* donnees, size_t taille) {
    initialiser_fuzz();
    Lecteur l(donnees, taille);
    const bool sen = l.octet() & 1;
    choisir_edition(sen ? edition_sen() : edition_dore());
    const uint16_t regles = l.mot();
    const int c = l.rang(3), m = l.rang(6), s = l.rang(30), k = l.rang(28), rot = l.rang(5);
    const int g = l.rang(2);
    const uint8_t choix = l.octet();
    const QString texte = QString::fromLatin1(l.octets(l.octet() % 40));

    TFichierSuivi& f = enregistrement_travail();
    {
        Recouvrement r(&f, &enregistrement_reference(), sizeof f);
        while (!l.fini())
            recouvrir(r, f, l);
        verifier_limites("recouvrement");
        const auto passer = [&](Regle regle, const char* nom, auto&& faire) {
            if (regles & regle) {
                faire();
                verifier_limites(nom);
            }
        };
        if constexpr (genre == Genre::export_suivi) {
            feuilles_export(f, c, m, s, g, choix, une_sur(16, donnees, taille));
            verifier_limites("export des vues de suivi");
        } else if constexpr (genre == Genre::legeres) {
            passer(vues_suivi, "vues de suivi", [&] { vues_de_suivi(f, c, m, s, choix); });
            passer(bilans, "bilans", [&] { bilans_eleves(f, c, s); });
            passer(notation, "notation", [&] { noter(r, f, c, m, s, k, g); });
            passer(rotations, "rotations", [&] { regles_rotations(r, f, m, rot); });
            passer(savoirs, "savoirs", [&] { regles_savoirs(r, f, c, g, texte); });
            passer(liste_TP, "liste des TP", [&] { regles_liste_TP(r, f, m, k); });
            passer(parametres, "paramètres", [&] { regles_parametres(r, f); });
            passer(vidages, "vidages", [&] { vider(r, f, c, s, m, k, rot); });
        } else {
            // Compté avant que les règles ne marquent les places qu'elles changent : seul le recouvrement compte.
            const std::array<int, 7> par_semestre = resultats_non_vides(r);
            // L'une ou l'autre : chacune déplace des élèves entiers (293 Ko l'un), parfois des classes entières.
            if (regles & classes)
                passer(classes, "classes", [&] { regles_classes(r, f, c, s, choix); });
            else
                passer(echanges, "échanges", [&] { regles_echanges(r, f, c, s, m, k); });
            passer(fusion, "fusion", [&] {
                TFichierSuivi& d = destination_fusion();
                Recouvrement rd(&d, destination_reference(), sizeof d);
                // Un élève de la destination reçoit les résultats des élèves de même nom de l'enregistrement, rangés
                // à partir de sa première place : au plus autant par semestre qu'eux tous peuvent en avoir.
                for (int cl = 1; cl <= 3; ++cl)
                    for (int s = 1; s <= 2; ++s) {
                        TEleve& e = d.classes[cl][s];
                        const auto memes = std::count_if(f.classes[cl].begin(), f.classes[cl].end(),
                                                         [&](const TEleve& autre) { return autre.nom == e.nom; });
                        for (int m = 1; m <= 6; ++m)
                            rd.garder(&e.resultats[m][1],
                                      size_t(std::min<qsizetype>(56, memes * par_semestre[size_t(m)])) *
                                          sizeof(TResultatTP));
                    }
                rd.garder(&d.savoirs_suivis, sizeof d.savoirs_suivis);
                (void)fusionner_competences(d, f);
            });
            // Enregistrer puis rouvrir écrit et relit les 28,9 Mo tels quels, quels que soient les champs : des
            // dizaines de millisecondes, pour une entrée sur 1024.
            if (une_sur(1024, donnees, taille))
                passer(aller_retour, "aller et retour", [&] { aller_retour_fichier(f); });
        }
    }
    // Vérification de la cible elle-même : tout est rendu après chaque entrée. Le recouvrement suppose où les règles
    // de classe écrivent : vérifié une entrée sur 4096 (quelques millisecondes), ou à chaque entrée avec
    // FUZZ_VERIFIER_RESTAURATION=1 pour trouver celle qui fautait.
    static const bool verifier = qEnvironmentVariableIsSet("FUZZ_VERIFIER_RESTAURATION");
    static uint32_t entrees = 0;
    if ((verifier || ++entrees % 4096 == 0) &&
        (std::memcmp(&f, &enregistrement_reference(), sizeof f) != 0 ||
         std::memcmp(&destination_fusion(), destination_reference(), sizeof f) != 0)) {
        std::fprintf(stderr, "enregistrement de travail mal rendu (relancer avec FUZZ_VERIFIER_RESTAURATION=1)\n");
        std::abort();
    }
    return 0;
}
} // namespace

int entree_sco(const uint8_t* donnees, size_t taille) {
    return entree<Genre::legeres>(donnees, taille);
}

int entree_export_suivi(const uint8_t* donnees, size_t taille) {
    return entree<Genre::export_suivi>(donnees, taille);
}

int entree_sco_fichier(const uint8_t* donnees, size_t taille) {
    return entree<Genre::fichier_entier>(donnees, taille);
}
