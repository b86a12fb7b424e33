#pragma once
// Writes a Windows raster font resource, version 2.0: one face, one size,
// characters 32 … 128, every glyph as wide as the cell.

#include "glyph.h"

#include <QByteArray>
#include <QString>
#include <map>

struct FntFace
{
    QString faceName;   // family name as the font engine reports it
    QString copyright;
    int cellWidth = 0;
    int cellHeight = 0;
    int ascent = 0;     // rows above the baseline
    std::map<int, Glyph> glyphs;   // by character code; missing codes are blank
};

QByteArray fntFileBytes(const FntFace &face);
