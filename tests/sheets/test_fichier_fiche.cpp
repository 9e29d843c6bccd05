// Fichier .SEN de la fiche d'activité et règles de la fiche : aller-retour, limites des blocs, savoirs associés.
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "data/fiche_activite.h"
#include "outils/outils.h"
#include "sheets/regles_fiche.h"

namespace {
// Returns "prefix 1" to "prefix n", numbered from 1; with n of 0 or less it returns an empty list.
QStringList lignes(const QString& prefixe, int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QString("%1 %2").arg(prefixe).arg(i);
    return l;
}

// Fills every text field and gives each block exactly as many lines as it holds (d.lignes), so a
// round trip covers every cell of the file.
SaisieFiche saisie_complete() {
    SaisieFiche s;
    s.repere = "R-12";
    s.niveau = "Première";
    s.option = "TC";
    s.type_sequence = "Cours";
    s.systeme = "Alarme";
    s.lieu = "Atelier B";
    s.temps_prevu = "4 h";
    s.centre_interet = "CI5 - Réseaux";
    s.position_option = 2;
    s.position_type = 2;
    // Each line carries its block's name, such as "savoirs 1", so a line read back into the wrong
    // block fails the comparison.
    for (const DescriptionBloc& d : blocs_fiche())
        s.lignes(d.bloc) = lignes(d.nom, d.lignes);
    return s;
}

// Gives an empty array when the file cannot be opened, so the size check fails instead of the
// later indexing reading out of range.
QByteArray octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestFichierFiche : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void aller_retour_champ_par_champ() {
        auto f = std::make_unique<TFicheActivite>();
        remplir_fiche(*f, saisie_complete());
        const QString chemin = dossier.filePath("aller.SEN");
        QString erreur;
        QVERIFY(ecrire_fichier_fiche(chemin, *f, &erreur));
        const QByteArray b = octets(chemin);
        // 32770 bytes: 32768 bytes of 256-byte cells (128 of them), then two single bytes for the
        // positions checked below.
        QCOMPARE(b.size(), 32770);
        // Cases aux places du format : longueur puis texte Windows-1252.
        QCOMPARE(b.mid(256 * 7, 14), QByteArray("\x0d"
                                                "CI5 - R\xe9seaux"));
        // Cell 98 is the first line of the savoirs block: length byte 9, then "savoirs 1".
        QCOMPARE(b.mid(256 * 98, 10), QByteArray("\x09savoirs 1"));
        // The two trailing bytes hold the two positions, both set to 2 by saisie_complete.
        QCOMPARE(int(uchar(b[32768])), 2);
        QCOMPARE(int(uchar(b[32769])), 2);

        // Reads into a fresh object, so every compared value comes from the file and not from the
        // fiche that was written.
        auto lue = std::make_unique<TFicheActivite>();
        QVERIFY(lire_fichier_fiche(chemin, *lue, &erreur));
        const SaisieFiche s = saisie_depuis_fiche(*lue), attendue = saisie_complete();
        QCOMPARE(s.repere, attendue.repere);
        QCOMPARE(s.niveau, attendue.niveau);
        QCOMPARE(s.option, attendue.option);
        QCOMPARE(s.type_sequence, attendue.type_sequence);
        QCOMPARE(s.systeme, attendue.systeme);
        QCOMPARE(s.lieu, attendue.lieu);
        QCOMPARE(s.temps_prevu, attendue.temps_prevu);
        QCOMPARE(s.centre_interet, attendue.centre_interet);
        QCOMPARE(s.position_option, 2);
        QCOMPARE(s.position_type, 2);
        for (const DescriptionBloc& d : blocs_fiche())
            QCOMPARE(s.lignes(d.bloc), attendue.lignes(d.bloc));
    }

    // A 300-character line must be cut, and the cut must not spill into the next cell.
    void ligne_coupee_a_255() {
        SaisieFiche s;
        s.lignes(Bloc::taches) = {QString(300, 'x'), "suite"};
        auto f = std::make_unique<TFicheActivite>();
        remplir_fiche(*f, s);
        const QString chemin = dossier.filePath("longue.SEN");
        QString erreur;
        QVERIFY(ecrire_fichier_fiche(chemin, *f, &erreur));
        const QByteArray b = octets(chemin);
        // Cell 83 holds the first tâches line. Its length byte is 255 and its text is 255 bytes,
        // which fills the 256-byte cell exactly.
        QCOMPARE(int(uchar(b[256 * 83])), 255);
        QCOMPARE(b.mid(256 * 83 + 1, 255), QByteArray(255, 'x'));
        // The following line still starts at the next cell boundary, 256 * 84.
        QCOMPARE(b.mid(256 * 84, 6), QByteArray("\x05suite"));
    }

    // Seules les premières lignes d'un bloc sont gardées, les autres cases restent vides.
    void premieres_lignes_du_bloc_data() {
        QTest::addColumn<int>("bloc");
        QTest::addColumn<int>("tapees");
        QTest::addColumn<int>("gardees");
        // Each block gets two rows: exactly full, and one line over. Both rows must keep the
        // block's capacity.
        for (const DescriptionBloc& d : blocs_fiche()) {
            QTest::addRow("%s plein", d.nom) << int(d.bloc) << d.lignes << d.lignes;
            QTest::addRow("%s une de trop", d.nom) << int(d.bloc) << d.lignes + 1 << d.lignes;
        }
        // Well over capacity: tâches keeps 11 lines and prérequis keeps 7, which matches d.lignes
        // for those blocks.
        QTest::addRow("taches 15") << int(Bloc::taches) << 15 << 11;
        QTest::addRow("prerequis 15") << int(Bloc::prerequis) << 15 << 7;
    }
    void premieres_lignes_du_bloc() {
        QFETCH(int, bloc);
        QFETCH(int, tapees);
        QFETCH(int, gardees);
        SaisieFiche s;
        s.lignes(Bloc(bloc)) = lignes("ligne", tapees);
        auto f = std::make_unique<TFicheActivite>();
        // Fills the whole object with 'z' so that any cell remplir_fiche does not overwrite shows
        // up as non-empty.
        std::memset(static_cast<void*>(f.get()), 'z', sizeof *f); // restes d'une fiche précédente
        remplir_fiche(*f, s);
        const auto& cases = lignes_du_bloc(*f, Bloc(bloc));
        // Checks cells 1 to 15 of every block, whatever its capacity. Cells past the kept lines
        // must have been cleared.
        for (int k = 1; k <= 15; ++k)
            QCOMPARE(cases[k].texte(), k <= gardees ? QString("ligne %1").arg(k) : QString());
        // lignes_non_vides must return the kept lines in their order, with nothing from the 'z'
        // fill.
        QCOMPARE(lignes_non_vides(cases), lignes("ligne", gardees));
    }

