// Lecture et écriture des fichiers sous contrainte : limite de taille, dossiers, tubes nommés, droits.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <sys/stat.h>

#include "data/fichiers.h"
#include "outils/outils.h"
#include "outils/outils_fichiers.h"

namespace {
// Values are stored as plain ints in the data columns. ecrire maps SCO and TPC to their own
// writers and sends every other value to the student writer.
enum Genre { SCO, TPC, ELC };
// Ce que le chemin désigne avant l'opération.
enum Cible { absente, dossier_absent, dossier, tube, fichier_protege, dossier_protege };

// Rien pour ce qui n'est pas un fichier ordinaire : le test ne doit pas se bloquer sur un tube.
QByteArray contenu(const QString& chemin) {
    // Opening a named pipe for reading would wait for a writer, so anything that is not a regular
    // file yields an empty array, and so does a missing path. Tests compare this value before and
    // after an attempt to show nothing changed.
    if (!QFileInfo(chemin).isFile())
        return {};
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Écrit, selon le genre, le fichier entier, le TP 1 du semestre 1 ou l'élève 1 de la seconde.
bool ecrire(int genre, const TFichierSuivi& f, const QString& chemin, QString* erreur) {
    // Each genre writes a different amount from the same record: the whole TFichierSuivi, one
    // TDefinitionTP, or one TEleve. All are taken at index [1][1], so nommer's change reaches each
    // of them.
    switch (genre) {
    case SCO: return ecrire_fichier_suivi(chemin, f, erreur);
    case TPC: return ecrire_fichier_TP(chemin, f.TP[1][1], erreur);
    default: return ecrire_fichier_eleve(chemin, f.classes[1][1], erreur);
    }
}

// Renames both the first TP title and the first student, so the second write differs from the
// first whichever genre is tested.
void nommer(TFichierSuivi& f, const QString& nom) {
    f.TP[1][1].intitule = nom;
    f.classes[1][1].nom = nom;
}
} // namespace

class TestEcritureFichiers : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so the whole class is skipped where child processes are
    // unavailable, including the errno test that never starts one.
    void init() {
        if (!processus_fils_disponibles())
            QSKIP("processus fils POSIX indisponibles");
    }

