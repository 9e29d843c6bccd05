// Modèle .docx remplacé ou abîmé à côté du programme, ouvert par les deux exports de traitement de texte
// (planning d'une rotation, fiche d'activité) et par le document lui-même. L'entrée est le modèle entier quand
// elle commence comme une archive zip ("PK") ; sinon c'est sa partie word/document.xml, mise dans une archive
// juste : ainsi les mutations atteignent le XML au lieu de buter sur les sommes de contrôle du zip.
#include <QFile>
#include <QtEndian>
#include <zlib.h>

#include "data/fiche_activite.h"
#include "fuzz/commun.h"
#include "fuzz/entrees.h"
#include "rotations/planning.h"
#include "sheets/export_fiche.h"
#include "shell/document_word.h"

namespace {
void ajouter_16(QByteArray& b, uint16_t v) {
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
void ajouter_32(QByteArray& b, uint32_t v) {
    ajouter_16(b, uint16_t(v & 0xFFFF));
    ajouter_16(b, uint16_t(v >> 16));
}

// Archive zip d'une seule partie, non compressée.
QByteArray archive_document(const QByteArray& xml) {
    const QByteArray nom = "word/document.xml";
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(xml.constData()), uInt(xml.size())));
    const auto entete = [&](QByteArray& b, bool central) {
        ajouter_32(b, central ? 0x02014b50 : 0x04034b50);
        if (central)
            ajouter_16(b, 20);
        for (uint16_t v : {uint16_t(20), uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0)})
            ajouter_16(b, v);
        ajouter_32(b, crc);
        ajouter_32(b, uint32_t(xml.size()));
        ajouter_32(b, uint32_t(xml.size()));
        ajouter_16(b, uint16_t(nom.size()));
        ajouter_16(b, 0);
        if (central) {
            for (int i = 0; i < 3; ++i)
                ajouter_16(b, 0);
            ajouter_32(b, 0);
            ajouter_32(b, 0); // position de l'en-tête local
        }
        b += nom;
    };
    QByteArray zip;
    entete(zip, false);
    zip += xml;
    const uint32_t debut_central = uint32_t(zip.size());
    entete(zip, true);
    const uint32_t taille_central = uint32_t(zip.size()) - debut_central;
    ajouter_32(zip, 0x06054b50);
    for (uint16_t v : {uint16_t(0), uint16_t(0), uint16_t(1), uint16_t(1)})
        ajouter_16(zip, v);
    ajouter_32(zip, taille_central);
    ajouter_32(zip, debut_central);
    ajouter_16(zip, 0);
    return zip;
}
} // namespace

int entree_docx(const uint8_t* donnees, size_t taille) {
    initialiser_fuzz();
    static const QString modele = chemin_travail("modele.docx");
    static const QString sortie = chemin_travail("document.docx");
    static const TFicheActivite fiche = [] {
        TFicheActivite f;
        vider_fiche(f);
        f.repere = QStringLiteral("A1 <&> \"é\"");
        f.savoirs[1] = QStringLiteral("S1.1\rsuite");
        return f;
    }();
    if (taille >= 2 && donnees[0] == 'P' && donnees[1] == 'K') {
        ecrire_octets(modele, donnees, taille);
    } else {
        const QByteArray zip = archive_document(QByteArray(reinterpret_cast<const char*>(donnees), qsizetype(taille)));
        ecrire_octets(modele, zip.constData(), size_t(zip.size()));
    }
    {
        document_word doc;
        if (!doc.ouvrir(modele))
            return 0;
        for (int t = 1; t <= 3; ++t)
            for (int l = 1; l <= 3; ++l)
                (void)doc.texte(t, l, 2);
        (void)doc.fixer_texte(1, 1, 1, QStringLiteral("premier\rsecond ]]> &amp; \x01"));
        (void)doc.ajouter_texte(2, 2, 2, QStringLiteral("ajout"));
        (void)doc.texte(1, 1, 1);
    }
    // Chaque export écrit un nouveau fichier, jamais par-dessus un autre.
    const TFichierSuivi& f = enregistrement_reference();
    (void)ecrire_planning(f, 1, 1, 1, 3, QStringLiteral("Groupe 1"), modele, sortie);
    QFile::remove(sortie);
    (void)ecrire_fiche_word(fiche, modele, sortie);
    QFile::remove(sortie);
    verifier_limites("modèle de document");
    return 0;
}
