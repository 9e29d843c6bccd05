#include "classes/regles_classes.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "data/approche_cp1252.h"
#include "data/routines.h"

namespace {
const TResultatTP& resultat_vide() {
    static const TResultatTP vide = [] {
        TResultatTP r;
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        r.note_TP = pas_de_valeur;
        r.moyenne_competences = pas_de_valeur;
        for (double& v : r.competences)
            v = pas_de_valeur;
        return r;
    }();
    return vide;
}

// Les deux semestres d'un niveau de classe : 2nde 1-2, 1ère 3-4, terminale 5-6.
void vider_resultats_annee(TFichierSuivi& f, int c, int s) {
    for (int m = 2 * c - 1; m <= 2 * c; ++m)
        for (TResultatTP& r : f.classes[c][s].resultats[m])
            r = resultat_vide();
}

// Les rotations de l'année terminée gardent leurs noms et leurs TP, pas leurs dates ni leurs binômes.
void vider_dates_binomes(TFichierSuivi& f, int c) {
    for (int m = 2 * c - 1; m <= 2 * c; ++m)
        for (auto& groupe : f.rotations[m])
            for (TRotation& rotation : groupe) {
                for (TTPRotation& tp : rotation.TP_rotation)
                    tp.date.vider();
                for (TBinome& b : rotation.binomes) {
                    b.eleve_1.vider();
                    b.eleve_2.vider();
                }
            }
}

void echanger_eleves(TEleve& a, TEleve& b) {
    char tampon[4096];
    auto* x = reinterpret_cast<char*>(&a);
    auto* y = reinterpret_cast<char*>(&b);
    for (std::size_t d = 0; d < sizeof(TEleve); d += sizeof tampon) {
        const std::size_t n = std::min(sizeof tampon, sizeof(TEleve) - d);
        std::memcpy(tampon, x + d, n);
        std::memcpy(x + d, y + d, n);
        std::memcpy(y + d, tampon, n);
    }
}

// Chaque élève nommé remonte à la première place libre, dans l'ordre ; les places quittées sont vidées.
void tasser_classe(TFichierSuivi& f, int c) {
    int libre = 1;
    for (int s = 1; s <= eleves_par_classe; ++s) {
        if (f.classes[c][s].nom.vide())
            continue;
        if (s != libre) {
            f.classes[c][libre] = f.classes[c][s];
            vider_eleve(f, c, s);
        }
        ++libre;
    }
}

// Retire de la liste les lignes cochées, en partant de la dernière.
void retirer_coches(liste_classe& l) {
    for (qsizetype i = l.noms.size() - 1; i >= 0; --i)
        if (l.coches.value(i)) {
            l.noms.removeAt(i);
            l.coches.removeAt(i);
            l.places.removeAt(i);
        }
}

// Après un tassement, les lignes restantes occupent les places 1, 2, 3… dans leur ordre.
void renumeroter_places(liste_classe& l) {
    for (qsizetype i = 0; i < l.places.size(); ++i)
        l.places[i] = int(i) + 1;
}

bool place_valide(int p) {
    return p >= 1 && p <= eleves_par_classe;
}

// Un nom ajouté mais pas encore validé prend sa place dès qu'un déplacement d'élèves touche la classe :
// sans lui, cette place resterait vide devant les élèves placés après.
void inscrire_noms_en_attente(TFichierSuivi& f, int c, const liste_classe& l) {
    for (qsizetype i = 0; i < l.noms.size(); ++i) {
        const int p = l.places.value(i);
        if (place_valide(p) && f.classes[c][p].nom.vide())
            f.classes[c][p].nom = l.noms[i];
    }
}
} // namespace

QStringList noms_classe(const TFichierSuivi& f, int c) {
    QStringList noms;
    for (const TEleve& e : f.classes[c])
        if (!e.nom.vide())
            noms << e.nom.texte();
    return noms;
}

liste_classe lire_classe(const TFichierSuivi& f, int c, bool coches) {
    liste_classe l;
    for (int p = 1; p <= eleves_par_classe; ++p)
        if (!f.classes[c][p].nom.vide()) {
            l.noms << f.classes[c][p].nom.texte();
            l.coches << coches;
            l.places << p;
        }
    return l;
}

int place_suivante(const liste_classe& l) {
    return l.places.isEmpty() ? 1 : *std::max_element(l.places.cbegin(), l.places.cend()) + 1;
}

int places_libres(const liste_classe& l) {
    return std::max<int>(0,
                         std::min<int>(eleves_par_classe - l.noms.size(), eleves_par_classe + 1 - place_suivante(l)));
}

QString nom_saisi(const QString& saisie) {
    // Un accent seul en tête disparaît : le blanc qui le suivait ne doit pas rester devant le nom.
    return approcher_cp1252(saisie.trimmed()).trimmed();
}

