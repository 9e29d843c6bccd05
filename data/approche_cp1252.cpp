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

bool accent(char32_t u) {
    const QChar::Category c = QChar::category(u);
    return c == QChar::Mark_NonSpacing || c == QChar::Mark_SpacingCombining || c == QChar::Mark_Enclosing;
}

// Une lettre et les accents restés à part après elle (aucune forme composée ne les réunit : "ọ̀") : la lettre de
// base et autant de ses accents, dans l'ordre de la décomposition, que Windows-1252 en garde ("ễ" = e,
// circonflexe, tilde → "ê" ; "ọ̀" → "o"), sinon "?". Les accents qui ne se gardent pas disparaissent avec elle.
QString approcher_lettre(QList<uint> lettre) {
    for (const auto& b : barrees)
        if (b.lettre == lettre.first())
            lettre.first() = uint(b.base);
    const QList<uint> decompose =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(lettre.constData()), lettre.size())
            .normalized(QString::NormalizationForm_D)
            .toUcs4();
    for (qsizetype garde = decompose.size(); garde >= 1; --garde) {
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
    const QList<uint> points = texte.normalized(QString::NormalizationForm_C).toUcs4();
    QString resultat;
    resultat.reserve(points.size());
    qsizetype i = 0;
    // Un accent en tête n'a pas de lettre à qui appartenir.
    while (i < points.size() && accent(points[i]))
        ++i;
    while (i < points.size()) {
        qsizetype fin = i + 1;
        while (fin < points.size() && accent(points[fin]))
            ++fin;
        if (fin == i + 1 && dans_cp1252(points[i]))
            resultat += QChar(char16_t(points[i]));
        else
            resultat += approcher_lettre(points.mid(i, fin - i));
        i = fin;
    }
    return resultat;
}
