#pragma once
// Glyph records of the headerless dot-matrix files (HZK and ASC files) and
// of the built-in 12 x 24 ASCII table.

#include "glyph.h"

#include <QByteArray>

namespace dotrecords {

// Row by row, top to bottom, each row in whole bytes with bit 7 of its first
// byte the leftmost dot.
QByteArray rowMajor(const Glyph &glyph, int width, int height);

// Column by column, left to right, each column in whole bytes with bit 7 of
// its first byte the top dot (the 24-dot GB2312 files).
QByteArray columnMajor(const Glyph &glyph, int width, int height);

// Column by column, each column a little-endian number whose bit r is row r
// (the built-in 12 x 24 table).
QByteArray columnBitsLittleEndian(const Glyph &glyph, int width, int height);

}
