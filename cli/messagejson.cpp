/*
 * Converts a message's binary content to a JSON object and back. Each record type has a table of
 * Members giving a JSON name, byte offset, type and size. readRecord reads a record through its
 * table, and writeRecord lays JSON values back over the same bytes. toJson emits the in-use
 * records by number, the fields, and base64 copies of whole binary blocks under "raw". fromJson
 * restores those raw blocks first and then applies the named members, so a key left out keeps the
 * byte value from "raw". Problems come back as a message string, with a null QString meaning
 * success.
 */
#include "cli/messagejson.h"

#include "app/recordtext.h"

#include <QJsonArray>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace messagejson {

namespace {

// One named member of a record: where it is and how it reads.
struct Member
{
    // How the bytes at a member's offset are read: fixed-width integers, a 32-bit float, a single
    // character, or a text slot handled by readRecordText and writeRecordText.
    enum Type
    {
        I32,
        U32,
        I16,
        U16,
        U8,
        F32,
        Char,
        Text
    };
    // Serves both as the JSON key written by readRecord and as the key writeRecord matches
    // incoming values against.
    const char *name;
    std::size_t offset;
    Type type;
    // For non-Text types this is filled in but never read; the type alone decides how many bytes
    // are read or written.
    std::size_t size; // Text: the slot
};

// Builds a Member whose JSON name is the member's identifier spelled as text, with offset and size
// taken from the record type itself. For example, M(CounterRecord, step, U32) yields key "step" at
// offsetof(CounterRecord, step).
#define M(record, member, type)                                                                              \
    Member                                                                                                   \
    {                                                                                                        \
#member, offsetof(record, member), Member::type, sizeof(record::member)                              \
    }

const std::vector<Member> &printMembers()
{
    // Each table is built once on first use and then returned by reference. Entry order does not
    // affect output, because QJsonObject keeps its keys sorted.
    static const std::vector<Member> members = {M(printpara, d_zigao, U32),
                                                M(printpara, delaymode, U32),
                                                M(printpara, encoder_rem, U32),
                                                M(printpara, encoder_pow, U32),
                                                M(printpara, d_mode, U32),
                                                M(printpara, d_font, U32),
                                                M(printpara, d_orient, U32),
                                                M(printpara, d_traverse, U32),
                                                M(printpara, d_delay, U32),
                                                M(printpara, d_spleed, U32),
                                                M(printpara, d_width, U32),
                                                M(printpara, bm_xxjj, U32),
                                                M(printpara, gd_count, U32),
                                                M(printpara, gd_delay, U32),
                                                M(printpara, gd_mode, U32),
                                                M(printpara, current_countNum1, U32),
                                                M(printpara, current_countNum2, U32),
                                                M(printpara, product_countNum, U32),
                                                M(printpara, d_repeat, U32)};
    return members;
}

const std::vector<Member> &counterMembers()
{
    static const std::vector<Member> members = {
        M(CounterRecord, start, U32),       M(CounterRecord, end, U32),
        M(CounterRecord, current, I32),     M(CounterRecord, step, U32),
        M(CounterRecord, noPrint, U8),      M(CounterRecord, padding, U8),
        M(CounterRecord, recall, U8),       M(CounterRecord, direction, U8),
        M(CounterRecord, alignment, Char),  M(CounterRecord, letterN, Char),
        M(CounterRecord, trigger, Text),    M(CounterRecord, resetTime, Text),
        M(CounterRecord, inUse, U8),        M(CounterRecord, imageCurrent, U8),
        M(CounterRecord, savedCurrent, I32)};
    return members;
}

const std::vector<Member> &dateTimeMembers()
{
    static const std::vector<Member> members = {
        M(DateTimeRecord, dayOffset, I16),   M(DateTimeRecord, startSeconds, U32),
        M(DateTimeRecord, hold, U8),         M(DateTimeRecord, midnight, U8),
        M(DateTimeRecord, code, Text),       M(DateTimeRecord, kind, I16),
        M(DateTimeRecord, imageCurrent, U8), M(DateTimeRecord, inUse, U8)};
    return members;
}

const std::vector<Member> &shiftMembers()
{
    // The shifts array is flattened into start1..code4. Each ShiftEntry is treated as a 10-byte
    // start slot followed by a 10-byte code slot. For example, code3 sits at offsetof(shifts) + 2
    // * sizeof(ShiftEntry) + 10. Only four entries are named.
    static const std::vector<Member> members = {
        M(ShiftRecord, count, U16),
        Member{"start1", offsetof(ShiftRecord, shifts) + 0 * sizeof(ShiftEntry), Member::Text, 10},
        Member{"code1", offsetof(ShiftRecord, shifts) + 0 * sizeof(ShiftEntry) + 10, Member::Text, 10},
        Member{"start2", offsetof(ShiftRecord, shifts) + 1 * sizeof(ShiftEntry), Member::Text, 10},
        Member{"code2", offsetof(ShiftRecord, shifts) + 1 * sizeof(ShiftEntry) + 10, Member::Text, 10},
        Member{"start3", offsetof(ShiftRecord, shifts) + 2 * sizeof(ShiftEntry), Member::Text, 10},
        Member{"code3", offsetof(ShiftRecord, shifts) + 2 * sizeof(ShiftEntry) + 10, Member::Text, 10},
        Member{"start4", offsetof(ShiftRecord, shifts) + 3 * sizeof(ShiftEntry), Member::Text, 10},
        Member{"code4", offsetof(ShiftRecord, shifts) + 3 * sizeof(ShiftEntry) + 10, Member::Text, 10},
        M(ShiftRecord, imageCurrent, U8),
        M(ShiftRecord, inUse, U8)};
    return members;
}

const std::vector<Member> &dataSourceMembers()
{
    static const std::vector<Member> members = {
        M(DataSourceRecord, kind, U8),       M(DataSourceRecord, subindex, U8),
        M(DataSourceRecord, inuse, U8),      M(DataSourceRecord, netip, Text),
        M(DataSourceRecord, showtext, Text), M(DataSourceRecord, maxlen, U16),
        M(DataSourceRecord, barcode, I32)};
    return members;
}

const std::vector<Member> &usbMembers()
{
    static const std::vector<Member> members = {
        M(UsbAutoData, name, Text),     M(UsbAutoData, curlineindex, I32), M(UsbAutoData, alllinenum, I32),
        M(UsbAutoData, autodelete, U8), M(UsbAutoData, printtimes, I32),   M(UsbAutoData, cycleprint, U8)};
    return members;
}

const std::vector<Member> &barcodeMembers()
{
    static const std::vector<Member> members = {
        M(BarcodeRecord, inUse, U8),        M(BarcodeRecord, counternum, I32),
        M(BarcodeRecord, datetimenum, I32), M(BarcodeRecord, shiftnum, I32),
        M(BarcodeRecord, symbology, I32),   M(BarcodeRecord, printerText, Text),
        M(BarcodeRecord, editorText, Text), M(BarcodeRecord, previewData, Text),
        M(BarcodeRecord, height, I32),      M(BarcodeRecord, borderType, I32),
        M(BarcodeRecord, borderWidth, I32), M(BarcodeRecord, option1, I32),
        M(BarcodeRecord, option2, I32),     M(BarcodeRecord, option3, I32),
        M(BarcodeRecord, inputMode, I32),   M(BarcodeRecord, whitespace, I32),
        M(BarcodeRecord, scale, F32),       M(BarcodeRecord, hideText, U8),
        M(BarcodeRecord, dotSize, F32),     M(BarcodeRecord, sourceCount, I32),
        M(BarcodeRecord, hrtFont, I32)};
    return members;
}

const std::vector<Member> &customDateMembers()
{
    static const std::vector<Member> members = {
        M(CustomDateRecord, monthOffset, I32),      M(CustomDateRecord, weekDigitSwitch, Text),
        M(CustomDateRecord, dateDigitSwitch, Text), M(CustomDateRecord, timeDigitSwitch, Text),
        M(CustomDateRecord, startOfDay, Text),      M(CustomDateRecord, midnightSwitch, Text),
        M(CustomDateRecord, firstDayName, Text),    M(CustomDateRecord, firstDayIndex, I32),
        M(CustomDateRecord, firstWeek, I32)};
    return members;
}

#undef M

template <typename T> T load(const uint8_t *record, std::size_t offset)
{
    T value;
    // memcpy reads at any offset regardless of alignment, without accessing the record through a T
    // pointer. Byte order is the host's.
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}
template <typename T> void store(uint8_t *record, std::size_t offset, T value)
{
    std::memcpy(record + offset, &value, sizeof value);
}

QJsonValue readMember(const uint8_t *record, const Member &m)
{
    switch (m.type) {
    case Member::I32:
        return load<int32_t>(record, m.offset);
    case Member::U32:
        // Widened to qint64 so that values above INT32_MAX stay positive; for example 4294967295
        // is emitted as 4294967295, not -1.
        return qint64(load<uint32_t>(record, m.offset));
    case Member::I16:
        return load<int16_t>(record, m.offset);
    case Member::U16:
        return load<uint16_t>(record, m.offset);
    case Member::U8:
        return load<uint8_t>(record, m.offset);
    case Member::F32:
        return double(load<float>(record, m.offset));
    case Member::Char: {
        const char c = load<char>(record, m.offset);
        // A NUL byte reads as an empty string, which writeRecord's Char case turns back into 0.
        return c ? QString(QLatin1Char(c)) : QString();
    }
    case Member::Text:
        return readRecordText(reinterpret_cast<const char *>(record + m.offset), m.size);
    }
    // Reached only for a type value outside the enum.
    return QJsonValue();
}

QJsonObject readRecord(const void *record, const std::vector<Member> &members)
{
    QJsonObject object;
    for (const Member &m : members)
        object[QLatin1String(m.name)] = readMember(static_cast<const uint8_t *>(record), m);
    return object;
}

// Whether a number can be stored in the member without leaving its type.
bool fits(const Member &m, double value)
{
    // NaN is refused up front, because every range comparison below is false for it, and the
    // default case would otherwise accept it.
    if (std::isnan(value)) return false;
    switch (m.type) {
    case Member::I32:
        return value >= INT32_MIN && value <= INT32_MAX;
    case Member::U32:
        // A negative value is stored in two's complement by writeRecord. For example, -1 goes
        // through qint64(-1) and is stored as 4294967295.
        return value >= INT32_MIN && value <= UINT32_MAX; // negatives wrap, as a record holds them
    case Member::I16:
        return value >= INT16_MIN && value <= INT16_MAX;
    case Member::U16:
        return value >= 0 && value <= UINT16_MAX;
    case Member::U8:
        return value >= 0 && value <= UINT8_MAX;
    case Member::F32:
        // The bound sits just under the float maximum, so the later float() conversion stays
        // finite; infinity fails the comparison and is refused.
        return std::abs(value) <= 3.0e38;
    default:
        return true;
    }
}

// Lays the named members over a record. A member whose value already reads
// the same is left alone, so the record's other bytes stay exactly as they were.
QString writeRecord(const QJsonObject &object, void *target, const std::vector<Member> &members)
{
    // Keys are visited in QJsonObject's sorted order. Processing stops at the first problem, and
    // members earlier in that order have already been written by then.
    auto *record = static_cast<uint8_t *>(target);
    for (auto it = object.begin(); it != object.end(); ++it) {
        const Member *member = nullptr;
        // Linear search by name; when two entries share a name, the later one wins.
        for (const Member &m : members) {
            if (it.key() == QLatin1String(m.name)) member = &m;
        }
        if (!member) continue; // descriptive keys such as "number"
        const QJsonValue value = it.value();
        // The comparison happens before the type check, so a value equal to the current reading
        // passes even if the record bytes came from "raw" alone.
        if (readMember(record, *member) == value) continue;
        const bool text = member->type == Member::Text || member->type == Member::Char;
        // Text and Char need a JSON string and the numeric types need a JSON number; booleans,
        // null, arrays and objects fail both tests. For example, "step": "5" gives "\"step\" has
        // the wrong type".
        if (text != value.isString() || (!text && !value.isDouble()))
            return QStringLiteral("\"%1\" has the wrong type").arg(it.key());
        if (!text && !fits(*member, value.toDouble()))
            return QStringLiteral("\"%1\" is out of range").arg(it.key());
        switch (member->type) {
        case Member::I32:
            // Conversion to the integer type truncates any fraction toward zero; for example 7.9
            // is stored as 7.
            store<int32_t>(record, member->offset, int32_t(value.toDouble()));
            break;
        case Member::U32:
            store<uint32_t>(record, member->offset, uint32_t(qint64(value.toDouble())));
            break;
        case Member::I16:
            store<int16_t>(record, member->offset, int16_t(value.toInt()));
            break;
        case Member::U16:
            store<uint16_t>(record, member->offset, uint16_t(value.toInt()));
            break;
        case Member::U8:
            store<uint8_t>(record, member->offset, uint8_t(value.toInt()));
            break;
        case Member::F32:
            store<float>(record, member->offset, float(value.toDouble()));
            break;
        case Member::Char:
            // Appending NUL guarantees at(0) exists, so an empty string stores 0. Otherwise only
            // the first Latin-1 byte is kept; for example "abc" stores 'a'.
            store<char>(record, member->offset, value.toString().toLatin1().append('\0').at(0));
            break;
        case Member::Text:
            writeRecordText(reinterpret_cast<char *>(record + member->offset), member->size,
                            value.toString());
            break;
        }
    }
    return QString();
}

QString toBase64(const void *data, std::size_t size)
{
    // The size is narrowed to int for QByteArray.
    return QString::fromLatin1(QByteArray(static_cast<const char *>(data), int(size)).toBase64());
}

QString fromBase64(const QJsonObject &raw, const char *key, void *target, std::size_t size)
{
    // An absent key leaves the target untouched and is not a problem.
    if (!raw.contains(QLatin1String(key))) return QString();
    const QByteArray bytes = QByteArray::fromBase64(raw.value(QLatin1String(key)).toString().toLatin1());
    // The decoded length must equal the block size exactly, so a short or long block is refused
    // before anything is copied.
    if (std::size_t(bytes.size()) != size)
        return QStringLiteral("raw \"%1\" must hold %2 bytes").arg(QLatin1String(key)).arg(size);
    std::memcpy(target, bytes.constData(), size);
    return QString();
}

// A list of records by number, only those in use.
template <typename T, typename InUse>
QJsonArray recordList(const T *records, int count, int firstNumber, const char *numberKey,
                      const std::vector<Member> &members, InUse inUse)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        // The index is also passed to inUse, so a caller can skip positions as well as empty
        // records.
        if (!inUse(records[i], i)) continue;
        QJsonObject object = readRecord(&records[i], members);
        // Positions are reported as i + firstNumber. Counters use 1, so slot 0 is number 1; the
        // other lists use 0.
        object[QLatin1String(numberKey)] = i + firstNumber;
        list.append(object);
    }
    return list;
}

