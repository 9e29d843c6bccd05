// Copies des versions précédentes à chaque enregistrement, fichier donné au lancement, dossier de départ
// des boîtes de fichier.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/copies_anciennes.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "shell/Ecran_principal.h"

namespace {
void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}
QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestCopiesEtLancement : public QObject {
    Q_OBJECT
private slots:
    void init() { fichier_modifie = false; }

    // 21 enregistrements : 20 copies, la plus ancienne part ; le fichier enregistré n'est jamais touché,
    // même rangé dans le dossier des copies, et son nom garde espaces et accents.
    void vingt_copies_gardees_data() {
        QTest::addColumn<bool>("meme_dossier");
        QTest::addColumn<bool>("dates_a_rebours");
        QTest::newRow("dossier à part") << false << false;
        QTest::newRow("dossier du fichier") << true << false;
        // Les dates des fichiers ne disent rien de l'ordre des copies (copie d'un autre poste, disque
        // qui compte par secondes) : seul le nom compte.
        QTest::newRow("dates des fichiers à rebours") << false << true;
    }
    void vingt_copies_gardees() {
        QFETCH(bool, meme_dossier);
        QFETCH(bool, dates_a_rebours);
        QTemporaryDir d;
        const QString chemin = d.filePath("Cohorte 2026 élèves.SCO");
        const QString copies = meme_dossier ? d.path() : d.filePath("copies");
        const QDateTime debut(QDate(2026, 9, 1), QTime(8, 0));
        for (int i = 0; i <= 20; ++i) {
            ecrire(chemin, QByteArray::number(i));
            QString erreur;
            QVERIFY2(copier_version_precedente(chemin, copies, debut.addSecs(i), &erreur), qPrintable(erreur));
            if (dates_a_rebours) {
                QFile copie(QDir(copies).filePath("Cohorte 2026 élèves " +
                                                  debut.addSecs(i).toString("yyyy-MM-dd HH.mm.ss") + ".SCO"));
                QVERIFY(copie.open(QIODevice::ReadWrite));
                QVERIFY(copie.setFileTime(debut.addDays(1).addSecs(-i), QFileDevice::FileModificationTime));
            }
        }
        QStringList noms = QDir(copies).entryList({"Cohorte 2026 élèves 2026-09-01 *.SCO"}, QDir::Files);
        noms.sort();
        QCOMPARE(noms.size(), 20);
        QCOMPARE(noms.first(), QString("Cohorte 2026 élèves 2026-09-01 08.00.01.SCO"));
        QCOMPARE(noms.last(), QString("Cohorte 2026 élèves 2026-09-01 08.00.20.SCO"));
        QCOMPARE(lire(QDir(copies).filePath(noms.last())), QByteArray("20"));
        QCOMPARE(lire(chemin), QByteArray("20"));
    }

    // Deux enregistrements dans la même seconde gardent chacun leur copie ; rien à copier la première fois.
    void meme_seconde_et_premier_enregistrement() {
        QTemporaryDir d;
        const QString chemin = d.filePath("a.SCO");
        const QString copies = d.filePath("copies");
        const QDateTime t(QDate(2026, 9, 1), QTime(8, 0));
        QString erreur;
        QVERIFY(copier_version_precedente(chemin, copies, t, &erreur));
        QVERIFY(!QFileInfo::exists(copies));
        ecrire(chemin, "1");
        QVERIFY(copier_version_precedente(chemin, copies, t, &erreur));
        ecrire(chemin, "2");
        QVERIFY(copier_version_precedente(chemin, copies, t, &erreur));
        QCOMPARE(lire(copies + "/a 2026-09-01 08.00.00.SCO"), QByteArray("1"));
        QCOMPARE(lire(copies + "/a 2026-09-01 08.00.00 (2).SCO"), QByteArray("2"));
    }

    // Plus de 20 enregistrements dans la même seconde : "(10)" se range avant "(2)" et "(2)" avant la copie sans
    // numéro, mais ce sont les 20 dernières faites qui restent.
    void vingt_dernieres_faites_dans_la_meme_seconde() {
        QTemporaryDir d;
        const QString chemin = d.filePath("a.SCO");
        const QString copies = d.filePath("copies");
        const QDateTime t(QDate(2026, 9, 1), QTime(8, 0));
        for (int i = 0; i < 25; ++i) {
            ecrire(chemin, QByteArray::number(i));
            QString erreur;
            QVERIFY2(copier_version_precedente(chemin, copies, t, &erreur), qPrintable(erreur));
        }
        QStringList gardees;
        for (const QString& nom : QDir(copies).entryList(QDir::Files))
            gardees << QString::fromLatin1(lire(QDir(copies).filePath(nom)));
        gardees.sort();
        QStringList attendues;
        for (int i = 5; i < 25; ++i)
            attendues << QString::number(i);
        attendues.sort();
        QCOMPARE(gardees, attendues);
    }

    // Une copie impossible n'empêche pas l'enregistrement ; elle est signalée une seule fois.
    void copie_impossible_signalee_une_fois() {
        QTemporaryDir d;
        const QString chemin = d.filePath("cohorte.SCO");
        ecrire(chemin, "ancien");
        // Un fichier à la place du dossier des copies : le dossier ne peut pas être créé.
        ecrire(d.filePath("bouchon"), "x");
        dossier_copies = d.filePath("bouchon");
        const auto fenetre_compose = ecran_de_base();
        Ecran_principal& fenetre = *fenetre_compose;
        dialogues::Scenario s;
        fichier_modifie = true;
        s.fichier(chemin).oui().ok().fichier(chemin).oui();
        fenetre.ui.actionEnregistrer_sous->trigger();
        QCOMPARE(lire(chemin).size(), qsizetype(sizeof(TFichierSuivi)));
        QVERIFY(!fichier_modifie);
        fichier_modifie = true;
        fenetre.ui.actionEnregistrer_sous->trigger();
        dossier_copies.clear();
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes.size(), 3);
        QCOMPARE(s.textes[1], "Le dossier des copies « " + d.filePath("bouchon") +
                                  " » n'a pas pu être créé.\nL'enregistrement se fait quand même, sans copie de "
                                  "l'ancien fichier.");
        QVERIFY(!fichier_modifie);
    }

    // Le fichier donné au lancement passe par les contrôles de l'ouverture ; refusé, aucun fichier n'est ouvert.
    void fichier_donne_au_lancement() {
        QTemporaryDir d;
        const QString bon = d.filePath("cohorte.SCO");
        const QString mauvais = d.filePath("court.SCO");
        auto f = nouvel_enregistrement();
        f->classes[1][1].nom = QStringLiteral("Dupont");
        QString erreur;
        QVERIFY(ecrire_fichier_suivi(bon, *f, &erreur));
        ecrire(mauvais, "trop court");
        titre_fichier.clear();
        nom_fichier_suivi.clear();
        const auto fenetre_compose = ecran_de_base();
        Ecran_principal& fenetre = *fenetre_compose;
        {
            dialogues::Scenario s;
            s.ok();
            fenetre.ouvrir_chemin(mauvais);
            VERIFIER_SCENARIO(s);
            QCOMPARE(s.textes.size(), 1);
            QVERIFY(titre_fichier.isEmpty());
            QVERIFY(!fenetre.ui.actionEnregistrer->isEnabled());
        }
        dialogues::Scenario s;
        fenetre.ouvrir_chemin(bon);
        VERIFIER_SCENARIO(s);
        QCOMPARE(titre_fichier, QString(" - cohorte.SCO"));
        QCOMPARE(fichier.classes[1][1].nom.texte(), QString("Dupont"));
    }

    void dossier_de_depart() {
        QTemporaryDir d;
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(dialogues::dossier_de_depart(d.path(), ""), d.path());
        QCOMPARE(dialogues::dossier_de_depart("/programme/absent", d.path()), d.path());
        QCOMPARE(dialogues::dossier_de_depart(d.path(), "/dossier/disparu"), d.path());
        QCOMPARE(dialogues::dossier_de_depart("/programme/absent", "/dossier/disparu"), documents);
    }
};

QTEST_SUIVI_MAIN(TestCopiesEtLancement)
#include "test_copies_et_lancement.moc"
