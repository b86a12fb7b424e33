#pragma once
// What the glyph renderer hands to the imaging after each rebuild: one picture
// per key with its placement, plus the flags the layouts test first.

#include <QImage>
#include <QMap>
#include <cstdint>

struct GlyphRecord
{
    uint32_t key =
        0; // code point; text position + 32 for the Arabic positional family; 9 for a whole-text picture
    int32_t xOffset = 0; // left bearing of outline glyphs in a right-to-left text
    int32_t top = 0;     // rows above the baseline (outline and bitmap-face glyphs)
    QImage picture;      // ARGB32; any pixel other than 0x00000000 is a dot
};

struct GlyphSet
{
    QMap<uint32_t, GlyphRecord> glyphs;
    QMap<uint32_t, uint32_t> positionChars; // Arabic positional family: key -> character
    bool fontError = false;
    bool shapedImage = false; // the set holds one whole-text picture under key 9

    static constexpr uint32_t kWholeTextKey = 9;
};