template <typename T>
QString applyList(const QJsonObject &json, const char *key, T *records, int count, int firstNumber,
                  const char *numberKey, const std::vector<Member> &members)
{
    // A missing key gives an empty array, so nothing is applied. Only listed records are written;
    // every other record keeps the bytes restored from "raw".
    for (const QJsonValue &value : json.value(QLatin1String(key)).toArray()) {
        const QJsonObject object = value.toObject();
        // A missing or non-integer number becomes -1 and so falls below zero. For counters with
        // firstNumber 1 and count 2, number 2 maps to slot 1, while number 3 maps to 2 and is out
        // of range.
        const int number = object.value(QLatin1String(numberKey)).toInt(-1) - firstNumber;
        if (number < 0 || number >= count)
            return QStringLiteral("%1: %2 out of range").arg(QLatin1String(key), QLatin1String(numberKey));
        const QString problem = writeRecord(object, &records[number], members);
        if (!problem.isEmpty())
            return QStringLiteral("%1 %2: %3").arg(QLatin1String(key)).arg(number + firstNumber).arg(problem);
    }
    return QString();
}

bool nonZero(const void *data, std::size_t size)
{
    const auto *bytes = static_cast<const uint8_t *>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // Returns at the first nonzero byte; an all-zero block yields false.
        if (bytes[i]) return true;
    }
    return false;
}

