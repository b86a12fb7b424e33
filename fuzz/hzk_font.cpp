// Arbitrary bytes as GB2312 dot-matrix (HZK), half-width ASCII and symbol
// files, at every size, for characters taken from the input itself.
// Input: the first byte chooses where the characters end (up to 64 UTF-16
// units), the rest is the file.

#include "fonts/builtin_ascii12x24.h"
#include "fonts/gb2312font.h"

#include <QByteArray>
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const size_t textBytes = qMin<size_t>((data[0] % 64) * 2, size - 1);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data + 1), int(textBytes / 2));
    const QByteArray file(reinterpret_cast<const char *>(data + 1 + textBytes), int(size - 1 - textBytes));
    QString characters = text + QStringLiteral("A\u554A\u3001\u00E9\u4E02~\x7F");
    for (int size : {12, 16, 24, 32, 20}) {
        for (uint cp : characters.toUcs4()) {
            const QImage glyph = gb2312font::lookup(cp, size, file, file, file, &builtinAscii12x24[0][0]);
            if (!glyph.isNull() && (glyph.width() > 32 || glyph.height() > 32)) __builtin_trap();
        }
    }
    return 0;
}
