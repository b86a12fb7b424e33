#pragma once
// The one adapter over the framework's text codecs; nothing else uses them.

#include <QByteArray>
#include <QString>

namespace codepage {

// Makes UTF-8 the codec for the locale.
void useUtf8ForLocale();

// Converts with the named codec ("GBK", "Windows-1252", …). An unknown codec
// gives an empty result.
QByteArray encode(const char *codecName, const QString &text);
QString decode(const char *codecName, const QByteArray &bytes);
bool isAvailable(const char *codecName);

// GB2312 in the strict sense: one byte for ASCII, two bytes with lead A1..F7
// and trail A1..FE for the characters of the national table, and "?" for
// every character outside it. The framework's "GB2312" codec is really GBK,
// whose extra characters must not pass.
QByteArray encodeGb2312(const QString &text);

} // namespace codepage
