// Protections du fichier de suivi pilotées sur la vraie fenêtre principale : deux programmes sur un fichier,
// un collègue qui enregistre entre-temps, un arrêt imprévu.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>

#include "data/copies_anciennes.h"
#include "data/fichiers.h"
#include "data/globales.h"
#include "data/recuperation.h"
#include "outils/outils.h"
#include "outils/outils_editions.h"
#include "outils/outils_protections.h"
#include "shell/Ecran_principal.h"
#include "data/copie_secours.h"

namespace {
const QString titre = "Bac Pro Techniques d'Interventions sur Installations Nucléaires - Outil de suivi V1.0";
const QString question_enregistrer = "Voulez vous enregistrer les modifications apportées au fichier ?";
const QString question_supprimer = "Supprimer définitivement ces modifications ?";

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray octets_de(const TFichierSuivi& f) {
    return QByteArray(reinterpret_cast<const char*>(&f), sizeof f);
}

QString question_conflit(const QString& nom) {
    return "Le fichier « " + nom + " » a été modifié par un autre poste depuis son ouverture. L'écraser ?";
}
} // namespace

class TestProtectionsFenetre : public QObject {
    Q_OBJECT
    std::unique_ptr<Ecran_principal> fenetre;
    std::unique_ptr<QTemporaryDir> dossier;

    QString chemin(const QString& nom) const { return dossier->filePath(nom); }
    QString dossier_copies_recuperation() const { return chemin("récupération"); }
    QString fichier_avec_eleve(const QString& nom, const QString& eleve) {
        auto f = nouvel_enregistrement();
        f->classes[1][1].nom = eleve;
        QString erreur;
        if (!ecrire_fichier_suivi(chemin(nom), *f, &erreur))
            qFatal("%s", qPrintable(erreur));
        return chemin(nom);
    }
    // Un autre programme enregistre ce fichier, avec un autre élève.
    QByteArray enregistre_ailleurs(const QString& sco) {
        auto f = nouvel_enregistrement();
        f->classes[1][1].nom = "Écrit, Ailleurs";
        QString erreur;
        if (!ecrire_fichier_suivi(sco, *f, &erreur))
            qFatal("%s", qPrintable(erreur));
        return octets_de(*f);
    }
    void ouvrir(const QString& sco) {
        dialogues::Scenario s;
        s.fichier(sco);
        fenetre->ui.actionOuvrir->trigger();
        VERIFIER_SCENARIO(s);
    }
    void modifier(const QString& eleve) {
        fichier.classes[2][3].nom = eleve;
        fichier_modifie = true;
    }
    bool attendre_copie(QSignalSpy& spy, int nombre = 1) {
        while (spy.count() < nombre)
            if (!spy.wait(20000))
                return false;
        return true;
    }

private slots:
    void init() {
        fichier_modifie = false;
        dossier = std::make_unique<QTemporaryDir>();
        dossier_recuperation = dossier_copies_recuperation();
        dossier_copies = chemin("copies");
        fenetre = ecran_de_base();
    }
    void cleanup() {
        fenetre.reset();
        dossier_recuperation.clear();
        dossier_copies.clear();
    }

