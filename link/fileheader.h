#pragma once
// The header that precedes a file on the file channel, in both directions:
// total size (int64), name block size (int64), then the name text as the
// binary stream writes a string (uint32 byte count, UTF-16 big-endian), all
// big-endian: the layout of the data stream at version 12.

#include <QByteArray>
#include <QString>

namespace fileheader {

constexpr int kFixedSize = 16;  // the two 64-bit sizes

// Name text the station sends: file name + MD5 (32 lower-case hex digits) + send type ("0"/"1").
QString stationNameText(const QString &fileName, const QByteArray &md5Hex, const QByteArray &sendType);

// The header for a file of fileSize bytes; the name text ends up verbatim in it.
QByteArray build(const QString &nameText, qint64 fileSize);

// The name string at the start of data (uint32 byte count + UTF-16BE).
// Returns false when the data are shorter than the string claims, the
// count is odd or marks a null string.
bool readNameString(const QByteArray &data, QString *text, qint64 *consumed);

// MD5 of a byte array / a whole file as 32 lower-case hex digits (empty when the file cannot be read).
QByteArray md5Hex(const QByteArray &data);
QByteArray fileMd5Hex(const QString &path);

} // namespace fileheader
