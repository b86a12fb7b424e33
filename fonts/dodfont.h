#pragma once
// Arabic positional-form strips (DOD files): four 1-bit BMP strips per size,
// one per positional form, each with a width table for codes 32..128.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>
#include <cstdint>

struct DodSet
{
    static constexpr int kFirstCode = 32;
    static constexpr int kWidthCount = 97; // codes 32..128
    static constexpr int kWidthTableOffset = 136;
    static constexpr int kMaxGlyphHeight = 64;
    static constexpr int kMaxStripLength = kWidthCount * 128;

    // Strip f runs left to right, code 32 at the left; its height is the glyph height.
    QImage strip[4];
    QVector<int> widths[4]; // empty when the form's file could not be read
    QVector<int> starts[4]; // column where each code's glyph begins

    bool hasForm(int form) const { return form >= 0 && form < 4 && !widths[form].isEmpty(); }

    // Reads <base>.0 .. <base>.3; a file that does not open leaves its form empty.
    static DodSet load(const QString &base);
    // Fills one form from the bytes of one file; false (form left empty) when they are no DOD strip.
    bool setForm(int form, const QByteArray &file);
};

namespace dodfont {

// 0 isolated, 1 initial, 2 medial, 3 final, 4 not Arabic.
int positionalForm(const QString &text, int position);

// Code of a character in the strips; 0 when the table has none.
int dodCode(uint32_t character);

// The glyph of a character in a form, or a null image.
QImage lookup(uint32_t character, int form, const DodSet &set);

} // namespace dodfont