    // Le second programme reçoit la question ; "Lecture seule" ouvre le fichier sans pouvoir l'enregistrer à sa
    // place, "Enregistrer sous" en fait un autre fichier, le sien ; le premier parti, il rouvre normalement.
    void deux_programmes_sur_un_fichier() {
        const QString sco = fichier_avec_eleve("commun.SCO", "Martin, Léa");
        ProgrammeVoisin premier;
        const Proprietaire autre = autre_programme(premier.pid());
        poser_verrou(sco, autre);
        {
            dialogues::Scenario s;
            s.fichier(sco).bouton("Lecture seule");
            fenetre->ui.actionOuvrir->trigger();
            VERIFIER_SCENARIO(s);
            QCOMPARE(s.textes, QStringList{message_fichier_deja_ouvert(sco, autre)});
        }
        QCOMPARE(fichier.classes[1][1].nom.texte(), QString("Martin, Léa"));
        QVERIFY(fenetre->en_lecture_seule());
        QCOMPARE(fenetre->windowTitle(), titre + " - commun.SCO (lecture seule)");
        QVERIFY(!fenetre->ui.actionEnregistrer->isEnabled());
        QCOMPARE(lire_verrou(chemin_verrou(sco))->pid, premier.pid());

        modifier("Bernard, Hugo");
        const QString mien = chemin("ma copie.SCO");
        {
            dialogues::Scenario s;
            s.fichier(mien);
            fenetre->ui.actionEnregistrer_sous->trigger();
            VERIFIER_SCENARIO(s);
        }
        QVERIFY(!fenetre->en_lecture_seule());
        QCOMPARE(fenetre->windowTitle(), titre + " - ma copie.SCO");
        QVERIFY(fenetre->ui.actionEnregistrer->isEnabled());
        QCOMPARE(lire_verrou(chemin_verrou(mien))->pid, QCoreApplication::applicationPid());
        QCOMPARE(lire_verrou(chemin_verrou(sco))->pid, premier.pid());

        // Le premier programme se ferme : son verrou part avec lui.
        QVERIFY(QFile::remove(chemin_verrou(sco)));
        ouvrir(sco);
        QVERIFY(!fenetre->en_lecture_seule());
        QCOMPARE(fenetre->windowTitle(), titre + " - commun.SCO");
        QVERIFY(!QFile::exists(chemin_verrou(mien)));
        QCOMPARE(lire_verrou(chemin_verrou(sco))->pid, QCoreApplication::applicationPid());
    }

    // La vraie boîte à trois boutons rend le rang du bouton cliqué.
    void boite_a_trois_boutons() {
        const QStringList boutons{"Lecture seule", "Ouvrir quand même", "Annuler"};
        for (const QString& bouton : boutons) {
            dialogues::Scenario s;
            s.boites_reelles().bouton(bouton);
            QCOMPARE(dialogues::choisir("Question ?", boutons), int(boutons.indexOf(bouton)));
            VERIFIER_SCENARIO(s);
        }
    }

    void autres_reponses_data() {
        QTest::addColumn<QString>("bouton");
        QTest::newRow("Annuler") << "Annuler";
        QTest::newRow("Ouvrir quand même") << "Ouvrir quand même";
    }
    void autres_reponses() {
        QFETCH(QString, bouton);
        const QString ouvert = fichier_avec_eleve("ouvert.SCO", "Ouvert, Avant");
        ouvrir(ouvert);
        const QString sco = fichier_avec_eleve("commun.SCO", "Martin, Léa");
        ProgrammeVoisin premier;
        poser_verrou(sco, autre_programme(premier.pid(), "poste-salle-B12"));
        dialogues::Scenario s;
        s.fichier(sco).bouton(bouton);
        fenetre->ui.actionOuvrir->trigger();
        VERIFIER_SCENARIO(s);
        if (bouton == "Annuler") {
            QCOMPARE(fichier.classes[1][1].nom.texte(), QString("Ouvert, Avant"));
            QCOMPARE(fenetre->windowTitle(), titre + " - ouvert.SCO");
            QCOMPARE(lire_verrou(chemin_verrou(sco))->poste, QString("poste-salle-B12"));
            QVERIFY(QFile::exists(chemin_verrou(ouvert)));
            return;
        }
        QCOMPARE(fichier.classes[1][1].nom.texte(), QString("Martin, Léa"));
        QCOMPARE(fenetre->windowTitle(), titre + " - commun.SCO");
        QVERIFY(fenetre->ui.actionEnregistrer->isEnabled());
        QCOMPARE(lire_verrou(chemin_verrou(sco))->pid, QCoreApplication::applicationPid());
        QVERIFY(!QFile::exists(chemin_verrou(ouvert)));
    }

    // Le programme qui tenait le verrou s'est arrêté sans le retirer : repris sans question.
    void verrou_abandonne_repris_sans_question() {
        const QString sco = fichier_avec_eleve("commun.SCO", "Martin, Léa");
        poser_verrou(sco, autre_programme(pid_termine()));
        ouvrir(sco);
        QVERIFY(!fenetre->en_lecture_seule());
        QCOMPARE(lire_verrou(chemin_verrou(sco))->pid, QCoreApplication::applicationPid());
    }

