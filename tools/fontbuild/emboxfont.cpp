#include "emboxfont.h"

EmBoxFont::EmBoxFont(SourceFont &font, int size, uint32_t reference, std::function<uint32_t(uint32_t)> codeOf,
                     bool autohint)
    : m_font(font), m_size(size), m_autohint(autohint), m_codeOf(std::move(codeOf))
{
    m_baseline = size * 7 / 8;
    RenderedGlyph r;
    int l, t, rr, b;
    if (m_font.render(code(reference), size, size, r, m_autohint) && r.glyph.inkBox(l, t, rr, b)) {
        const int inkTop = r.top - t;   // rows above the baseline
        const int inkHeight = b - t + 1;
        m_baseline = (size - inkHeight) / 2 + inkTop;
    }
}

bool EmBoxFont::has(uint32_t unicode) const
{
    const uint32_t c = code(unicode);
    return c != 0 && m_font.hasChar(c);
}

Glyph EmBoxFont::glyph(uint32_t unicode) const
{
    Glyph box(m_size, m_size);
    RenderedGlyph r;
    const uint32_t c = code(unicode);
    if (c == 0 || !m_font.render(c, m_size, m_size, r, m_autohint))
        return box;
    const int advance = r.advance > 0 ? r.advance : m_size;
    const int x = (m_size - advance) / 2 + r.left;
    const int y = m_baseline - r.top;
    box.paste(r.glyph, x, y);
    return box;
}
