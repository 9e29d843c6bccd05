/*
 * Holds the rules of the rotation screens, working on TFichierSuivi and never on widgets.
 * Rotations are stored per semester, group (1..2) and number (1..5), and only the group 1 name
 * decides whether a rotation is listed. lire_rotation and the free-list helpers turn a stored
 * rotation into editor lists, and enregistrer_rotation and ecrire_binomes write them back. deposer
 * computes the new content of two lists for a drag-and-drop.
 */
#include "rotations/regles_rotations.h"

#include <algorithm>
#include <cstring>

#include "data/routines.h"

int classe_du_semestre(int semestre) {
    // Integer division rounds the pair up: semester 5 gives (5 + 1) / 2 = 3.
    return (semestre + 1) / 2;
}

int semestre_voisin(int semestre) {
    return semestre % 2 == 1 ? semestre + 1 : semestre - 1;
}

bool classe_a_des_eleves(const TFichierSuivi& f, int classe) {
    // One entry with a non-empty name is enough.
    return std::any_of(f.classes[classe].begin(), f.classes[classe].end(),
                       [](const TEleve& e) { return !e.nom.vide(); });
}

QString libelle_groupe(const TFichierSuivi& f, int semestre, int g) {
    // Semesters 1 and 2 use the group number itself.
    if (semestre <= 2)
        return QString::number(g);
    const TParametres& p = f.parametres_suivi;
    return g == 1 ? p.nom_groupe_1.texte() : p.nom_groupe_2.texte();
}

QList<RotationListee> rotations_du_semestre(const TFichierSuivi& f, int semestre) {
    QList<RotationListee> liste;
    // Only the group 1 name is tested, so a rotation named only in group 2 is not listed.
    for (int r = 1; r <= max_rotations; ++r)
        if (const chaine<20>& nom = f.rotations[semestre][1][r].nom_rotation; !nom.vide())
            liste.append({r, nom.texte()});
    return liste;
}

int rotation_libre(const TFichierSuivi& f, int semestre) {
    // Scans in number order, so a gap left between named rotations is filled before the end.
    for (int r = 1; r <= max_rotations; ++r)
        if (f.rotations[semestre][1][r].nom_rotation.vide())
            return r;
    return 0;
}

void supprimer_rotation(TFichierSuivi& f, int semestre, int r) {
    // Dernière rotation que la liste montre : au-delà, une rotation sans nom peut tenir les binômes que
    // « Valider » écrit dans les cinq, et elle reste telle quelle.
    int derniere = 0;
    // The list is in number order, so the loop ends on the highest listed number.
    for (const RotationListee& l : rotations_du_semestre(f, semestre))
        derniere = l.numero;
    if (r < 1 || r > derniere)
        return;
    vider_rotation(f, semestre, r);
    // Each following rotation up to the last listed one moves down one slot in both groups, copied
    // as a whole record. With 1, 2 and 4 listed, deleting 2 copies 3 into 2 and 4 into 3, then
    // empties 4.
    for (int g = 1; g <= 2; ++g)
        for (int k = r; k < derniere; ++k)
            std::memcpy(static_cast<void*>(&f.rotations[semestre][g][k]), &f.rotations[semestre][g][k + 1],
                        sizeof(TRotation));
    vider_rotation(f, semestre, derniere);
}

