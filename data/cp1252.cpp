/*
 * Converts between Windows-1252 bytes and QString, one byte per character. The table covers only
 * 0x80–0x9F, where the code page differs from Latin-1.
 */
#include "data/cp1252.h"

namespace {
// 0x80..0x9F : seule plage qui diffère de Latin-1 (0 = code non attribué).
constexpr char16_t plage_80_9f[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString depuis_cp1252(const char* octets, int longueur) {
    // Exactly one QChar per byte, so the text's length is always longueur.
    QString texte(longueur, Qt::Uninitialized);
    for (int i = 0; i < longueur; ++i) {
        const auto c = static_cast<unsigned char>(octets[i]);
        char16_t u = c;
        // Un octet non attribué est gardé tel quel, comme Windows le fait.
        if (c >= 0x80 && c <= 0x9F && plage_80_9f[c - 0x80] != 0)
            u = plage_80_9f[c - 0x80];
        texte[i] = QChar(u);
    }
    return texte;
}

QByteArray vers_cp1252(const QString& texte) {
    QByteArray octets;
    octets.reserve(texte.size());
    for (QChar ch : texte) {
        const char16_t u = ch.unicode();
        char c = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            c = static_cast<char>(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (plage_80_9f[i] == u || (plage_80_9f[i] == 0 && u == 0x80 + i)) {
                    c = static_cast<char>(0x80 + i);
                    break;
                }
        }
        octets.append(c);
    }
    return octets;
}