// The position in this array is the shapetype value, shared by kindFromName and kindName.
const char *const kKindNames[] = {"text",   "counter", "datetime", "shift",
                                  "bitmap", "usbdata", "netdata",  "barcode"};

QJsonObject fieldToJson(const FieldData &field)
{
    QJsonObject font{{QStringLiteral("file"), field.fontFile},
                     {QStringLiteral("family"), field.fontFamily},
                     {QStringLiteral("style"), field.fontStyle},
                     {QStringLiteral("faceIndex"), field.faceIndex},
                     {QStringLiteral("size"), field.fontSize},
                     {QStringLiteral("bitmap"), field.bitmapFont != 0},
                     {QStringLiteral("listPosition"), field.fontListPosition},
                     {QStringLiteral("spacing"), field.charSpacing},
                     {QStringLiteral("widthFactor"), double(field.widthFactor)}};
    // dotX and dotY are x and y divided by 9 with integer division. For example, x = 20 gives dotX
    // 2. fieldFromJson prefers x and y when both are present.
    QJsonObject object{{QStringLiteral("kind"), kindName(field.shapetype)},
                       {QStringLiteral("index"), field.index},
                       {QStringLiteral("x"), field.x},
                       {QStringLiteral("y"), field.y},
                       {QStringLiteral("dotX"), field.x / 9},
                       {QStringLiteral("dotY"), field.y / 9},
                       {QStringLiteral("font"), font},
                       {QStringLiteral("characters"), field.characters},
                       {QStringLiteral("text"), field.text},
                       {QStringLiteral("lastValue"), field.lastValue}};
    if (field.storesPicture()) {
        // The picture is converted to ARGB32 and copied row by row, width * 4 bytes each, so
        // scanline padding is left out. "bytes" lets a reader check the decoded length.
        const QImage picture = field.picture.convertToFormat(QImage::Format_ARGB32);
        QByteArray pixels;
        for (int row = 0; row < picture.height(); ++row)
            pixels.append(reinterpret_cast<const char *>(picture.constScanLine(row)), picture.width() * 4);
        object[QStringLiteral("picture")] =
            QJsonObject{{QStringLiteral("width"), picture.width()},
                        {QStringLiteral("height"), picture.height()},
                        {QStringLiteral("bytes"), pixels.size()},
                        {QStringLiteral("argb"), QString::fromLatin1(pixels.toBase64())}};
    }
    return object;
}

