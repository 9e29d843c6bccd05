// Règles des protections du fichier de suivi : empreinte et condensat, verrou à côté du fichier, copie de
// récupération compressée.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <atomic>
#include <cstring>
#include <functional>
#include <latch>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "data/copies_anciennes.h"
#include "data/empreinte_fichier.h"
#include "data/fichiers.h"
#include "data/recuperation.h"
#include "data/verrou_fichier.h"
#include "outils/outils.h"
#include "outils/outils_protections.h"

namespace {
void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
        qFatal("écriture de %s", qPrintable(chemin));
}

void dater(const QString& chemin, const QDateTime& date) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(date, QFileDevice::FileModificationTime))
        qFatal("date de %s", qPrintable(chemin));
}

QByteArray octets_de(const TFichierSuivi& f) {
    return QByteArray(reinterpret_cast<const char*>(&f), sizeof f);
}

// Un enregistrement dont aucune zone ne se répète : chaque octet compte dans l'aller-retour.
std::unique_ptr<TFichierSuivi> enregistrement_varie() {
    auto f = nouvel_enregistrement();
    auto* p = reinterpret_cast<unsigned char*>(f.get());
    quint32 x = 12345;
    for (std::size_t i = 0; i < sizeof(TFichierSuivi); i += 97) {
        x = x * 1103515245u + 12345u;
        p[i] = static_cast<unsigned char>(x >> 16);
    }
    p[0] = 1;
    p[sizeof(TFichierSuivi) - 1] = 0xA5;
    return f;
}
} // namespace

