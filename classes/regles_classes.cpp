#include "classes/regles_classes.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <memory>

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

// Retire de la liste les noms cochés, en partant du dernier.
void retirer_coches(liste_classe& l) {
    for (qsizetype i = l.noms.size() - 1; i >= 0; --i)
        if (l.coches.value(i)) {
            l.noms.removeAt(i);
            l.coches.removeAt(i);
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

resultat_ajout ajouter_nom(QStringList& noms, const QString& saisie) {
    if (noms.size() >= eleves_par_classe)
        return resultat_ajout::classe_pleine;
    // Un nom fait de blancs laisserait une place vide au milieu de la classe.
    const QString nom = saisie.trimmed();
    if (nom.isEmpty())
        return resultat_ajout::vide;
    // Comparaison sur le nom nettoyé : un blanc en tête ne doit pas créer un second élève du même nom.
    if (noms.contains(nom, Qt::CaseSensitive))
        return resultat_ajout::doublon;
    noms << nom;
    return resultat_ajout::ajoute;
}

bool eleve_a_des_TP_notes(const TFichierSuivi& f, int c, const QString& nom) {
    for (const TEleve& e : f.classes[c]) {
        if (!(e.nom == nom))
            continue;
        for (const auto& semestre : e.resultats)
            for (const TResultatTP& r : semestre)
                if (!r.nom_TP.vide())
                    return true;
        return false;
    }
    return false;
}

void supprimer_eleve(TFichierSuivi& f, int c, int p) {
    if (p < 1 || p > eleves_par_classe)
        return;
    for (int s = p; s < eleves_par_classe; ++s)
        f.classes[c][s] = f.classes[c][s + 1];
    vider_eleve(f, c, eleves_par_classe);
}

QStringList ordre_alphabetique(TFichierSuivi& f, int c, const QStringList& noms) {
    QStringList tries = noms;
    QCollator ordre{QLocale()};
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(tries.begin(), tries.end(),
                     [&ordre](const QString& a, const QString& b) { return ordre.compare(a, b) < 0; });

    const auto avant = std::make_unique<TClasse>(f.classes[c]);
    vider_classe(f, c);
    // Chaque élève du fichier ne sert qu'une fois, même si deux noms de la liste lui sont égaux.
    bool pris[eleves_par_classe + 1] = {};
    for (int i = 1; i <= std::min<int>(int(tries.size()), eleves_par_classe); ++i) {
        int trouve = 0;
        for (int s = 1; s <= eleves_par_classe && !trouve; ++s)
            if (!pris[s] && (*avant)[s].nom == tries[i - 1])
                trouve = s;
        if (trouve) {
            pris[trouve] = true;
            f.classes[c][i] = (*avant)[trouve];
        } else {
            f.classes[c][i].nom = tries[i - 1];
        }
    }
    return tries;
}

int eleves_apres_transfert(const liste_classe& source, const liste_classe& cible) {
    return int(cible.noms.size() + source.coches.count(true));
}

bool transferer_eleves(TFichierSuivi& f, int c, liste_classe& source, liste_classe& cible) {
    if (c < 1 || c > 2 || eleves_apres_transfert(source, cible) > eleves_par_classe)
        return false;
    const int nombre = std::min<int>(int(source.noms.size()), eleves_par_classe);
    // Les redoublants recommencent l'année : leurs résultats de ces deux semestres sont effacés.
    for (int k = 1; k <= nombre; ++k)
        if (!source.coches.value(k - 1))
            vider_resultats_annee(f, c, k);
    int n = int(cible.noms.size());
    for (int k = 1; k <= nombre; ++k) {
        if (!source.coches.value(k - 1))
            continue;
        cible.noms << source.noms[k - 1];
        cible.coches << false;
        f.classes[c + 1][n + 1] = f.classes[c][k];
        vider_eleve(f, c, k);
        ++n;
    }
    tasser_classe(f, c);
    retirer_coches(source);
    vider_dates_binomes(f, c);
    for (int g = 1; g <= 2; ++g)
        f.savoirs_suivis[c + 1][g] = f.savoirs_suivis[c][g];
    f.fusion = false;
    return true;
}

void supprimer_eleves_coches(TFichierSuivi& f, liste_classe& terminale) {
    const int nombre = std::min<int>(int(terminale.noms.size()), eleves_par_classe);
    for (int k = 1; k <= nombre; ++k) {
        if (terminale.coches.value(k - 1))
            vider_eleve(f, 3, k);
        else
            vider_resultats_annee(f, 3, k);
    }
    tasser_classe(f, 3);
    retirer_coches(terminale);
    vider_dates_binomes(f, 3);
}

void valider_classes(TFichierSuivi& f, const QString& annee, const std::array<QStringList, 3>& noms) {
    f.annee_scolaire = annee;
    for (int c = 1; c <= 3; ++c) {
        for (TEleve& e : f.classes[c])
            e.nom.vider();
        for (int n = 1; n <= std::min<int>(int(noms[c - 1].size()), eleves_par_classe); ++n)
            f.classes[c][n].nom = noms[c - 1][n - 1];
    }
}
