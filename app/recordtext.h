#pragma once
// Text slots inside records: UTF-8, NUL-terminated, cut to fit.

#include <QByteArray>
#include <QString>
#include <cstddef>

// Writes text into a fixed slot of `size` bytes, zero-filling the rest. A text
// that does not fit is cut at a character boundary so that it and its
// terminating NUL fit; a slot never ends in half a UTF-8 sequence.
void writeRecordText(char *slot, std::size_t size, const QString &text);
void writeRecordBytes(char *slot, std::size_t size, const QByteArray &bytes);

// Reads a slot up to its first NUL (or its end when it has none).
QString readRecordText(const char *slot, std::size_t size);
QByteArray readRecordBytes(const char *slot, std::size_t size);

template <std::size_t N> void writeRecordText(char (&slot)[N], const QString &text)
{
    writeRecordText(slot, N, text);
}
template <std::size_t N> QString readRecordText(const char (&slot)[N])
{
    return readRecordText(slot, N);
}
