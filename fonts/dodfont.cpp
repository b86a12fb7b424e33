/*
 * Loads Arabic positional-form glyph strips and picks glyphs from them. DodSet::load reads the
 * four files of one size; setForm checks the BMP header sizes, decodes the image, and turns it a
 * quarter turn so that each BMP row becomes one glyph column. Only opaque pure-black pixels become
 * dots, and the starting column of each code is the running sum of the width table. positionalForm
 * chooses a form from the immediate neighbours only, dodCode maps a character to its code in the
 * strips, and lookup copies that code's columns.
 */
#include "fonts/dodfont.h"

#include <QFile>
#include <QTransform>
#include <QtEndian>

namespace {
constexpr QRgb kDot = 0xFF000000;

// A letter after one of these starts a new joining group, so positionalForm treats it as if
// nothing came before it.
bool isNonConnecting(char16_t c)
{
    switch (c) {
    case 0x0627:
    case 0x0631:
    case 0x0632:
    case 0x062F:
    case 0x0630:
    case 0x0621:
    case 0x0648:
    case 0x0623:
        return true;
    default:
        return false;
    }
}

bool isSeparator(char16_t c)
{
    // The literal's terminating NUL is in the array; the s != 0 test skips it, while a NUL
    // character is matched by the check above.
    static const char16_t separators[] = u" !()+-*/.:[]^_`{|}~";
    if (c == 0xFEFB || c == 0) return true;
    for (char16_t s : separators) {
        if (s != 0 && s == c) return true;
    }
    return false;
}

bool breaksJoining(char16_t c)
{
    return isNonConnecting(c) || isSeparator(c);
}
} // namespace

DodSet DodSet::load(const QString &base)
{
    DodSet set;
    for (int form = 0; form < 4; ++form) {
        QFile file(base + QLatin1Char('.') + QString::number(form));
        if (file.open(QIODevice::ReadOnly)) set.setForm(form, file.readAll());
    }
    return set;
}

bool DodSet::setForm(int form, const QByteArray &file)
{
    if (form < 0 || form > 3) return false;
    // Cleared first so that every failing return below leaves the form empty and hasForm() false.
    widths[form].clear();
    starts[form].clear();
    strip[form] = QImage();
    // 136 + 2 * 97 = 330 bytes at least, which also makes the header reads at offsets 18 and 22
    // stay inside the data.
    if (file.size() < kWidthTableOffset + 2 * kWidthCount) return false;
    // A strip is at most 32 dots high and 97 glyphs long; anything far larger
    // is no font and is not handed to the image decoder.
    const auto *header = reinterpret_cast<const uchar *>(file.constData());
    // Offsets 18 and 22 are the BMP width and height. The width bounds the glyph height because of
    // the turn below; a negative height marks a top-down BMP, so its absolute value is taken,
    // widened to avoid overflow.
    const qint32 bmpWidth = qFromLittleEndian<qint32>(header + 18);
    const qint32 bmpHeight = qFromLittleEndian<qint32>(header + 22);
    if (file.at(0) != 'B' || file.at(1) != 'M' || bmpWidth < 1 || bmpWidth > kMaxGlyphHeight ||
        bmpHeight == 0 || qAbs(qint64(bmpHeight)) > kMaxStripLength)
        return false;
    QImage bmp;
    if (!bmp.loadFromData(file, "BMP")) return false;
    // Each BMP row is one glyph column; code 32 is the first row in the file (the bottom one).
    const QImage turned = bmp.transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_ARGB32);
    QImage dots(turned.size(), QImage::Format_ARGB32);
    dots.fill(0u);
    for (int y = 0; y < turned.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(turned.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(dots.scanLine(y));
        for (int x = 0; x < turned.width(); ++x) {
            // Anything not fully opaque pure black stays transparent from the fill above.
            if (qAlpha(src[x]) == 255 && (src[x] & 0xFFFFFF) == 0) dst[x] = kDot;
        }
    }
    QVector<int> w(kWidthCount);
    QVector<int> s(kWidthCount);
    const auto *table = reinterpret_cast<const uchar *>(file.constData()) + kWidthTableOffset;
    int x = 0;
    // Starts are running sums, e.g. widths 5, 6, 4 give starts 0, 5, 11; they are not checked
    // against the strip width here, and lookup() clamps instead.
    for (int i = 0; i < kWidthCount; ++i) {
        w[i] = qFromLittleEndian<quint16>(table + 2 * i);
        s[i] = x;
        x += w[i];
    }
    strip[form] = dots;
    widths[form] = w;
    starts[form] = s;
    return true;
}