QString fieldFromJson(const QJsonObject &object, FieldData &field)
{
    const QJsonValue kind = object.value(QStringLiteral("kind"));
    // The kind may be a name or a number. A name that is not in kKindNames gives -1 and is refused
    // just below.
    field.shapetype = kind.isString() ? kindFromName(kind.toString()) : kind.toInt(-1);
    if (field.shapetype < 0 || field.shapetype > 7) return QStringLiteral("unknown kind");
    // When index is absent, kind 1 (counter) defaults to 1 and every other kind to 0.
    field.index = object.value(QStringLiteral("index")).toInt(field.shapetype == 1 ? 1 : 0);
    field.x = object.contains(QStringLiteral("x")) ? object.value(QStringLiteral("x")).toInt()
                                                   : object.value(QStringLiteral("dotX")).toInt() * 9;
    field.y = object.contains(QStringLiteral("y")) ? object.value(QStringLiteral("y")).toInt()
                                                   : object.value(QStringLiteral("dotY")).toInt() * 9;
    const QJsonObject font = object.value(QStringLiteral("font")).toObject();
    field.fontFile = font.value(QStringLiteral("file")).toString();
    field.fontFamily = font.value(QStringLiteral("family")).toString();
    field.fontStyle = font.value(QStringLiteral("style")).toString();
    field.faceIndex = font.value(QStringLiteral("faceIndex")).toInt();
    field.fontSize = font.value(QStringLiteral("size")).toInt();
    field.bitmapFont = font.value(QStringLiteral("bitmap")).toBool() ? 1 : 0;
    field.fontListPosition = font.value(QStringLiteral("listPosition")).toInt();
    field.charSpacing = font.value(QStringLiteral("spacing")).toInt();
    const double widthFactor = font.value(QStringLiteral("widthFactor")).toDouble(1.0);
    // Written as a negated comparison so that NaN, for which the comparison is false, is refused
    // as well.
    if (!(std::abs(widthFactor) <= 100)) return QStringLiteral("width factor out of range");
    field.widthFactor = float(widthFactor);
    field.characters = object.value(QStringLiteral("characters")).toString();
    field.text = object.value(QStringLiteral("text")).toString();
    // Keys that are absent leave numbers at 0 and strings empty, except lastValue, which falls
    // back to kNoLastValue.
    field.lastValue = object.value(QStringLiteral("lastValue")).toInt(FieldData::kNoLastValue);
    const QJsonObject picture = object.value(QStringLiteral("picture")).toObject();
    if (!picture.isEmpty()) {
        const int width = picture.value(QStringLiteral("width")).toInt();
        const int height = picture.value(QStringLiteral("height")).toInt();
        const QByteArray pixels =
            QByteArray::fromBase64(picture.value(QStringLiteral("argb")).toString().toLatin1());
        // The product is computed in qint64 so large dimensions cannot overflow int before the
        // comparison; row offsets below use qint64 for the same reason.
        if (width <= 0 || height <= 0 || qint64(width) * height * 4 != pixels.size())
            return QStringLiteral("picture size does not match its pixels");
        QImage image(width, height, QImage::Format_ARGB32);
        // A null image means the pixel buffer could not be allocated.
        if (image.isNull()) return QStringLiteral("picture too large");
        for (int row = 0; row < height; ++row)
            std::memcpy(image.scanLine(row), pixels.constData() + qint64(row) * width * 4,
                        std::size_t(width) * 4);
        field.picture = image;
    }
    return QString();
}

} // namespace

