#include "data/approche_cp1252.h"

#include <QList>

#include "data/cp1252.h"

namespace {
// Lettres barrées que la décomposition Unicode ne sépare pas de leur trait.
constexpr struct {
    char32_t lettre;
    char base;
} barrees[] = {{0x0110, 'D'}, {0x0111, 'd'}, {0x0126, 'H'}, {0x0127, 'h'}, {0x0131, 'i'},
               {0x0141, 'L'}, {0x0142, 'l'}, {0x0166, 'T'}, {0x0167, 't'}};

// Caractère hors de Windows-1252 : sa lettre de base et autant de ses accents que Windows-1252 en garde
// ("ễ" = e, circonflexe, tilde → "ê"), sinon "?".
QString approcher_caractere(char32_t u) {
    for (const auto& b : barrees)
        if (b.lettre == u)
            return QString(QChar(b.base));
    const QList<uint> decompose = QString::fromUcs4(&u, 1).normalized(QString::NormalizationForm_D).toUcs4();
    for (qsizetype garde = decompose.size() - 1; garde >= 1; --garde) {
        const QString essai = QString::fromUcs4(reinterpret_cast<const char32_t*>(decompose.constData()), garde)
                                  .normalized(QString::NormalizationForm_C);
        const QList<uint> compose = essai.toUcs4();
        if (compose.size() == 1 && dans_cp1252(compose.first()))
            return essai;
    }
    return QStringLiteral("?");
}
} // namespace

bool dans_cp1252(char32_t u) {
    // Le "?" que l'écriture met à la place d'un caractère absent n'est pas un caractère absent.
    return u == '?' || (u < 0x10000 && vers_cp1252(QString(QChar(char16_t(u)))) != "?");
}

QString approcher_cp1252(const QString& texte) {
    // Un accent écrit à part (texte décomposé, venu d'un Mac) se remet d'abord sur sa lettre.
    const QString compose = texte.normalized(QString::NormalizationForm_C);
    QString resultat;
    resultat.reserve(compose.size());
    for (const uint u : compose.toUcs4())
        resultat += dans_cp1252(u) ? QString(QChar(char16_t(u))) : approcher_caractere(u);
    return resultat;
}