resultat_ajout ajouter_nom(liste_classe& l, const QString& saisie) {
    if (places_libres(l) == 0)
        return resultat_ajout::classe_pleine;
    // Un nom fait de blancs laisserait une place vide au milieu de la classe.
    const QString nom = nom_saisi(saisie);
    if (nom.isEmpty())
        return resultat_ajout::vide;
    // Comparaison sur le nom nettoyé : un blanc en tête ne doit pas créer un second élève du même nom.
    if (l.noms.contains(nom, Qt::CaseSensitive))
        return resultat_ajout::doublon;
    l.places << place_suivante(l);
    l.noms << nom;
    l.coches << false;
    return resultat_ajout::ajoute;
}

QString cle_nom(const QString& nom) {
    QString cle;
    for (QChar c : nom.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber())
            cle += c.toCaseFolded();
    // Un nom sans lettre ni chiffre ne ressemble qu'à lui-même.
    return cle.isEmpty() ? nom : cle;
}

bilan_import_liste ajouter_noms_importes(liste_classe& l, const QStringList& noms) {
    bilan_import_liste b;
    QStringList cles;
    for (const QString& present : l.noms)
        cles << cle_nom(present);
    for (const QString& lu : noms) {
        // Comparé et ajouté tel que le fichier le gardera : lettres de Windows-1252, longueur d'un nom.
        const QString approche = approcher_cp1252(lu.trimmed());
        const QString nom = approche.left(longueur_nom_eleve).trimmed();
        // Un nom déjà là est dit présent, même quand la classe est pleine.
        const QString cle = cle_nom(nom);
        if (cles.contains(cle)) {
            ++b.deja_presents;
            continue;
        }
        switch (ajouter_nom(l, nom)) {
        case resultat_ajout::ajoute:
            ++b.ajoutes;
            cles << cle;
            if (nom != approche.trimmed())
                b.coupes << nom;
            if (approche != lu.trimmed().normalized(QString::NormalizationForm_C))
                b.approches << nom;
            break;
        case resultat_ajout::doublon: ++b.deja_presents; break;
        case resultat_ajout::classe_pleine: ++b.classe_pleine; break;
        case resultat_ajout::vide: break;
        }
    }
    return b;
}

QString texte_bilan_import(const bilan_import_liste& b) {
    // Accord au singulier pour 0 et 1, comme on l'écrit en français.
    const auto nombre = [](qsizetype n, const QString& un, const QString& plusieurs) {
        return QString::number(n) + ' ' + (n > 1 ? plusieurs : un);
    };
    QString texte = nombre(b.ajoutes, "élève ajouté", "élèves ajoutés");
    if (b.deja_presents > 0)
        texte += ", " + nombre(b.deja_presents, "déjà présent", "déjà présents");
    if (b.classe_pleine > 0)
        texte += ", " + nombre(b.classe_pleine, "non ajouté", "non ajoutés") + " : classe pleine";
    // Les noms portent une virgule : le point-virgule les sépare.
    if (!b.coupes.isEmpty())
        texte += QString("\n%1 à %2 caractères, la longueur d'un nom dans le fichier : %3")
                     .arg(b.coupes.size() > 1 ? "Noms coupés" : "Nom coupé")
                     .arg(longueur_nom_eleve)
                     .arg(b.coupes.join(" ; "));
    if (!b.approches.isEmpty())
        texte += QString("\n%1, le fichier ne pouvant garder certaines de %2 lettres (accent retiré, ou « ? ») : %3")
                     .arg(nombre(b.approches.size(), "nom changé", "noms changés"),
                          b.approches.size() > 1 ? "leurs" : "ses", b.approches.join(" ; "));
    return texte;
}

bool eleve_a_des_TP_notes(const TFichierSuivi& f, int c, int p) {
    if (!place_valide(p))
        return false;
    for (const auto& semestre : f.classes[c][p].resultats)
        for (const TResultatTP& r : semestre)
            if (!r.nom_TP.vide())
                return true;
    return false;
}

void supprimer_eleve(TFichierSuivi& f, int c, int p) {
    if (!place_valide(p))
        return;
    for (int s = p; s < eleves_par_classe; ++s)
        f.classes[c][s] = f.classes[c][s + 1];
    vider_eleve(f, c, eleves_par_classe);
}

void supprimer_ligne_eleve(TFichierSuivi& f, int c, liste_classe& l, int rang) {
    if (rang < 0 || rang >= l.noms.size())
        return;
    const int p = l.places[rang];
    supprimer_eleve(f, c, p);
    l.noms.removeAt(rang);
    l.coches.removeAt(rang);
    l.places.removeAt(rang);
    for (int& autre : l.places)
        if (autre > p)
            --autre;
}