int kindFromName(const QString &name)
{
    for (int kind = 0; kind < 8; ++kind) {
        if (name == QLatin1String(kKindNames[kind])) return kind;
    }
    return -1;
}

QString kindName(int kind)
{
    // An out-of-range kind is written as its decimal text, e.g. 9 gives "9". fieldFromJson then
    // reads it as a name, so it is refused rather than round-tripped.
    return kind >= 0 && kind < 8 ? QString::fromLatin1(kKindNames[kind]) : QString::number(kind);
}

QJsonObject toJson(const MessageContent &content)
{
    const StoreInfo &store = content.storeinfo;
    QJsonObject json;
    json[QStringLiteral("print")] = readRecord(&store.print, printMembers());
    // "fields" is only informative; fromJson never reads it back.
    json[QStringLiteral("counts")] = QJsonObject{
        {QStringLiteral("counternum"), store.counternum}, {QStringLiteral("datetimenum"), store.datetimenum},
        {QStringLiteral("shiftnum"), store.shiftnum},     {QStringLiteral("barcodenum"), store.barcodenum},
        {QStringLiteral("rcodenum"), store.rcodenum},     {QStringLiteral("fields"), content.fields.size()}};
    json[QStringLiteral("counterBlock")] =
        QJsonArray{content.counterBlock[0], content.counterBlock[1], content.counterBlock[2]};

    auto counterInUse = [](const CounterRecord &record, int) { return record.inUse != 0; };
    QJsonArray counters = recordList(store.counterinfo, 2, 1, "number", counterMembers(), counterInUse);
    // The extended block holds counters 3..10 from its third record on.
    auto extendedInUse = [](const CounterRecord &record, int i) { return i >= 2 && record.inUse != 0; };
    for (const QJsonValue &extended :
         recordList(content.excounterinfo, kCounterBlockCount, 1, "number", counterMembers(), extendedInUse))
        counters.append(extended);
    json[QStringLiteral("counters")] = counters;
    json[QStringLiteral("barcodeCounters")] =
        recordList(content.barcounterinfo, kCounterBlockCount, 1, "number", counterMembers(), counterInUse);
    json[QStringLiteral("dateTimes")] =
        recordList(store.datetimeinfo, kDateTimeCount, 0, "index", dateTimeMembers(),
                   [](const DateTimeRecord &r, int) { return r.inUse != 0; });
    json[QStringLiteral("shifts")] = recordList(store.shiftinfo, kShiftCount, 0, "index", shiftMembers(),
                                                [](const ShiftRecord &r, int) { return r.inUse != 0; });
    json[QStringLiteral("dataSources")] =
        recordList(store.rcode, kDataSourceCount, 0, "index", dataSourceMembers(),
                   [](const DataSourceRecord &r, int) { return r.inuse != 0; });
    json[QStringLiteral("barcodes")] =
        recordList(content.Bcodeall, kBarcodeCount, 0, "index", barcodeMembers(),
                   [](const BarcodeRecord &r, int) { return r.inUse != 0; });
    // A custom date record is in use when anything was stored in it.
    json[QStringLiteral("customDates")] =
        recordList(content.customdateinfo, kCustomDateCount, 0, "index", customDateMembers(),
                   [](const CustomDateRecord &r, int) { return nonZero(&r, sizeof r); });
    json[QStringLiteral("hasDateStrings")] = content.hasDateStrings;
    json[QStringLiteral("usbData")] = readRecord(&content.usb_autodata, usbMembers());

    QJsonArray fields;
    for (const FieldData &field : content.fields)
        fields.append(fieldToJson(field));
    json[QStringLiteral("fields")] = fields;

    // Whole blocks are carried so that bytes no member names, such as records not in use, survive
    // a round trip.
    json[QStringLiteral("raw")] = QJsonObject{
        {QStringLiteral("storeinfo"), toBase64(&store, sizeof store)},
        {QStringLiteral("usb_autodata"), toBase64(&content.usb_autodata, sizeof content.usb_autodata)},
        {QStringLiteral("Bcodeall"), toBase64(content.Bcodeall, sizeof content.Bcodeall)},
        {QStringLiteral("barcounterinfo"), toBase64(content.barcounterinfo, sizeof content.barcounterinfo)},
        {QStringLiteral("customdateinfo"), toBase64(content.customdateinfo, sizeof content.customdateinfo)},
        {QStringLiteral("excounterinfo"), toBase64(content.excounterinfo, sizeof content.excounterinfo)}};
    return json;
}

