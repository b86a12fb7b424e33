#pragma once
// Glyph lookup in the GB2312 dot-matrix files: full-width characters from the
// HZK file of a style, half-width ASCII from the ASC file of the size (or the
// built-in 12 x 24 table), and GB2312 symbol rows at size 24 from HZK24.

#include <QByteArray>
#include <QImage>
#include <cstdint>

namespace gb2312font {

struct Metrics
{
    int hzkBytes = 0;  // bytes per full-width glyph
    int ascBytes = 0;  // bytes per half-width glyph (0: the built-in table)
    int rowOffset = 0; // GB2312 rows missing at the start of the HZK file
};

// False for a size other than 12, 16, 24, 32.
bool metricsFor(int size, Metrics *metrics);

// Opaque black where a glyph has a dot, all-zero elsewhere.
QImage blankGlyph(int width, int height);

// The glyph of one character, or a null image when it has none.
// ascii24 is the built-in table: 95 records of 36 bytes for codes 32..126.
QImage lookup(uint32_t character, int size, const QByteArray &hzk, const QByteArray &asc,
              const QByteArray &symbols, const uint8_t *ascii24);

// Decoders of one record (exposed for the tests and the fuzzer).
QImage decodeRowMajor(const char *record, int width, int height, int bytesPerRow);
QImage decodeColumnMajor24(const char *record);
QImage decodeAscii24(const uint8_t *record);

} // namespace gb2312font
