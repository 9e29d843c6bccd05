/*
 * Computes a 64-bit non-cryptographic digest of file contents, either over bytes already in memory
 * or by streaming the file from disk in 1 MiB pieces through Condenseur. The digest is used to
 * tell whether a file on disk still matches what was last read or written. Condenseur keeps four
 * accumulators fed 32 bytes at a time, plus a tail buffer for bytes that do not yet fill a block.
 * resultat folds them without changing the object.
 */
#include "data/empreinte_fichier.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <memory>
#include <optional>

namespace {
constexpr quint64 P1 = 11400714785074694791ULL;
constexpr quint64 P2 = 14029467366897019727ULL;
constexpr quint64 P3 = 1609587929392839161ULL;
constexpr quint64 P4 = 9650029242287828579ULL;
constexpr quint64 P5 = 2870177450012600261ULL;

quint64 rotation(quint64 x, int r) {
    return (x << r) | (x >> (64 - r));
}
quint64 tour(quint64 acc, quint64 mot) {
    return rotation(acc + mot * P2, 31) * P1;
}
quint64 melanger(quint64 acc, quint64 v) {
    return (acc ^ tour(0, v)) * P1 + P4;
}
quint64 mot64(const unsigned char* p) {
    quint64 m;
    std::memcpy(&m, p, 8);
    return m;
}
quint32 mot32(const unsigned char* p) {
    quint32 m;
    std::memcpy(&m, p, 4);
    return m;
}
} // namespace

// Bytes are consumed in 32-byte blocks, 8 per accumulator, and a partial block waits in reste.
// Example: with 20 bytes waiting and 50 added, 12 complete the waiting block, one full block of 32
// is taken from the remaining 38, and the last 6 become the new tail.
void Condenseur::ajouter(const void* octets, std::size_t taille) {
    auto p = static_cast<const unsigned char*>(octets);
    total += taille;
    if (nb_reste + taille < 32) {
        std::memcpy(reste + nb_reste, p, taille);
        nb_reste += taille;
        return;
    }
    if (nb_reste) {
        const std::size_t complement = 32 - nb_reste;
        std::memcpy(reste + nb_reste, p, complement);
        for (int i = 0; i < 4; ++i)
            v[i] = tour(v[i], mot64(reste + 8 * i));
        p += complement;
        taille -= complement;
        nb_reste = 0;
    }
    for (; taille >= 32; p += 32, taille -= 32)
        for (int i = 0; i < 4; ++i)
            v[i] = tour(v[i], mot64(p + 8 * i));
    std::memcpy(reste, p, taille);
    nb_reste = taille;
}

// Under 32 bytes in total no block was ever mixed, so the accumulators are bypassed and the seed
// comes from v[2], which starts at 0. The tail is then folded 8, 4 and 1 bytes at a time, and the
// final shifts and multiplies spread the bits across the result.
quint64 Condenseur::resultat() const {
    quint64 h;
    if (total >= 32) {
        h = rotation(v[0], 1) + rotation(v[1], 7) + rotation(v[2], 12) + rotation(v[3], 18);
        for (quint64 x : v)
            h = melanger(h, x);
    } else {
        h = v[2] + P5;
    }
    h += total;
    const unsigned char* p = reste;
    std::size_t n = nb_reste;
    for (; n >= 8; p += 8, n -= 8)
        h = rotation(h ^ tour(0, mot64(p)), 27) * P1 + P4;
    if (n >= 4) {
        h = rotation(h ^ (quint64(mot32(p)) * P1), 23) * P2 + P3;
        p += 4;
        n -= 4;
    }
    for (; n > 0; ++p, --n)
        h = rotation(h ^ (*p * P5), 11) * P1;
    h ^= h >> 33;
    h *= P2;
    h ^= h >> 29;
    h *= P3;
    h ^= h >> 32;
    return h;
}

quint64 condensat_rapide(const void* octets, std::size_t taille) {
    Condenseur c;
    c.ajouter(octets, taille);
    return c.resultat();
}

EmpreinteFichier empreinte_des_octets(const void* octets, std::size_t taille) {
    return {true, qint64(taille), condensat_rapide(octets, taille)};
}

namespace {
std::optional<EmpreinteFichier> lire_empreinte(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    // Reads 1 MiB at a time. A read returning 0 or less ends the loop, and lu counts the bytes
    // digested.
    constexpr qint64 morceau = 1 << 20;
    std::unique_ptr<char[]> tampon(new char[morceau]);
    Condenseur c;
    qint64 lu = 0;
    for (qint64 n; (n = f.read(tampon.get(), morceau)) > 0; lu += n)
        c.ajouter(tampon.get(), std::size_t(n));
    return EmpreinteFichier{true, lu, c.resultat()};
}
} // namespace

EmpreinteFichier empreinte_du_disque(const QString& chemin) {
    return lire_empreinte(chemin).value_or(EmpreinteFichier{});
}

// A size mismatch settles the case without reading the file.
EtatSurDisque comparer_au_disque(const QString& chemin, const EmpreinteFichier& connue) {
    const QFileInfo info(chemin);
    if (!info.exists())
        return EtatSurDisque::disparu;
    if (info.size() != connue.taille)
        return EtatSurDisque::modifie;
    // Illisible mais présent, de même taille : rien ne permet de dire qu'il a changé ; l'écriture dira
    // elle-même si elle échoue.
    const std::optional<EmpreinteFichier> disque = lire_empreinte(chemin);
    if (!disque)
        return EtatSurDisque::inchange;
    return disque->taille == connue.taille && disque->condensat == connue.condensat ? EtatSurDisque::inchange
                                                                                    : EtatSurDisque::modifie;
}
