/*
 * Fits an outline face into a fixed dot cell. The constructor scans for one vertical pixel size
 * using the reference glyph, then one horizontal size using the sample glyphs. glyph() renders at
 * those sizes and shrinks only glyphs that still overflow. It then hands the result to place(),
 * which crops to the ink, centres it across the cell and sets it on the shared baseline.
 */
#include "cellfit.h"

#include <algorithm>

CellFit::CellFit(SourceFont &font, int cellWidth, int cellHeight, int capHeight, int baseline,
                 uint32_t reference, const std::vector<uint32_t> &sample, bool autohint)
    : m_font(font), m_cellWidth(cellWidth), m_cellHeight(cellHeight), m_baseline(baseline), m_autohint(autohint)
{
    // Largest vertical size whose reference glyph is no taller than capHeight.
    int ph = capHeight;
    // The last size whose reference ink fits capHeight rows is kept. If none fits, ph stays at
    // capHeight.
    for (int p = capHeight; p <= capHeight * 3; ++p)
        if (inkHeight(reference, p, p) <= capHeight)
            ph = p;
    // Largest horizontal size whose widest sample glyph fits the cell.
    int pw = 2;
    // Width is chosen after height, with ph held fixed. If no width fits the cell, pw stays 2.
    for (int p = 2; p <= ph * 3; ++p) {
        int widest = 0;
        for (uint32_t c : sample)
            widest = std::max(widest, inkWidth(c, p, ph));
        if (widest <= cellWidth)
            pw = p;
    }
    m_pixelWidth = pw;
    m_pixelHeight = ph;
}

int CellFit::inkHeight(uint32_t code, int pw, int ph) const
{
    RenderedGlyph r;
    int l, t, rr, b;
    // A code that cannot be rendered or has no ink measures 0, so it never limits the size.
    if (!m_font.render(code, pw, ph, r, m_autohint) || !r.glyph.inkBox(l, t, rr, b))
        return 0;
    return b - t + 1;
}

int CellFit::inkWidth(uint32_t code, int pw, int ph) const
{
    RenderedGlyph r;
    int l, t, rr, b;
    if (!m_font.render(code, pw, ph, r, m_autohint) || !r.glyph.inkBox(l, t, rr, b))
        return 0;
    return rr - l + 1;
}

Glyph CellFit::place(const RenderedGlyph &r) const
{
    Glyph cell(m_cellWidth, m_cellHeight);
    int l, t, rr, b;
    if (!r.glyph.inkBox(l, t, rr, b))
        return cell;
    const Glyph ink = r.glyph.cropped(l, t, rr - l + 1, b - t + 1);
    // Bitmap row r.top maps to cell row m_baseline + 1, so m_baseline is the last row ink can
    // stand on. Example: 12-row cell, baseline 11, r.top 12, t 0 gives y = 0.
    int y = m_baseline + 1 - r.top + t;   // row of the ink's top in the cell
    if (y + ink.height > m_cellHeight)
        y = m_cellHeight - ink.height;    // raise descenders into the cell
    // This top clamp runs last, so ink taller than the cell keeps its top rows.
    if (y < 0)
        y = 0;
    // An odd spare column goes to the right.
    const int x = (m_cellWidth - ink.width) / 2;
    cell.paste(ink, x, y);
    return cell;
}

Glyph CellFit::glyph(uint32_t code) const
{
    RenderedGlyph r;
    if (!m_font.render(code, m_pixelWidth, m_pixelHeight, r, m_autohint))
        return Glyph(m_cellWidth, m_cellHeight);
    int l, t, rr, b;
    // Shrinking happens only when the ink exceeds the cell in either direction.
    if (r.glyph.inkBox(l, t, rr, b) && (b - t + 1 > m_cellHeight || rr - l + 1 > m_cellWidth)) {
        // Too big for the cell: draw it smaller until it fits.
        int ph = m_pixelHeight;
        int pw = m_pixelWidth;
        // Each pass reduces only the dimension that is still too big, by one pixel, and stops at
        // size 2 or once the glyph fits. If a render fails, the loop ends and r is placed as it
        // stands.
        while (ph > 2 && pw > 2) {
            if (b - t + 1 > m_cellHeight)
                --ph;
            if (rr - l + 1 > m_cellWidth)
                --pw;
            if (!m_font.render(code, pw, ph, r, m_autohint) || !r.glyph.inkBox(l, t, rr, b))
                break;
            if (b - t + 1 <= m_cellHeight && rr - l + 1 <= m_cellWidth)
                break;
        }
    }
    return place(r);
}
