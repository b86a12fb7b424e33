/*
 * Serialises a DodStrip into one BMP file. A first pass takes the width of each code from 32 … 128
 * up to lastCode and sums them into the strip length. A second pass emits one pixel row per glyph
 * column. The BMP headers, the two-entry palette and the private "RD" block come next, zero-padded
 * to pixelOffset, followed by the pixels.
 */
#include "dodfile.h"

namespace {

const int firstCode = 32;
const int widthCount = 97;     // codes 32 … 128
const int pixelOffset = 350;

void put16(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void put32(QByteArray &out, qint64 value)
{
    put16(out, int(value & 0xffff));
    put16(out, int((value >> 16) & 0xffff));
}

}

QByteArray dodFileBytes(const DodStrip &strip)
{
    int widths[widthCount] = {};
    int length = 0;
    for (const auto &[code, glyph] : strip.glyphs) {
        // Codes outside 32 … 128 or above lastCode get no width entry and contribute no pixels.
        if (code < firstCode || code >= firstCode + widthCount || code > strip.lastCode)
            continue;
        widths[code - firstCode] = glyph.width;
        length += glyph.width;
    }

    // One BMP row per glyph column, rows padded to four bytes, stored in
    // file order from the first column of code 32 on.
    const int rowBytes = ((strip.glyphHeight + 31) / 32) * 4;
    QByteArray pixels;
    for (int i = 0; i < widthCount; ++i) {
        const auto it = strip.glyphs.find(firstCode + i);
        // Zero-width codes add no rows, so the next code's columns follow directly.
        if (widths[i] == 0 || it == strip.glyphs.end())
            continue;
        for (int x = 0; x < widths[i]; ++x) {
            QByteArray row(rowBytes, '\0');
            for (int y = 0; y < strip.glyphHeight; ++y)
                if (it->second.at(x, y))
                    row[y / 8] = char(row.at(y / 8) | (0x80 >> (y % 8)));
            pixels += row;
        }
    }

    QByteArray out;
    out += "BM";
    // The file size is the fixed pixel offset plus the pixel rows.
    put32(out, pixelOffset + pixels.size());
    put32(out, 0);
    put32(out, pixelOffset);
    put32(out, 40);                       // info header
    put32(out, strip.glyphHeight);        // width: one glyph column per row
    put32(out, length);                   // height: the strip, stored bottom-up
    put16(out, 1);                        // planes
    put16(out, 1);                        // bits per pixel
    put32(out, 0);                        // no compression
    put32(out, pixels.size());
    put32(out, 2835);                     // 72 dpi
    put32(out, 2835);
    put32(out, 2);                        // palette entries
    put32(out, 2);
    out += QByteArray("\xff\xff\xff\x00", 4);   // 0: white
    out += QByteArray("\x00\x00\x00\x00", 4);   // 1: black
    out += "RD";
    put16(out, firstCode);
    put16(out, strip.lastCode);
    put16(out, strip.setNumber);
    put16(out, 0);
    // The description is cut to 63 Latin-1 bytes and NUL-padded to 64, so it always ends in a NUL.
    QByteArray description = strip.description.toLatin1().left(63);
    description.append(QByteArray(64 - description.size(), '\0'));
    out += description;
    for (int width : widths)
        put16(out, width);
    // The fields above total 14 + 40 + 8 + 10 + 64 + 194 = 330 bytes, so 20 zero bytes bring the
    // pixels to offset 350.
    out.append(QByteArray(pixelOffset - out.size(), '\0'));
    out += pixels;
    return out;
}