void ordre_alphabetique(TFichierSuivi& f, int c, liste_classe& l) {
    QList<int> ordre;
    for (int i = 0; i < l.noms.size(); ++i)
        ordre << i;
    QCollator collation{QLocale()};
    collation.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](int a, int b) { return collation.compare(l.noms[a], l.noms[b]) < 0; });

    if (ordre.size() > eleves_par_classe)
        ordre.resize(eleves_par_classe);
    // Chaque ligne emmène l'élève de sa place ; une ligne encore sans élève n'emmène que son nom. Les élèves sont
    // échangés sur place (293 Ko chacun) : aucune copie de la classe, ni des élèves, n'est faite.
    const int n = int(ordre.size());
    std::array<int, eleves_par_classe + 1> source{};   // place d'origine de l'élève de la ligne j, 0 : son nom seul
    std::array<int, eleves_par_classe + 1> premiere{}; // ligne qui a emmené l'élève de cette place la première
    for (int j = 1; j <= n; ++j) {
        const int p = l.places.value(ordre[j - 1]);
        if (place_valide(p) && !f.classes[c][p].nom.vide()) {
            source[size_t(j)] = p;
            if (premiere[size_t(p)] == 0)
                premiere[size_t(p)] = j;
        }
    }
    // Où est chaque élève d'origine, qui est à chaque place, au fil des échanges.
    std::array<int, eleves_par_classe + 1> ou{}, qui{};
    for (int p = 1; p <= eleves_par_classe; ++p)
        ou[size_t(p)] = qui[size_t(p)] = p;
    for (int j = 1; j <= n; ++j) {
        const int p = source[size_t(j)];
        if (p == 0 || premiere[size_t(p)] != j || ou[size_t(p)] == j)
            continue;
        const int ici = ou[size_t(p)], parti = qui[size_t(j)];
        echanger_eleves(f.classes[c][j], f.classes[c][ici]);
        qui[size_t(j)] = p;
        ou[size_t(p)] = j;
        qui[size_t(ici)] = parti;
        ou[size_t(parti)] = ici;
    }
    // Un élève emmené par deux lignes (fichier venu d'ailleurs) est recopié de la première.
    for (int j = 1; j <= n; ++j) {
        const int p = source[size_t(j)];
        if (p != 0 && premiere[size_t(p)] != j)
            f.classes[c][j] = f.classes[c][premiere[size_t(p)]];
    }
    for (int j = 1; j <= eleves_par_classe; ++j)
        if (j > n || source[size_t(j)] == 0)
            vider_eleve(f, c, j);
    liste_classe triee;
    for (int j = 1; j <= n; ++j) {
        const int i = ordre[j - 1];
        if (source[size_t(j)] == 0)
            f.classes[c][j].nom = l.noms[i];
        triee.noms << l.noms[i];
        triee.coches << l.coches.value(i);
        triee.places << j;
    }
    l = triee;
}

int eleves_apres_transfert(const liste_classe& source, const liste_classe& cible) {
    return int(cible.noms.size() + source.coches.count(true));
}

bool places_pour_transfert(const liste_classe& source, const liste_classe& cible) {
    return eleves_apres_transfert(source, cible) <= eleves_par_classe &&
           place_suivante(cible) + source.coches.count(true) - 1 <= eleves_par_classe;
}

bool transferer_eleves(TFichierSuivi& f, int c, liste_classe& source, liste_classe& cible) {
    if (c < 1 || c > 2 || !places_pour_transfert(source, cible))
        return false;
    inscrire_noms_en_attente(f, c, source);
    inscrire_noms_en_attente(f, c + 1, cible);
    // Les redoublants recommencent l'année : leurs résultats de ces deux semestres sont effacés.
    for (qsizetype i = 0; i < source.noms.size(); ++i)
        if (!source.coches.value(i) && place_valide(source.places.value(i)))
            vider_resultats_annee(f, c, source.places[i]);
    int libre = place_suivante(cible);
    for (qsizetype i = 0; i < source.noms.size(); ++i) {
        const int p = source.places.value(i);
        if (!source.coches.value(i) || !place_valide(p))
            continue;
        cible.noms << source.noms[i];
        cible.coches << false;
        cible.places << libre;
        f.classes[c + 1][libre] = f.classes[c][p];
        vider_eleve(f, c, p);
        ++libre;
    }
    tasser_classe(f, c);
    retirer_coches(source);
    renumeroter_places(source);
    vider_dates_binomes(f, c);
    for (int g = 1; g <= 2; ++g)
        f.savoirs_suivis[c + 1][g] = f.savoirs_suivis[c][g];
    f.fusion = false;
    return true;
}

void supprimer_eleves_coches(TFichierSuivi& f, liste_classe& terminale) {
    inscrire_noms_en_attente(f, 3, terminale);
    for (qsizetype i = 0; i < terminale.noms.size(); ++i) {
        const int p = terminale.places.value(i);
        if (!place_valide(p))
            continue;
        if (terminale.coches.value(i))
            vider_eleve(f, 3, p);
        else
            vider_resultats_annee(f, 3, p);
    }
    tasser_classe(f, 3);
    retirer_coches(terminale);
    renumeroter_places(terminale);
    vider_dates_binomes(f, 3);
}

void valider_classes(TFichierSuivi& f, const QString& annee, const std::array<liste_classe, 3>& listes) {
    f.annee_scolaire = annee;
    for (int c = 1; c <= 3; ++c) {
        for (TEleve& e : f.classes[c])
            e.nom.vider();
        const liste_classe& l = listes[c - 1];
        for (qsizetype i = 0; i < l.noms.size(); ++i)
            if (place_valide(l.places.value(i)))
                f.classes[c][l.places[i]].nom = l.noms[i];
    }
}
