#pragma once
// A PNG showing every glyph of a face enlarged, each with its code written
// above it in a small dot font, for reviewing a face by eye.

#include "glyph.h"

#include <QString>
#include <map>

struct SheetEntry
{
    QString label;   // usually the code in decimal or hexadecimal
    Glyph glyph;
};

// `labelFont` draws the labels (a 5 x 7 design). `scale` is the enlargement.
bool writeContactSheet(const QString &path, const QString &title, const std::vector<SheetEntry> &entries,
                       const std::map<int, Glyph> &labelFont, int scale, int columns);
