#pragma once
// Rasterises an outline face into a fixed dot cell: one horizontal and one
// vertical pixel size for the whole face, chosen so that a reference glyph
// fills the asked height and the widest glyph fits the cell; each glyph is
// then centred across the cell and stood on a common baseline. Glyphs that
// would leave the cell are raised, or drawn smaller when they are too tall.

#include "sourcefont.h"

#include <vector>

class CellFit
{
public:
    // `reference` fills `capHeight` rows and stands on row `baseline`;
    // `sample` are the characters whose widest ink must fit `cellWidth`.
    CellFit(SourceFont &font, int cellWidth, int cellHeight, int capHeight, int baseline,
            uint32_t reference, const std::vector<uint32_t> &sample, bool autohint = false);

    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }

    // Blank when the face lacks the character.
    Glyph glyph(uint32_t code) const;

private:
    Glyph place(const RenderedGlyph &r) const;
    int inkHeight(uint32_t code, int pw, int ph) const;
    int inkWidth(uint32_t code, int pw, int ph) const;

    SourceFont &m_font;
    int m_cellWidth;
    int m_cellHeight;
    int m_baseline;
    bool m_autohint;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
};