QString fromJson(const QJsonObject &json, MessageContent &content)
{
    StoreInfo &store = content.storeinfo;
    const QJsonObject raw = json.value(QStringLiteral("raw")).toObject();
    // All six decodes are evaluated before any result is checked. A block may therefore be
    // overwritten even when an earlier one is refused.
    for (const QString &problem :
         {fromBase64(raw, "storeinfo", &store, sizeof store),
          fromBase64(raw, "usb_autodata", &content.usb_autodata, sizeof content.usb_autodata),
          fromBase64(raw, "Bcodeall", content.Bcodeall, sizeof content.Bcodeall),
          fromBase64(raw, "barcounterinfo", content.barcounterinfo, sizeof content.barcounterinfo),
          fromBase64(raw, "customdateinfo", content.customdateinfo, sizeof content.customdateinfo),
          fromBase64(raw, "excounterinfo", content.excounterinfo, sizeof content.excounterinfo)}) {
        if (!problem.isEmpty()) return problem;
    }

    QString problem =
        writeRecord(json.value(QStringLiteral("print")).toObject(), &store.print, printMembers());
    if (!problem.isEmpty()) return QStringLiteral("print: ") + problem;
    const QJsonObject counts = json.value(QStringLiteral("counts")).toObject();
    // An absent count keeps the value restored from "raw".
    store.counternum = counts.value(QStringLiteral("counternum")).toInt(store.counternum);
    store.datetimenum = counts.value(QStringLiteral("datetimenum")).toInt(store.datetimenum);
    store.shiftnum = counts.value(QStringLiteral("shiftnum")).toInt(store.shiftnum);
    store.barcodenum = counts.value(QStringLiteral("barcodenum")).toInt(store.barcodenum);
    store.rcodenum = counts.value(QStringLiteral("rcodenum")).toInt(store.rcodenum);
    const QJsonArray counterBlock = json.value(QStringLiteral("counterBlock")).toArray();
    for (int i = 0; i < 3 && i < counterBlock.size(); ++i)
        content.counterBlock[i] = counterBlock.at(i).toInt();

    // Counters 1 and 2 live in the message record, 3..10 in the extended block.
    QJsonArray messageCounters, extendedCounters;
    // A counter whose number is missing reads 0 here and goes to the message list. applyList then
    // reads its number as -1 and reports it out of range. Number 3 lands in excounterinfo[2],
    // matching where toJson read it from.
    for (const QJsonValue &value : json.value(QStringLiteral("counters")).toArray())
        (value.toObject().value(QStringLiteral("number")).toInt() <= 2 ? messageCounters : extendedCounters)
            << value;
    // Every entry is evaluated in order while the array is built, so all lists are written before
    // any problem is checked. The first non-empty problem is the one returned.
    const struct
    {
        QString problem;
    } steps[] = {
        {applyList(QJsonObject{{QStringLiteral("counters"), messageCounters}}, "counters", store.counterinfo,
                   2, 1, "number", counterMembers())},
        {applyList(QJsonObject{{QStringLiteral("counters"), extendedCounters}}, "counters",
                   content.excounterinfo, kCounterBlockCount, 1, "number", counterMembers())},
        {applyList(json, "barcodeCounters", content.barcounterinfo, kCounterBlockCount, 1, "number",
                   counterMembers())},
        {applyList(json, "dateTimes", store.datetimeinfo, kDateTimeCount, 0, "index", dateTimeMembers())},
        {applyList(json, "shifts", store.shiftinfo, kShiftCount, 0, "index", shiftMembers())},
        {applyList(json, "dataSources", store.rcode, kDataSourceCount, 0, "index", dataSourceMembers())},
        {applyList(json, "barcodes", content.Bcodeall, kBarcodeCount, 0, "index", barcodeMembers())},
        {applyList(json, "customDates", content.customdateinfo, kCustomDateCount, 0, "index",
                   customDateMembers())},
        {writeRecord(json.value(QStringLiteral("usbData")).toObject(), &content.usb_autodata, usbMembers())},
    };
    for (const auto &step : steps) {
        if (!step.problem.isEmpty()) return step.problem;
    }

    // Fields are replaced as a whole. On a failing field, content keeps the fields before it, and
    // content is left partly updated whenever a problem is returned.
    content.fields.clear();
    const QJsonArray fields = json.value(QStringLiteral("fields")).toArray();
    for (int i = 0; i < fields.size(); ++i) {
        FieldData field;
        problem = fieldFromJson(fields.at(i).toObject(), field);
        if (!problem.isEmpty()) return QStringLiteral("field %1: %2").arg(i).arg(problem);
        content.fields.append(field);
    }
    return QString();
}

} // namespace messagejson
