// Format du fichier de suivi : tailles, valeurs vides, chaînes, lecture et écriture contrôlées.
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cstring>
#include <limits>
#include <thread>

#include "data/fichiers.h"
#include "data/globales.h"
#include "data/routines.h"
#include "outils/outils.h"

namespace {
// Reads raw values at a byte offset through memcpy, which avoids alignment faults. The caller must
// leave 8 bytes (4 for entier_a) inside the array at that position.
double double_a(const QByteArray& octets, qint64 position) {
    double v;
    std::memcpy(&v, octets.constData() + position, 8);
    return v;
}
int32_t entier_a(const QByteArray& octets, qint64 position) {
    int32_t v;
    std::memcpy(&v, octets.constData() + position, 4);
    return v;
}
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// QVERIFY and QCOMPARE inside a void helper only return from the helper, marking the test failed
// while the caller carries on.
void ecrire_octets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(octets), octets.size());
}

// The target sizes and most file sizes below derive from the record's in-memory size.
constexpr qsizetype taille_sco = qsizetype(sizeof(TFichierSuivi));
constexpr qsizetype page = 4096;

// Octets pseudo-aléatoires : une page mise à la place d'une autre ne passe pas inaperçue.
QByteArray octets_au_hasard(qsizetype taille, quint32 graine) {
    // The same seed always gives the same bytes. Each byte comes from the upper bits of a running
    // linear congruential state, so different seeds give unrelated pages.
    QByteArray o(taille, Qt::Uninitialized);
    quint32 x = graine * 2654435761u + 1;
    for (qsizetype i = 0; i < taille; ++i) {
        x = x * 1103515245u + 12345u;
        o[i] = char(x >> 23);
    }
    return o;
}

// Une cible à `decalage` octets du début d'une page, entre deux marges d'octets 0x5A qui ne doivent jamais
// changer : les pages du début et de la fin de la cible tiennent aussi ce qui l'entoure.
struct CibleEncadree {
    // cible lands on the first page boundary strictly after the start of zone, then decalage bytes
    // further. If zone starts 100 bytes into a page, cible sits 3996 + decalage bytes in. With 3
    // spare pages and decalage below 4096, both margins stay non-empty.
    explicit CibleEncadree(qsizetype decalage)
        : zone(taille_sco + 3 * page, '\x5a'),
          cible(zone.data() + (page - qsizetype(reinterpret_cast<quintptr>(zone.constData()) % page)) + decalage) {}
    QByteArray lue() const { return QByteArray(cible, taille_sco); }
    bool marges_intactes() const {
        const qsizetype avant = cible - zone.constData(), apres = zone.size() - avant - taille_sco;
        return zone.left(avant) == QByteArray(avant, '\x5a') && zone.right(apres) == QByteArray(apres, '\x5a');
    }
    // zone must be declared before cible: members are initialised in declaration order, and cible
    // is computed from zone's address.
    QByteArray zone;
    char* cible;
};
} // namespace

