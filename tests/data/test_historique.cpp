// Historique des modifications : chaque Annuler rend l'enregistrement d'avant octet pour octet, chaque Rétablir
// celui d'après ; la marque de modification suit l'état enregistré ; mémoire et nombre d'actions bornés.
#include <QSignalSpy>
#include <cstring>

#include "data/historique.h"
#include "outils/outils.h"

namespace {
QByteArray octets_de(const TFichierSuivi& f) {
    return QByteArray(reinterpret_cast<const char*>(&f), sizeof f);
}

// Octets pseudo-aléatoires (incompressibles) sur `taille` octets à partir de `debut`.
void brouiller(TFichierSuivi& f, qsizetype debut, qsizetype taille, quint32 graine) {
    auto* p = reinterpret_cast<unsigned char*>(&f) + debut;
    quint32 x = graine * 2654435761u + 1;
    for (qsizetype i = 0; i < taille; ++i) {
        x = x * 1103515245u + 12345u;
        p[i] = static_cast<unsigned char>(x >> 23);
    }
}

// Modèle de ce que doit être l'historique : les états successifs, la position, l'état enregistré.
struct Modele {
    QList<QByteArray> etats;
    QStringList noms{QString()};
    QList<int> cles{-1}; // clé de fusion de l'action qui mène à chaque état
    int position = 0;
    int propre = 0; // -1 : aucun
};
} // namespace

class TestHistorique : public QObject {
    Q_OBJECT
private slots:
    // Lettres : n une note, f le dernier octet (bloc incomplet de la fin), x huit octets à cheval sur deux blocs,
    // c une classe entière, 0 une commande qui ne change rien, u Annuler, r Rétablir, s enregistrement,
    // o nouvel historique (ouverture), w attente de ce que fait le fil d'à côté (compression des grosses actions,
    // différences préparées pour Annuler et Rétablir), m une frappe dans la même note (qui se fond dans la précédente),
    // k la note effacée par une frappe (revenue à son texte d'avant, la frappe précédente disparaît).
    void sequences_data() {
        QTest::addColumn<QString>("suite");
        QTest::newRow("une note annulée puis rétablie") << "nuru";
        QTest::newRow("toutes sortes d'actions, tout annulé puis tout rétabli") << "nfxcnuuuuurrrrr";
        QTest::newRow("une action après Annuler oublie ce qui se rétablissait") << "nnnuunrr";
        QTest::newRow("commande sans effet : aucune action") << "0n0u0r";
        QTest::newRow("retour à l'état enregistré au milieu") << "nnsnuuurrr";
        QTest::newRow("état enregistré perdu par une nouvelle branche") << "nnsuunrr";
        QTest::newRow("Annuler et Rétablir sans rien à faire") << "urnrruu";
        QTest::newRow("ouverture : plus rien à annuler") << "nnconuu";
        QTest::newRow("enregistré après Annuler") << "nnnusrruuu";
        QTest::newRow("frappes d'une même note : une action") << "nmmmuurr";
        QTest::newRow("frappe effacée : plus d'action") << "nmkuu";
        QTest::newRow("pas de fusion avec l'état enregistré") << "msmmuuuu";
        QTest::newRow("fusion après Annuler de l'action suivante") << "mnumuu";
        QTest::newRow("frappes sur une branche nouvelle") << "mmnuumkmu";
        QTest::newRow("grosses actions coup sur coup, sans attendre") << "cccuuurrrcuu";
        QTest::newRow("grosses actions, le fil d'à côté ayant fini") << "cwcwuwuwrwrwnwuu";
        QTest::newRow("grosse action enregistrée puis annulée") << "ncswuurr";
    }
    void sequences() {
        QFETCH(QString, suite);
        auto f = nouvel_enregistrement();
        bool marque = true;
        Historique h(*f, &marque);
        h.commencer();
        QVERIFY(!marque);
        QSignalSpy restaure(&h, &Historique::etat_restaure);
        Modele m;
        m.etats << octets_de(*f);
        int compteur = 0;
        for (int pas = 0; pas < suite.size(); ++pas) {
            const QChar c = suite[pas];
            const int restaure_avant = int(restaure.count());
            bool attendu_restaure = false;
            QString nom;
            switch (c.toLatin1()) {
            case 'n':
                f->classes[1][2].resultats[3][4].questions[5].note = QString::number(++compteur % 20);
                nom = "Saisir une note";
                break;
            case 'f':
                f->remplissage_2[3] = uint8_t(++compteur);
                nom = "Fin";
                break;
            case 'x':
                brouiller(*f, 2 * Historique::taille_bloc - 4, 8, quint32(++compteur));
                nom = "A cheval";
                break;
            case 'c':
                brouiller(*f, offsetof(TFichierSuivi, classes) + sizeof(TClasse), sizeof(TClasse), quint32(++compteur));
                nom = "Valider les classes";
                break;
            case 'm':
            case 'k': {
                f->classes[3][30].resultats[6][56].questions[50].note =
                    c == 'k' ? QString() : QString::number(++compteur % 9 + 1);
                const bool fondue = m.position > 0 && m.cles[m.position] == 7 && m.position != m.propre;
                h.modification_faite("Saisir une note", 7);
                m.etats.resize(m.position + 1);
                m.noms.resize(m.position + 1);
                m.cles.resize(m.position + 1);
                if (m.propre > m.position)
                    m.propre = -1;
                if (!fondue) {
                    m.etats << octets_de(*f);
                    m.noms << "Saisir une note";
                    m.cles << 7;
                    ++m.position;
                } else if (octets_de(*f) == m.etats[m.position - 1]) {
                    m.etats.removeLast();
                    m.noms.removeLast();
                    m.cles.removeLast();
                    --m.position;
                } else {
                    m.etats[m.position] = octets_de(*f);
                }
                break;
            }
            case '0': QVERIFY(!h.modification_faite("Rien")); break;
            case 'u':
                if (m.position > 0) {
                    --m.position;
                    attendu_restaure = true;
                }
                h.pile()->undo();
                break;
            case 'r':
                if (m.position + 1 < m.etats.size()) {
                    ++m.position;
                    attendu_restaure = true;
                }
                h.pile()->redo();
                break;
            case 's':
                h.enregistre();
                m.propre = m.position;
                break;
            case 'w': h.attendre(); break;
            case 'o':
                h.commencer();
                m = Modele{};
                m.etats << octets_de(*f);
                break;
            default: QFAIL("lettre inconnue");
            }
            if (!nom.isEmpty()) {
                QVERIFY(h.modification_faite(nom));
                m.etats.resize(m.position + 1);
                m.noms.resize(m.position + 1);
                m.cles.resize(m.position + 1);
                if (m.propre > m.position)
                    m.propre = -1;
                m.etats << octets_de(*f);
                m.noms << nom;
                m.cles << -1;
                ++m.position;
            }
            const QByteArray pas_texte = QString("pas %1 (%2)").arg(pas).arg(c).toUtf8();
            QVERIFY2(octets_de(*f) == m.etats[m.position], pas_texte.constData());
            QCOMPARE(h.pile()->index(), m.position);
            QCOMPARE(h.pile()->count(), m.etats.size() - 1);
            QCOMPARE(h.pile()->undoText(), m.noms[m.position]);
            QCOMPARE(marque, m.position != m.propre);
            QCOMPARE(restaure.count() - restaure_avant, attendu_restaure ? 1 : 0);
        }
    }

