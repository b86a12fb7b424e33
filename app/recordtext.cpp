#include "app/recordtext.h"

#include <cstring>

namespace {
// Length of the longest prefix of `bytes` no longer than `limit` that ends on
// a UTF-8 character boundary.
int utf8PrefixLength(const QByteArray &bytes, int limit)
{
    if (bytes.size() <= limit)
        return bytes.size();
    int cut = limit;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}
} // namespace

void writeRecordBytes(char *slot, std::size_t size, const QByteArray &bytes)
{
    if (size == 0)
        return;
    std::memset(slot, 0, size);
    const int length = utf8PrefixLength(bytes, static_cast<int>(size) - 1);
    std::memcpy(slot, bytes.constData(), static_cast<std::size_t>(length));
}

void writeRecordText(char *slot, std::size_t size, const QString &text)
{
    writeRecordBytes(slot, size, text.toUtf8());
}

QByteArray readRecordBytes(const char *slot, std::size_t size)
{
    const void *end = std::memchr(slot, 0, size);
    const std::size_t length = end ? static_cast<std::size_t>(static_cast<const char *>(end) - slot) : size;
    return QByteArray(slot, static_cast<int>(length));
}

QString readRecordText(const char *slot, std::size_t size)
{
    return QString::fromUtf8(readRecordBytes(slot, size));
}
