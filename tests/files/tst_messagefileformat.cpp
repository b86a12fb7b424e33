// The message file layout: exact offsets, byte-identical round trips and
// the refusal of damaged or hostile files.

#include "files/messagefileformat.h"
#include "files/messagetext.h"
#include "messagesamples.h"

#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <functional>

namespace {
// Block lengths and offsets in the file are big-endian 32-bit integers; this reads one at a byte
// offset.
qint32 intAt(const QByteArray &bytes, int at)
{
    return qFromBigEndian<qint32>(bytes.constData() + at);
}
void putInt(QByteArray &bytes, int at, qint32 value)
{
    qToBigEndian<qint32>(value, bytes.data() + at);
}
// Copies a record's in-memory bytes back into the file, so the tests can damage one field of a
// record as laid out in memory.
template <typename T> void putRaw(QByteArray &bytes, int at, const T &value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The smallest good message: print parameters the checks accept and one text field holding "ABC".
MessageContent oneTextField()
{
    MessageContent content;
    content.storeinfo.print = samples::validPrint();
    content.fields << samples::textField(QStringLiteral("ABC"));
    return content;
}

using Damage = std::function<void(QByteArray &)>;
} // namespace

// Registered so that a damage function can be a QTest data column.
Q_DECLARE_METATYPE(Damage)

class MessageFileFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void oneTextFieldLayout()
    {
        MessageContent content = oneTextField();
        // Whatever the dynamic records hold, the layout stays.
        content.storeinfo.datetimeinfo[3].inUse = 1;
        content.excounterinfo[4].current = 12345;
        const QByteArray file = MessageFileFormat::encode(content);
        QCOMPARE(file.size(), 102488);
        // Offset 0 holds the length of the print record block, which starts at 4, so that block
        // ends at 4 + 4384 = 4388.
        QCOMPARE(intAt(file, 0), 4384);
        QCOMPARE(intAt(file, 4388), 4);
        QCOMPARE(intAt(file, 4396), 140);
        QCOMPARE(intAt(file, 4540), 4);
        QCOMPARE(intAt(file, 6000), 12);
        // Offset 9000 holds the field count and 9004 the first record's length, so the record
        // fills 9008 to 9008 + 648 = 9656.
        QCOMPARE(intAt(file, 9000), 1);
        QCOMPARE(intAt(file, 9004), 648);
        // The word at 7000 gives where the block after the fields starts: 9004 + 4 + 648 + 1000
        // zero bytes = 10656.
        QCOMPARE(intAt(file, 7000), 10656);
        QCOMPARE(intAt(file, 7110), 80972);
        QCOMPARE(intAt(file, 7120), 100116);
        QCOMPARE(intAt(file, 10656), 67440);
        QCOMPARE(intAt(file, 10656 + 4 + 67440), 2368);
        QCOMPARE(intAt(file, 80972), 18640);
        // The last block ends exactly at the end of the file: 100116 + 4 + 2368 = 102488.
        QCOMPARE(intAt(file, 100116), 2368);
        // Divider block: 2^4 + 3 - 1, little-endian inside its block.
        QCOMPARE(qFromLittleEndian<qint32>(file.constData() + 4544), 18);
        // Gaps are zero.
        QCOMPARE(file.mid(4548, 6000 - 4548), QByteArray(6000 - 4548, '\0'));
        // The 106 bytes after the word at 7000 stay zero up to the word at 7110.
        QCOMPARE(file.mid(7004, 106), QByteArray(106, '\0'));
        // 1000 zero bytes follow the field record, from 9656 up to 10656.
        QCOMPARE(file.mid(9656, 1000), QByteArray(1000, '\0'));
        // The field record: position of the characters and the last value.
        QCOMPARE(file.mid(9008 + 84, 4), QByteArray("ABC\0", 4));
        // Values inside a record are little-endian, unlike the block words around it.
        QCOMPARE(qFromLittleEndian<qint32>(file.constData() + 9008 + 600), 999999999);
    }

