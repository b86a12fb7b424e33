#pragma once
// Writes a Glyph Bitmap Distribution Format 2.1 font of one size.

#include "glyph.h"

#include <QByteArray>
#include <QString>
#include <map>

struct BdfFace
{
    QString family;
    QString copyright;
    int cellWidth = 0;
    int cellHeight = 0;
    int ascent = 0;     // rows above the baseline; the rest is descent
    std::map<int, Glyph> glyphs;   // by ENCODING value
};

QByteArray bdfFileBytes(const BdfFace &face);
