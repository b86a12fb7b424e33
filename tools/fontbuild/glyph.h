#pragma once
// A one-bit glyph picture: row 0 at the top, column 0 at the left.

#include <QStringList>
#include <cstdint>
#include <vector>

struct Glyph
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> dots;   // width * height, 1 = dot

    Glyph() = default;
    Glyph(int w, int h) : width(w), height(h), dots(size_t(w) * size_t(h), 0) {}

    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && dots[size_t(y) * width + x];
    }
    void set(int x, int y, bool on = true)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            dots[size_t(y) * width + x] = on ? 1 : 0;
    }
    bool isEmpty() const;
    int dotCount() const;

    // Ink box: first and last inked column and row; false when blank.
    bool inkBox(int &left, int &top, int &right, int &bottom) const;

    // Quarter turn counter-clockwise: the glyph's top ends up on the left.
    Glyph turnedLeft() const;
    Glyph mirrored() const;
    // Copies `other` with its top-left corner at (x, y), clipping at the border.
    void paste(const Glyph &other, int x, int y);
    Glyph cropped(int x, int y, int w, int h) const;

    // Reads a picture written as text rows, '#' or '@' a dot, anything else none.
    static Glyph fromRows(const QStringList &rows, int width, int height);
};