    void pictureFollowsItsRecord()
    {
        MessageContent content = oneTextField();
        FieldData bitmap = samples::textField(QStringLiteral("bmp"));
        bitmap.shapetype = 4;
        bitmap.picture = QImage(2, 1, QImage::Format_ARGB32);
        bitmap.picture.setPixel(0, 0, 0xFF112233u);
        bitmap.picture.setPixel(1, 0, 0x80FFFFFFu);
        content.fields = {bitmap};
        const QByteArray file = MessageFileFormat::encode(content);
        // A 2×1 picture adds 2 × 1 × 4 = 8 bytes, so the record grows to 656.
        QCOMPARE(intAt(file, 9004), 648 + 8);
        // The picture's byte count sits at 636, its width at 640 and its height at 644; its pixels
        // follow from 648 as little-endian 32-bit ARGB values.
        QCOMPARE(qFromLittleEndian<qint32>(file.constData() + 9008 + 636), 8);
        QCOMPARE(qFromLittleEndian<qint32>(file.constData() + 9008 + 640), 2);
        QCOMPARE(qFromLittleEndian<qint32>(file.constData() + 9008 + 644), 1);
        QCOMPARE(qFromLittleEndian<quint32>(file.constData() + 9008 + 648), 0xFF112233u);
        QCOMPARE(qFromLittleEndian<quint32>(file.constData() + 9008 + 652), 0x80FFFFFFu);
        // Everything after the record moves by the same 8 bytes: 9004 + 4 + 656 + 1000 = 10664.
        QCOMPARE(intAt(file, 7000), 9004 + 4 + 656 + 1000);
    }

    // write, read, write: byte-identical, and the decoded message equals the original.
    void roundTripEveryKind()
    {
        const MessageContent original = samples::everyKind();
        const QByteArray first = MessageFileFormat::encode(original);
        MessageContent read;
        QCOMPARE(MessageFileFormat::decode(first, read), QString());
        QCOMPARE(read.fields.size(), original.fields.size());
        for (int i = 0; i < read.fields.size(); ++i)
            QVERIFY2(read.fields.at(i) == original.fields.at(i), qPrintable(QString::number(i)));
        // The records are compared byte by byte, so every byte of them has to come back from the
        // file unchanged.
        QCOMPARE(std::memcmp(&read.storeinfo, &original.storeinfo, sizeof read.storeinfo), 0);
        QCOMPARE(std::memcmp(read.Bcodeall, original.Bcodeall, sizeof read.Bcodeall), 0);
        QCOMPARE(std::memcmp(read.barcounterinfo, original.barcounterinfo, sizeof read.barcounterinfo), 0);
        QCOMPARE(std::memcmp(read.customdateinfo, original.customdateinfo, sizeof read.customdateinfo), 0);
        QCOMPARE(std::memcmp(read.excounterinfo, original.excounterinfo, sizeof read.excounterinfo), 0);
        QVERIFY(read.hasDateStrings);
        // Writing what was read must give the first file byte for byte.
        QCOMPARE(MessageFileFormat::encode(read), first);
    }