SaisieRotation lire_rotation(const TFichierSuivi& f, int semestre, int r) {
    SaisieRotation s;
    const TRotation& g1 = f.rotations[semestre][1][r];
    const TRotation& g2 = f.rotations[semestre][2][r];
    if (!g1.nom_rotation.vide())
        s.nom = g1.nom_rotation.texte();
    // When both groups have a name, the group 2 name wins because it is read last.
    if (!g2.nom_rotation.vide())
        s.nom = g2.nom_rotation.texte();
    for (int g = 1; g <= 2; ++g) {
        const TRotation& rot = f.rotations[semestre][g][r];
        for (int p = 1; p <= binomes_par_groupe; ++p) {
            // Group 2, binome 3 lands at (2 - 1) * 6 + 3 - 1 = 8, which is the list binome_9.
            QStringList& binome = s.binomes[(g - 1) * binomes_par_groupe + p - 1];
            for (const chaine<50>* nom : {&rot.binomes[p].eleve_1, &rot.binomes[p].eleve_2})
                if (!nom->vide())
                    binome << nom->texte();
        }
        // Empty TP and date slots are skipped, so the lists close up any gaps in the stored
        // rotation.
        for (const TTPRotation& e : rot.TP_rotation) {
            if (!e.nom_TP.vide())
                s.TP[g - 1] << e.nom_TP.texte();
            if (!e.date.vide())
                s.dates[g - 1] << e.date.texte();
        }
    }
    return s;
}

QStringList eleves_libres(const TFichierSuivi& f, int semestre, const SaisieRotation& s) {
    QStringList places;
    // Names placed in any of the twelve binomes; pupils are matched by exact text.
    for (const QStringList& binome : s.binomes)
        places << binome;
    QStringList libres;
    for (const TEleve& e : f.classes[classe_du_semestre(semestre)])
        if (!e.nom.vide() && !places.contains(e.nom.texte()))
            libres << e.nom.texte();
    return libres;
}

QStringList TP_libres(const TFichierSuivi& f, int semestre, const SaisieRotation& s) {
    const QStringList pris = s.TP[0] + s.TP[1];
    QStringList libres;
    // A TP is free when its title is in neither group's list.
    for (const TDefinitionTP& tp : f.TP[semestre])
        if (!tp.intitule.vide() && !pris.contains(tp.intitule.texte()))
            libres << tp.intitule.texte();
    return libres;
}

void enregistrer_rotation(TFichierSuivi& f, int semestre, int r, const SaisieRotation& s) {
    // Emptying first clears TP and dates that the new saisie no longer holds.
    vider_rotation(f, semestre, r);
    // The name goes only into group 1, the record that rotations_du_semestre reads.
    f.rotations[semestre][1][r].nom_rotation = s.nom;
    for (int g = 1; g <= 2; ++g) {
        const QStringList& TP = s.TP[g - 1];
        // A group with more than max_TP_rotation TP is skipped, so it stays empty after
        // vider_rotation.
        if (TP.size() > max_TP_rotation)
            continue;
        TRotation& rot = f.rotations[semestre][g][r];
        for (int i = 1; i <= TP.size(); ++i) {
            rot.TP_rotation[i].nom_TP = TP[i - 1];
            // TP beyond the date count keep an empty date.
            if (i <= s.dates[g - 1].size())
                rot.TP_rotation[i].date = s.dates[g - 1][i - 1];
        }
    }
    ecrire_binomes(f, semestre, s.binomes);
}

void ecrire_binomes(TFichierSuivi& f, int semestre, const std::array<QStringList, 2 * binomes_par_groupe>& binomes) {
    // The same binomes go into all five rotations of the semester, named or not.
    for (int r = 1; r <= max_rotations; ++r)
        for (int g = 1; g <= 2; ++g)
            for (int p = 1; p <= binomes_par_groupe; ++p) {
                const QStringList& noms = binomes[(g - 1) * binomes_par_groupe + p - 1];
                TBinome& b = f.rotations[semestre][g][r].binomes[p];
                // An empty list leaves both stored names as they were; a single name replaces only
                // eleve_1.
                if (noms.size() >= 1)
                    b.eleve_1 = noms[0];
                if (noms.size() >= 2)
                    b.eleve_2 = noms[1];
            }
}

int binomes_remplis(const SaisieRotation& s, int g) {
    const auto debut = s.binomes.begin() + (g - 1) * binomes_par_groupe;
    // Counts among the six lists of group g only; group 2 starts at offset 6.
    return int(std::count_if(debut, debut + binomes_par_groupe, [](const QStringList& b) { return !b.isEmpty(); }));
}

