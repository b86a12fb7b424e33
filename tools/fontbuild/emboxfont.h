#pragma once
// Full-width CJK glyphs in a square em box of `size` dots: the face is drawn
// at that pixel size (a bitmap face uses its strike of that size), each glyph
// centred on its advance, and the whole face moved up or down once so that a
// reference ideograph sits in the middle of the box.

#include "sourcefont.h"

#include <functional>

class EmBoxFont
{
public:
    // `codeOf` turns a Unicode character into the face's code (identity for
    // Unicode faces); `reference` is a Unicode ideograph.
    EmBoxFont(SourceFont &font, int size, uint32_t reference,
              std::function<uint32_t(uint32_t)> codeOf = {}, bool autohint = false);

    bool has(uint32_t unicode) const;
    Glyph glyph(uint32_t unicode) const;   // blank when missing

private:
    uint32_t code(uint32_t unicode) const { return m_codeOf ? m_codeOf(unicode) : unicode; }

    SourceFont &m_font;
    int m_size;
    int m_pixelSize = 0;  // the size the face is drawn at
    int m_baseline = 0;   // rows from the box's top to the baseline
    bool m_autohint;
    std::function<uint32_t(uint32_t)> m_codeOf;
};