    void textSlots_data()
    {
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QString>("expected");
        const QString han = QStringLiteral("批");
        QTest::newRow("ascii") << QStringLiteral("Lot 42") << QStringLiteral("Lot 42");
        QTest::newRow("chinese") << QStringLiteral("生产日期 2026") << QStringLiteral("生产日期 2026");
        // A characters slot holds 499 bytes and a zero byte after them, so a 500th byte is cut
        // off.
        QTest::newRow("499 bytes fit") << QString(499, QLatin1Char('a')) << QString(499, QLatin1Char('a'));
        QTest::newRow("500 bytes are cut")
            << QString(500, QLatin1Char('a')) << QString(499, QLatin1Char('a'));
        // 249 two-byte characters take 498 bytes; the 250th would split at 499 and is dropped whole.
        QTest::newRow("cut on a character")
            << QStringLiteral("a") + han.repeated(250) << QStringLiteral("a") + han.repeated(249);
        // A character the code page can't hold is written as '?'.
        QTest::newRow("outside the code page") << QStringLiteral("a\u0905b") << QStringLiteral("a?b");
    }
    void textSlots()
    {
        QFETCH(QString, characters);
        QFETCH(QString, expected);
        MessageContent content = oneTextField();
        content.fields[0].characters = characters;
        // The text is 3 + 40 × 2 = 83 bytes in UTF-8, and only whole characters are kept: 3 + 14 ×
        // 2 = 31 bytes come back.
        content.fields[0].text = QStringLiteral("12 ") + QString(40, QChar(0x00E9)); // 2 bytes each in UTF-8
        const QByteArray file = MessageFileFormat::encode(content);
        // Byte 499 of the slot stays zero whatever the characters are.
        QCOMPARE(file.at(9008 + 84 + 499), '\0');
        MessageContent read;
        QCOMPARE(MessageFileFormat::decode(file, read), QString());
        QCOMPARE(read.fields[0].characters, expected);
        QCOMPARE(read.fields[0].text, QStringLiteral("12 ") + QString(14, QChar(0x00E9)));
    }

    void missingDateStringBlock()
    {
        QByteArray file = MessageFileFormat::encode(samples::everyKind());
        // With the date string block's offset at zero the file still reads, but without date
        // strings, and the custom date records stay zero.
        putInt(file, 7110, 0);
        MessageContent read;
        QCOMPARE(MessageFileFormat::decode(file, read), QString());
        QVERIFY(!read.hasDateStrings);
        QCOMPARE(read.customdateinfo[0].firstDayIndex, 0);
    }

    void optionalBlocksOfOldFiles()
    {
        QByteArray file = MessageFileFormat::encode(samples::everyKind());
        // Offset 9000 points back at the field count and -5 is negative; both blocks are read as
        // absent, while the 11 fields still load.
        putInt(file, 7000, 9000);
        putInt(file, 7120, -5);
        MessageContent read;
        QCOMPARE(MessageFileFormat::decode(file, read), QString());
        QCOMPARE(read.Bcodeall[0].inUse, uint8_t(0));
        QCOMPARE(read.excounterinfo[2].inUse, uint8_t(0));
        QCOMPARE(read.fields.size(), 11);
    }

