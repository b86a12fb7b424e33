// cijtool records --json: every record's size and the offsets of its named
// members, read from the structs themselves, for checking interoperability.

#include "app/records.h"
#include "cli/command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The layout of one named member: its name as written in the source, its byte offset from the
// start of its record, and its byte size.
struct Member
{
    const char *name;
    std::size_t offset;
    std::size_t size;
};

// Turns the member token into its name and uses offsetof for the offset and sizeof on the member
// for the size, so an array member reports the size of the whole array; a char member declared
// with 20 elements gives size 20.
#define MEMBER(type, member) Member{#member, offsetof(type, member), sizeof(type::member)}

// Builds the JSON for one record; for a block of records, size is the whole block, count and
// recordSize describe one element, and the member offsets are measured within one element.
QJsonObject describe(const char *name, std::size_t size, std::initializer_list<Member> members,
                     int count = 1, std::size_t recordSize = 0)
{
    QJsonObject record;
    record[QStringLiteral("name")] = QString::fromLatin1(name);
    record[QStringLiteral("size")] = qint64(size);
    // count and recordSize appear only for blocks of more than one record, so a recordSize passed
    // with count 1 is dropped.
    if (count > 1) {
        record[QStringLiteral("count")] = count;
        record[QStringLiteral("recordSize")] = qint64(recordSize);
    }
    QJsonArray list;
    // Members are listed in the order given, not sorted by offset.
    for (const Member &member : members) {
        list.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(member.name)},
                                {QStringLiteral("offset"), qint64(member.offset)},
                                {QStringLiteral("size"), qint64(member.size)}});
    }
    record[QStringLiteral("members")] = list;
    return record;
}

