// Coût de la copie de récupération d'une cohorte complète, comparé à l'enregistrement ordinaire du fichier :
// ce que le fil principal paie (comparaison et copie en mémoire) et ce que le fil d'écriture fait à côté
// (compression et écriture atomique).
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/mesure.h"
#include "data/fichiers.h"
#include "data/recuperation.h"
#include "data/routines.h"

namespace {
// Suite pseudo-aléatoire reproductible : des notes et des valeurs qui ne se répètent pas d'un élève à l'autre.
struct Hasard {
    quint32 x = 2026;
    int entre(int a, int b) {
        x = x * 1103515245u + 12345u;
        return a + int((x >> 16) % quint32(b - a + 1));
    }
};

// `toutes_les_cases` : chaque case de résultat de chaque semestre est remplie (le pire cas pour la compression) ;
// sinon, une cohorte complète : chaque élève a ses 28 TP notés (30 questions) dans chaque semestre jusqu'à celui
// de sa classe (2 pour la seconde, 4 pour la première, 6 pour la terminale).
void remplir_cohorte(TFichierSuivi& f, bool toutes_les_cases) {
    vider_enregistrement(f, false);
    Hasard h;
    f.annee_scolaire = QStringLiteral("2026-2027");
    for (int m = 1; m <= 6; ++m)
        for (int k = 1; k <= 28; ++k) {
            TDefinitionTP& tp = f.TP[m][k];
            tp.groupe = 3;
            tp.numero = k;
            tp.intitule = QString("TP %1 du semestre %2 : intervention en zone contrôlée").arg(k).arg(m);
            for (int q = 1; q <= 50; ++q) {
                tp.questions[q].competence = 11 + 10 * h.entre(0, 4) + h.entre(0, 2);
                tp.questions[q].repere = QString("Q%1").arg(q);
                tp.questions[q].bareme = QString::number(h.entre(1, 4));
            }
            for (int a = 1; a <= 20; ++a)
                tp.activites[a] = QString("Activité %1 : préparer, réaliser et contrôler l'intervention").arg(a);
        }
    for (int c = 1; c <= 3; ++c)
        for (int s = 1; s <= 30; ++s) {
            TEleve& e = f.classes[c][s];
            e.nom = QString("Élève %1-%2, Prénom").arg(c).arg(s);
            for (int m = 1; m <= 6; ++m) {
                const int cases = toutes_les_cases ? 56 : m <= 2 * c ? 28 : 0;
                for (int d = 1; d <= cases; ++d) {
                    TResultatTP& r = e.resultats[m][d];
                    r.nom_TP = f.TP[m][(d - 1) % 28 + 1].intitule;
                    r.note_TP = h.entre(0, 200) / 10.0;
                    r.moyenne_competences = h.entre(0, 200) / 10.0;
                    for (int q = 1; q <= (toutes_les_cases ? 50 : 30); ++q) {
                        r.questions[q].repere = QString("Q%1").arg(q);
                        r.questions[q].note = QString::number(h.entre(0, 40) / 10.0);
                    }
                    for (int k = 1; k <= 15; ++k)
                        r.competences[k] = h.entre(0, 200) / 10.0;
                }
            }
        }
}

void mesurer(const char* quoi, TFichierSuivi& f, const QTemporaryDir& dossier) {
    QString erreur;
    const QString sco = dossier.filePath("cohorte.SCO"), copie = dossier.filePath("récupération/copie.recup");
    const QByteArray derniere(reinterpret_cast<const char*>(&f), sizeof f);
    f.classes[3][30].resultats[6][56].competences[31] = 1.0; // diffère au dernier octet utile : comparaison entière
    EnteteRecuperation e;
    e.fichier = sco;
    e.moment = QDateTime::currentDateTimeUtc();
    e.proprietaire = ce_programme();
    QByteArray instantane, contenu;
    const double enregistrer_ms = meilleur_temps_ms([&] { ecrire_fichier_suivi(sco, f, &erreur); });
    volatile int difference = 0;
    const double comparer_ms = meilleur_temps_ms([&] { difference = std::memcmp(derniere.constData(), &f, sizeof f); });
    const double copier_ms =
        meilleur_temps_ms([&] { instantane = QByteArray(reinterpret_cast<const char*>(&f), sizeof f); });
    const double compresser_ms = meilleur_temps_ms([&] { contenu = composer_copie_recuperation(e, instantane); });
    const double tout_compresser_ms = meilleur_temps_ms([&] { qCompress(instantane, 1); }, 3);
    const double ecrire_ms = meilleur_temps_ms([&] { ecrire_copie_recuperation(copie, contenu, &erreur); });
    const double condensat_ms = meilleur_temps_ms([&] { empreinte_des_octets(&f, sizeof f); });
    const double verifier_ms = meilleur_temps_ms([&] { comparer_au_disque(sco, empreinte_des_octets(&f, sizeof f)); });
    std::printf("\n%s (meilleur de 7 essais%s)\n", quoi, difference ? "" : " ; comparaison faussée");
    std::printf("  enregistrement ordinaire (.SCO, %zu octets)     : %8.2f ms\n", sizeof f, enregistrer_ms);
    std::printf("  vérification avant d'écraser (relu + condensat) : %8.2f ms (condensat seul %.2f ms)\n", verifier_ms,
                condensat_ms);
    std::printf("  copie de récupération, fil principal :\n");
    std::printf("    comparaison à la dernière copie              : %8.2f ms\n", comparer_ms);
    std::printf("    copie en mémoire pour le fil d'écriture      : %8.2f ms\n", copier_ms);
    std::printf("  copie de récupération, fil d'écriture :\n");
    std::printf("    blocs non vides, compression (niveau 1)      : %8.2f ms (tout l'enregistrement : %.2f ms)\n",
                compresser_ms, tout_compresser_ms);
    std::printf("    écriture atomique (%9lld octets)           : %8.2f ms\n", qint64(contenu.size()), ecrire_ms);
    std::printf("  total de la copie : %.2f ms, dont %.2f ms sur le fil principal ; enregistrement : %.2f ms\n",
                comparer_ms + copier_ms + compresser_ms + ecrire_ms, comparer_ms + copier_ms, enregistrer_ms);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dossier;
    auto f = std::make_unique<TFichierSuivi>();
    remplir_cohorte(*f, false);
    mesurer("Cohorte complète : 90 élèves, 28 TP notés par semestre jusqu'à celui de leur classe", *f, dossier);
    remplir_cohorte(*f, true);
    mesurer("Pire cas : chaque case de résultat de chaque semestre remplie", *f, dossier);
    return 0;
}