    void refused_data()
    {
        QTest::addColumn<Damage>("damage");
        // The first rows cut the file at or inside each block, from no bytes at all to the last
        // byte.
        QTest::newRow("8000 bytes") << Damage([](QByteArray &f) { f.truncate(8000); });
        QTest::newRow("empty") << Damage([](QByteArray &f) { f.clear(); });
        QTest::newRow("record only") << Damage([](QByteArray &f) { f.truncate(4388); });
        QTest::newRow("5999 bytes") << Damage([](QByteArray &f) { f.truncate(5999); });
        QTest::newRow("7112 bytes") << Damage([](QByteArray &f) { f.truncate(7112); });
        QTest::newRow("cut in the last block") << Damage([](QByteArray &f) { f.chop(1); });
        QTest::newRow("cut in the fields") << Damage([](QByteArray &f) { f.truncate(9500); });
        // Copies the print record out of the file from offset 4, just after its length word,
        // changes one value and writes it back.
        auto print = [](std::function<void(printpara &)> change) {
            return Damage([change](QByteArray &f) {
                printpara p;
                std::memcpy(&p, f.constData() + 4, sizeof p);
                change(p);
                putRaw(f, 4, p);
            });
        };
        // Each value below is just outside the range the decoder accepts for that parameter.
        QTest::newRow("gd_count 0") << print([](printpara &p) { p.gd_count = 0; });
        QTest::newRow("gd_count 256") << print([](printpara &p) { p.gd_count = 256; });
        QTest::newRow("d_font 16") << print([](printpara &p) { p.d_font = 16; });
        QTest::newRow("d_zigao 101") << print([](printpara &p) { p.d_zigao = 101; });
        QTest::newRow("delaymode 4") << print([](printpara &p) { p.delaymode = 4; });
        QTest::newRow("d_mode 11") << print([](printpara &p) { p.d_mode = 11; });
        QTest::newRow("d_delay 5001") << print([](printpara &p) { p.d_delay = 5001; });
        QTest::newRow("d_spleed 1001") << print([](printpara &p) { p.d_spleed = 1001; });
        QTest::newRow("d_width 101") << print([](printpara &p) { p.d_width = 101; });
        QTest::newRow("bm_xxjj 60001") << print([](printpara &p) { p.bm_xxjj = 60001; });
        QTest::newRow("gd_delay 60000") << print([](printpara &p) { p.gd_delay = 60000; });
        QTest::newRow("gd_mode 2") << print([](printpara &p) { p.gd_mode = 2; });
        QTest::newRow("negative delay") << print([](printpara &p) { p.d_delay = uint32_t(-1); });
        QTest::newRow("counter 1 at 10^8") << print([](printpara &p) { p.current_countNum1 = 100000000; });
        QTest::newRow("counter 2 at 10^8") << print([](printpara &p) { p.current_countNum2 = 100000000; });
        QTest::newRow("product at 10^8") << print([](printpara &p) { p.product_countNum = 100000000; });
        // One less than the record's real length of 4384 is refused as well.
        QTest::newRow("record block length") << Damage([](QByteArray &f) { putInt(f, 0, 4383); });
        QTest::newRow("P1 beyond the end") << Damage([](QByteArray &f) { putInt(f, 7000, f.size() + 1); });
        // An offset inside the file still fails if the block found there doesn't fit in the bytes
        // left.
        QTest::newRow("P1 near the end") << Damage([](QByteArray &f) { putInt(f, 7000, f.size() - 100); });
        QTest::newRow("P2 beyond the end") << Damage([](QByteArray &f) { putInt(f, 7110, f.size()); });
        // An offset at the largest 32-bit value must be refused without wrapping around when its
        // length is added.
        QTest::newRow("P2 at int max") << Damage([](QByteArray &f) { putInt(f, 7110, 0x7FFFFFFF); });
        QTest::newRow("P3 beyond the end") << Damage([](QByteArray &f) { putInt(f, 7120, f.size() - 2); });
        QTest::newRow("huge field count") << Damage([](QByteArray &f) { putInt(f, 9000, 0x7FFFFFFF); });
        QTest::newRow("negative field count") << Damage([](QByteArray &f) { putInt(f, 9000, -1); });
        // 647 is one byte short of the 648 a field record needs.
        QTest::newRow("field block too short") << Damage([](QByteArray &f) { putInt(f, 9004, 647); });
        QTest::newRow("field block too long") << Damage([](QByteArray &f) { putInt(f, 9004, 0x7FFFFFF0); });
        // Finds field `number` by starting at 9004 and jumping over each record's length word and
        // body.
        auto field = [](int number, std::function<void(FieldRecord &)> change) {
            return Damage([number, change](QByteArray &f) {
                int at = 9004;
                for (int i = 0; i < number; ++i)
                    at += 4 + intAt(f, at);
                FieldRecord record;
                std::memcpy(&record, f.constData() + at + 4, sizeof record);
                change(record);
                putRaw(f, at + 4, record);
            });
        };
        // Field 0 is text; kind 8 and kind -1 are both unknown.
        QTest::newRow("unknown kind") << field(0, [](FieldRecord &r) { r.shapetype = 8; });
        QTest::newRow("negative kind") << field(0, [](FieldRecord &r) { r.shapetype = -1; });
        // Fields 3, 5, 6, 9 and 10 carry an index, and each value here is just outside what their
        // kind allows.
        QTest::newRow("counter 0") << field(3, [](FieldRecord &r) { r.index = 0; });
        QTest::newRow("counter 11") << field(3, [](FieldRecord &r) { r.index = 11; });
        QTest::newRow("date/time 16") << field(5, [](FieldRecord &r) { r.index = 16; });
        QTest::newRow("shift 4") << field(6, [](FieldRecord &r) { r.index = 4; });
        QTest::newRow("data source 20") << field(9, [](FieldRecord &r) { r.index = 20; });
        QTest::newRow("barcode 20") << field(10, [](FieldRecord &r) { r.index = 20; });
        // A width factor must be a finite, sane number; NaN and 1e30 both fail.
        QTest::newRow("width factor NaN") << field(0, [](FieldRecord &r) { r.widthFactor = std::nanf(""); });
        QTest::newRow("width factor 1e30") << field(0, [](FieldRecord &r) { r.widthFactor = 1e30f; });
        QTest::newRow("font size 2^31-1") << field(0, [](FieldRecord &r) { r.fontSize = 0x7FFFFFFF; });
        // Field 7 holds a picture; height 12 with a matching 23 × 12 × 4 = 1104 bytes needs more
        // room than the record has.
        QTest::newRow("picture larger than its block") << field(7, [](FieldRecord &r) {
            r.pictureHeight = 12;
            r.pictureBytes = 23 * 12 * 4;
        });
        // The byte count must equal width × height × 4, and 100 does not.
        QTest::newRow("picture size not w*h*4") << field(7, [](FieldRecord &r) { r.pictureBytes = 100; });
        QTest::newRow("picture size overflow") << field(7, [](FieldRecord &r) {
            r.pictureWidth = 0x40000001;
            r.pictureHeight = 1;
            r.pictureBytes = 4; // w * h * 4 wraps to 4 in 32 bits
        });
        QTest::newRow("negative picture size") << field(10, [](FieldRecord &r) { r.pictureBytes = -4; });
    }
    void refused()
    {
        QFETCH(Damage, damage);
        QByteArray file = MessageFileFormat::encode(samples::everyKind());
        damage(file);
        MessageContent read;
        // Any non-empty error string counts as a refusal.
        QVERIFY(!MessageFileFormat::decode(file, read).isEmpty());
    }

