#include "fntfile.h"

#include <QtEndian>

namespace {

const int firstChar = 32;
const int lastChar = 128;
const int headerSize = 118;   // the version 2.0 header
const int entrySize = 4;      // 16-bit width, 16-bit bitmap offset

void put8(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
}

void put16(QByteArray &out, int value)
{
    put8(out, value);
    put8(out, value >> 8);
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, int(value & 0xffff));
    put16(out, int(value >> 16));
}

// Glyph bitmaps go in 8-dot-wide column stripes, each stripe top to bottom.
QByteArray glyphBits(const Glyph &glyph, int width, int height)
{
    QByteArray bits;
    for (int stripe = 0; stripe < (width + 7) / 8; ++stripe)
        for (int y = 0; y < height; ++y) {
            int byte = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (glyph.at(stripe * 8 + bit, y))
                    byte |= 0x80 >> bit;
            put8(bits, byte);
        }
    return bits;
}

}

QByteArray fntFileBytes(const FntFace &face)
{
    const int count = lastChar - firstChar + 1;
    const int tableSize = (count + 1) * entrySize;   // one spare entry closes the table
    const int stripeBytes = (face.cellWidth + 7) / 8 * face.cellHeight;

    QByteArray bitmaps;
    QByteArray table;
    const int bitsOffset = headerSize + tableSize;
    for (int c = firstChar; c <= lastChar + 1; ++c) {
        put16(table, face.cellWidth);
        put16(table, bitsOffset + bitmaps.size());
        if (c > lastChar)
            break;
        const auto it = face.glyphs.find(c);
        bitmaps += glyphBits(it == face.glyphs.end() ? Glyph() : it->second, face.cellWidth, face.cellHeight);
    }
    Q_ASSERT(bitmaps.size() == count * stripeBytes);

    const QByteArray name = face.faceName.toLatin1() + '\0';
    const int faceOffset = bitsOffset + bitmaps.size();
    const int fileSize = faceOffset + name.size();

    QByteArray out;
    put16(out, 0x0200);                       // version
    put32(out, quint32(fileSize));
    QByteArray copyright = face.copyright.toLatin1().left(59);
    copyright.append(QByteArray(60 - copyright.size(), '\0'));
    out += copyright;
    put16(out, 0);                            // raster font
    put16(out, (face.cellHeight * 72 + 48) / 96);   // points at 96 dpi
    put16(out, 96);                           // vertical resolution
    put16(out, 96);                           // horizontal resolution
    put16(out, face.ascent);
    put16(out, 0);                            // internal leading
    put16(out, 0);                            // external leading
    put8(out, 0);                             // italic
    put8(out, 0);                             // underline
    put8(out, 0);                             // strike-out
    put16(out, 400);                          // weight: regular
    put8(out, 0);                             // character set
    put16(out, face.cellWidth);               // fixed pitch: the width of every glyph
    put16(out, face.cellHeight);
    put8(out, 0x30);                          // fixed pitch, modern family
    put16(out, face.cellWidth);               // average width
    put16(out, face.cellWidth);               // maximum width
    put8(out, firstChar);
    put8(out, lastChar);
    put8(out, 0);                             // default character: first + 0 = space
    put8(out, 0);                             // break character: space
    put16(out, ((count * ((face.cellWidth + 7) / 8)) + 1) & ~1);   // bytes per row of the strike
    put32(out, 0);                            // no device name
    put32(out, quint32(faceOffset));
    put32(out, 0);                            // bits pointer, filled in by the loader
    put32(out, quint32(bitsOffset));
    put8(out, 0);                             // reserved
    Q_ASSERT(out.size() == headerSize);
    out += table;
    out += bitmaps;
    out += name;
    return out;
}
