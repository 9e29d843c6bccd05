// Campagne de la simulation d'une année : des graines les unes après les autres, chacune une suite d'actions jouée
// et vérifiée pas à pas ; une suite fautive est réduite, écrite en clair et gardée pour devenir une régression.
//   simulation [pas] [--graine G] [--longueur L] [--dossier D] [--fautes F] [--rejouer fichier] [--points]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "data/edition.h"
#include "data/globales.h"
#include "simulation/monde.h"
#include "simulation/points_de_crash.h"
#include "simulation/reduction.h"

namespace {
// Flushes after every line so progress appears at once, even when output goes to a pipe.
void dire(const QString& texte) {
    std::printf("%s\n", qPrintable(texte));
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    qint64 pas_voulus = 20000;
    quint64 graine = 1;
    int longueur = 200;
    QString dossier = "/dev/shm/simulation-suivi", fautes = "simulation-fautes", rejouer;
    bool points = false;
    // Options with a value consume the next argument; any other argument is read as the step
    // count, and an unparsable one gives 0, which plays no seed at all.
    for (int k = 0; k < arguments.size(); ++k) {
        const QString a = arguments[k];
        const QString valeur = k + 1 < arguments.size() ? arguments[k + 1] : QString();
        if (a == "--graine")
            graine = valeur.toULongLong(), ++k;
        else if (a == "--longueur")
            longueur = valeur.toInt(), ++k;
        else if (a == "--dossier")
            dossier = valeur, ++k;
        else if (a == "--fautes")
            fautes = valeur, ++k;
        else if (a == "--rejouer")
            rejouer = valeur, ++k;
        else if (a == "--points")
            points = true;
        else
            pas_voulus = a.toLongLong();
    }
    // Done before the --crash branch, so the child process runs with the same edition and program
    // folder.
    choisir_edition(edition_dore());
    dossier_programme = DOSSIER_PROGRAMME_SIMULATION;
    // Processus enfant d'un essai d'arrêt au milieu d'une écriture.
    if (arguments.value(0) == "--crash")
        jouer_point_de_crash(arguments.value(1), arguments.value(2).toInt(), arguments.value(3));
    renoncer_aux_droits_de_root();
    // The default working folder lies under /dev/shm, memory-backed on Linux, so the many writes
    // avoid the disk.
    QDir().mkpath(dossier);

    // Each writing operation is run by child processes of this same executable; only losses make
    // the run fail, leftovers and lock waits are reported.
    if (points) {
        // Chaque opération qui écrit, arrêtée net à chacun de ses appels au système de fichiers.
        int essais = 0, pertes = 0;
        for (const QString& operation : operations_ecrivantes()) {
            const BilanPoints b = essayer_points_de_crash(app.applicationFilePath(), operation, dossier + "/points");
            essais += b.essais;
            pertes += int(b.pertes.size());
            dire(QString("%1 : %2 arrêts essayés (%3), %4 pertes, %5 restes, %6 verrous repris après dix secondes")
                     .arg(operation)
                     .arg(b.essais)
                     .arg(b.appels.join(", "))
                     .arg(b.pertes.size())
                     .arg(b.restes.size())
                     .arg(b.attentes.size()));
            for (const QString& t : b.pertes + b.restes)
                dire("  " + t);
        }
        // The working folder is removed after each mode; fault files live in their own folder and
        // are kept.
        QDir(dossier).removeRecursively();
        dire(QString("%1 crash points, %2 losses").arg(essais).arg(pertes));
        return pertes == 0 ? 0 : 1;
    }

    // Replays a sequence file in lire_suite's format once and prints each step's description; exit
    // 2 for an unreadable file, 1 for a violation.
    if (!rejouer.isEmpty()) {
        QFile f(rejouer);
        std::vector<Action> suite;
        QString erreur;
        if (!f.open(QIODevice::ReadOnly) || !lire_suite(QString::fromUtf8(f.readAll()), suite, &erreur)) {
            dire("suite illisible : " + rejouer + " " + erreur);
            return 2;
        }
        const Issue i = jouer_suite(suite, dossier + "/rejeu");
        for (int k = 0; k < i.descriptions.size(); ++k)
            dire(QString("%1. %2").arg(k + 1).arg(i.descriptions[k]));
        dire(i.violation.isEmpty() ? "aucune violation" : "VIOLATION : " + i.violation);
        QDir(dossier).removeRecursively();
        dire(QString("%1 steps, %2 violations").arg(i.pas).arg(i.violation.isEmpty() ? 0 : 1));
        return i.violation.isEmpty() ? 0 : 1;
    }

    qint64 pas = 0;
    int violations = 0;
    QElapsedTimer chrono;
    chrono.start();
    qint64 dernier_point = 0;
    // Each pass takes the next seed; the last sequence is shortened to fit: with 20000 steps
    // wanted, 19950 done and length 200, it asks for 50.
    for (; pas < pas_voulus; ++graine) {
        const std::vector<Action> suite = generer_actions(graine, int(std::min<qint64>(longueur, pas_voulus - pas)));
        const QString racine = dossier + "/graine";
        Issue issue = jouer_suite(suite, racine);
        // Counts the steps actually reported as played, not those requested.
        pas += issue.pas;
        if (!issue.violation.isEmpty()) {
            ++violations;
            dire(QString("graine %1, action %2 : %3").arg(graine).arg(issue.pas).arg(issue.violation));
            // The reduction gets its own folder, and the reduced sequence is replayed there to
            // recover its step descriptions and the violation it still shows.
            const std::vector<Action> courte =
                reduire(suite, dossier + "/réduction", [](const QString& t) { dire("  " + t); });
            const Issue rejeu = jouer_suite(courte, dossier + "/réduction");
            dire(QString("suite réduite (%1 actions) :").arg(courte.size()));
            for (int k = 0; k < rejeu.descriptions.size(); ++k)
                dire(QString("  %1. %2").arg(k + 1).arg(rejeu.descriptions[k]));
            dire("  → " + rejeu.violation);
            QDir().mkpath(fautes);
            // One file per failing seed, so a later failure of the same seed overwrites it;
            // nothing is written, and nothing said, if it does not open.
            QFile sortie(fautes + QString("/graine-%1.txt").arg(graine));
            if (sortie.open(QIODevice::WriteOnly))
                sortie.write(
                    texte_regression(
                        courte, rejeu,
                        QString("Graine %1, réduite de %2 à %3 actions.").arg(graine).arg(issue.pas).arg(courte.size()))
                        .toUtf8());
        }
        // Progress prints at most every ten seconds and once at the end; the divisor is kept at
        // least 1 ms so a run finishing at once does not divide by zero.
        if (chrono.elapsed() - dernier_point > 10000 || pas >= pas_voulus) {
            dernier_point = chrono.elapsed();
            dire(QString("%1 pas en %2 s, %3 pas par seconde")
                     .arg(pas)
                     .arg(double(chrono.elapsed()) / 1000, 0, 'f', 1)
                     .arg(double(pas) * 1000 / double(std::max<qint64>(1, chrono.elapsed())), 0, 'f', 1));
        }
    }
    QDir(dossier).removeRecursively();
    dire(QString("%1 steps, %2 violations").arg(pas).arg(violations));
    // Exit 1 when any seed showed a violation.
    return violations == 0 ? 0 : 1;
}
