/*
 * Converts a message to and from its file image. encode computes the final size first and fills a
 * zero-filled Layout with the fixed-position header blocks, the field blocks from 9004, and the
 * barcode, date-string and extended counter blocks placed after gaps, whose offsets go into the
 * three pointers. decode walks the same positions through a bounds-checked Reader, checking each
 * record and field before any picture is built. It stops at the first problem, and `content` may
 * already be partly overwritten when it does.
 */
#include "files/messagefileformat.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

constexpr int kFieldRecordSize = int(sizeof(FieldRecord));
constexpr int kBarcodeBlock = int(sizeof(BarcodeRecord)) * kBarcodeCount;
constexpr int kCounterBlock = int(sizeof(CounterRecord)) * kCounterBlockCount;
constexpr int kDateBlock = int(sizeof(CustomDateRecord)) * kCustomDateCount;

// Writes into a zero-filled image of the final size.
class Layout
{
public:
    explicit Layout(int size) : m_bytes(size, '\0') {}

    // Framing integers are big-endian whatever the host order, while the record images copied next
    // to them keep their in-memory layout.
    void putInt(int at, int32_t value) { qToBigEndian<qint32>(value, m_bytes.data() + at); }
    // A block at `at`; returns where it ends.
    int putBlock(int at, const void *data, int length)
    {
        putInt(at, length);
        if (length > 0) std::memcpy(m_bytes.data() + at + 4, data, static_cast<std::size_t>(length));
        // The returned offset lets the caller chain consecutive blocks without computing sizes
        // itself.
        return at + 4 + length;
    }
    char *at(int offset) { return m_bytes.data() + offset; }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Bounds-checked view of a file image. Offsets and lengths are 64-bit so
// that no sum of file values can wrap.
class Reader
{
public:
    Reader(const char *data, qint64 size) : m_data(data), m_size(size) {}

    qint64 size() const { return m_size; }
    // All three values are 64-bit, so a length near 2^31 read from the file cannot wrap the sum.
    bool has(qint64 at, qint64 length) const { return at >= 0 && length >= 0 && at + length <= m_size; }

    bool readInt(qint64 at, int32_t &value) const
    {
        if (!has(at, 4)) return false;
        value = qFromBigEndian<qint32>(m_data + at);
        return true;
    }

    // A block of exactly `length` bytes at `at`, copied to `target`; `next` is where it ends.
    bool readBlock(qint64 at, void *target, int length, qint64 *next = nullptr) const
    {
        int32_t stored = 0;
        // The stored length must equal the expected record size exactly, so a file written with a
        // different record layout is refused rather than copied in short or long.
        if (!readInt(at, stored) || stored != length || !has(at + 4, length)) return false;
        std::memcpy(target, m_data + at + 4, static_cast<std::size_t>(length));
        if (next) *next = at + 4 + length;
        return true;
    }

    const char *data(qint64 at) const { return m_data + at; }

private:
    const char *m_data;
    qint64 m_size;
};

// Valid number range of a field's index, by kind; the index selects a record.
bool indexInRange(int kind, int index)
{
    switch (kind) {
    case 0:
        // Each kind has its own valid number range: kind 0 takes 0 or 1, kind 1 takes 1 to 10,
        // kind 4 any non-negative number, and the others stay below the size of their table.
        return index == 0 || index == 1;
    case 1:
        return index >= 1 && index <= 10;
    case 2:
        return index >= 0 && index < kDateTimeCount;
    case 3:
        return index >= 0 && index < kShiftCount;
    case 4:
        return index >= 0;
    case 5:
    case 6:
        return index >= 0 && index < kDataSourceCount;
    case 7:
        return index >= 0 && index < kBarcodeCount;
    default:
        return false;
    }
}

} // namespace

bool MessageFileFormat::printParametersValid(const printpara &p)
{
    return p.d_zigao <= 100 && p.delaymode < 4 && p.d_mode <= 10 && p.d_font < 16 && p.d_delay <= 5000 &&
           p.d_spleed <= 1000 && p.d_width <= 100 && p.bm_xxjj <= 60000 && p.gd_count >= 1 &&
           p.gd_count <= 255 && p.gd_delay < 60000 && p.gd_mode <= 1 && p.current_countNum1 < 100000000 &&
           p.current_countNum2 < 100000000 && p.product_countNum < 100000000;
}

int32_t MessageFileFormat::dividerMinusOne(const printpara &print)
{
    // Computed modulo 2^32 so that no stored power can overflow.
    const uint32_t power = print.encoder_pow < 32 ? (uint32_t(1) << print.encoder_pow) : 0;
    const uint32_t remainder = (print.encoder_rem & 0xFF) > 7 ? 0 : print.encoder_rem;
    return static_cast<int32_t>(power + remainder - 1u);
}