    // Le verrou ne survit à aucune fermeture normale.
    void verrou_rendu_data() {
        QTest::addColumn<QString>("fermeture");
        QTest::newRow("Tout fermer") << "tout_fermer";
        QTest::newRow("ouverture d'un autre fichier") << "autre";
        QTest::newRow("Quitter") << "quitter";
        QTest::newRow("fenêtre détruite") << "detruite";
    }
    void verrou_rendu() {
        QFETCH(QString, fermeture);
        const QString sco = fichier_avec_eleve("classe.SCO", "Martin, Léa");
        ouvrir(sco);
        QVERIFY(QFile::exists(chemin_verrou(sco)));
        dialogues::Scenario s;
        if (fermeture == "tout_fermer") {
            fenetre->ui.actionTout_fermer->trigger();
        } else if (fermeture == "autre") {
            s.fichier(fichier_avec_eleve("autre.SCO", "Autre"));
            fenetre->ui.actionOuvrir->trigger();
            QVERIFY(QFile::exists(chemin_verrou(chemin("autre.SCO"))));
        } else if (fermeture == "quitter") {
            s.oui();
            fenetre->ui.actionQuitter->trigger();
        } else {
            fenetre.reset();
        }
        VERIFIER_SCENARIO(s);
        QVERIFY(!QFile::exists(chemin_verrou(sco)));
    }