    // Enregistré pendant qu'une page gardait des changements : le disque tient un état que la pile n'a pas.
    void enregistrement_pendant_une_saisie() {
        auto f = nouvel_enregistrement();
        bool marque = false;
        Historique h(*f, &marque);
        h.commencer();
        const QByteArray ouvert = octets_de(*f);
        f->classes[2][3].nom = QString("Déplacé");
        h.modification_en_attente();
        QVERIFY(marque);
        h.enregistre();
        QVERIFY(!marque);
        // La page abandonne ses changements : l'enregistrement n'est plus celui du disque.
        std::memcpy(static_cast<void*>(f.get()), ouvert.constData(), sizeof(TFichierSuivi));
        h.modification_abandonnee();
        QVERIFY(marque);
        QVERIFY(!h.modification_faite("Rien"));
        QVERIFY(marque);
        QVERIFY(!h.pile()->canUndo());
        // Ou elle les valide : une action, et rien ne prétend que le disque est l'état d'avant.
        f->classes[2][3].nom = QString("Déplacé");
        QVERIFY(h.modification_faite("Valider les classes"));
        QVERIFY(marque);
        h.pile()->undo();
        QCOMPARE(octets_de(*f), ouvert);
        QVERIFY(marque);
    }

    // Le titre fait partie de l'état : une importation annulée rend le titre d'avant, rétablie celui d'après ;
    // après "Enregistrer sous", tous les états portent le nouveau nom.
    void titre_suit_l_etat() {
        auto f = nouvel_enregistrement();
        bool marque = false;
        QString titre = " - a.SCO";
        Historique h(*f, &marque, &titre);
        h.commencer();
        QSignalSpy restaure(&h, &Historique::etat_restaure);
        titre = " - Fichier importation - b.SCO";
        f->fusion = true;
        QVERIFY(h.modification_faite("Importer des compétences"));
        f->classes[1][1].resultats[1][1].note_TP = 12;
        QVERIFY(h.modification_faite("Saisir une note"));
        h.pile()->undo();
        QCOMPARE(titre, QString(" - Fichier importation - b.SCO"));
        h.pile()->undo();
        QCOMPARE(titre, QString(" - a.SCO"));
        QVERIFY(!f->fusion);
        QCOMPARE(restaure.last().at(0).toString(), QString(" - Fichier importation - b.SCO"));
        h.pile()->redo();
        QCOMPARE(titre, QString(" - Fichier importation - b.SCO"));
        QCOMPARE(restaure.last().at(0).toString(), QString(" - a.SCO"));
        // Un titre changé sans octet changé est encore une action.
        titre = " - Fichier importation - c.SCO";
        QVERIFY(h.modification_faite("Importer des compétences"));
        h.pile()->undo();
        QCOMPARE(titre, QString(" - Fichier importation - b.SCO"));
        titre = " - d.SCO";
        h.renomme();
        for (int i = 0; i < 3; ++i) {
            h.pile()->undo();
            QCOMPARE(titre, QString(" - d.SCO"));
        }
        h.pile()->redo();
        QCOMPARE(titre, QString(" - d.SCO"));
        QVERIFY(f->fusion);
    }