QString MessageFileFormat::checkField(const FieldData &field, const FieldRecord &record)
{
    if (field.shapetype < 0 || field.shapetype > 7)
        return QStringLiteral("unknown field kind %1").arg(field.shapetype);
    if (!indexInRange(field.shapetype, field.index))
        return QStringLiteral("field kind %1 with number %2").arg(field.shapetype).arg(field.index);
    // The isfinite test comes first because NaN fails every comparison and would otherwise pass
    // the range checks.
    if (!std::isfinite(field.widthFactor) || field.widthFactor < 0 || field.widthFactor > 100)
        return QStringLiteral("width factor out of range");
    if (field.fontSize < 0 || field.fontSize > 1000) return QStringLiteral("font size out of range");
    if (record.pictureBytes < 0) return QStringLiteral("negative picture size");
    if ((field.shapetype == 4 || field.shapetype == 7) && record.pictureBytes > 0) {
        const qint64 pixels = qint64(record.pictureWidth) * record.pictureHeight;
        // Kinds 4 and 7 carry pictures of 4 bytes per pixel. Example: 10 by 5 pixels must declare
        // exactly 200 bytes. The product is 64-bit so that large dimensions cannot wrap into a
        // match.
        if (record.pictureWidth <= 0 || record.pictureHeight <= 0 || pixels * 4 != record.pictureBytes)
            return QStringLiteral("picture size does not match its width and height");
    }
    return QString();
}

QByteArray MessageFileFormat::encode(const MessageContent &content)
{
    int fieldBytes = 0;
    for (const FieldData &field : content.fields)
        fieldBytes += 4 + kFieldRecordSize + field.pictureBytes();
    const int end1 = kFieldsAt + fieldBytes;
    const int p1 = end1 + kGapBeforeBarcodes;
    const int end2 = p1 + 4 + kBarcodeBlock + 4 + kCounterBlock;
    const int p2 = end2 + kGapBeforeDates;
    const int end3 = p2 + 4 + kDateBlock;
    const int p3 = end3 + kGapBeforeCounters;
    const int size = p3 + 4 + kCounterBlock;

    Layout out(size);
    int at = out.putBlock(0, &content.storeinfo, sizeof content.storeinfo);
    // The header blocks are chained in a fixed order (message record, four zero bytes, USB data,
    // divider), and decode reads them back in the same order.
    at = out.putBlock(at, "\0\0\0\0", 4);
    at = out.putBlock(at, &content.usb_autodata, sizeof content.usb_autodata);
    const int32_t divider = dividerMinusOne(content.storeinfo.print);
    out.putBlock(at, &divider, 4);
    out.putBlock(kCounterBlockAt, content.counterBlock, sizeof content.counterBlock);

    // The field count sits at 9000, and the first field block starts right after it at 9004.
    out.putInt(kFieldCountAt, content.fields.size());
    at = kFieldsAt;
    for (const FieldData &field : content.fields) {
        const FieldRecord record = field.toRecord();
        const int pictureBytes = field.pictureBytes();
        // The length covers the record and its pixels together, so putBlock cannot be used. decode
        // requires this sum to equal exactly the record size plus the declared picture size.
        out.putInt(at, kFieldRecordSize + pictureBytes);
        std::memcpy(out.at(at + 4), &record, sizeof record);
        at += 4 + kFieldRecordSize;
        if (pictureBytes > 0) {
            // ARGB32 rows, each pixel a little-endian 0xAARRGGBB word: the image's own memory layout.
            const QImage picture = field.picture.convertToFormat(QImage::Format_ARGB32);
            const int rowBytes = picture.width() * 4;
            for (int row = 0; row < picture.height(); ++row) {
                std::memcpy(out.at(at), picture.constScanLine(row), static_cast<std::size_t>(rowBytes));
                at += rowBytes;
            }
        }
    }

    // The pointers are written only once the field blocks have fixed where the trailing blocks
    // begin.
    out.putInt(kBarcodePointerAt, p1);
    at = out.putBlock(p1, content.Bcodeall, kBarcodeBlock);
    out.putBlock(at, content.barcounterinfo, kCounterBlock);
    out.putInt(kDatePointerAt, p2);
    out.putBlock(p2, content.customdateinfo, kDateBlock);
    out.putInt(kCounterPointerAt, p3);
    out.putBlock(p3, content.excounterinfo, kCounterBlock);
    return out.take();
}

