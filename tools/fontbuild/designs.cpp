/*
 * Parses a hand-drawn design text file into glyphs keyed by character code. Each ':' line names a
 * code and must be followed by exactly `height` rows of one width. A bad name, a short or ragged
 * block, or a repeated code ends the program, naming the file and line.
 */
#include "designs.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

std::map<int, Glyph> readDesign(const QString &path, int width, int height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "fontbuild: cannot read design %s\n", qPrintable(path));
        std::exit(1);
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    std::map<int, Glyph> glyphs;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (!line.startsWith(QLatin1Char(':')))
            continue;
        const QString name = line.mid(1).trimmed();
        int code = -1;
        // "sp" is 32, a single character is its own code, "U+41" is read as hex (65) and "#65" as
        // decimal. Any other name stays -1 and is rejected below.
        if (name == QLatin1String("sp"))
            code = 32;
        else if (name.size() == 1)
            code = name.at(0).unicode();
        else if (name.startsWith(QLatin1String("U+")))
            code = name.mid(2).toInt(nullptr, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toInt();
        const QStringList rows = lines.mid(i + 1, height);
        // With width 0, the block takes its width from its first row; the check below then holds
        // every row to that width.
        const int blockWidth = width > 0 ? width : (rows.isEmpty() ? 0 : int(rows.first().size()));
        bool rowsOk = rows.size() == height && blockWidth > 0;
        for (const QString &row : rows)
            rowsOk = rowsOk && row.size() == blockWidth;
        // glyphs.count(code) rejects a second block for a code already read.
        if (code < 0 || !rowsOk || glyphs.count(code)) {
            std::fprintf(stderr, "fontbuild: %s:%d: bad glyph block \"%s\"\n", qPrintable(path), i + 1,
                         qPrintable(line));
            std::exit(1);
        }
        glyphs[code] = Glyph::fromRows(rows, blockWidth, height);
        // Skips the rows just consumed, and the loop's ++i moves past them to the next line.
        i += height;
    }
    return glyphs;
}
