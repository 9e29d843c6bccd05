/*
 * Hashes a tracking record block by block: each 4096-byte block that differs from the empty record
 * is condensed with its block number as seed and folded into a running value, while blocks equal
 * to the empty record add nothing. The file variant reads a whole record into a buffer and hashes
 * it the same way.
 */
#include "simulation/empreinte_etat.h"

#include <QFile>
#include <cstring>
#include <memory>

#include "data/routines.h"

namespace {
constexpr std::size_t taille_bloc = 4096;
constexpr std::size_t taille = sizeof(TFichierSuivi);

quint64 rot(quint64 x, int r) {
    return (x << r) | (x >> (64 - r));
}
quint64 melange(quint64 h) {
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    return h ^ (h >> 32);
}

quint64 condenser_bloc(const unsigned char* p, std::size_t n, quint64 graine) {
    quint64 a = graine ^ 0x243F6A8885A308D3ULL, b = graine + 0x13198A2E03707344ULL, c = ~graine,
            d = graine * 0xA4093822299F31D0ULL;
    std::size_t i = 0;
    // Four lanes each take one 8-byte word of every 32-byte chunk; the tail under 32 bytes is
    // mixed byte by byte, and the length is folded in last.
    for (; i + 32 <= n; i += 32) {
        quint64 w[4];
        std::memcpy(w, p + i, 32);
        a = rot(a ^ w[0], 23) * 0x9E3779B97F4A7C15ULL;
        b = rot(b ^ w[1], 29) * 0xC2B2AE3D27D4EB4FULL;
        c = rot(c ^ w[2], 31) * 0x165667B19E3779F9ULL;
        d = rot(d ^ w[3], 37) * 0x85EBCA77C2B2AE63ULL;
    }
    quint64 h = melange(a) ^ rot(melange(b), 17) ^ rot(melange(c), 41) ^ rot(melange(d), 53);
    for (; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001B3ULL;
    return melange(h ^ n);
}
} // namespace

quint64 empreinte_etat(const void* octets) {
    const auto* p = static_cast<const unsigned char*>(octets);
    const auto* vide = reinterpret_cast<const unsigned char*>(&enregistrement_vide());
    quint64 h = 0x6A09E667F3BCC908ULL;
    for (std::size_t debut = 0; debut < taille; debut += taille_bloc) {
        const std::size_t n = std::min(taille_bloc, taille - debut);
        // Seeding with the block index plus one makes the same bytes at two places hash
        // differently.
        if (std::memcmp(p + debut, vide + debut, n) != 0)
            h = melange(h + condenser_bloc(p + debut, n, debut / taille_bloc + 1));
    }
    return h;
}

std::optional<quint64> empreinte_fichier_suivi(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || f.size() != qint64(taille))
        return std::nullopt;
    // Allocated once and reused by every call, so calls must not overlap.
    static const std::unique_ptr<char[]> tampon(new char[taille]);
    qint64 lu = 0;
    // Loops because a read may return fewer bytes than asked; a zero or failed read gives no
    // value.
    while (lu < qint64(taille)) {
        const qint64 n = f.read(tampon.get() + lu, qint64(taille) - lu);
        if (n <= 0)
            return std::nullopt;
        lu += n;
    }
    return empreinte_etat(tampon.get());
}