// Lists every record in a fixed order; for each block, the size passed is the element size times
// its count, which matches the count and recordSize given beside it.
QJsonArray allRecords()
{
    QJsonArray records;
    records.append(describe(
        "storeinfo", sizeof(StoreInfo),
        {MEMBER(StoreInfo, print), MEMBER(StoreInfo, counternum), MEMBER(StoreInfo, datetimenum),
         MEMBER(StoreInfo, shiftnum), MEMBER(StoreInfo, datetimeinfo), MEMBER(StoreInfo, counterinfo),
         MEMBER(StoreInfo, shiftinfo), MEMBER(StoreInfo, barcodenum), MEMBER(StoreInfo, rcodenum),
         MEMBER(StoreInfo, rcode)}));
    records.append(describe(
        "printpara", sizeof(printpara),
        {MEMBER(printpara, d_zigao), MEMBER(printpara, delaymode), MEMBER(printpara, encoder_rem),
         MEMBER(printpara, encoder_pow), MEMBER(printpara, d_mode), MEMBER(printpara, d_font),
         MEMBER(printpara, d_orient), MEMBER(printpara, d_traverse), MEMBER(printpara, d_delay),
         MEMBER(printpara, d_spleed), MEMBER(printpara, d_width), MEMBER(printpara, bm_xxjj),
         MEMBER(printpara, gd_count), MEMBER(printpara, gd_delay), MEMBER(printpara, gd_mode),
         MEMBER(printpara, current_countNum1), MEMBER(printpara, current_countNum2),
         MEMBER(printpara, product_countNum), MEMBER(printpara, d_repeat)}));
    records.append(describe("systeminfo", sizeof(SystemInfo),
                            {MEMBER(SystemInfo, languageCode), MEMBER(SystemInfo, lastfilename)}));
    records.append(describe("usb_autodata", sizeof(UsbAutoData),
                            {MEMBER(UsbAutoData, name), MEMBER(UsbAutoData, curlineindex),
                             MEMBER(UsbAutoData, alllinenum), MEMBER(UsbAutoData, autodelete),
                             MEMBER(UsbAutoData, printtimes), MEMBER(UsbAutoData, cycleprint)}));
    // One member list serves excounterinfo, barcounterinfo and counterinfo, so all three report
    // the same CounterRecord layout.
    const std::initializer_list<Member> counterMembers = {
        MEMBER(CounterRecord, start),     MEMBER(CounterRecord, end),       MEMBER(CounterRecord, current),
        MEMBER(CounterRecord, step),      MEMBER(CounterRecord, noPrint),   MEMBER(CounterRecord, padding),
        MEMBER(CounterRecord, recall),    MEMBER(CounterRecord, direction), MEMBER(CounterRecord, alignment),
        MEMBER(CounterRecord, letterN),   MEMBER(CounterRecord, trigger),   MEMBER(CounterRecord, resetTime),
        MEMBER(CounterRecord, inUse),     MEMBER(CounterRecord, imageCurrent),
        MEMBER(CounterRecord, savedCurrent)};
    // excounterinfo and barcounterinfo are each kCounterBlockCount CounterRecords laid out one
    // after another.
    records.append(describe("excounterinfo", sizeof(CounterRecord) * kCounterBlockCount, counterMembers,
                            kCounterBlockCount, sizeof(CounterRecord)));
    records.append(describe("barcounterinfo", sizeof(CounterRecord) * kCounterBlockCount, counterMembers,
                            kCounterBlockCount, sizeof(CounterRecord)));
    records.append(describe(
        "Bcodeall", sizeof(BarcodeRecord) * kBarcodeCount,
        {MEMBER(BarcodeRecord, inUse), MEMBER(BarcodeRecord, counternum), MEMBER(BarcodeRecord, datetimenum),
         MEMBER(BarcodeRecord, shiftnum), MEMBER(BarcodeRecord, symbology), MEMBER(BarcodeRecord, printerText),
         MEMBER(BarcodeRecord, editorText), MEMBER(BarcodeRecord, previewData), MEMBER(BarcodeRecord, height),
         MEMBER(BarcodeRecord, borderType), MEMBER(BarcodeRecord, borderWidth), MEMBER(BarcodeRecord, option2),
         MEMBER(BarcodeRecord, option1), MEMBER(BarcodeRecord, inputMode), MEMBER(BarcodeRecord, whitespace),
         MEMBER(BarcodeRecord, scale), MEMBER(BarcodeRecord, option3), MEMBER(BarcodeRecord, hideText),
         MEMBER(BarcodeRecord, dotSize), MEMBER(BarcodeRecord, dateEntries),
         MEMBER(BarcodeRecord, counterEntries), MEMBER(BarcodeRecord, shiftEntries),
         MEMBER(BarcodeRecord, usbEntries), MEMBER(BarcodeRecord, netEntries),
         MEMBER(BarcodeRecord, sourceCount), MEMBER(BarcodeRecord, hrtFont)},
        kBarcodeCount, sizeof(BarcodeRecord)));
    records.append(describe(
        "customdateinfo", sizeof(CustomDateRecord) * kCustomDateCount,
        {MEMBER(CustomDateRecord, monthOffset), MEMBER(CustomDateRecord, monthNames),
         MEMBER(CustomDateRecord, monthCodes), MEMBER(CustomDateRecord, shortMonthNames),
         MEMBER(CustomDateRecord, weekdayNames), MEMBER(CustomDateRecord, weekdayCodes),
         MEMBER(CustomDateRecord, shortWeekdayNames), MEMBER(CustomDateRecord, digitSubstitutes),
         MEMBER(CustomDateRecord, weekDigitSwitch), MEMBER(CustomDateRecord, dateDigitSwitch),
         MEMBER(CustomDateRecord, timeDigitSwitch), MEMBER(CustomDateRecord, startOfDay),
         MEMBER(CustomDateRecord, midnightSwitch), MEMBER(CustomDateRecord, firstDayName),
         MEMBER(CustomDateRecord, firstDayIndex), MEMBER(CustomDateRecord, firstWeek),
         MEMBER(CustomDateRecord, am), MEMBER(CustomDateRecord, pm), MEMBER(CustomDateRecord, amChars),
         MEMBER(CustomDateRecord, pmChars), MEMBER(CustomDateRecord, hourCodes)},
        kCustomDateCount, sizeof(CustomDateRecord)));
    records.append(describe("datetimeinfo", sizeof(DateTimeRecord),
                            {MEMBER(DateTimeRecord, dayOffset), MEMBER(DateTimeRecord, startSeconds),
                             MEMBER(DateTimeRecord, hold), MEMBER(DateTimeRecord, midnight),
                             MEMBER(DateTimeRecord, code), MEMBER(DateTimeRecord, kind),
                             MEMBER(DateTimeRecord, imageCurrent), MEMBER(DateTimeRecord, inUse)}));
    // counterinfo is a single CounterRecord: with the default count of 1 its JSON has no count or
    // recordSize.
    records.append(describe("counterinfo", sizeof(CounterRecord), counterMembers));
    records.append(describe("shiftinfo", sizeof(ShiftRecord),
                            {MEMBER(ShiftRecord, count), MEMBER(ShiftRecord, shifts),
                             MEMBER(ShiftRecord, imageCurrent), MEMBER(ShiftRecord, inUse)}));
    records.append(describe("rcode", sizeof(DataSourceRecord),
                            {MEMBER(DataSourceRecord, kind), MEMBER(DataSourceRecord, subindex),
                             MEMBER(DataSourceRecord, inuse), MEMBER(DataSourceRecord, netip),
                             MEMBER(DataSourceRecord, showtext), MEMBER(DataSourceRecord, maxlen),
                             MEMBER(DataSourceRecord, barcode)}));
    return records;
}

// Looks only for --json and ignores every other argument; without it, each record prints as its
// name and size, followed by one indented line per member giving its offset and name.
int runRecords(const QStringList &arguments)
{
    const QJsonArray records = allRecords();
    if (arguments.contains(QLatin1String("--json"))) {
        // The JSON form carries everything describe() built, including member sizes, count and
        // recordSize, which the text form leaves out.
        cliOut() << QJsonDocument(records).toJson(QJsonDocument::Indented);
        return 0;
    }
    for (const QJsonValue &value : records) {
        const QJsonObject record = value.toObject();
        cliOut() << record.value(QStringLiteral("name")).toString() << ' '
                 << record.value(QStringLiteral("size")).toInt() << '\n';
        for (const QJsonValue &member : record.value(QStringLiteral("members")).toArray())
            cliOut() << "  " << member.toObject().value(QStringLiteral("offset")).toInt() << ' '
                     << member.toObject().value(QStringLiteral("name")).toString() << '\n';
    }
    return 0;
}

} // namespace

// Registers the command under the name records with its help line.
CIJ_COMMAND("records", "print the message records' sizes and member offsets (--json)", runRecords);
