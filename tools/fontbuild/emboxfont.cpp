/*
 * Fits one source face into a square box. The constructor picks the draw size and the baseline
 * once, from the reference ideograph. glyph() then renders each character at that size, centres it
 * on its advance and pastes it so its baseline falls on the chosen row.
 */
#include "emboxfont.h"

EmBoxFont::EmBoxFont(SourceFont &font, int size, uint32_t reference, std::function<uint32_t(uint32_t)> codeOf,
                     bool autohint)
    : m_font(font), m_size(size), m_autohint(autohint), m_codeOf(std::move(codeOf))
{
    // Kept when the reference cannot be rendered: baseline at seven eighths of the box, face drawn
    // at the box size.
    m_baseline = size * 7 / 8;
    m_pixelSize = size;
    RenderedGlyph r;
    int l, t, rr, b;
    if (m_font.isScalable()) {
        // Outline faces draw ideographs smaller than their em: take the
        // largest size at which the reference fills the box less one row.
        for (int p = size; p <= size * 3 / 2; ++p)
            if (m_font.render(code(reference), p, p, r, m_autohint) && r.glyph.inkBox(l, t, rr, b) &&
                b - t + 1 <= size - 1 && rr - l + 1 <= size - 1)
                m_pixelSize = p;
    }
    if (m_font.render(code(reference), m_pixelSize, m_pixelSize, r, m_autohint) && r.glyph.inkBox(l, t, rr, b)) {
        const int inkTop = r.top - t;   // rows above the baseline
        const int inkHeight = b - t + 1;
        // Centres the reference's ink vertically: in a 16-dot box, ink 14 rows high with 12 rows
        // above the baseline gives (16 - 14) / 2 + 12 = 13.
        m_baseline = (size - inkHeight) / 2 + inkTop;
    }
}

bool EmBoxFont::has(uint32_t unicode) const
{
    const uint32_t c = code(unicode);
    // A code of 0 from codeOf means the face has no code for the character.
    return c != 0 && m_font.hasChar(c);
}

Glyph EmBoxFont::glyph(uint32_t unicode) const
{
    Glyph box(m_size, m_size);
    RenderedGlyph r;
    const uint32_t c = code(unicode);
    if (c == 0 || !m_font.render(c, m_pixelSize, m_pixelSize, r, m_autohint))
        return box;
    // A zero advance falls back to the draw size so centring still has a width to work from.
    const int advance = r.advance > 0 ? r.advance : m_pixelSize;
    const int x = (m_size - advance) / 2 + r.left;
    const int y = m_baseline - r.top;
    box.paste(r.glyph, x, y);
    return box;
}
