// Échange d'un TP par fichier .TPC.
#include <QFile>
#include <QTemporaryDir>

#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"
#include "outils/outils_competences.h"
#include "tp/echange_TP.h"

// The temporary directory lives as long as the test object, so every test writes its .TPC files
// into it, and they are removed with it.
class TestEchangeTP : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    QString chemin(const QString& nom) const { return dossier.filePath(nom); }

private slots:
    // Exporté d'un fichier, importé dans un autre semestre d'un autre fichier : octet pour octet,
    // après le dernier TP ; le fichier fait exactement 11 376 octets.
    void exporter_puis_importer_octet_pour_octet() {
        auto source = nouvel_enregistrement();
        // The source TP sits in semester 2, slot 3, with a group, a weight in slot 8 and an
        // activity, so that all these fields are included in the byte-for-byte comparison.
        TDefinitionTP& tp = creer_TP(*source, 2, 3, "Soudure", {{"A", -1, ""}, {"A1", 41, "10"}, {"A2", 23, "2.5"}});
        tp.groupe = 2;
        tp.points_competences[8] = 20;
        tp.activites[1] = QStringLiteral("T5.2 Faire des contrôles radiologiques");
        QString erreur;
        QVERIFY(exporter_TP(*source, 2, 3, chemin("soudure.TPC"), &erreur));
        // Size of an exported file. The "court" case uses one byte less (11 375) to be rejected as
        // unreadable.
        QCOMPARE(QFile(chemin("soudure.TPC")).size(), qint64(11376));

        auto cible = nouvel_enregistrement();
        creer_TP(*cible, 5, 1, "Levage");
        creer_TP(*cible, 5, 2, "Habillage");
        int place = 0;
        // Target semester 5 already holds slots 1 and 2, so the import goes to slot 3, returned
        // through `place`.
        QCOMPARE(importer_TPC(*cible, 5, chemin("soudure.TPC"), &place, &erreur), ImportTPC::importe);
        QCOMPARE(place, 3);
        // The comparison covers the whole structure, including `numero`. It holds here because the
        // source slot and the target slot are both 3.
        QVERIFY(std::memcmp(&cible->TP[5][3], &tp, sizeof tp) == 0);
        QCOMPARE(cible->TP[5][3].numero, 3); // le numéro d'origine voyage avec le TP
        QCOMPARE(titres_du_semestre(*cible, 5), (QStringList{"Levage", "Habillage", "Soudure"}));
    }

    void importations_refusees_data() {
        QTest::addColumn<QString>("contenu"); // "tp" : un .TPC valide du TP "Levage", "tp2" : "Nouveau"
        QTest::addColumn<int>("nombre_TP");
        // A hole is an emptied title in slot `trou`. With 28 TP and a hole at 5, the import is
        // still refused, because it goes after the last TP and not into the hole.
        QTest::addColumn<int>("trou"); // emplacement laissé vide avant le dernier TP, 0 : aucun
        QTest::addColumn<int>("attendu");
        QTest::newRow("même titre dans le semestre") << "tp" << 2 << 0 << int(ImportTPC::meme_nom);
        QTest::newRow("semestre de 28 TP") << "tp2" << 28 << 0 << int(ImportTPC::semestre_plein);
        QTest::newRow("emplacement 28 pris après un trou") << "tp2" << 28 << 5 << int(ImportTPC::semestre_plein);
        QTest::newRow("TP sans titre") << "sans titre" << 2 << 0 << int(ImportTPC::sans_intitule);
        QTest::newRow("titre fait d'espaces") << "espaces" << 2 << 0 << int(ImportTPC::sans_intitule);
        QTest::newRow("fichier trop court") << "court" << 2 << 0 << int(ImportTPC::illisible);
        // An empty content writes nothing after the removal below, so the file does not exist.
        QTest::newRow("fichier absent") << "" << 2 << 0 << int(ImportTPC::illisible);
    }
    void importations_refusees() {
        QFETCH(QString, contenu);
        QFETCH(int, nombre_TP);
        QFETCH(int, trou);
        auto f = nouvel_enregistrement();
        for (int k = 1; k <= nombre_TP; ++k)
            creer_TP(*f, 1, k, k == 1 ? "Levage" : QString("TP %1").arg(k));
        if (trou)
            f->TP[1][trou].intitule.vider();
        const QString fichier_TPC = chemin("refus.TPC");
        // The file is removed first so that each row starts without a leftover .TPC from the
        // previous row.
        QFile::remove(fichier_TPC);
        const QMap<QString, QString> titres{
            {"tp", "Levage"}, {"tp2", "Nouveau"}, {"sans titre", ""}, {"espaces", "   "}};
        // The four title cases write a valid export from another file whose only change is the
        // title, which can be "Levage" (a duplicate), "Nouveau", empty or made of spaces.
        if (titres.contains(contenu)) {
            auto autre = nouvel_enregistrement();
            creer_TP(*autre, 1, 1, "x", {{"A", -1, ""}, {"A1", 41, "10"}});
            autre->TP[1][1].intitule = titres[contenu];
            QVERIFY(exporter_TP(*autre, 1, 1, fichier_TPC, nullptr));
        } else if (contenu == "court") {
            QFile court(fichier_TPC);
            QVERIFY(court.open(QIODevice::WriteOnly));
            court.write(QByteArray(11375, '\0'));
        }
        auto avant = nouvel_enregistrement();
        // A raw copy of the whole file taken before the import; the memcmp below checks that a
        // refused import changes no byte.
        std::memcpy(static_cast<void*>(avant.get()), f.get(), sizeof(TFichierSuivi));
        QString erreur;
        QTEST(int(importer_TPC(*f, 1, fichier_TPC, nullptr, &erreur)), "attendu");
        QVERIFY(std::memcmp(avant.get(), f.get(), sizeof(TFichierSuivi)) == 0);
        // A message is only checked for the cases without a valid export, that is the short file
        // and the missing file.
        if (!titres.contains(contenu))
            QVERIFY(!erreur.isEmpty());
    }

    // Un semestre qui a un emplacement vide avant son dernier TP : le TP importé va après le dernier,
    // le trou reste, et le TP sans titre est refusé par la commande avec son message.
    void importation_apres_un_trou() {
        vider_enregistrement(fichier, false);
        semestre_courant = 2;
        creer_TP(fichier, 2, 1, "Levage");
        // Slot 3 is created before slot 2, then slot 2 loses its title, which leaves a hole before
        // the last TP.
        creer_TP(fichier, 2, 3, "Habillage", {{"A", -1, ""}, {"A1", 41, "4"}});
        creer_TP(fichier, 2, 2, "Soudure", {{"A", -1, ""}, {"A1", 23, "8"}});
        fichier.TP[2][2].intitule.vider(); // ses lignes restent
        auto avant = nouvel_enregistrement();
        std::memcpy(static_cast<void*>(avant.get()), &fichier, sizeof(TFichierSuivi));
        auto autre = nouvel_enregistrement();
        creer_TP(*autre, 1, 1, "Nouveau");
        creer_TP(*autre, 1, 2, "Sans titre");
        autre->TP[1][2].intitule.vider();
        QVERIFY(exporter_TP(*autre, 1, 1, chemin("nouveau.TPC"), nullptr));
        QVERIFY(exporter_TP(*autre, 1, 2, chemin("sans_titre.TPC"), nullptr));
        fichier_modifie = false;

        dialogues::Scenario s;
        // First a file choice that leads to a refusal confirmed by OK, then a second file choice
        // for the successful import.
        s.fichier(chemin("sans_titre.TPC")).ok().fichier(chemin("nouveau.TPC"));
        // A refused import returns false and leaves the modified flag unset.
        QVERIFY(!commande_importer_TP());
        QVERIFY(!fichier_modifie);
        QCOMPARE(s.textes, QStringList{"Importation impossible, le TP n'a pas d'intitulé !"});
        QVERIFY(commande_importer_TP());
        VERIFIER_SCENARIO(s);
        // Slots 1 to 3, hole included, stay byte-identical, and the imported TP lands in slot 4.
        for (int k = 1; k <= 3; ++k)
            QVERIFY(std::memcmp(&fichier.TP[2][k], &avant->TP[2][k], sizeof(TDefinitionTP)) == 0);
        QVERIFY(std::memcmp(&fichier.TP[2][4], &autre->TP[1][1], sizeof(TDefinitionTP)) == 0);
    }

    // Commandes de la liste : dialogues de fichier, écrasement, refus, annulation.
    void commandes_de_la_liste() {
        vider_enregistrement(fichier, false);
        semestre_courant = 3;
        creer_TP(fichier, 3, 1, "Levage", {{"A", -1, ""}, {"A1", 41, "4"}});
        fichier_modifie = false;
        const QString tpc = chemin("levage.TPC");
        QFile::remove(tpc);
        {
            dialogues::Scenario s;
            s.fichier(tpc);
            // Slot 2 is empty, so the export stops before any dialog; the only queued file name is
            // used by slot 1.
            commande_exporter_TP(2); // ligne vide : aucun dialogue
            commande_exporter_TP(1);
            VERIFIER_SCENARIO(s);
            QVERIFY(s.textes.isEmpty());
        }
        QCOMPARE(QFile(tpc).size(), qint64(11376));
        fichier.TP[3][1].intitule = QStringLiteral("Levage 2");
        {
            dialogues::Scenario s;
            // Answering "No" to overwriting keeps the file from the first export, which still
            // holds the title "Levage".
            s.fichier(tpc).non();
            commande_exporter_TP(1);
            VERIFIER_SCENARIO(s);
            QCOMPARE(s.textes, QStringList{"Ecraser levage.TPC ?"});
        }
        {
            dialogues::Scenario s;
            // An empty file name stands for a cancelled dialog. Two imports of the same file
            // follow, and OK confirms the duplicate-name message.
            s.fichier("").fichier(tpc).fichier(tpc).ok();
            QVERIFY(!commande_importer_TP()); // annulé : rien
            QVERIFY(!fichier_modifie);
            // The file still holds the old "Levage", which differs from "Levage 2", so it is added
            // after it.
            QVERIFY(commande_importer_TP()); // l'ancien "Levage" revient après "Levage 2"
            QVERIFY(fichier_modifie);
            QCOMPARE(titres_du_semestre(fichier, 3), (QStringList{"Levage 2", "Levage"}));
            QVERIFY(!commande_importer_TP()); // une seconde fois : même titre
            VERIFIER_SCENARIO(s);
            QCOMPARE(s.textes, QStringList{"Importation impossible, un TP dans ce semestre porte déjà le même nom !"});
        }
    }
};

QTEST_SUIVI_MAIN(TestEchangeTP)
#include "test_echange_TP.moc"
