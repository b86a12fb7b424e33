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

} // namespace codepage
