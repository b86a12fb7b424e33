/*
 * Thin wrappers that look up a framework text codec by name on each call and give an empty result
 * when it is missing, plus a strict GB2312 encoder built on the GBK codec.
 */
#include "app/codepage.h"

#include <QTextCodec>

namespace codepage {

void useUtf8ForLocale()
{
    if (QTextCodec *codec = QTextCodec::codecForName("UTF-8"))
        QTextCodec::setCodecForLocale(codec);
}

QByteArray encode(const char *codecName, const QString &text)
{
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    return codec ? codec->fromUnicode(text) : QByteArray();
}

QString decode(const char *codecName, const QByteArray &bytes)
{
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    return codec ? codec->toUnicode(bytes) : QString();
}

bool isAvailable(const char *codecName)
{
    return QTextCodec::codecForName(codecName) != nullptr;
}

QByteArray encodeGb2312(const QString &text)
{
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    QByteArray out;
    out.reserve(text.size() * 2);
    // Working on UCS-4 code points keeps a surrogate pair together as one character, so it yields
    // either one byte pair or one '?'.
    const QVector<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        if (cp < 0x80) {
            out.append(char(cp));
            continue;
        }
        const QByteArray bytes = codec ? codec->fromUnicode(QString::fromUcs4(&cp, 1)) : QByteArray();
        const auto lead = bytes.size() == 2 ? uchar(bytes.at(0)) : 0;
        const auto trail = bytes.size() == 2 ? uchar(bytes.at(1)) : 0;
        // A GBK result whose lead byte is 0x81, for example, lies outside A1..F7 and becomes '?';
        // with no codec, every non-ASCII character becomes '?'.
        if (lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE)
            out.append(bytes);
        else
            out.append('?');
    }
    return out;
}

} // namespace codepage