QStringList controler_planning(const SaisieRotation& s, int g, const QString& libelle) {
    const int P = binomes_remplis(s, g);
    QStringList messages;
    // TP and dates must each match the filled binomes one for one; both messages can be returned
    // together.
    if (s.TP[g - 1].size() != P)
        messages << "Le nombre de TP ne correspond au nombre de binomes pour le groupe " + libelle;
    if (s.dates[g - 1].size() != P)
        messages << "Le nombre de dates ne correspond au nombre de binomes pour le groupe " + libelle;
    return messages;
}

int TP_du_planning(int p, int c, int D) {
    // Shifts each binome by one TP per date, wrapping modulo D, so each row and each column holds
    // every TP once: with D = 4, binome 2 at date 3 gets (3 + 2 - 2) % 4 + 1 = 4.
    return (c + p - 2) % D + 1;
}

bool depot_accepte(SorteListe source, SorteListe cible, int noms_cible, int glisses) {
    // An empty selection is refused whatever the lists.
    if (glisses < 1)
        return false;
    switch (cible) {
    // Jamais un troisième élève dans un binôme, même en glissant plusieurs noms à la fois.
    case SorteListe::binome: return source == SorteListe::eleves && noms_cible + glisses <= 2;
    case SorteListe::eleves: return source == SorteListe::binome;
    case SorteListe::TP_groupe_1: return source == SorteListe::catalogue_TP || source == SorteListe::TP_groupe_2;
    case SorteListe::TP_groupe_2: return source == SorteListe::catalogue_TP || source == SorteListe::TP_groupe_1;
    case SorteListe::catalogue_TP: return source == SorteListe::TP_groupe_1 || source == SorteListe::TP_groupe_2;
    // Date lists, and any list the editor does not name, are autre and accept nothing.
    case SorteListe::autre: break;
    }
    return false;
}

std::optional<Depot> deposer(SorteListe source, const QStringList& elements_source, QList<int> choisis,
                             SorteListe cible, const QStringList& elements_cible, int ligne) {
    // Rows are sorted, deduplicated and clipped to the source, so glisses keeps source order
    // whatever order the rows came in.
    std::sort(choisis.begin(), choisis.end());
    choisis.erase(std::unique(choisis.begin(), choisis.end()), choisis.end());
    choisis.removeIf([&](int i) { return i < 0 || i >= elements_source.size(); });
    if (!depot_accepte(source, cible, int(elements_cible.size()), int(choisis.size())))
        return std::nullopt;

    QStringList glisses;
    for (int i : choisis)
        glisses << elements_source[i];
    const bool listes_de_TP =
        cible == SorteListe::catalogue_TP || cible == SorteListe::TP_groupe_1 || cible == SorteListe::TP_groupe_2;
    // Un TP déjà dans la liste d'un groupe n'y est pas remis : le dépôt ne fait rien du tout, et les TP
    // glissés restent où ils étaient au lieu de disparaître de l'écran jusqu'au prochain affichage.
    if ((cible == SorteListe::TP_groupe_1 || cible == SorteListe::TP_groupe_2) &&
        elements_cible.contains(glisses.first()))
        return std::nullopt;

    Depot d{elements_source, elements_cible};
    // Between the two group lists a TP is copied so both groups can hold it; every other accepted
    // drop moves its items.
    const bool copie = (source == SorteListe::TP_groupe_1 && cible == SorteListe::TP_groupe_2) ||
                       (source == SorteListe::TP_groupe_2 && cible == SorteListe::TP_groupe_1);
    if (!copie)
        for (auto i = choisis.crbegin(); i != choisis.crend(); ++i)
            d.source.removeAt(*i);
    // A line of -1 or past the end appends; position advances so the dragged items keep their
    // order.
    int position = ligne >= 0 && ligne < d.cible.size() ? ligne : int(d.cible.size());
    for (const QString& e : glisses) {
        // Une liste de TP ne tient jamais deux fois le même titre.
        if (listes_de_TP && d.cible.contains(e))
            continue;
        d.cible.insert(position++, e);
    }
    return d;
}