QString MessageFileFormat::decode(const char *data, qint64 size, MessageContent &content)
{
    const Reader in(data, size);

    qint64 at = 0;
    if (!in.readBlock(0, &content.storeinfo, sizeof content.storeinfo, &at))
        return QStringLiteral("no message record");
    // The print parameters are checked right after the record is read, before any other block is
    // looked at.
    if (!printParametersValid(content.storeinfo.print))
        return QStringLiteral("print parameter block out of range");
    char zero[4];
    if (!in.readBlock(at, zero, 4, &at) ||
        !in.readBlock(at, &content.usb_autodata, sizeof content.usb_autodata))
        return QStringLiteral("no USB data record");

    if (size < kCounterBlockAt || !in.readBlock(kCounterBlockAt, content.counterBlock, 12))
        return QStringLiteral("no counter block");

    int32_t p1 = 0;
    if (size < kBarcodePointerAt || !in.readInt(kBarcodePointerAt, p1))
        return QStringLiteral("no barcode pointer");
    // A pointer at or below 9000 means the block is absent, and the matching members of `content`
    // are left as the caller had them.
    if (p1 > kFieldCountAt) {
        qint64 next = 0;
        if (!in.readBlock(p1, content.Bcodeall, kBarcodeBlock, &next) ||
            !in.readBlock(next, content.barcounterinfo, kCounterBlock))
            return QStringLiteral("barcode blocks beyond the end");
    }

    int32_t p2 = 0;
    if (size < kDatePointerAt || !in.readInt(kDatePointerAt, p2))
        return QStringLiteral("no date-string pointer");
    // A file without this block leaves hasDateStrings false, so the loader can supply a date
    // preset.
    content.hasDateStrings = p2 >= kFieldCountAt + 1;
    if (content.hasDateStrings && !in.readBlock(p2, content.customdateinfo, kDateBlock))
        return QStringLiteral("date-string block beyond the end");

    int32_t p3 = 0;
    if (size < kCounterPointerAt || !in.readInt(kCounterPointerAt, p3))
        return QStringLiteral("no extended counter pointer");
    if (p3 > kFieldCountAt && !in.readBlock(p3, content.excounterinfo, kCounterBlock))
        return QStringLiteral("extended counter block beyond the end");

    int32_t count = 0;
    if (size < kFieldCountAt || !in.readInt(kFieldCountAt, count)) return QStringLiteral("no field count");
    // Every field block takes at least its length and record.
    const qint64 room = (size - kFieldsAt) / (4 + kFieldRecordSize);
    if (count < 0 || count > room) return QStringLiteral("field count %1 does not fit the file").arg(count);

    content.fields.clear();
    content.fields.reserve(count);
    at = kFieldsAt;
    for (int i = 0; i < count; ++i) {
        int32_t length = 0;
        // Every block must at least hold a whole record and lie inside the file before the record
        // is copied out.
        if (!in.readInt(at, length) || length < kFieldRecordSize || !in.has(at + 4, length))
            return QStringLiteral("field %1: block beyond the end").arg(i);
        FieldRecord record;
        std::memcpy(&record, in.data(at + 4), sizeof record);
        FieldData field = FieldData::fromRecord(record);
        const QString problem = checkField(field, record);
        if (!problem.isEmpty()) return QStringLiteral("field %1: %2").arg(i).arg(problem);
        if ((field.shapetype == 4 || field.shapetype == 7) && record.pictureBytes > 0) {
            // A picture field's block must hold exactly its pixels. checkField has already matched
            // the byte count against width times height times 4.
            if (length != kFieldRecordSize + record.pictureBytes)
                return QStringLiteral("field %1: picture does not fill its block").arg(i);
            QImage picture(record.pictureWidth, record.pictureHeight, QImage::Format_ARGB32);
            // QImage yields a null image when it cannot allocate, which is reported instead of
            // writing through a null scan line.
            if (picture.isNull()) return QStringLiteral("field %1: picture too large").arg(i);
            const char *pixels = in.data(at + 4 + kFieldRecordSize);
            const int rowBytes = record.pictureWidth * 4;
            for (int row = 0; row < record.pictureHeight; ++row)
                std::memcpy(picture.scanLine(row), pixels + qint64(row) * rowBytes,
                            static_cast<std::size_t>(rowBytes));
            field.picture = picture;
        }
        content.fields.append(std::move(field));
        // The step follows the stored length, so extra bytes after the record of a field without a
        // picture are skipped.
        at += 4 + qint64(length);
    }
    return QString();
}
