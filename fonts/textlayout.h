#pragma once
// Lays out the glyphs of a text into dot columns: one 32-bit word per printed
// column, bit r = dot row r (row 0 at the top), at most 7000 columns.

#include "fonts/glyphset.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

struct LayoutResult
{
    std::vector<uint32_t> columns;
    int rows = 0;   // at most 32
    int ascent = 0; // outline layouts
    int descent = 0;
};

namespace textlayout {

constexpr int kMaxColumns = 7000;
constexpr int kMaxRows = 32;

// Bitmap glyphs placed top-aligned; each glyph column repeated `widthFactor`
// times; `spacing` blank columns after each glyph; rows = the font size.
// For the Arabic positional family the glyph keys replace the text.
LayoutResult bitmapLayout(const QString &text, const GlyphSet &glyphs, const QString &family, int size,
                          int widthFactor, int spacing);

// Outline glyphs on a common baseline, with their left bearings; a
// right-to-left text is shaped and reordered first. The space glyph in
// `glyphs` is replaced by a blank half as wide as the rows.
LayoutResult outlineLayout(const QString &text, GlyphSet &glyphs, int spacing);

// One column per picture column; a dot where the pixel is opaque black.
LayoutResult pictureColumns(const QImage &picture);

// The code points in display order for the outline layout (shaped and
// reordered when the text is right-to-left).
std::vector<uint32_t> outlineSequence(const QString &text);

} // namespace textlayout