    void encoderDivider_data()
    {
        QTest::addColumn<uint>("power");
        QTest::addColumn<uint>("remainder");
        QTest::addColumn<int>("expected");
        QTest::newRow("1") << 0u << 0u << 0;
        // In the plain cases the result is 2^power + remainder - 1, e.g. 2^4 + 3 - 1 = 18; the
        // other rows fix what out-of-range inputs come to.
        QTest::newRow("2^4+3") << 4u << 3u << 18;
        QTest::newRow("2^31") << 31u << 0u << int(0x7FFFFFFF);
        QTest::newRow("power beyond 31") << 40u << 2u << 1;
        QTest::newRow("remainder 8 counts as 0") << 4u << 8u << 15;
        QTest::newRow("low byte decides") << 4u << 0x103u << int(16 + 0x103 - 1);
    }
    void encoderDivider()
    {
        QFETCH(uint, power);
        QFETCH(uint, remainder);
        QFETCH(int, expected);
        printpara print{};
        print.encoder_pow = power;
        print.encoder_rem = remainder;
        QCOMPARE(MessageFileFormat::dividerMinusOne(print), expected);
    }

    void gbkSlotCut()
    {
        // The prefix may not end between the two bytes of C5 FA, so a limit of 3 gives 2 and a
        // limit of 4 gives all 4.
        QCOMPARE(messagetext::prefixLength(QByteArray("ab\xC5\xFA", 4), 3), 2);
        QCOMPARE(messagetext::prefixLength(QByteArray("ab\xC5\xFA", 4), 4), 4);
        QCOMPARE(messagetext::prefixLength(QByteArray("ab\xC5", 3), 10), 2); // half a character at the end
        QCOMPARE(messagetext::encode(QStringLiteral("批号")), QByteArray("\xC5\xFA\xBA\xC5"));
        QCOMPARE(messagetext::decode(QByteArray("\xC5\xFA\xBA\xC5")), QStringLiteral("批号"));
    }
};

QTEST_MAIN(MessageFileFormatTest)
#include "tst_messagefileformat.moc"