namespace dodfont {

int positionalForm(const QString &text, int position)
{
    if (position < 0 || position >= text.size()) return 4;
    const char16_t d = text.at(position).unicode();
    // Only the Arabic block and the lam-alef ligature U+FEFB have positional forms.
    if ((d < 0x060C || d > 0x06FE) && d != 0xFEFB) return 4;
    const bool hasPrev = position > 0;
    const bool hasNext = position + 1 < text.size();
    const char16_t p = hasPrev ? text.at(position - 1).unicode() : 0;
    const char16_t n = hasNext ? text.at(position + 1).unicode() : 0;
    // Only the previous character's joining is tested, and the next character only for being a
    // separator, so a Latin letter next still counts as joining. Example: two Arabic letters alone
    // give 1 then 3.
    if (!hasPrev && !hasNext) return 0;
    if (!hasPrev) return isSeparator(n) ? 0 : 1;
    if (!hasNext) return breaksJoining(p) ? 0 : 3;
    if (breaksJoining(p)) return isSeparator(n) ? 0 : 1;
    return isSeparator(n) ? 3 : 2;
}

int dodCode(uint32_t c)
{
    // Arabic-Indic digits go to ASCII digit codes, e.g. U+0663 gives 51.
    if (c >= 0x0660 && c <= 0x0669) return 48 + int(c - 0x0660);
    switch (c) {
    case 0x0627:
        return 34;
    case 0xFEFB:
        return 35;
    case 0x0635:
        return 37;
    case 0x0628:
        return 38;
    case 0x0636:
        return 39;
    case 0x0629:
        return 44;
    case 0x062A:
        return 59;
    case 0x0638:
        return 60;
    case 0x062B:
        return 61;
    case 0x0639:
        return 62;
    case 0x062C:
        return 63;
    case 0x063A:
        return 64;
    case 0x0686:
        return 65;
    case 0x0641:
        return 66;
    case 0x062D:
        return 67;
    case 0x0642:
        return 68;
    case 0x062E:
        return 69;
    case 0x0643:
        return 70;
    case 0x062F:
        return 71;
    case 0x06AF:
        return 72;
    case 0x0630:
        return 73;
    case 0x0644:
        return 74;
    case 0x0631:
        return 75;
    case 0x0645:
        return 76;
    case 0x0632:
        return 77;
    case 0x0646:
        return 78;
    case 0x0626:
        return 79;
    case 0x0648:
        return 80;
    case 0x0633:
        return 81;
    case 0x0647:
        return 82;
    case 0x0634:
        return 83;
    case 0x0649:
        return 84;
    case 0x064A:
        return 84;
    case 0x0623:
        return 85;
    case 0x0621:
        return 86;
    case 0x0637:
        return 87;
    default:
        return 0;
    }
}

QImage lookup(uint32_t character, int form, const DodSet &set)
{
    int table = 0;
    int code = 0;
    if (form == 4) {
        // Non-Arabic text is drawn from strip 0 by its own code, so ASCII can be rendered
        // directly; characters above U+FFFF become 0 and are rejected below.
        code = character <= 0xFFFF ? int(character) : 0;
    } else if (form >= 0 && form < 4) {
        table = form;
        code = dodCode(character);
    } else {
        return QImage();
    }
    // Only codes 32..126 are drawn, although the width table runs to 128.
    if (code < 32 || code > 126 || !set.hasForm(table)) return QImage();
    const QImage &strip = set.strip[table];
    const int x = set.starts[table][code - DodSet::kFirstCode];
    // A width table that promises more than the strip holds is cut to the strip.
    const int w = qMin(set.widths[table][code - DodSet::kFirstCode], strip.width() - x);
    if (w <= 0) return QImage();
    return strip.copy(x, 0, w, strip.height());
}

} // namespace dodfont
