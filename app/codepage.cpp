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

} // namespace codepage
