/*
 * Turns a BdfFace into BDF 2.1 text. The header gives font-wide metrics and thirteen properties.
 * It is followed by one fixed-width character per glyph, in ascending code order. Every character
 * uses the whole cell as its bounding box, written row by row in hexadecimal.
 */
#include "bdffile.h"

namespace {

QByteArray line(const QString &text)
{
    return text.toLatin1() + '\n';
}

QByteArray hexRow(const Glyph &glyph, int y, int width)
{
    QByteArray row;
    // Each row takes one byte per eight columns, rounded up, with the leftmost column in the high
    // bit. A 12-column row gives two bytes.
    for (int byte = 0; byte < (width + 7) / 8; ++byte) {
        int value = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (glyph.at(byte * 8 + bit, y))
                value |= 0x80 >> bit;
        // Each byte is written as two uppercase hex digits, so 10 becomes "0A".
        row += QByteArray::number(value, 16).rightJustified(2, '0').toUpper();
    }
    return row;
}

}

QByteArray bdfFileBytes(const BdfFace &face)
{
    const int w = face.cellWidth;
    const int h = face.cellHeight;
    // Descent is the rows below the baseline. For a 16-row cell with ascent 13 it is 3, and the
    // bounding box offset is -3.
    const int descent = h - face.ascent;
    QByteArray out;
    out += line(QStringLiteral("STARTFONT 2.1"));
    // In the font name, pixel size is h, point size is h in tenths and average width is w in
    // tenths. A 6x12 cell gives 12, 120 and 60.
    out += line(QStringLiteral("FONT -cij-%1-medium-r-normal--%2-%3-75-75-c-%4-iso10646-1")
                    .arg(face.family).arg(h).arg(h * 10).arg(w * 10));
    out += line(QStringLiteral("SIZE %1 75 75").arg(h));
    out += line(QStringLiteral("FONTBOUNDINGBOX %1 %2 0 %3").arg(w).arg(h).arg(-descent));
    out += line(QStringLiteral("STARTPROPERTIES 13"));
    out += line(QStringLiteral("FOUNDRY \"cij\""));
    out += line(QStringLiteral("FAMILY_NAME \"%1\"").arg(face.family));
    out += line(QStringLiteral("WEIGHT_NAME \"Medium\""));
    out += line(QStringLiteral("SLANT \"R\""));
    out += line(QStringLiteral("SETWIDTH_NAME \"Normal\""));
    out += line(QStringLiteral("PIXEL_SIZE %1").arg(h));
    out += line(QStringLiteral("POINT_SIZE %1").arg(h * 10));
    out += line(QStringLiteral("SPACING \"C\""));
    out += line(QStringLiteral("AVERAGE_WIDTH %1").arg(w * 10));
    out += line(QStringLiteral("FONT_ASCENT %1").arg(face.ascent));
    out += line(QStringLiteral("FONT_DESCENT %1").arg(descent));
    out += line(QStringLiteral("DEFAULT_CHAR 32"));
    out += line(QStringLiteral("COPYRIGHT \"%1\"").arg(face.copyright));
    out += line(QStringLiteral("ENDPROPERTIES"));
    out += line(QStringLiteral("CHARS %1").arg(face.glyphs.size()));
    for (const auto &[code, glyph] : face.glyphs) {
        // The character name is the code in four hex digits, so 65 becomes "c0041".
        out += line(QStringLiteral("STARTCHAR c%1").arg(code, 4, 16, QLatin1Char('0')));
        out += line(QStringLiteral("ENCODING %1").arg(code));
        // SWIDTH uses integer division: a 6x12 cell gives 500.
        out += line(QStringLiteral("SWIDTH %1 0").arg(w * 1000 / h));
        out += line(QStringLiteral("DWIDTH %1 0").arg(w));
        // Every character spans the full w by h cell whatever its ink, so blank rows and columns
        // are written too.
        out += line(QStringLiteral("BBX %1 %2 0 %3").arg(w).arg(h).arg(-descent));
        out += line(QStringLiteral("BITMAP"));
        for (int y = 0; y < h; ++y)
            out += hexRow(glyph, y, w) + '\n';
        out += line(QStringLiteral("ENDCHAR"));
    }
    out += line(QStringLiteral("ENDFONT"));
    return out;
}
