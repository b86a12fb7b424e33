#pragma once
// Writes an Arabic positional-form strip: a one-bit BMP whose rows are the
// glyph columns of codes 32 … 128 laid end to end, with a private block
// (magic, code range, set number, description, width table) between the
// palette and the pixels.

#include "glyph.h"

#include <QByteArray>
#include <QString>
#include <map>

struct DodStrip
{
    int glyphHeight = 0;   // the BMP's width
    int lastCode = 128;
    int setNumber = 0;
    QString description;
    std::map<int, Glyph> glyphs;   // codes 32 … 128; a glyph's width is its strip length
};

QByteArray dodFileBytes(const DodStrip &strip);
