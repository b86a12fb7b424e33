#pragma once
// The characters area of a field record holds the field's text in one 8-bit
// (double-byte) code page, the same for writing and reading: GBK, the ANSI
// code page of the Chinese Windows desktops these printers work with. It
// covers ASCII and every character of the GB2312 dot-matrix fonts; a
// character outside it is stored as "?".

#include <QByteArray>
#include <QString>

namespace messagetext {

QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);

// Length of the longest prefix of GBK `bytes` no longer than `limit` that
// ends on a character boundary (a lead byte 0x81..0xFE starts two bytes).
int prefixLength(const QByteArray &bytes, int limit);

// Writes text into a slot of `size` bytes: cut on a character boundary so
// that it and its terminating NUL fit, the rest zero.
void writeSlot(char *slot, int size, const QString &text);
QString readSlot(const char *slot, int size);

} // namespace messagetext
