/*
 * Widget-free rules behind the threshold page. They read the competence lines either from the
 * edition's list file or from its competence table, number the groups of lines, show each stored
 * threshold or its default, and store a whole grid of thresholds only when every cell is an
 * integer. Thresholds are addressed as seuils[j][k], with j from 1 to 3 and k from 1 to
 * max_lignes_seuils.
 */
#include "grading/regles_parametres.h"

#include <QFile>
#include <QTextStream>

#include "data/edition.h"
#include "data/routines.h"

const QString question_ratio_defaut =
    QStringLiteral("Attention, le changement de ce paramètre n'affectera pas les TP déjà enregistrés mais "
                   "uniquement l'enregistrement des prochains TP, changer le paramètre ?");

// Precondition: j is 1, 2 or 3, used as index j-1 with no range check.
QString seuil_par_defaut(int j) {
    static const char* const defauts[] = {"8", "2", "12"};
    return defauts[j - 1];
}

bool lire_liste_competences(const QString& dossier, QStringList& lignes, QString* erreur) {
    const QString nom = edition().fichier_liste_competences;
    QFile f(dossier + nom);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *erreur = "Le fichier " + nom + " est introuvable dans le dossier du programme.";
        return false;
    }
    QTextStream flux(&f);
    QStringList lues;
    // Le fichier de suivi garde les seuils de 31 compétences : les lignes suivantes n'ont pas de place.
    while (!flux.atEnd() && lues.size() < max_lignes_seuils) {
        const QString ligne = flux.readLine();
        // An empty line is tolerated only as the very last line; an empty line anywhere else fails
        // the code check below.
        if (ligne.isEmpty() && flux.atEnd())
            break;
        // The third character is the group digit read by groupes_des_lignes, so every kept line
        // has at least three characters. The reported line number, lues.size()+1, is 1-based
        // because every earlier line was kept.
        if (ligne.size() < 3 || !ligne[2].isDigit()) {
            *erreur = QString("La ligne %1 de %2 ne commence pas par un code de compétence : « %3 »")
                          .arg(lues.size() + 1)
                          .arg(nom, ligne);
            return false;
        }
        lues << ligne;
    }
    // lignes is replaced only after the whole read succeeds; on an error it keeps its previous
    // contents.
    lignes = lues;
    return true;
}

std::vector<int> groupes_des_lignes(const QStringList& lignes) {
    std::vector<int> groupes;
    int groupe = 1;
    // Groups start at 1 and increase each time the digit differs from the previous line's; for
    // example, digits 1,1,2,2,1 give groups 1,1,2,2,3.
    int chiffre_courant = lignes.isEmpty() ? 0 : lignes[0][2].digitValue();
    for (const QString& ligne : lignes) {
        const int chiffre = ligne[2].digitValue();
        if (chiffre != chiffre_courant) {
            ++groupe;
            chiffre_courant = chiffre;
        }
        groupes.push_back(groupe);
    }
    return groupes;
}

QString texte_seuil(const TFichierSuivi& f, int j, int k) {
    // Lines below 1 or past 31 have no stored slot and show the default.
    if (k < 1 || k > max_lignes_seuils)
        return seuil_par_defaut(j);
    const int32_t v = f.parametres_suivi.seuils[j][k];
    return v == -1 ? seuil_par_defaut(j) : QString::number(v);
}

bool enregistrer_seuils(TFichierSuivi& f, int nombre_lignes, const std::function<QString(int j, int k)>& cellule,
                        QString* erreur) {
    static const char* const noms[] = {"N1", "N2", "N3"};
    // Values are parsed into a local array first, so a bad cell leaves the file untouched. trimmed
    // allows spaces around a number, and an empty cell fails toInt.
    int32_t valeurs[3][31];
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= nombre_lignes && k <= max_lignes_seuils; ++k) {
            bool ok = false;
            const QString texte = cellule(j, k);
            valeurs[j - 1][k - 1] = texte.trimmed().toInt(&ok);
            if (!ok) {
                *erreur = QString("« %1 » n'est pas un nombre entier (ligne %2, colonne %3) : "
                                  "les paramètres n'ont pas été enregistrés.")
                              .arg(texte)
                              .arg(k)
                              .arg(noms[j - 1]);
                return false;
            }
        }
    // Written with the same 1-based [j][k] indexing that texte_seuil reads.
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= nombre_lignes && k <= max_lignes_seuils; ++k)
            f.parametres_suivi.seuils[j][k] = valeurs[j - 1][k - 1];
    return true;
}

bool lignes_des_parametres(const QString& dossier, QStringList& lignes, std::vector<int>& groupes, QString* erreur) {
    const Edition& e = edition();
    if (!e.fichier_liste_competences.isEmpty()) {
        if (!lire_liste_competences(dossier, lignes, erreur))
            return false;
        groupes = groupes_des_lignes(lignes);
        return true;
    }
    lignes.clear();
    groupes.clear();
    // Titles are grouped by the tens digit of their code: codes 11, 12 and 21 give groups 1, 1 and
    // 2.
    int groupe = 0, dizaine = -1;
    for (const Competence& c : e.competences) {
        // The list stops at 31 titles, the same limit as the list file.
        if (lignes.size() == max_lignes_seuils)
            break;
        if (c.code / 10 != dizaine) {
            ++groupe;
            dizaine = c.code / 10;
        }
        lignes << c.titre;
        groupes.push_back(groupe);
    }
    return true;
}

QStringList choix_nom_groupe(const TFichierSuivi& f, int g) {
    // The group number comes first; for g = 2 the list starts with "2", followed by the edition's
    // names. The file's current name is appended only when absent, so setCurrentText can always
    // select it.
    QStringList choix{QString::number(g)};
    choix += edition().noms_groupes;
    if (const QString nom = nom_groupe(f, g); !choix.contains(nom))
        choix << nom;
    return choix;
}

void enregistrer_ratio_et_groupes(TFichierSuivi& f, int ratio, const QString& nom_1, const QString& nom_2) {
    f.parametres_suivi.ratio_defaut = ratio;
    // Names are cut to three characters, so "Atelier" is stored as "Ate".
    f.parametres_suivi.nom_groupe_1 = nom_1.left(3);
    f.parametres_suivi.nom_groupe_2 = nom_2.left(3);
}