class TestFichierSuivi : public QObject {
    Q_OBJECT
private slots:
    void enregistrement_vide_ecrit_puis_relu() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("vide.SCO");
        auto f = nouvel_enregistrement();
        QString erreur;
        QVERIFY2(ecrire_fichier_suivi(chemin, *f, &erreur), qPrintable(erreur));
        const QByteArray octets = contenu(chemin);
        // The bad-size test below refuses files one byte shorter or longer than this total.
        QCOMPARE(octets.size(), 28921032);
        QCOMPARE(octets[0], '\0');
        // These 94 consecutive ints, starting at 28289864, must all be -1 in an empty record.
        QCOMPARE(entier_a(octets, 28289864), -1);
        for (int i = 0; i < 93; ++i)
            QCOMPARE(entier_a(octets, 28289868 + 4 * i), -1);
        // Chaque note, moyenne et valeur de compétence de chaque case de résultat vaut -1.0.
        for (int c = 1; c <= 3; ++c)
            for (int s = 1; s <= 30; ++s)
                for (int m = 1; m <= 6; ++m)
                    for (int d = 1; d <= 56; ++d) {
                        // Offsets nest: 8792880 per class is 30 × 293096 per student, and 293096
                        // is 104 + 6 × 48832. Each semester is 56 results of 872 bytes. For c = s
                        // = m = d = 1, r = 128.
                        const qint64 r =
                            24 + (c - 1) * 8792880LL + (s - 1) * 293096LL + 104 + (m - 1) * 48832LL + (d - 1) * 872LL;
                        QCOMPARE(double_a(octets, r), -1.0);
                        QCOMPARE(double_a(octets, r + 8), -1.0);
                        // The last value read is at r + 864, the offset of competences[31] checked
                        // in the title test.
                        for (int i = 0; i < 31; ++i)
                            QCOMPARE(double_a(octets, r + 624 + 8 * i), -1.0);
                    }
        for (int m = 1; m <= 6; ++m)
            for (int k = 1; k <= 28; ++k) {
                // 26378664 is 24 + 3 × 8792880, right after the third class block. Each semester
                // holds 28 TP of 11376 bytes.
                const qint64 t = 26378664 + (m - 1) * 318528LL + (k - 1) * 11376LL;
                for (int i = 0; i < 31; ++i)
                    QCOMPARE(double_a(octets, t + 888 + 8 * i), -1.0);
                QCOMPARE(entier_a(octets, t + 88), -1); // compétence de la première question
            }
        auto relu = std::make_unique<TFichierSuivi>();
        // Prefilling with 0x5A makes the memcmp prove that every byte came from the file rather
        // than being left over.
        std::memset(static_cast<void*>(relu.get()), 0x5A, sizeof(TFichierSuivi));
        QVERIFY2(lire_fichier_suivi(chemin, *relu, &erreur), qPrintable(erreur));
        QVERIFY(std::memcmp(relu.get(), f.get(), sizeof(TFichierSuivi)) == 0);
    }

    void chaines_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("30 caractères") << QString(30, 'n') << QString(30, 'n');
        // The name keeps 100 characters here; the extra 20 are dropped.
        QTest::newRow("120 caractères") << QString(120, 'n') << QString(100, 'n');
        QTest::newRow("accents et euro") << "Élève Dupré, coût 5 € – œuvre"
                                         << "Élève Dupré, coût 5 € – œuvre";
        // A character outside the code page is stored as '?'.
        QTest::newRow("hors Windows-1252") << "Ĉ ok"
                                           << "? ok";
    }
    void chaines() {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        auto f = nouvel_enregistrement();
        f->classes[2][3].nom = texte;
        QCOMPARE(f->classes[2][3].nom.texte(), attendu);
        QVERIFY(f->classes[2][3].nom == attendu);
    }

    // Les octets écrits sont ceux de Windows-1252 : les copies des collègues les relisent ainsi.
    void octets_windows_1252_dans_le_fichier() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("eleve.ELC");
        auto f = nouvel_enregistrement();
        TEleve& e = f->classes[2][3];
        e.nom = QStringLiteral("Œ œ é ç € ’ « »");
        QString erreur;
        QVERIFY2(ecrire_fichier_eleve(chemin, e, &erreur), qPrintable(erreur));
        // The offset comes from the in-memory layout, so the check relies on the .ELC carrying the
        // TEleve bytes in that same layout.
        const qint64 position = reinterpret_cast<const char*>(&e.nom) - reinterpret_cast<const char*>(&e);
        const QByteArray attendu("\x0F\x8C \x9C \xE9 \xE7 \x80 \x92 \xAB \xBB", 16);
        QCOMPARE(contenu(chemin).mid(position, attendu.size()), attendu);
    }

    void longueur_hors_capacite_lue_sans_deborder() {
        // Un octet de longueur abîmé ne fait jamais lire au-delà du champ.
        TNoteQuestion q;
        std::memset(&q, 'x', sizeof q);
        // A length far above the capacity is still clamped: texte() gives five characters, all
        // that the field holds.
        q.repere.longueur = 200;
        QCOMPARE(q.repere.texte(), QString("xxxxx"));
        QVERIFY(!q.repere.vide());
    }

    // Un indice hors du tableau (tiré d'un fichier abîmé) ne lit ni n'écrit hors de ses cases : il est compté.
    void indice_hors_du_tableau() {
        // Indices are 1-based: cells 1 to 3 hold 1, 2 and 3, while 0, 4, INT_MIN and 31 are out of
        // range.
        tableau<int32_t, 3> t{{1, 2, 3}};
        const long avant = acces_hors_limites;
        t[0] = 7;
        t[4] = 8;
        t[std::numeric_limits<int>::min()] = 9;
        const auto& lecture = t;
        [[maybe_unused]] const int32_t lu = lecture[31];
        // Three writes and one const read each count once, and none of them lands in cells 1 to 3.
        QCOMPARE(acces_hors_limites - avant, 4L);
        QCOMPARE(t[1], 1);
        QCOMPARE(t[2], 2);
        QCOMPARE(t[3], 3);
        // In-range reads leave the counter unchanged.
        QCOMPARE(acces_hors_limites - avant, 4L);
    }

    void titre_de_TP_tronque_comme_les_cases_de_resultat() {
        auto f = nouvel_enregistrement();
        // Both fields cut the 60 characters to 50, so the two stored values compare equal.
        const QString titre = QString("Mesure de débit de dose ").repeated(3).left(60);
        f->TP[3][1].intitule = titre;
        f->classes[2][1].resultats[3][1].nom_TP = titre;
        QCOMPARE(f->TP[3][1].intitule.texte(), titre.left(50));
        QVERIFY(f->classes[2][1].resultats[3][1].nom_TP == f->TP[3][1].intitule);
        const auto* r = &f->classes[1][1].resultats[1][1];
        const auto ecart = reinterpret_cast<const char*>(&r->competences[31]) - reinterpret_cast<const char*>(r);
        QCOMPARE(ecart, 864);
        // competences[31] ends exactly at the end of TResultatTP: 864 + 8 = 872, the result stride
        // used in the empty-file test.
        QCOMPARE(ecart + 8, qsizetype(sizeof(TResultatTP)));
    }

    void vider_garde_le_groupe_des_TP() {
        vider_fichier();
        fichier.TP[4][7].groupe = 2;
        fichier.TP[4][7].intitule = "Tri des déchets";
        fichier.fusion = true;
        fichier.classes[1][1].nom = "Martin, Léa";
        // The second clear shows that groupe survives while the title, the student name and fusion
        // are reset.
        vider_fichier();
        QCOMPARE(fichier.TP[4][7].groupe, 2);
        QVERIFY(fichier.TP[4][7].intitule.vide());
        QVERIFY(fichier.classes[1][1].nom.vide());
        QVERIFY(!fichier.fusion);
        fichier_import.fusion = true;
        fichier_import.TP[1][1].groupe = 3;
        // The import clear keeps both fusion and groupe and sets result values to -1.0, checked
        // here on the very last cell.
        vider_fichier_import();
        QVERIFY(fichier_import.fusion);
        QCOMPARE(fichier_import.TP[1][1].groupe, 3);
        QCOMPARE(fichier_import.classes[3][30].resultats[6][56].competences[31], -1.0);
    }

    void fichier_de_mauvaise_taille_refuse_data() {
        QTest::addColumn<qint64>("ecart");
        QTest::newRow("plus court") << qint64(-1);
        QTest::newRow("plus long") << qint64(1);
        // Subtracting the full size gives an empty file.
        QTest::newRow("vide") << qint64(-28921032);
    }
    void fichier_de_mauvaise_taille_refuse() {
        QFETCH(qint64, ecart);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("abime.SCO");
        ecrire_octets(chemin, QByteArray(28921032 + ecart, '\x01'));
        auto f = nouvel_enregistrement();
        f->classes[1][1].nom = "Martin, Léa";
        QString erreur;
        QVERIFY(!lire_fichier_suivi(chemin, *f, &erreur));
        QVERIFY2(erreur.contains("n'est pas un fichier de suivi valide"), qPrintable(erreur));
        // On refusal, the target record keeps its previous contents.
        QCOMPARE(f->classes[1][1].nom.texte(), QString("Martin, Léa"));
        QVERIFY(!f->fusion);
    }

    // Un .SCO raccourci entre la vérification de sa taille et sa lecture : la cible garde octet pour octet ce
    // qu'y avait mis la lecture réussie d'avant (qui a rempli la réserve), où qu'elle soit dans sa page ; la
    // lecture suivante du fichier entier réussit.
    void lecture_interrompue_cible_intacte_data() {
        QTest::addColumn<int>("decalage"); // -1 : l'enregistrement du programme
        QTest::addColumn<qint64>("reste"); // octets laissés au fichier
        QTest::newRow("enregistrement du programme, fichier vidé") << -1 << qint64(0);
        QTest::newRow("enregistrement du programme, moitié lue") << -1 << qint64(taille_sco / 2);
        QTest::newRow("cible alignée, moitié lue") << 0 << qint64(taille_sco / 2);
        QTest::newRow("cible alignée, un octet de moins") << 0 << qint64(taille_sco - 1);
        QTest::newRow("cible au 2e octet d'une page, une page lue") << 1 << qint64(page);
        QTest::newRow("cible au dernier octet d'une page, un octet de moins")
            << int(page - 1) << qint64(taille_sco - 1);
    }
    void lecture_interrompue_cible_intacte() {
        QFETCH(int, decalage);
        QFETCH(qint64, reste);
        QTemporaryDir dossier;
        const QString a = dossier.filePath("a.SCO"), b = dossier.filePath("b.SCO");
        const QByteArray octets_a = octets_au_hasard(taille_sco, 1), octets_b = octets_au_hasard(taille_sco, 2);
        ecrire_octets(a, octets_a);
        ecrire_octets(b, octets_b);
        std::unique_ptr<CibleEncadree> encadree;
        char* cible = reinterpret_cast<char*>(&fichier);
        // With decalage -1 the read goes into the global fichier; otherwise it goes into a
        // page-placed target surrounded by margins.
        if (decalage >= 0) {
            encadree = std::make_unique<CibleEncadree>(decalage);
            cible = encadree->cible;
        }
        auto lire = [&](const QString& chemin, QString* erreur) {
            return lire_enregistrement(chemin, cible, taille_sco, "fichier de suivi", erreur);
        };
        auto intacte = [&](const QByteArray& attendu) {
            return QByteArray::fromRawData(cible, taille_sco) == attendu && (!encadree || encadree->marges_intactes());
        };
        QString erreur;
        // This first successful read fills the reserve that the interrupted read relies on.
        QVERIFY2(lire(a, &erreur), qPrintable(erreur));
        QVERIFY(intacte(octets_a));

        // The guard clears the hook even if a QVERIFY returns early, so later tests never see the
        // truncation.
        const auto sans_crochet = qScopeGuard([] { avant_lecture_pour_essais = nullptr; });
        // The hook runs between the size check and the read and shrinks b to reste bytes, so the
        // read fails part way.
        avant_lecture_pour_essais = [reste](const QString& chemin) { QVERIFY(QFile::resize(chemin, reste)); };
        QVERIFY(!lire(b, &erreur));
        QVERIFY2(erreur.contains("n'a pas pu être lu"), qPrintable(erreur));
        QVERIFY(intacte(octets_a));
        avant_lecture_pour_essais = nullptr;

        // b is rewritten at full size because the hook left it truncated.
        ecrire_octets(b, octets_b);
        QVERIFY2(lire(b, &erreur), qPrintable(erreur));
        QVERIFY(intacte(octets_b));
    }

    // Deux fils qui lisent en même temps : l'un prend la réserve, l'autre un tampon à lui ; chacun lit son fichier.
    void lectures_simultanees() {
        // Two files with different seeds, and two targets at offsets 0 and 24 in their pages.
        QTemporaryDir dossier;
        QList<QByteArray> octets;
        std::vector<std::unique_ptr<CibleEncadree>> cibles;
        for (int i = 0; i < 2; ++i) {
            octets << octets_au_hasard(taille_sco, quint32(10 + i));
            ecrire_octets(dossier.filePath(QString("%1.SCO").arg(i)), octets.last());
            cibles.push_back(std::make_unique<CibleEncadree>(i * 24));
        }
        int reussies[2] = {0, 0};
        // octets is captured const so that operator[] called from both threads never detaches the
        // shared list.
        auto lire = [&, &octets = std::as_const(octets)](int i) {
            QString erreur;
            for (int n = 0; n < 8; ++n)
                if (lire_enregistrement(dossier.filePath(QString("%1.SCO").arg(i)), cibles[i]->cible, taille_sco,
                                        "fichier de suivi", &erreur) &&
                    cibles[i]->lue() == octets[i] && cibles[i]->marges_intactes())
                    ++reussies[i];
        };
        // The second thread reads file 1 while this one reads file 0. Each loop runs 8 times, and
        // all 8 reads must succeed with correct bytes and untouched margins.
        std::thread autre(lire, 1);
        lire(0);
        autre.join();
        QCOMPARE(reussies[0], 8);
        QCOMPARE(reussies[1], 8);
    }

    void autres_formats_a_enregistrement_unique() {
        QTemporaryDir dossier;
        auto f = nouvel_enregistrement();
        f->classes[2][3].nom = "Durand, Paul";
        f->classes[2][3].resultats[4][2].note_TP = 14.5;
        QString erreur;
        QVERIFY(ecrire_fichier_eleve(dossier.filePath("e.ELC"), f->classes[2][3], &erreur));
        // The .ELC size equals one student's stride in the .SCO, and the .TPC size below equals
        // one TP's stride.
        QCOMPARE(QFileInfo(dossier.filePath("e.ELC")).size(), 293096);
        QVERIFY(lire_fichier_eleve(dossier.filePath("e.ELC"), f->classes[3][1], &erreur));
        QVERIFY(std::memcmp(&f->classes[3][1], &f->classes[2][3], sizeof(TEleve)) == 0);
        f->TP[1][1].intitule = "Habillage en zone";
        QVERIFY(ecrire_fichier_TP(dossier.filePath("t.TPC"), f->TP[1][1], &erreur));
        QCOMPARE(QFileInfo(dossier.filePath("t.TPC")).size(), 11376);
        // Un .ELC lu comme un .TPC est refusé.
        QVERIFY(!lire_fichier_TP(dossier.filePath("e.ELC"), f->TP[1][2], &erreur));
        // The refusal message names the expected format, and the target TP keeps its empty title.
        QVERIFY(erreur.contains("fichier TP"));
        QVERIFY(f->TP[1][2].intitule.vide());
    }
};

QTEST_SUIVI_MAIN(TestFichierSuivi)
#include "test_fichier_suivi.moc"