class TestProtectionsFichier : public QObject {
    Q_OBJECT
private slots:
    // Valeurs de référence de XXH64 (graine 0) : le condensat gardé dans les copies ne change pas d'une version
    // à l'autre, et il ne dépend pas du découpage en morceaux de la lecture.
    void condensat_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<quint64>("attendu");
        QByteArray long_texte;
        for (int i = 0; i < 3; ++i)
            for (int c = 0; c < 256; ++c)
                long_texte.append(char(c));
        long_texte += "xyz";
        QTest::newRow("vide") << QByteArray() << quint64(0xef46db3751d8e999ULL);
        QTest::newRow("un octet") << QByteArray("a") << quint64(0xd24ec4f1a98c6e5bULL);
        QTest::newRow("trois octets") << QByteArray("abc") << quint64(0x44bc2cf5ad770999ULL);
        QTest::newRow("771 octets") << long_texte << quint64(0xe921a1b45bd779f8ULL);
    }
    void condensat() {
        QFETCH(QByteArray, octets);
        QFETCH(quint64, attendu);
        QCOMPARE(condensat_rapide(octets.constData(), std::size_t(octets.size())), attendu);
        for (std::size_t morceau : {1, 5, 31, 32, 33, 100}) {
            Condenseur c;
            for (qsizetype i = 0; i < octets.size(); i += qsizetype(morceau))
                c.ajouter(octets.constData() + i,
                          std::size_t(std::min<qsizetype>(qsizetype(morceau), octets.size() - i)));
            QCOMPARE(c.resultat(), attendu);
        }
    }

    // Ce qu'un autre poste a pu faire du fichier depuis qu'on l'a lu : seuls ses octets décident.
    void comparer_au_disque_data() {
        QTest::addColumn<QString>("changement");
        QTest::addColumn<int>("attendu");
        QTest::newRow("rien") << "rien" << int(EtatSurDisque::inchange);
        QTest::newRow("date seule") << "date" << int(EtatSurDisque::inchange);
        QTest::newRow("premier octet") << "premier" << int(EtatSurDisque::modifie);
        QTest::newRow("dernier octet") << "dernier" << int(EtatSurDisque::modifie);
        QTest::newRow("un octet de plus") << "plus" << int(EtatSurDisque::modifie);
        QTest::newRow("supprimé") << "supprime" << int(EtatSurDisque::disparu);
    }
    void comparer_au_disque() {
        QFETCH(QString, changement);
        QFETCH(int, attendu);
        QTemporaryDir d;
        const QString chemin = d.filePath("classe.SCO");
        auto f = enregistrement_varie();
        QByteArray octets = octets_de(*f);
        ecrire(chemin, octets);
        const EmpreinteFichier connue = empreinte_des_octets(f.get(), sizeof *f);
        if (changement == "date") {
            dater(chemin, QDateTime::currentDateTime().addDays(1));
        } else if (changement == "premier" || changement == "dernier") {
            char& o = changement == "premier" ? octets.front() : octets.back();
            o = char(o ^ 1);
            ecrire(chemin, octets);
        } else if (changement == "plus") {
            ecrire(chemin, octets + 'x');
        } else if (changement == "supprime") {
            QVERIFY(QFile::remove(chemin));
        }
        QCOMPARE(int(::comparer_au_disque(chemin, connue)), attendu);
    }

    // Un verrou déjà là : qui le tient, et s'il faut demander. Un programme de ce poste qui ne tourne plus
    // (ou dont le numéro a été repris par un processus lancé après lui) perd son verrou sans question ; l'heure
    // murale, qu'un réglage de l'horloge déplace, n'y entre pas. D'un autre démarrage du système (ce poste avant
    // un redémarrage, ou un poste cloné), rien ne se juge d'ici : l'utilisateur choisit.
    void verrou_existant_data() {
        QTest::addColumn<QString>("proprietaire");
        QTest::addColumn<bool>("tenu");
        QTest::newRow("programme vivant de ce poste") << "vivant" << true;
        QTest::newRow("vivant, horloge avancée de 3 h depuis son verrou") << "horloge_avancee" << true;
        QTest::newRow("vivant, horloge reculée de 3 h depuis son verrou") << "horloge_reculee" << true;
        QTest::newRow("programme arrêté de ce poste") << "arrete" << false;
        QTest::newRow("numéro repris par un processus plus jeune") << "repris" << false;
        QTest::newRow("zombie") << "zombie" << false;
        QTest::newRow("autre démarrage de ce poste, numéro libre ici") << "autre_demarrage" << true;
        QTest::newRow("autre démarrage, même numéro que ce programme") << "autre_demarrage_moi" << true;
        QTest::newRow("autre poste") << "autre_poste" << true;
        // Postes clonés d'une salle : même nom, mais pas le même ordinateur ; le programme arrêté n'est pas d'ici.
        QTest::newRow("même nom, autre ordinateur") << "autre_machine" << true;
        // Verrous des versions précédentes (quatre ou cinq lignes) : jugés comme elles le faisaient.
        QTest::newRow("verrou des versions précédentes, sans ordinateur") << "ancien_format" << false;
        QTest::newRow("verrou des versions précédentes, programme vivant") << "ancien_vivant" << true;
        QTest::newRow("verrou des versions précédentes, numéro repris") << "ancien_repris" << false;
        QTest::newRow("verrou illisible de 59 s") << "illisible_recent" << true;
        QTest::newRow("verrou illisible de 61 s") << "illisible_ancien" << false;
    }
    void verrou_existant() {
        QFETCH(QString, proprietaire);
        QFETCH(bool, tenu);
        QTemporaryDir d;
        const QString sco = d.filePath("classe commune.SCO");
        ProgrammeVoisin voisin;
        ProcessusZombie zombie;
        const QDateTime maintenant = QDateTime::currentDateTimeUtc();
        const QString autre_demarrage = "5d1c0e2a-8f3b-4c6d-9e7f-0a1b2c3d4e5f";
        Proprietaire autre = autre_programme(voisin.pid());
        if (proprietaire == "horloge_avancee" || proprietaire == "horloge_reculee")
            autre.depuis = maintenant.addSecs(proprietaire == "horloge_avancee" ? -3 * 3600 : 3 * 3600);
        else if (proprietaire == "arrete")
            autre = autre_programme(pid_termine());
        else if (proprietaire == "repris")
            autre.tics -= 100; // le processus d'une seconde plus tôt, qui a laissé son numéro
        else if (proprietaire == "zombie")
            autre = autre_programme(zombie.pid());
        else if (proprietaire == "autre_demarrage")
            autre = autre_programme(pid_termine());
        else if (proprietaire == "autre_demarrage_moi")
            autre = ce_programme();
        else if (proprietaire == "autre_poste")
            autre = autre_programme(pid_termine(), "poste-de-la-salle-B12");
        else if (proprietaire == "autre_machine" || proprietaire == "ancien_format")
            autre = autre_programme(pid_termine(), nom_poste(), maintenant,
                                    proprietaire == "autre_machine" ? "0123456789abcdef0123456789abcdef" : "");
        else if (proprietaire == "ancien_repris")
            autre.depuis = maintenant.addSecs(-3600);
        if (proprietaire.startsWith("autre_demarrage"))
            autre.demarrage = autre_demarrage;
        if (proprietaire == "autre_machine" && identifiant_machine().isEmpty())
            QSKIP("cet ordinateur n'a pas d'identifiant (/etc/machine-id)");
        if (identifiant_demarrage().isEmpty() || debut_en_tics(voisin.pid()) < 0)
            QSKIP("ce système ne dit ni son démarrage ni le début de ses processus (/proc)");
        if (proprietaire.startsWith("illisible")) {
            ecrire(chemin_verrou(sco), "n'importe quoi");
            dater(chemin_verrou(sco),
                  QDateTime::currentDateTime().addSecs(proprietaire == "illisible_recent" ? -59 : -61));
        } else if (proprietaire.startsWith("ancien")) {
            autre.demarrage.clear();
            autre.tics = -1;
            ecrire(chemin_verrou(sco), texte_verrou(autre).split('\n').mid(0, 5).join('\n') + '\n');
        } else {
            poser_verrou(sco, autre);
        }
        const Proprietaire moi = ce_programme();
        const Verrouillage v = prendre_verrou(sco, moi);
        QCOMPARE(int(v.etat), int(tenu ? EtatVerrou::tenu : EtatVerrou::pris));
        // Rien d'autre ne reste dans le dossier : ni nom provisoire, ni verrou écarté.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{".~lock.classe commune.SCO#"});
        if (proprietaire == "illisible_recent") {
            QCOMPARE(v.autre.poste, QString("un poste inconnu"));
            return;
        }
        const std::optional<Proprietaire> sur_disque = lire_verrou(chemin_verrou(sco));
        QVERIFY(sur_disque);
        if (tenu) {
            QCOMPARE(v.autre.poste, autre.poste);
            QCOMPARE(v.autre.pid, autre.pid);
            QCOMPARE(sur_disque->pid, autre.pid);
            QCOMPARE(sur_disque->demarrage, autre.demarrage);
        } else {
            QCOMPARE(sur_disque->pid, moi.pid);
            QCOMPARE(sur_disque->depuis, moi.depuis);
        }
    }

    // Quatre programmes de cet ordinateur reprennent au même instant le verrou d'un programme arrêté : un seul
    // l'obtient, les autres voient son verrou et le disent tenu. Beaucoup de tours, pour qu'ils se croisent à
    // tous les moments possibles.
    void verrou_abandonne_repris_par_plusieurs_a_la_fois() {
        QTemporaryDir d;
        const QString sco = d.filePath("classe.SCO");
        constexpr int n = 4;
        ProgrammeVoisin voisins[n - 1];
        const Proprietaire mort = autre_programme(pid_termine());
        Proprietaire programmes[n] = {ce_programme()};
        for (int i = 1; i < n; ++i)
            programmes[i] = autre_programme(voisins[i - 1].pid());
        for (int tour = 0; tour < 600; ++tour) {
            poser_verrou(sco, mort);
            Verrouillage v[n];
            std::latch depart(n);
            {
                std::vector<std::jthread> fils;
                for (int i = 0; i < n; ++i)
                    fils.emplace_back([&, i] {
                        depart.arrive_and_wait();
                        v[i] = prendre_verrou(sco, programmes[i]);
                    });
            }
            QList<int> gagnants;
            QString etats = QString("tour %1 :").arg(tour);
            for (int i = 0; i < n; ++i) {
                etats += QString(" %1").arg(int(v[i].etat));
                if (v[i].etat == EtatVerrou::pris)
                    gagnants << i;
            }
            QVERIFY2(gagnants.size() == 1, qPrintable(etats));
            const qint64 pid = programmes[gagnants[0]].pid;
            for (int i = 0; i < n; ++i)
                if (i != gagnants[0]) {
                    QVERIFY2(v[i].etat == EtatVerrou::tenu, qPrintable(etats));
                    QCOMPARE(v[i].autre.pid, pid);
                }
            QCOMPARE(lire_verrou(chemin_verrou(sco))->pid, pid);
            QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{".~lock.classe.SCO#"});
            QVERIFY(QFile::remove(chemin_verrou(sco)));
        }
    }

    // Le verrou s'écrit entier avant d'apparaître : un lecteur qui le guette pendant qu'on le pose ne le voit
    // jamais vide ni à moitié écrit.
    void verrou_jamais_lu_a_moitie() {
        QTemporaryDir d;
        const QString sco = d.filePath("classe.SCO");
        const Proprietaire moi = ce_programme();
        std::atomic<bool> fini = false;
        int vus = 0, incomplets = 0;
        std::jthread lecteur([&] {
            while (!fini) {
                QFile f(chemin_verrou(sco));
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                ++vus;
                if (!analyser_verrou(f.readAll()))
                    ++incomplets;
            }
        });
        for (int tour = 0; tour < 300; ++tour) {
            QCOMPARE(int(prendre_verrou(sco, moi).etat), int(EtatVerrou::pris));
            rendre_verrou(sco, moi);
        }
        fini = true;
        lecteur.join();
        QCOMPARE(incomplets, 0);
        QVERIFY(vus > 0);
    }

    // Le verrou se crée caché à côté du fichier, dit qui l'a pris, et n'est retiré que par son propriétaire.
    void verrou_pris_puis_rendu() {
        QTemporaryDir d;
        const QString sco = d.filePath("2nde TIIN.SCO");
        const Proprietaire moi = ce_programme();
        QCOMPARE(int(prendre_verrou(sco, moi).etat), int(EtatVerrou::pris));
        QCOMPARE(chemin_verrou(sco), d.filePath(".~lock.2nde TIIN.SCO#"));
        const std::optional<Proprietaire> lu = lire_verrou(chemin_verrou(sco));
        QVERIFY(lu);
        QCOMPARE(lu->utilisateur, nom_utilisateur());
        QCOMPARE(lu->poste, nom_poste());
        QCOMPARE(lu->pid, QCoreApplication::applicationPid());
        QCOMPARE(lu->depuis, moi.depuis);
        QCOMPARE(lu->demarrage, identifiant_demarrage());
        QCOMPARE(lu->tics, debut_en_tics(QCoreApplication::applicationPid()));
        // Les versions précédentes lisent les quatre premières lignes : elles n'ont pas bougé.
        QFile brut(chemin_verrou(sco));
        QVERIFY(brut.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(brut.readAll()).split('\n').mid(0, 4),
                 QStringList({nom_utilisateur(), nom_poste(), QString::number(moi.pid),
                              moi.depuis.toString(Qt::ISODateWithMs)}));
        // Remplacé par un autre programme ("Ouvrir quand même") : ce n'est plus à nous de le retirer.
        ProgrammeVoisin voisin;
        const Proprietaire autre = autre_programme(voisin.pid());
        QVERIFY(forcer_verrou(sco, autre));
        rendre_verrou(sco, moi);
        QVERIFY(QFile::exists(chemin_verrou(sco)));
        QVERIFY(forcer_verrou(sco, moi));
        rendre_verrou(sco, moi);
        QVERIFY(!QFile::exists(chemin_verrou(sco)));
    }

    void verrou_impossible() {
        QTemporaryDir d;
        QCOMPARE(int(prendre_verrou(d.filePath("disparu/classe.SCO"), ce_programme()).etat),
                 int(EtatVerrou::impossible));
    }

    void message_deja_ouvert() {
        const QDateTime depuis = QDateTime(QDate(2026, 3, 9), QTime(8, 5), Qt::LocalTime).toUTC();
        QCOMPARE(message_fichier_deja_ouvert("/partage/profs/1ere TIIN.SCO",
                                             {"Marie Dupont", "SALLE-B12", 42, depuis, {}, {}, -1}),
                 QString("Le fichier « 1ere TIIN.SCO » est déjà ouvert par Marie Dupont sur SALLE-B12 depuis le "
                         "09/03/2026 à 08:05."));
    }

    // Aller et retour d'une copie de récupération : chaque octet revient, et l'en-tête aussi, que l'enregistrement
    // soit vide, presque vide (premier et dernier octets, dernier bloc incomplet) ou rempli partout, et que le chemin
    // du fichier soit court ou fasse plusieurs Ko.
    void copie_aller_retour_data() {
        QTest::addColumn<QString>("contenu");
        QTest::newRow("vide") << "vide";
        QTest::newRow("quelques cases") << "quelques";
        QTest::newRow("rempli partout") << "partout";
        QTest::newRow("chemin de 6000 caractères") << "chemin";
    }
    void copie_aller_retour() {
        QFETCH(QString, contenu);
        QTemporaryDir d;
        auto f = contenu == "partout" ? enregistrement_varie() : nouvel_enregistrement();
        if (contenu == "quelques") {
            f->fusion = true;
            f->classes[2][15].resultats[3][7].note_TP = 12.5;
            f->TP[4][28].groupe = 2;
            f->savoirs_suivis[3][2][350].nombre = 7;
            reinterpret_cast<unsigned char*>(f.get())[sizeof(TFichierSuivi) - 1] = 0xA5;
        }
        EnteteRecuperation e;
        e.fichier =
            contenu == "chemin" ? "/partage/" + QString(6000, QChar(0xE9)) + ".SCO" : "/partage/profs/Terminale.SCO";
        e.moment = QDateTime(QDate(2026, 5, 4), QTime(16, 40, 12, 345), Qt::UTC);
        e.proprietaire = ce_programme();
        e.base = {true, 28921032, 0xfedcba9876543210ULL};
        const QString chemin = d.filePath("dossier créé/copie.recup");
        QString erreur;
        QVERIFY2(ecrire_copie_recuperation(chemin, composer_copie_recuperation(e, octets_de(*f)), &erreur),
                 qPrintable(erreur));
        QVERIFY(QFileInfo(chemin).size() < qint64(sizeof(TFichierSuivi)));
        auto relu = nouvel_enregistrement();
        std::memset(static_cast<void*>(relu.get()), 0x5a, sizeof *relu);
        QVERIFY2(lire_copie_recuperation(chemin, *relu, &erreur), qPrintable(erreur));
        QVERIFY(std::memcmp(relu.get(), f.get(), sizeof *f) == 0);
        const std::optional<EnteteRecuperation> lu = lire_entete_recuperation(chemin);
        QVERIFY(lu);
        QCOMPARE(lu->fichier, e.fichier);
        QCOMPARE(lu->moment, e.moment);
        QCOMPARE(lu->proprietaire.pid, e.proprietaire.pid);
        QCOMPARE(lu->proprietaire.depuis, e.proprietaire.depuis);
        QCOMPARE(lu->proprietaire.demarrage, e.proprietaire.demarrage);
        QCOMPARE(lu->proprietaire.tics, e.proprietaire.tics);
        QCOMPARE(lu->base.existe, true);
        QCOMPARE(lu->base.taille, e.base.taille);
        QCOMPARE(lu->base.condensat, e.base.condensat);
    }

    // Droits des fichiers écrits, quel que soit le masque de l'utilisateur (posé ici par le test seul) : la copie
    // de récupération, celle de la version précédente et leurs dossiers ne sont qu'à lui, même si le dossier
    // existait avec d'autres droits ; un fichier de suivi neuf a les droits que le masque laisse, un fichier remplacé
    // garde les siens.
    void droits_des_fichiers_data() {
        QTest::addColumn<int>("masque");
        QTest::newRow("022") << 022;
        QTest::newRow("027") << 027;
        QTest::newRow("000") << 0;
    }
    void droits_des_fichiers() {
        QFETCH(int, masque);
        QTemporaryDir d;
        const auto droits = [](const QString& chemin) {
            struct stat st {};
            return ::stat(QFile::encodeName(chemin).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        auto f = nouvel_enregistrement();
        const QString ancien_dossier = d.filePath("ancien"), anciennes_copies = d.filePath("anciennes copies");
        for (const QString& dossier : {ancien_dossier, anciennes_copies}) {
            QVERIFY(QDir().mkpath(dossier));
            QVERIFY(::chmod(QFile::encodeName(dossier).constData(), 0755) == 0);
        }
        const QString remplace = d.filePath("remplacé.SCO");
        ecrire(remplace, "x");
        QVERIFY(::chmod(QFile::encodeName(remplace).constData(), 0604) == 0);
        EnteteRecuperation e;
        e.moment = QDateTime::currentDateTimeUtc();
        e.proprietaire = ce_programme();
        const QByteArray copie = composer_copie_recuperation(e, octets_de(*f));
        const QDateTime moment(QDate(2026, 9, 1), QTime(8, 0));
        QString erreur;
        const mode_t avant = ::umask(mode_t(masque));
        const bool ecrits = ecrire_copie_recuperation(d.filePath("neuf/récupération/a.recup"), copie, &erreur) &&
                            ecrire_copie_recuperation(ancien_dossier + "/b.recup", copie, &erreur) &&
                            ecrire_fichier_suivi(d.filePath("neuf.SCO"), *f, &erreur) &&
                            copier_version_precedente(remplace, d.filePath("neuf/copies"), moment, &erreur) &&
                            copier_version_precedente(remplace, anciennes_copies, moment, &erreur) &&
                            ecrire_fichier_suivi(remplace, *f, &erreur);
        ::umask(avant);
        QVERIFY2(ecrits, qPrintable(erreur));
        QCOMPARE(droits(d.filePath("neuf/récupération")), 0700);
        QCOMPARE(droits(d.filePath("neuf/récupération/a.recup")), 0600);
        QCOMPARE(droits(ancien_dossier), 0700);
        QCOMPARE(droits(ancien_dossier + "/b.recup"), 0600);
        QCOMPARE(droits(d.filePath("neuf.SCO")), 0666 & ~masque);
        QCOMPARE(droits(remplace), 0604);
        // Les versions précédentes gardent les mêmes notes : à l'utilisateur seul, pas aux droits du fichier.
        for (const QString& dossier : {d.filePath("neuf/copies"), anciennes_copies}) {
            QCOMPARE(droits(dossier), 0700);
            QCOMPARE(droits(dossier + "/remplacé 2026-09-01 08.00.00.SCO"), 0600);
        }
    }

    // Une copie vient de l'extérieur : abîmée, tronquée ou annonçant une autre taille, elle est refusée avant de
    // toucher à l'enregistrement.
    void copie_abimee_data() {
        QTest::addColumn<QString>("abimage");
        QTest::newRow("tronquée") << "tronquee";
        QTest::newRow("taille annoncée énorme") << "enorme";
        QTest::newRow("taille annoncée fausse") << "fausse";
        QTest::newRow("taille annoncée plus grande que le contenu") << "grande";
        QTest::newRow("octets après la fin des données compressées") << "suite";
        QTest::newRow("données compressées abîmées") << "abimee";
        QTest::newRow("un octet changé, recompressé") << "octet";
        QTest::newRow("carte annonçant un bloc de plus") << "carte";
        QTest::newRow("pas une copie") << "etrangere";
        QTest::newRow("en-tête sans fin de ligne") << "entete";
        QTest::newRow("en-tête de plus de 64 Ko") << "long";
    }
    void copie_abimee() {
        QFETCH(QString, abimage);
        QTemporaryDir d;
        auto f = nouvel_enregistrement();
        f->classes[1][1].nom = "Martin, Léa";
        EnteteRecuperation e;
        e.moment = QDateTime::currentDateTimeUtc();
        e.proprietaire = ce_programme();
        QByteArray octets = composer_copie_recuperation(e, octets_de(*f));
        const qsizetype debut = octets.indexOf('\n', octets.indexOf('\n') + 1) + 1;
        const auto poser_taille = [&](quint32 taille) {
            for (int i = 0; i < 4; ++i)
                octets[debut + i] = char(taille >> (24 - 8 * i));
        };
        // Contenu décompressé modifié puis recompressé : seul le contrôle du contenu peut le voir.
        const auto retoucher = [&](const std::function<void(QByteArray&)>& retouche) {
            QByteArray blocs = qUncompress(octets.mid(debut));
            retouche(blocs);
            octets = octets.left(debut) + qCompress(blocs, 1);
        };
        if (abimage == "tronquee") {
            octets.chop((octets.size() - debut) / 2);
        } else if (abimage == "enorme") {
            poser_taille(0xfffffff0u);
        } else if (abimage == "fausse") {
            poser_taille(qFromBigEndian<quint32>(octets.constData() + debut) - 1);
        } else if (abimage == "grande") {
            poser_taille(qFromBigEndian<quint32>(octets.constData() + debut) + 1);
        } else if (abimage == "suite") {
            octets.append('\0');
        } else if (abimage == "abimee") {
            for (qsizetype i = debut + 10; i < octets.size(); ++i)
                octets[i] = char(~octets[i]);
        } else if (abimage == "octet") {
            retoucher([](QByteArray& blocs) { blocs.back() = char(blocs.back() ^ 1); });
        } else if (abimage == "carte") {
            retoucher([](QByteArray& blocs) { blocs[100] = char(blocs[100] | 1); });
        } else if (abimage == "etrangere") {
            octets = QByteArray(1000, 'x');
        } else if (abimage == "long") {
            e.fichier = QString(70000, 'x');
            octets = composer_copie_recuperation(e, octets_de(*f));
        } else if (abimage == "entete") {
            octets = octets.left(debut - 1).replace('\n', ' ');
        }
        const QString chemin = d.filePath("abimee.recup");
        ecrire(chemin, octets);
        auto cible = nouvel_enregistrement();
        const auto avant = octets_de(*cible);
        QString erreur;
        QVERIFY(!lire_copie_recuperation(chemin, *cible, &erreur));
        QCOMPARE(erreur, "La copie de récupération « " + QDir::toNativeSeparators(chemin) +
                             " » est abîmée : les modifications qu'elle contenait ne peuvent pas être retrouvées.");
        QVERIFY(octets_de(*cible) == avant);
    }

    // Copies laissées par un programme arrêté de cet ordinateur, ou d'avant son redémarrage, la plus récente
    // d'abord ; celle d'un programme qui tourne encore (même si l'horloge a été réglée depuis son lancement), ou
    // d'un autre ordinateur (même sous le même nom), n'est pas abandonnée.
    void copies_abandonnees() {
        QTemporaryDir d;
        const QString dossier = d.filePath("récupération");
        auto f = nouvel_enregistrement();
        const QString sco = d.filePath("classe.SCO");
        const QDateTime maintenant = QDateTime::currentDateTimeUtc();
        ProgrammeVoisin voisin;
        const qint64 arrete = pid_termine();
        laisser_copie(dossier, sco, *f, autre_programme(voisin.pid()), maintenant);
        laisser_copie(dossier, sco, *f, autre_programme(arrete, "autre-poste"), maintenant);
        if (!identifiant_machine().isEmpty())
            laisser_copie(dossier, sco, *f,
                          autre_programme(arrete, nom_poste(), maintenant, "0123456789abcdef0123456789abcdef"),
                          maintenant);
        laisser_copie(dossier, sco, *f, autre_programme(voisin.pid(), nom_poste(), maintenant.addSecs(-3 * 3600)),
                      maintenant.addSecs(-5));
        // Le même numéro et le même début tournent ici, mais pour un autre démarrage : ce n'est pas lui.
        Proprietaire avant_redemarrage = autre_programme(voisin.pid());
        avant_redemarrage.demarrage = "5d1c0e2a-8f3b-4c6d-9e7f-0a1b2c3d4e5f";
        const QString redemarrage = laisser_copie(dossier, sco, *f, avant_redemarrage, maintenant.addSecs(-20));
        const QString plus_recente = laisser_copie(dossier, sco, *f, autre_programme(arrete), maintenant);
        const QString sans_nom =
            laisser_copie(dossier, QString(), *f, autre_programme(arrete), maintenant.addSecs(-30));
        const QString ancienne = laisser_copie(dossier, sco, *f, autre_programme(arrete), maintenant.addSecs(-10));
        ecrire(dossier + "/etrangere.recup", "pas une copie");
        QStringList abandonnees;
        for (const CopieRecuperation& c : ::copies_abandonnees(dossier))
            abandonnees << c.chemin;
        QCOMPARE(abandonnees, QStringList({plus_recente, ancienne, redemarrage, sans_nom}));
    }

    // Une copie se propose quand elle porte des modifications, quelles que soient les dates : seuls les octets
    // du fichier, de la copie et de la version sur laquelle elle portait décident.
    void copie_a_proposer_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<bool>("proposee");
        QTest::newRow("fichier tel que lu avant l'arrêt") << "lu" << true;
        QTest::newRow("fichier daté dans le futur") << "futur" << true;
        QTest::newRow("fichier plus récent que la copie") << "recent" << true;
        QTest::newRow("fichier enregistré ailleurs depuis") << "ailleurs" << true;
        QTest::newRow("fichier disparu") << "disparu" << true;
        QTest::newRow("sans nom") << "sans_nom" << true;
        QTest::newRow("modifications déjà enregistrées") << "enregistree" << false;
        QTest::newRow("revenue à la version lue") << "revenue" << false;
        QTest::newRow("revenue à la version lue, fichier disparu") << "revenue_disparu" << true;
    }
    void copie_a_proposer() {
        QFETCH(QString, cas);
        QFETCH(bool, proposee);
        QTemporaryDir d;
        const QString sco = d.filePath("classe.SCO");
        auto lu = nouvel_enregistrement();
        lu->classes[1][1].nom = "Martin, Léa";
        auto modifie = nouvel_enregistrement();
        std::memcpy(static_cast<void*>(modifie.get()), lu.get(), sizeof *lu);
        modifie->classes[1][2].nom = "Bernard, Hugo";
        const bool revenue = cas.startsWith("revenue");
        const TFichierSuivi& copie = revenue ? *lu : *modifie;
        ecrire(sco, octets_de(cas == "enregistree" ? *modifie : *lu));
        if (cas == "ailleurs") {
            auto autre = nouvel_enregistrement();
            autre->classes[1][1].nom = "Écrit, Ailleurs";
            ecrire(sco, octets_de(*autre));
        }
        const QDateTime moment = QDateTime::currentDateTimeUtc();
        if (cas == "futur")
            dater(sco, QDateTime::currentDateTime().addYears(1));
        if (cas == "recent")
            dater(sco, QDateTime::currentDateTime().addSecs(60));
        if (cas == "disparu" || cas == "revenue_disparu")
            QVERIFY(QFile::remove(sco));
        CopieRecuperation c;
        c.chemin = laisser_copie(d.filePath("récupération"), cas == "sans_nom" ? QString() : sco, copie,
                                 autre_programme(pid_termine()), moment, empreinte_des_octets(lu.get(), sizeof *lu));
        c.entete = *lire_entete_recuperation(c.chemin);
        QCOMPARE(::copie_a_proposer(c), proposee);
    }

    void message_de_recuperation_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("nom");
        QTest::newRow("fichier nommé") << "/partage/Seconde 2026.SCO"
                                       << "Seconde 2026.SCO";
        QTest::newRow("sans nom") << ""
                                  << "sans nom";
    }
    void message_de_recuperation() {
        QFETCH(QString, fichier);
        QFETCH(QString, nom);
        CopieRecuperation c;
        c.entete.fichier = fichier;
        c.entete.moment = QDateTime(QDate(2026, 11, 30), QTime(17, 2), Qt::LocalTime).toUTC();
        QCOMPARE(message_recuperation(c), "Des modifications de « " + nom +
                                              " » non enregistrées le 30/11/2026 à 17:02 ont été retrouvées après "
                                              "un arrêt imprévu. Les récupérer ?");
    }
};

QTEST_SUIVI_MAIN(TestProtectionsFichier)
#include "test_protections_fichier.moc"
