/*
 * Packs a glyph into bytes in three orders for the headerless dot files. Each function reads dots
 * through glyph.at over the width × height it is given and appends one byte per group of 8 dots.
 */
#include "dotrecords.h"

namespace dotrecords {

QByteArray rowMajor(const Glyph &glyph, int width, int height)
{
    QByteArray out;
    for (int y = 0; y < height; ++y)
        for (int byte = 0; byte < (width + 7) / 8; ++byte) {
            int value = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (glyph.at(byte * 8 + bit, y))
                    value |= 0x80 >> bit;
            out.append(char(value));
        }
    return out;
}

QByteArray columnMajor(const Glyph &glyph, int width, int height)
{
    QByteArray out;
    for (int x = 0; x < width; ++x)
        for (int byte = 0; byte < (height + 7) / 8; ++byte) {
            int value = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (glyph.at(x, byte * 8 + bit))
                    value |= 0x80 >> bit;
            out.append(char(value));
        }
    return out;
}

QByteArray columnBitsLittleEndian(const Glyph &glyph, int width, int height)
{
    QByteArray out;
    for (int x = 0; x < width; ++x)
        for (int byte = 0; byte < (height + 7) / 8; ++byte) {
            int value = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (glyph.at(x, byte * 8 + bit))
                    value |= 1 << bit;
            out.append(char(value));
        }
    return out;
}

}