    // Un autre poste a enregistré le fichier entre-temps : chaque enregistrement qui l'écraserait demande
    // d'abord ; "Non" n'écrit rien, garde les modifications et propose aussitôt "Enregistrer sous" ; celui-ci
    // annulé, la commande qui demandait l'enregistrement s'arrête.
    void enregistrement_apres_un_autre_data() {
        QTest::addColumn<QString>("commande");
        QTest::addColumn<bool>("ecraser");
        for (const char* c : {"Enregistrer", "Quitter", "Importer"}) {
            QTest::addRow("%s, Oui", c) << c << true;
            QTest::addRow("%s, Non", c) << c << false;
        }
    }
    void enregistrement_apres_un_autre() {
        QFETCH(QString, commande);
        QFETCH(bool, ecraser);
        const QString sco = fichier_avec_eleve("classe.SCO", "Martin, Léa");
        ouvrir(sco);
        modifier("Bernard, Hugo");
        const QByteArray ailleurs = enregistre_ailleurs(sco);
        dialogues::Scenario s;
        QStringList attendus;
        // Les questions de sortie et d'importation enregistrent par "Enregistrer sous" : ici sur le même fichier.
        if (commande != "Enregistrer") {
            s.oui().fichier(sco).oui();
            attendus << question_enregistrer << "Ecraser classe.SCO ?";
        }
        attendus << question_conflit("classe.SCO");
        ecraser ? s.oui() : s.non().fichier(QString());
        if (commande == "Quitter") {
            if (ecraser) {
                s.non();
                attendus << "Fermer l'application ?";
            }
            fenetre->ui.actionQuitter->trigger();
            QVERIFY(fenetre->isVisible());
        } else if (commande == "Importer") {
            if (ecraser)
                s.fichier(QString());
            fenetre->ui.actionImporter_competences->trigger();
        } else {
            fenetre->ui.actionEnregistrer->trigger();
        }
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, attendus);
        QCOMPARE(fichier_modifie, !ecraser);
        QCOMPARE(contenu(sco) == octets_de(fichier), ecraser);
        QCOMPARE(contenu(sco) == ailleurs, !ecraser);
        QCOMPARE(nom_fichier_suivi, sco);
    }

    // "Non", puis un autre nom : c'est ce fichier-là qui est écrit et devient le fichier ouvert.
    void non_puis_un_autre_nom() {
        const QString sco = fichier_avec_eleve("classe.SCO", "Martin, Léa");
        ouvrir(sco);
        modifier("Bernard, Hugo");
        const QByteArray ailleurs = enregistre_ailleurs(sco);
        dialogues::Scenario s;
        s.non().fichier(chemin("classe bis.SCO"));
        fenetre->ui.actionEnregistrer->trigger();
        VERIFIER_SCENARIO(s);
        QVERIFY(contenu(sco) == ailleurs);
        QVERIFY(contenu(chemin("classe bis.SCO")) == octets_de(fichier));
        QVERIFY(!fichier_modifie);
        QCOMPARE(fenetre->windowTitle(), titre + " - classe bis.SCO");
        // Le nouveau fichier est connu tel qu'il vient d'être écrit : l'enregistrer encore ne demande rien.
        modifier("Petit, Jean");
        dialogues::Scenario s2;
        fenetre->ui.actionEnregistrer->trigger();
        VERIFIER_SCENARIO(s2);
        QVERIFY(contenu(chemin("classe bis.SCO")) == octets_de(fichier));
    }

    // Un fichier supprimé entre-temps est simplement écrit de nouveau ; un fichier récrit à l'identique ne
    // demande rien non plus.
    void fichier_disparu_ou_identique_data() {
        QTest::addColumn<bool>("disparu");
        QTest::newRow("disparu") << true;
        QTest::newRow("récrit à l'identique") << false;
    }
    void fichier_disparu_ou_identique() {
        QFETCH(bool, disparu);
        const QString sco = fichier_avec_eleve("classe.SCO", "Martin, Léa");
        ouvrir(sco);
        if (disparu)
            QVERIFY(QFile::remove(sco));
        else
            fichier_avec_eleve("classe.SCO", "Martin, Léa");
        modifier("Bernard, Hugo");
        dialogues::Scenario s;
        fenetre->ui.actionEnregistrer->trigger();
        VERIFIER_SCENARIO(s);
        QVERIFY(contenu(sco) == octets_de(fichier));
        QVERIFY(!fichier_modifie);
    }

    // Pendant le travail : chaque modification est copiée (tout l'enregistrement, octet pour octet, avec le
    // fichier d'où il vient), rien n'est récrit tant que rien ne change, et la copie disparaît avec un
    // enregistrement, "Tout fermer" ou la sortie.
    void copie_pendant_le_travail_data() {
        QTest::addColumn<QString>("fin");
        QTest::newRow("Enregistrer") << "enregistrer";
        QTest::newRow("Tout fermer") << "tout_fermer";
        QTest::newRow("Quitter") << "quitter";
    }
    void copie_pendant_le_travail() {
        QFETCH(QString, fin);
        const QString sco = fichier_avec_eleve("classe.SCO", "Martin, Léa");
        ouvrir(sco);
        CopieSecours* copie = fenetre->copie_secours();
        QSignalSpy ecrites(copie, &CopieSecours::copie_ecrite);
        copie->demarrer(50);
        QTest::qWait(200);
        QCOMPARE(ecrites.count(), 0); // rien à copier tant que rien n'est modifié
        for (int n = 1; n <= 2; ++n) {
            modifier(QString("Élève %1").arg(n));
            QVERIFY(attendre_copie(ecrites, n));
            QCOMPARE(ecrites.at(n - 1).at(0).toBool(), true);
            auto relu = nouvel_enregistrement();
            QString erreur;
            QVERIFY2(lire_copie_recuperation(copie->chemin(), *relu, &erreur), qPrintable(erreur));
            QVERIFY(octets_de(*relu) == octets_de(fichier));
            QCOMPARE(lire_entete_recuperation(copie->chemin())->fichier, sco);
        }
        QTest::qWait(300);
        QCOMPARE(ecrites.count(), 2);
        QVERIFY(QFile::exists(copie->chemin()));
        dialogues::Scenario s;
        if (fin == "enregistrer") {
            fenetre->ui.actionEnregistrer->trigger();
        } else if (fin == "tout_fermer") {
            s.non();
            fenetre->ui.actionTout_fermer->trigger();
        } else {
            s.non().oui();
            fenetre->ui.actionQuitter->trigger();
        }
        VERIFIER_SCENARIO(s);
        QVERIFY(!QFile::exists(copie->chemin()));
        QVERIFY(QDir(dossier_copies_recuperation()).entryList(QDir::Files).isEmpty());
    }

    // "Valider la notation" copie tout de suite, sans attendre la période.
    void copie_tout_de_suite() {
        CopieSecours* copie = fenetre->copie_secours();
        QSignalSpy ecrites(copie, &CopieSecours::copie_ecrite);
        copie->demarrer(3600 * 1000);
        modifier("Noté, Élève");
        copier_modifications();
        QVERIFY(attendre_copie(ecrites));
        QVERIFY(QFile::exists(copie->chemin()));
    }

    // Le dossier des données ne peut pas recevoir la copie : un seul message pour toute la séance, et le
    // travail continue.
    void copie_impossible_un_message_par_seance() {
        QFile bouchon(chemin("pas un dossier"));
        QVERIFY(bouchon.open(QIODevice::WriteOnly));
        bouchon.close();
        dossier_recuperation = chemin("pas un dossier/récupération");
        CopieSecours* copie = fenetre->copie_secours();
        QSignalSpy ecrites(copie, &CopieSecours::copie_ecrite);
        copie->demarrer(50);
        dialogues::Scenario s;
        s.ok();
        for (int n = 1; n <= 3; ++n) {
            modifier(QString("Élève %1").arg(n));
            QVERIFY(attendre_copie(ecrites, n));
            QCOMPARE(ecrites.at(n - 1).at(0).toBool(), false);
            QTest::qWait(100);
        }
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes.size(), 1);
        QVERIFY2(s.textes[0].startsWith("La copie de récupération des modifications n'a pas pu être écrite.\n"
                                        "Le dossier « " +
                                        QDir::toNativeSeparators(dossier_recuperation) + " » n'a pas pu être créé."),
                 qPrintable(s.textes[0]));
        QVERIFY(fichier_modifie);
    }

    // Au lancement, après un arrêt imprévu : "Oui" rend l'enregistrement exactement tel qu'il était, marqué
    // modifié, sous le nom de son fichier ; "Non" demande s'il faut supprimer la copie.
    void recuperation_au_lancement_data() {
        QTest::addColumn<QString>("reponse");
        QTest::newRow("Oui") << "oui";
        QTest::newRow("Non, supprimer") << "supprimer";
        QTest::newRow("Non, garder") << "garder";
    }
    void recuperation_au_lancement() {
        QFETCH(QString, reponse);
        const QString sco = fichier_avec_eleve("Terminale TIIN.SCO", "Martin, Léa");
        const QByteArray disque = contenu(sco);
        auto perdu = nouvel_enregistrement();
        std::memcpy(static_cast<void*>(perdu.get()), disque.constData(), sizeof *perdu);
        perdu->classes[3][7].nom = "Perdu, Pas";
        perdu->classes[3][7].resultats[5][1].note_TP = 13.5;
        perdu->parametres_suivi.seuils[2][4] = 5;
        CopieRecuperation c;
        c.chemin = laisser_copie(dossier_copies_recuperation(), sco, *perdu, autre_programme(pid_termine()),
                                 QDateTime::currentDateTimeUtc().addSecs(5),
                                 empreinte_des_octets(disque.constData(), std::size_t(disque.size())));
        c.entete = *lire_entete_recuperation(c.chemin);
        dialogues::Scenario s;
        QStringList attendus{message_recuperation(c)};
        if (reponse == "oui") {
            s.oui();
        } else {
            s.non();
            reponse == "supprimer" ? s.oui() : s.non();
            attendus << question_supprimer;
        }
        QSignalSpy ecrites(fenetre->copie_secours(), &CopieSecours::copie_ecrite);
        // Le même fichier donné au lancement n'efface pas ce qui vient d'être repris.
        fenetre->demarrer(sco);
        VERIFIER_SCENARIO(s);
        QCOMPARE(s.textes, attendus);
        QCOMPARE(QFile::exists(c.chemin), reponse != "supprimer");
        QCOMPARE(fenetre->windowTitle(), titre + " - Terminale TIIN.SCO");
        if (reponse != "oui") {
            QVERIFY(contenu(sco) == octets_de(fichier));
            QVERIFY(!fichier_modifie);
            return;
        }
        QVERIFY(octets_de(fichier) == octets_de(*perdu));
        QVERIFY(fichier_modifie);
        QCOMPARE(nom_fichier_suivi, sco);
        QVERIFY(fenetre->ui.actionEnregistrer->isEnabled());
        // Reprise, la copie devient celle de ce programme : un nouvel arrêt la laisserait de nouveau.
        QVERIFY(attendre_copie(ecrites));
        QVERIFY(!QFile::exists(c.chemin));
        const std::optional<EnteteRecuperation> reprise = lire_entete_recuperation(fenetre->copie_secours()->chemin());
        QVERIFY(reprise);
        QCOMPARE(reprise->fichier, sco);
        QCOMPARE(reprise->base.condensat, c.entete.base.condensat);
        // La version lue avant l'arrêt est toujours sur le disque : l'enregistrement ne demande rien, et la copie
        // reprise disparaît.
        dialogues::Scenario s2;
        fenetre->ui.actionEnregistrer->trigger();
        VERIFIER_SCENARIO(s2);
        QCOMPARE(fichier.classes[3][7].nom.texte(), QString("Perdu, Pas"));
        QVERIFY(contenu(sco) == octets_de(fichier));
        QVERIFY(QDir(dossier_copies_recuperation()).entryList(QDir::Files).isEmpty());
    }

    // À l'ouverture du fichier : la copie est proposée de même ; si un collègue avait enregistré le fichier
    // avant l'arrêt, l'enregistrement des modifications reprises le demande.
    void recuperation_a_l_ouverture() {
        const QString sco = fichier_avec_eleve("classe.SCO", "Martin, Léa");
        const QByteArray lu_avant_l_arret = contenu(sco);
        const QByteArray ailleurs = enregistre_ailleurs(sco);
        auto perdu = nouvel_enregistrement();
        perdu->classes[1][2].nom = "Repris, Élève";
        const QString copie =
            laisser_copie(dossier_copies_recuperation(), sco, *perdu, autre_programme(pid_termine()),
                          QDateTime::currentDateTimeUtc().addSecs(5),
                          empreinte_des_octets(lu_avant_l_arret.constData(), std::size_t(lu_avant_l_arret.size())));
        dialogues::Scenario s;
        s.fichier(sco).oui();
        fenetre->ui.actionOuvrir->trigger();
        VERIFIER_SCENARIO(s);
        QVERIFY(octets_de(fichier) == octets_de(*perdu));
        QVERIFY(fichier_modifie);
        dialogues::Scenario s2;
        s2.non().fichier(QString());
        fenetre->ui.actionEnregistrer->trigger();
        VERIFIER_SCENARIO(s2);
        QCOMPARE(s2.textes, QStringList{question_conflit("classe.SCO")});
        QVERIFY(contenu(sco) == ailleurs);
        QVERIFY(QFile::exists(copie));
    }

    // Copie d'un fichier qui n'existe plus : proposée de même, elle s'enregistre par "Enregistrer sous".
    void recuperation_d_un_fichier_disparu() {
        auto perdu = nouvel_enregistrement();
        perdu->classes[1][1].nom = "Sans, Fichier";
        laisser_copie(dossier_copies_recuperation(), chemin("clé USB/Seconde.SCO"), *perdu,
                      autre_programme(pid_termine()), QDateTime::currentDateTimeUtc());
        {
            dialogues::Scenario s;
            s.oui();
            fenetre->demarrer();
            VERIFIER_SCENARIO(s);
        }
        QVERIFY(octets_de(fichier) == octets_de(*perdu));
        QVERIFY(fichier_modifie);
        QCOMPARE(fenetre->windowTitle(), titre + " - Seconde.SCO");
        QVERIFY(!fenetre->ui.actionEnregistrer->isEnabled());
        dialogues::Scenario s;
        s.oui().fichier(chemin("Seconde.SCO")).oui();
        fenetre->ui.actionQuitter->trigger();
        VERIFIER_SCENARIO(s);
        QCOMPARE(fichier.classes[1][1].nom.texte(), QString("Sans, Fichier"));
        QVERIFY(contenu(chemin("Seconde.SCO")) == octets_de(fichier));
        QVERIFY(QDir(dossier_copies_recuperation()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_SUIVI_MAIN(TestProtectionsFenetre)
#include "test_protections_fenetre.moc"
