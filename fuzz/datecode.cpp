// Feeds arbitrary custom date records, moments, offsets and code strings to
// the date code evaluation: the record is read from the printer's files and
// messages, so none of its bytes may be trusted.
// Input: 932 bytes custom date record, 8 bytes moment, 2 bytes day offset,
// 4 bytes start-of-day seconds, 1 byte buffer capacity, then the code string.

#include "dynamic/datecode.h"
#include "app/records.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <cstdint>
#include <cstring>

namespace {

template <typename T> T take(const uint8_t *&data, size_t &size)
{
    T value{};
    const size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("cij.datecode.debug=false"));
        return true;
    }();
    (void)quiet;

    const CustomDateRecord custom = take<CustomDateRecord>(data, size);
    // Moments within about ±34000 years of 1970, where the calendar is defined.
    const qint64 now = take<qint64>(data, size) % (qint64(1) << 40);
    DateTimeRecord record{};
    record.dayOffset = take<int16_t>(data, size);
    record.startSeconds = take<uint32_t>(data, size);
    const size_t capacity = take<uint8_t>(data, size) % (kDateTextCapacity + 1);
    const QByteArray code(reinterpret_cast<const char *>(data), static_cast<int>(size));

    const std::tm moment = fieldMoment(now, record, custom);
    // One byte beyond the capacity is checked to stay untouched.
    char buffer[kDateTextCapacity + 1];
    std::memset(buffer, 0x5A, sizeof buffer);
    makeDateText(code.constData(), moment, custom, buffer, capacity);
    if (buffer[capacity] != 0x5A) __builtin_trap();
    if (capacity > 0) {
        const size_t length = strnlen(buffer, capacity);
        if (length >= capacity) __builtin_trap();
        (void)displayDateText(QByteArray(buffer, static_cast<int>(length)));
    }

    // The record's own code slot, evaluated as the imaging does.
    std::memcpy(record.code, data, size < sizeof record.code ? size : sizeof record.code);
    (void)dateTimeText(record, custom);
    return 0;
}