    void ecriture_au_dela_de_la_limite_data() {
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("nom");
        QTest::newRow(".SCO") << int(SCO) << "cohorte.SCO";
        QTest::newRow(".TPC") << int(TPC) << "soudure.TPC";
        QTest::newRow(".ELC") << int(ELC) << "eleve.ELC";
    }
    // Une écriture refusée en cours de route (disque plein, taille limite) est signalée et l'ancien
    // fichier reste entier : aucune écriture ne passe par un tampon vidé trop tard.
    void ecriture_au_dela_de_la_limite() {
        // The first write runs in this process without a limit and produces the old file, whose
        // bytes avant keeps. Only the second write runs in the child under the 4096-byte limit,
        // and every format exceeds that limit: the .TPC alone is 11376 bytes.
        QFETCH(int, genre);
        QFETCH(QString, nom);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(nom);
        auto f = nouvel_enregistrement();
        nommer(*f, "Ancien");
        QString erreur;
        QVERIFY2(ecrire(genre, *f, chemin, &erreur), qPrintable(erreur));
        const QByteArray avant = contenu(chemin);
        nommer(*f, "Nouveau");

        ConditionsFils limite;
        limite.taille_fichier_max = 4096;
        // With SIGXFSZ ignored, the expected result is an error text from the writer rather than a
        // killed child. Its wording is the one the EFBIG row of causes_d_apres_errno expects.
        limite.ignorer_SIGXFSZ = true;
        const ResultatFils fils = dans_un_processus_fils(
            [&] {
                QString e;
                // A successful write returns "réussi", which cannot match the expected message, so
                // a failure that goes unreported shows up as a comparison failure.
                return ecrire(genre, *f, chemin, &e) ? QString("réussi") : e;
            },
            limite);
        QVERIFY(fils.termine);
        QCOMPARE(fils.texte, QString("Le fichier « %1 » n'a pas pu être enregistré : il dépasse la taille de fichier "
                                     "permise.\nL'ancien fichier est resté intact.")
                                 .arg(chemin_montre(chemin)));
        QVERIFY(contenu(chemin) == avant);
        // Hidden entries are listed too, so a leftover temporary or dot file beside the target
        // would make the list longer than the single original name.
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{nom});
    }

    // Chaque échec est dit en français, avec le chemin complet, qu'on lise ou qu'on enregistre.
    void echecs_dits_en_francais_data() {
        QTest::addColumn<int>("cible");
        QTest::addColumn<bool>("enregistrer");
        QTest::addColumn<QString>("fin");
        // Only the protected-directory row ends with this sentence; it is the one write case where
        // a file already sits at the path.
        const QString intact = "\nL'ancien fichier est resté intact.";
        QTest::newRow("ouvrir un fichier absent") << int(absente) << false << "ouvert : il n'existe pas.";
        QTest::newRow("ouvrir un dossier") << int(dossier) << false << "ouvert : c'est un dossier.";
        QTest::newRow("ouvrir un tube nommé") << int(tube) << false << "ouvert : ce n'est pas un fichier ordinaire.";
        QTest::newRow("ouvrir un fichier protégé") << int(fichier_protege) << false << "ouvert : l'accès est refusé.";
        QTest::newRow("enregistrer dans un dossier absent")
            << int(dossier_absent) << true << "enregistré : son dossier n'existe pas.";
        QTest::newRow("enregistrer sur un dossier") << int(dossier) << true << "enregistré : c'est un dossier.";
        QTest::newRow("enregistrer sur un tube nommé")
            << int(tube) << true << "enregistré : ce n'est pas un fichier ordinaire.";
        QTest::newRow("enregistrer dans un dossier protégé")
            << int(dossier_protege) << true << "enregistré : l'accès est refusé." + intact;
    }
    void echecs_dits_en_francais() {
        QFETCH(int, cible);
        QFETCH(bool, enregistrer);
        QFETCH(QString, fin);
        QTemporaryDir temporaire;
        // The owner gets full rights and others get read and search but not write; the group gets
        // none.
        QFile::setPermissions(temporaire.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                     QFileDevice::ExeOther);
        QDir d(temporaire.path());
        QString chemin = d.filePath("soudure.TPC");
        TDefinitionTP tp{};
        QString erreur;
        // Each case prepares what the path designates before the attempt. absente leaves the
        // default path untouched, so nothing exists there.
        switch (cible) {
        case absente: break;
        case dossier_absent: chemin = d.filePath("absent/soudure.TPC"); break;
        case dossier: QVERIFY(d.mkdir("soudure.TPC")); break;
        case tube: QCOMPARE(mkfifo(QFile::encodeName(chemin).constData(), 0644), 0); break;
        case fichier_protege:
            QVERIFY(ecrire_fichier_TP(chemin, tp, &erreur));
            QVERIFY(QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            break;
        case dossier_protege:
            QVERIFY(d.mkdir("protege"));
            chemin = d.filePath("protege/soudure.TPC");
            QVERIFY(ecrire_fichier_TP(chemin, tp, &erreur));
            // Removing write from the directory keeps the existing file reachable and readable
            // while forbidding any new entry beside it or in its place.
            QVERIFY(QFile::setPermissions(d.filePath("protege"), QFileDevice::ReadOther | QFileDevice::ExeOther |
                                                                     QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            break;
        }
        // Taken after setup. For the pipe and directory cases this is empty; for the protected
        // cases it is the file written just above.
        const QByteArray avant = contenu(chemin);

        ConditionsFils simple_utilisateur;
        simple_utilisateur.sans_droits_root = true;
        simple_utilisateur.delai_s = 5;
        // delai_s, together with the later check on termine, covers a child that blocks, for
        // instance on opening the named pipe.
        const ResultatFils fils = dans_un_processus_fils(
            [&] {
                QString e;
                const bool fait = enregistrer ? ecrire_fichier_TP(chemin, tp, &e) : lire_fichier_TP(chemin, tp, &e);
                return fait ? QString("réussi") : e;
            },
            simple_utilisateur);
        QVERIFY2(fils.termine, "bloqué ou tué");
        QCOMPARE(fils.texte, QString("Le fichier « %1 » n'a pas pu être ").arg(chemin_montre(chemin)) + fin);
        QVERIFY(contenu(chemin) == avant);
        // The pipe must still exist and still not be a regular file, so a failed save did not
        // replace it.
        if (cible == tube)
            QVERIFY(QFileInfo(chemin).exists() && !QFileInfo(chemin).isFile());
    }

    // Les causes que le test ne sait pas provoquer sans droits (disque plein, quota) sont dites de même.
    void causes_d_apres_errno_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("fin");
        QTest::newRow("disque plein") << ENOSPC << "enregistré : le disque est plein.";
        QTest::newRow("quota dépassé") << EDQUOT << "enregistré : le disque est plein.";
        QTest::newRow("disque protégé") << EROFS << "enregistré : l'accès est refusé.";
        QTest::newRow("trop volumineux") << EFBIG << "enregistré : il dépasse la taille de fichier permise.";
        QTest::newRow("autre") << EIO << QString("enregistré : erreur du système n° %1.").arg(EIO);
        QTest::newRow("inconnue") << 0 << "enregistré : erreur inconnue du système.";
    }
    // Only formats a message, and the path under the missing "absent" directory is never touched.
    // cause_erreur gets the same number, so 0 reaches the unknown-error wording and EIO falls back
    // to quoting its numeric value.
    void causes_d_apres_errno() {
        QFETCH(int, numero);
        QFETCH(QString, fin);
        const QString chemin = QDir::temp().filePath("absent/cohorte.SCO");
        QCOMPARE(message_erreur_fichier(OperationFichier::enregistrement, chemin, cause_erreur(numero), numero),
                 QString("Le fichier « %1 » n'a pas pu être ").arg(chemin_montre(chemin)) + fin);
    }
};

QTEST_SUIVI_MAIN(TestEcritureFichiers)
#include "test_ecriture_fichiers.moc"
