// Historique des modifications : chaque Annuler rend l'enregistrement d'avant octet pour octet, chaque Rétablir
// celui d'après ; la marque de modification suit l'état enregistré ; mémoire et nombre d'actions bornés.
#include <QRandomGenerator>
#include <QScopeGuard>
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
    // k la note effacée par une frappe (revenue à son texte d'avant, la frappe précédente disparaît), l le fil d'à
    // côté en retard pour la suite (Annuler, Rétablir, un enregistrement ou une ouverture le devancent à coup sûr),
    // C la dernière classe c refaite à l'identique (après Annuler : les octets d'avant l'annulation).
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
        QTest::newRow("grosse action annulée et rétablie aussitôt, fil en retard") << "lcurcuurr";
        QTest::newRow("grosses actions coup sur coup, fil en retard") << "lcccuuurrrnuu";
        QTest::newRow("grosse action annulée puis une note, fil en retard") << "lcwunu";
        QTest::newRow("grosse action annulée puis refaite à la main, fil en retard") << "lcwuCur";
        QTest::newRow("enregistré juste après une grosse action annulée, fil en retard") << "lcwusrus";
        QTest::newRow("ouverture juste après une grosse action annulée, fil en retard") << "lcwuonu";
    }
    void sequences() {
        QFETCH(QString, suite);
        auto f = nouvel_enregistrement();
        bool marque = true;
        Historique h(*f, &marque);
        h.commencer();
        QVERIFY(!marque);
        QSignalSpy restaure(&h, &Historique::etat_restaure);
        const auto a_l_heure = qScopeGuard([] { Historique::retard_pour_essais = 0; });
        Modele m;
        m.etats << octets_de(*f);
        int compteur = 0;
        quint32 graine_classe = 0;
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
            case 'C':
                if (c == 'c')
                    graine_classe = quint32(++compteur);
                brouiller(*f, offsetof(TFichierSuivi, classes) + sizeof(TClasse), sizeof(TClasse), graine_classe);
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
            case 'l': Historique::retard_pour_essais = 100; break;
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

    // Suites tirées au hasard (graine fixe) : plages d'octets de toutes tailles, à cheval sur les blocs et sur le bout
    // de bloc de la fin, actions de plus en plus grosses (les plus anciennes oubliées au-delà de la borne), Annuler et
    // Rétablir à des profondeurs au hasard, aussitôt ou après le fil d'à côté, enregistrements, ouvertures. Chaque
    // état est comparé octet pour octet à sa copie. Les plages tombent dans deux zones (début et fin de
    // l'enregistrement) : les copies n'y prennent que 6 Mo ; le reste ne doit jamais changer.
    void suites_au_hasard_data() {
        QTest::addColumn<quint32>("graine");
        QTest::addColumn<int>("retard");
        QTest::newRow("graine 1") << 1u << 0;
        QTest::newRow("graine 2") << 2u << 0;
        QTest::newRow("graine 3, fil d'à côté en retard") << 3u << 30;
        QTest::newRow("graine 4, fil d'à côté en retard") << 4u << 30;
    }
    void suites_au_hasard() {
        QFETCH(quint32, graine);
        QFETCH(int, retard);
        Historique::retard_pour_essais = retard;
        const auto a_l_heure = qScopeGuard([] { Historique::retard_pour_essais = 0; });
        QRandomGenerator hasard(graine);
        constexpr qsizetype taille = sizeof(TFichierSuivi), debut = qsizetype(4) << 20, fin = qsizetype(2) << 20;
        auto f = nouvel_enregistrement();
        auto* octets = reinterpret_cast<char*>(f.get());
        const QByteArray initial = octets_de(*f);
        auto zones = [&] { return QByteArray(octets, debut) + QByteArray(octets + taille - fin, fin); };
        bool marque = false;
        Historique h(*f, &marque);
        h.commencer();
        QList<QByteArray> etats{zones()};
        int position = 0, propre = 0;
        for (int pas = 0; pas < 40; ++pas) {
            const int tirage = int(hasard.bounded(100));
            QString quoi;
            if (tirage < 45) {
                // Une à trois plages : courtes, d'un bloc environ, ou de plusieurs Mo ; souvent sur une limite de bloc.
                const int plages = 1 + int(hasard.bounded(3));
                for (int p = 0; p < plages; ++p) {
                    const int sorte = int(hasard.bounded(10));
                    const qsizetype longueur = sorte < 5   ? 1 + hasard.bounded(64)
                                               : sorte < 8 ? 1 + hasard.bounded(2 * Historique::taille_bloc)
                                                           : 1 + hasard.bounded(debut / 4);
                    const bool a_la_fin = hasard.bounded(4) == 0;
                    const qsizetype zone = a_la_fin ? fin : debut;
                    qsizetype place = hasard.bounded(zone - longueur + 1);
                    if (hasard.bounded(2))
                        place = std::min(zone - longueur, std::max<qsizetype>(0, place / Historique::taille_bloc *
                                                                                         Historique::taille_bloc -
                                                                                     hasard.bounded(8)));
                    if (a_la_fin)
                        place += taille - fin;
                    const quint32 g = hasard.generate();
                    if (hasard.bounded(3) == 0)
                        std::memset(octets + place, int(g & 0xff), std::size_t(longueur));
                    else
                        brouiller(*f, place, longueur, g);
                }
                const QByteArray apres = zones();
                const bool change = apres != etats[position];
                quoi = QString("action de %1 plages").arg(plages);
                QCOMPARE(h.modification_faite("Action"), change);
                if (change) {
                    etats.resize(position + 1);
                    etats << apres;
                    if (propre > position)
                        propre = -1;
                    ++position;
                }
            } else if (tirage < 65) {
                const int n = 1 + int(hasard.bounded(4));
                quoi = QString("%1 Annuler").arg(n);
                for (int i = 0; i < n; ++i)
                    h.pile()->undo();
                position = std::max(0, position - n);
            } else if (tirage < 85) {
                const int n = 1 + int(hasard.bounded(4));
                quoi = QString("%1 Rétablir").arg(n);
                for (int i = 0; i < n; ++i)
                    h.pile()->redo();
                position = std::min(int(etats.size()) - 1, position + n);
            } else if (tirage < 93) {
                quoi = "attente";
                h.attendre();
                if (h.pile()->index() == h.pile()->count() && h.pile()->count() > 1)
                    QVERIFY2(h.memoire() <= Historique::memoire_maximale, qPrintable(QString::number(h.memoire())));
            } else if (tirage < 98) {
                quoi = "enregistrement";
                h.enregistre();
                propre = position;
            } else {
                quoi = "ouverture";
                h.commencer();
                etats = {etats[position]};
                position = propre = 0;
            }
            // Les plus anciennes actions oubliées pour tenir dans la borne.
            const int oubliees = int(etats.size()) - 1 - h.pile()->count();
            QVERIFY(oubliees >= 0);
            if (oubliees > 0) {
                etats.remove(0, oubliees);
                position -= oubliees;
                propre = propre >= oubliees ? propre - oubliees : -1;
            }
            const QByteArray texte = QString("pas %1 (%2)").arg(pas).arg(quoi).toUtf8();
            QVERIFY2(zones() == etats[position], texte.constData());
            QVERIFY2(std::memcmp(octets + debut, initial.constData() + debut, std::size_t(taille - debut - fin)) == 0,
                     texte.constData());
            QCOMPARE(h.pile()->index(), position);
            QCOMPARE(marque, position != propre);
        }
        // Tout annuler puis tout rétablir d'un coup, sans laisser le temps au fil d'à côté.
        while (position > 0) {
            h.pile()->undo();
            QVERIFY(zones() == etats[--position]);
        }
        while (position + 1 < etats.size()) {
            h.pile()->redo();
            QVERIFY(zones() == etats[++position]);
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
        {
            // Validés tels quels juste après : l'action mène à l'état du disque, rien à enregistrer ; Annuler en
            // revient, Rétablir y retourne.
            auto g = nouvel_enregistrement();
            bool m = false;
            Historique h2(*g, &m);
            h2.commencer();
            g->classes[2][3].nom = QString("Déplacé");
            h2.modification_en_attente();
            h2.enregistre();
            QVERIFY(h2.modification_faite("Valider les classes"));
            QVERIFY(!m);
            h2.pile()->undo();
            QVERIFY(m);
            h2.pile()->redo();
            QVERIFY(!m);
            // Un changement de plus avant de valider : l'état n'est plus celui du disque.
            g->classes[2][4].nom = QString("Autre");
            h2.modification_en_attente();
            h2.enregistre();
            g->classes[2][5].nom = QString("Encore");
            QVERIFY(h2.modification_faite("Valider les classes"));
            QVERIFY(m);
        }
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
