#include "data/textes_rtf.h"

#include <QFile>
#include <QList>

#include "data/cp1252.h"
#include "data/globales.h"

QString texte_rtf(const QByteArray& rtf) {
    QString texte;
    const auto octet = [](char o) { return depuis_cp1252(&o, 1); };
    // Pile des groupes : vrai pour un groupe dont le texte est écarté (polices, couleurs, styles…).
    QList<bool> ignores{false};
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf[i];
        const bool ignore = ignores.last();
        if (c == '{') {
            ignores.append(ignore);
        } else if (c == '}') {
            // The base entry is never popped, so an unmatched closing brace still leaves an entry
            // for last().
            if (ignores.size() > 1)
                ignores.removeLast();
        } else if (c == '\\') {
            if (i + 1 >= n)
                break;
            const char d = rtf[i + 1];
            if (d == '\'' && i + 3 < n) {
                if (!ignore)
                    texte.append(octet(QByteArray::fromHex(rtf.mid(i + 2, 2)).append(char(0)).at(0)));
                i += 3;
            } else if (d == '\\' || d == '{' || d == '}') {
                if (!ignore)
                    texte.append(QChar(d));
                ++i;
            } else if (d == '*') {
                // \* drops the rest of the current group, including groups nested in it
                // afterwards.
                ignores.last() = true;
                ++i;
            } else if (QChar::isLetter(uchar(d))) {
                qsizetype j = i + 1;
                while (j < n && QChar::isLetter(uchar(rtf[j])))
                    ++j;
                const QByteArray mot = rtf.mid(i + 1, j - i - 1);
                const qsizetype debut_nombre = j;
                while (j < n && (rtf[j] == '-' || QChar::isDigit(uchar(rtf[j]))))
                    ++j;
                // A negative value is wrapped into 0..65535 (-4064 + 65536 = 61472); one space
                // after the number is a delimiter and is consumed.
                const int nombre = rtf.mid(debut_nombre, j - debut_nombre).toInt();
                if (j < n && rtf[j] == ' ')
                    ++j;
                static const QList<QByteArray> groupes_ecartes = {"fonttbl", "colortbl", "stylesheet", "info",
                                                                  "pict",    "header",   "footer"};
                if (groupes_ecartes.contains(mot))
                    ignores.last() = true;
                else if (!ignore && (mot == "par" || mot == "line"))
                    texte.append('\n');
                else if (!ignore && mot == "tab")
                    texte.append('\t');
                else if (mot == "u") {
                    // Caractère Unicode suivi de son équivalent de repli, qu'on saute.
                    if (!ignore)
                        texte.append(QChar(char16_t(nombre < 0 ? nombre + 65536 : nombre)));
                    if (j < n && rtf[j] == '\\' && j + 1 < n && rtf[j + 1] == '\'')
                        j += 4;
                    else if (j < n)
                        ++j;
                }
                // j - 1 because the loop's ++i then lands on j.
                i = j - 1;
            } else {
                // Other control symbols such as \~ are dropped along with their character.
                ++i;
            }
        } else if (c != '\r' && c != '\n' && !ignore) {
            // Raw CR and LF are layout in RTF, not text, so they are never appended.
            texte.append(octet(c));
        }
    }
    return texte;
}

QString texte_fichier_rtf(const QString& relatif) {
    QFile f(dossier_programme + relatif);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Un fichier démesuré n'est lu qu'en partie : une aide n'a pas besoin de plus.
    return texte_rtf(f.read(1 << 20)).trimmed();
}
