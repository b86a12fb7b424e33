/*
 * Converts field texts between QString and GBK bytes and stores them in fixed-size zero-terminated
 * slots without splitting a two-byte character.
 */
#include "files/messagetext.h"

#include "app/codepage.h"

#include <cstring>

namespace messagetext {

namespace {
const char kCodePage[] = "GBK";
}

QByteArray encode(const QString &text)
{
    // Plain ASCII needs no codec; most field texts are.
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    // An all-ASCII text gives the same bytes in Latin-1 and GBK, so the codec can be skipped.
    return ascii ? text.toLatin1() : codepage::encode(kCodePage, text);
}

QString decode(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return codepage::decode(kCodePage, bytes);
    }
    return QString::fromLatin1(bytes);
}

int prefixLength(const QByteArray &bytes, int limit)
{
    int length = 0;
    while (length < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[length]);
        // A byte from 0x81 to 0xFE starts a two-byte character, so the character is kept or
        // dropped as a whole. Example: "a" followed by a two-byte character with a limit of 2
        // yields 1.
        const int width = (byte >= 0x81 && byte <= 0xFE) ? 2 : 1;
        if (length + width > limit || length + width > bytes.size()) break;
        length += width;
    }
    return length;
}

void writeSlot(char *slot, int size, const QString &text)
{
    std::memset(slot, 0, static_cast<std::size_t>(size));
    const QByteArray bytes = encode(text);
    // One byte is reserved so that the slot always ends in a zero after memset.
    const int length = prefixLength(bytes, size - 1);
    std::memcpy(slot, bytes.constData(), static_cast<std::size_t>(length));
}

QString readSlot(const char *slot, int size)
{
    const void *end = std::memchr(slot, 0, static_cast<std::size_t>(size));
    // A slot with no zero byte is read in full.
    const int length = end ? static_cast<int>(static_cast<const char *>(end) - slot) : size;
    return decode(QByteArray(slot, length));
}

} // namespace messagetext