    // Au-delà de 64 Mo, les plus anciennes actions sont oubliées ; les autres s'annulent encore exactement, et
    // l'état enregistré reste reconnu tant qu'il est gardé.
    void memoire_bornee() {
        auto f = nouvel_enregistrement();
        bool marque = false;
        Historique h(*f, &marque);
        h.commencer();
        const qsizetype taille = qsizetype(4) << 20;
        QList<QByteArray> etats{octets_de(*f)};
        for (int i = 1; i <= 17; ++i) {
            brouiller(*f, 24 + (i % 5) * taille, taille, quint32(i));
            QVERIFY(h.modification_faite(QString("Action %1").arg(i)));
            etats << octets_de(*f);
            if (i == 3)
                h.enregistre();
            // La borne tient une fois les compressions faites à côté.
            h.attendre();
            QVERIFY(h.memoire() <= Historique::memoire_maximale);
        }
        const int gardees = h.pile()->count();
        QVERIFY2(gardees < 17 && gardees >= 12, qPrintable(QString::number(gardees)));
        QCOMPARE(h.pile()->undoText(), QString("Action 17"));
        const int oubliees = 17 - gardees;
        QVERIFY(oubliees < 3);
        for (int i = 16; i >= oubliees; --i) {
            h.pile()->undo();
            QVERIFY2(octets_de(*f) == etats[i], qPrintable(QString::number(i)));
            QCOMPARE(marque, i != 3);
        }
        QVERIFY(!h.pile()->canUndo());
        for (int i = oubliees + 1; i <= 17; ++i) {
            h.pile()->redo();
            QVERIFY(octets_de(*f) == etats[i]);
        }
    }

    // Nombre borné : au moins les 100 dernières, au plus actions_maximales ; 100 notes tiennent en peu de place.
    void nombre_borne() {
        auto f = nouvel_enregistrement();
        bool marque = false;
        Historique h(*f, &marque);
        h.commencer();
        QByteArray apres_cinq;
        for (int i = 1; i <= Historique::actions_maximales + 5; ++i) {
            f->classes[1 + i % 3][1 + i % 30].resultats[1 + i % 6][1 + i % 56].note_TP = i;
            QVERIFY(h.modification_faite("Saisir une note"));
            if (i == 5)
                apres_cinq = octets_de(*f);
            if (i == 100) {
                QCOMPARE(h.pile()->count(), 100);
                QVERIFY2(h.memoire() < 200 * 1024, qPrintable(QString::number(h.memoire())));
            }
        }
        QCOMPARE(h.pile()->count(), Historique::actions_maximales);
        h.pile()->setIndex(0);
        QVERIFY(octets_de(*f) == apres_cinq);
        QVERIFY(marque);
    }
};

QTEST_SUIVI_MAIN(TestHistorique)
#include "test_historique.moc"
