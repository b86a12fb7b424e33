/*
 * Implements the Glyph operations that scan, transform and combine one-bit dot pictures. Every
 * result is built through set(), whose bounds check silently drops writes outside the picture, and
 * paste and cropped rely on that for clipping.
 */
#include "glyph.h"

#include <algorithm>

bool Glyph::isEmpty() const
{
    return std::none_of(dots.begin(), dots.end(), [](uint8_t d) { return d != 0; });
}

int Glyph::dotCount() const
{
    return int(std::count(dots.begin(), dots.end(), uint8_t(1)));
}

bool Glyph::inkBox(int &left, int &top, int &right, int &bottom) const
{
    // The box starts inverted (left at width, right at -1), so the first inked dot sets all four
    // sides. If right is still -1 after the scan, no dot was found and the result is false.
    left = width;
    top = height;
    right = -1;
    bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right >= 0;
}

Glyph Glyph::turnedLeft() const
{
    // Width and height swap, and dot (x, y) moves to (y, width-1-x). In a 5-wide glyph, the
    // top-right dot (4, 0) lands at (0, 0), the new top-left.
    Glyph out(height, width);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y))
                out.set(y, width - 1 - x);
    return out;
}

Glyph Glyph::mirrored() const
{
    Glyph out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y))
                out.set(width - 1 - x, y);
    return out;
}

void Glyph::paste(const Glyph &other, int x0, int y0)
{
    for (int y = 0; y < other.height; ++y)
        for (int x = 0; x < other.width; ++x)
            if (other.at(x, y))
                set(x0 + x, y0 + y);
}

// Source dots outside this glyph read as off through at(), so a window reaching past the border is
// padded with blanks.
Glyph Glyph::cropped(int x0, int y0, int w, int h) const
{
    Glyph out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.set(x, y, at(x0 + x, y0 + y));
    return out;
}

// Rows or columns missing from the text stay blank, and text beyond w columns or h rows is
// ignored.
Glyph Glyph::fromRows(const QStringList &rows, int w, int h)
{
    Glyph g(w, h);
    for (int y = 0; y < h && y < rows.size(); ++y) {
        const QString &row = rows.at(y);
        for (int x = 0; x < w && x < row.size(); ++x)
            g.set(x, y, row.at(x) == QLatin1Char('#') || row.at(x) == QLatin1Char('@'));
    }
    return g;
}
