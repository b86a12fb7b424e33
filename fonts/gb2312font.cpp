/*
 * Turns one character into a dot-matrix picture from font files indexed by GB2312 position. The
 * character is first encoded to GB2312. A single-byte result takes the ASCII path, from an ASC
 * file or, at size 24, the built-in 12x24 table. A two-byte result selects a fixed-length record
 * by row and column in the hanzi file, or at size 24 for rows below 0xAF in the separate symbol
 * file. Only sizes 12, 16, 24 and 32 are known. Records past a file's end draw a transparent blank
 * of the cell size, while unknown sizes and unencodable characters give a null image.
 */
#include "fonts/gb2312font.h"

#include "app/codepage.h"

#include <QString>

namespace gb2312font {

namespace {
constexpr QRgb kDot = 0xFF000000;
constexpr int kRowLength = 94; // code positions per GB2312 row

// The record of a file, or nullptr when it lies (partly) beyond the end.
const char *recordAt(const QByteArray &file, qint64 index, int length)
{
    if (index < 0 || length <= 0) return nullptr;
    const qint64 offset = index * length;
    // Index 3 with length 32 lies at offset 96 and needs a file of at least 128 bytes.
    if (offset + length > file.size()) return nullptr;
    return file.constData() + offset;
}

QImage asciiGlyph(uint32_t code, int size, const Metrics &metrics, const QByteArray &asc,
                  const uint8_t *ascii24)
{
    if (size == 24) {
        // At size 24, codes above 128 fall back to the space, and codes outside 32..126 or a
        // missing table give a null image.
        if (code > 128) code = 32;
        if (code < 32 || code > 126 || !ascii24) return QImage();
        // Each built-in glyph takes 36 bytes: 12 columns of 3 bytes.
        return decodeAscii24(ascii24 + (code - 32) * 36);
    }
    qint64 record = 0;
    switch (size) {
    case 12:
        // At size 12, printable codes are stored from 32 on, and everything else falls back to
        // record 0.
        record = (code >= 32 && code <= 126) ? code - 32 : 0;
        break;
    case 16:
        record = code;
        break;
    default: // 32
        record = code <= 127 ? code : 32;
        break;
    }
    // ASCII cells are half as wide as they are tall. Size 16 gives 8 by 16 at one byte per row,
    // and size 32 gives 16 by 32 at two bytes per row.
    const int width = size / 2;
    const char *bytes = recordAt(asc, record, metrics.ascBytes);
    if (!bytes) return blankGlyph(width, size);
    return decodeRowMajor(bytes, width, size, (width + 7) / 8);
}
} // namespace

bool metricsFor(int size, Metrics *metrics)
{
    switch (size) {
    case 12:
        *metrics = {24, 12, 0};
        return true;
    case 16:
        *metrics = {32, 16, 0};
        return true;
    case 24:
        *metrics = {72, 0, 15};
        return true;
    case 32:
        *metrics = {128, 64, 0};
        return true;
    default:
        return false;
    }
}

QImage blankGlyph(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0u);
    return image;
}

QImage decodeRowMajor(const char *record, int width, int height, int bytesPerRow)
{
    QImage image = blankGlyph(width, height);
    for (int r = 0; r < height; ++r) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(r));
        const auto *row = reinterpret_cast<const uchar *>(record) + r * bytesPerRow;
        for (int c = 0; c < width; ++c) {
            // Each row starts at a byte boundary, with the high bit leftmost.
            if (row[c / 8] & (0x80 >> (c % 8))) line[c] = kDot;
        }
    }
    return image;
}

QImage decodeColumnMajor24(const char *record)
{
    QImage image = blankGlyph(24, 24);
    const auto *bytes = reinterpret_cast<const uchar *>(record);
    for (int c = 0; c < 24; ++c) {
        for (int r = 0; r < 24; ++r) {
            // Each column takes 3 bytes, with the high bit of the first byte at the top row, 72
            // bytes in all.
            if (bytes[c * 3 + r / 8] & (0x80 >> (r % 8))) image.setPixel(c, r, kDot);
        }
    }
    return image;
}

QImage decodeAscii24(const uint8_t *record)
{
    QImage image = blankGlyph(12, 24);
    for (int k = 0; k < 12; ++k) {
        const uint32_t column =
            uint32_t(record[3 * k]) | uint32_t(record[3 * k + 1]) << 8 | uint32_t(record[3 * k + 2]) << 16;
        for (int r = 0; r < 24; ++r) {
            if (column & (1u << r)) image.setPixel(k, r, kDot);
        }
    }
    return image;
}

QImage lookup(uint32_t character, int size, const QByteArray &hzk, const QByteArray &asc,
              const QByteArray &symbols, const uint8_t *ascii24)
{
    Metrics metrics;
    if (!metricsFor(size, &metrics)) return QImage();

    const QByteArray encoded = codepage::encodeGb2312(QString::fromUcs4(&character, 1));
    if (encoded.isEmpty()) return QImage();
    const uint32_t b1 = uchar(encoded.at(0));
    const uint32_t b2 = encoded.size() > 1 ? uchar(encoded.at(1)) : 0;
    // A single-byte encoding has b2 = 0 and takes the ASCII path with b1.
    if (b1 < 0xA0 || b2 < 0xA0) return asciiGlyph(b1, size, metrics, asc, ascii24);

    // Clamped at 94. For example, 0xB0 0xA1 gives row 16 and column 1.
    const int row = int(qMin<uint32_t>(b1 - 0xA0, kRowLength));
    const int col = int(qMin<uint32_t>(b2 - 0xA0, kRowLength));
    if (size == 24 && b1 < 0xAF) {
        // Symbol records are counted from row 1: row 1, column 1 is record 0.
        const char *bytes = recordAt(symbols, qint64(row - 1) * kRowLength + (col - 1), metrics.hzkBytes);
        return bytes ? decodeColumnMajor24(bytes) : blankGlyph(24, 24);
    }
    // Rows the file does not hold (a negative record) draw blank, like records past its end.
    const char *bytes =
        recordAt(hzk, qint64(row - 1 - metrics.rowOffset) * kRowLength + (col - 1), metrics.hzkBytes);
    if (!bytes) return blankGlyph(size, size);
    if (size == 24) return decodeColumnMajor24(bytes);
    return decodeRowMajor(bytes, size, size, (size + 7) / 8);
}

} // namespace gb2312font