    void mauvaise_taille_refusee_data() {
        // Every size differs from the expected 32770: zero, one byte short, one byte over, and a
        // 65536-byte file.
        QTest::addColumn<int>("taille");
        QTest::newRow("vide") << 0;
        QTest::newRow("un octet de moins") << 32769;
        QTest::newRow("un octet de plus") << 32771;
        QTest::newRow("fichier de suivi tronqué") << 65536;
    }
    void mauvaise_taille_refusee() {
        QFETCH(int, taille);
        const QString chemin = dossier.filePath("abime.SEN");
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The content is a valid-looking length byte repeated, so only the size can make the read
        // fail.
        fichier.write(QByteArray(taille, '\x05'));
        fichier.close();
        auto f = std::make_unique<TFicheActivite>();
        // Known state before the read: after a failure, repere and position_option must be
        // unchanged. The read checks the size before it touches the fiche.
        vider_fiche(*f);
        f->repere = "gardé";
        QString erreur;
        QVERIFY(!lire_fichier_fiche(chemin, *f, &erreur));
        // Le message dit le genre de fichier et la taille attendue.
        QVERIFY2(erreur.contains("fichier de fiche d'activité") &&
                     erreur.contains(QLocale(QLocale::French).toString(32770)),
                 qPrintable(erreur));
        QCOMPARE(f->repere.texte(), QString("gardé"));
        QCOMPARE(f->position_option, uint8_t(0));
    }

    // Classe (celle du niveau de la fiche) et groupes où chaque ligne des savoirs est comptée, selon la place
    // de l'option dans sa liste.
    void savoirs_associes_data() {
        QTest::addColumn<QString>("niveau");
        QTest::addColumn<int>("classe");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("groupe1");
        QTest::addColumn<int>("groupe2");
        // Positions 0 and 1 each feed one group, position 2 (TC) feeds both, and 3 or higher feeds
        // neither. Seconde, Première and Terminale map to classes 1 to 3.
        QTest::newRow("premier groupe") << "Première" << 2 << 0 << 1 << 0;
        QTest::newRow("second groupe") << "Première" << 2 << 1 << 0 << 1;
        QTest::newRow("TC en seconde") << "Seconde" << 1 << 2 << 1 << 1;
        QTest::newRow("TC en terminale") << "Terminale" << 3 << 2 << 1 << 1;
        QTest::newRow("au-delà de TC") << "Première" << 2 << 3 << 0 << 0;
        QTest::newRow("dernière option") << "Première" << 2 << 6 << 0 << 0;
        // An unknown level gives class 0. The loop at 180 is then skipped, and the check at 187
        // requires every class to stay empty.
        QTest::newRow("niveau inconnu") << "Quatrième" << 0 << 0 << 0 << 0;
    }
    void savoirs_associes() {
        QFETCH(QString, niveau);
        QFETCH(int, classe);
        QFETCH(int, position);
        QFETCH(int, groupe1);
        QFETCH(int, groupe2);
        auto suivi = nouvel_enregistrement();
        auto f = std::make_unique<TFicheActivite>();
        SaisieFiche s;
        s.niveau = niveau;
        s.position_option = position;
        // The empty middle line is skipped without keeping its slot, so "S2 Savoir B" lands in
        // entry 2.
        s.lignes(Bloc::savoirs) = {"S1.1 Savoir A", "", "S2 Savoir B"};
        remplir_fiche(*f, s);
        // associer_savoirs returns true only when at least one group receives the lines.
        QCOMPARE(associer_savoirs(*suivi, *f), groupe1 + groupe2 > 0);
        // Deux enregistrements de la même fiche comptent deux fois.
        associer_savoirs(*suivi, *f);
        const int attendus[] = {groupe1, groupe2};
        for (int g = 1; g <= 2 && classe > 0; ++g) {
            const auto& entrees = suivi->savoirs_suivis[classe][g];
            QCOMPARE(entrees[1].texte.texte(), attendus[g - 1] ? QString("S1.1 Savoir A") : QString());
            // Counted once per call, so the two calls give 2.
            QCOMPARE(entrees[1].nombre, attendus[g - 1] ? 2 : 0);
            QCOMPARE(entrees[2].texte.texte(), attendus[g - 1] ? QString("S2 Savoir B") : QString());
            QVERIFY(entrees[3].texte.vide()); // la ligne vide n'est pas comptée
        }
        // No class other than the fiche's level may receive anything.
        for (int c = 1; c <= 3; ++c)
            for (int g = 1; g <= 2; ++g)
                if (c != classe)
                    QVERIFY(suivi->savoirs_suivis[c][g][1].texte.vide());
    }
};

QTEST_SUIVI_MAIN(TestFichierFiche)
#include "test_fichier_fiche.moc"
