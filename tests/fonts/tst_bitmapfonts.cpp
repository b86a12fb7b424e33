/*
 * Tests the Chinese bitmap font path: strict GB2312 encoding, which record of an HZK or ASCII file
 * a character maps to at each size, the built-in 12x24 ASCII table, and the font resources shipped
 * with the program. The helpers write files whose records carry their own index in their first
 * dots and read those dots back from the looked-up QImage as a number, so a wrong record offset
 * shows up as a wrong number. Row-major sizes put the low byte at the start of row 1; the 24-dot
 * files are column-major and take it from byte 1.
 */
#include "app/codepage.h"
#include "fonts/builtin_ascii12x24.h"
#include "fonts/gb2312font.h"

#include <QFile>
#include <QtTest>

namespace {
// A file of `count` records of `length` bytes, each marked with its own
// number: the high byte at offset 0 and the low byte at `lowOffset`, which is
// the start of row 1 in row-major files (the first 8 dots of rows 0 and 1) and
// byte 1 in column-major ones (dots 0..15 of column 0).
QByteArray numberedRecords(int count, int length, int lowOffset, int mark = 0)
{
    // Worked: record 1410 is 0x0582, so 0x05 goes to offset 0 of that record and 0x82 to
    // lowOffset; mark shifts every number so a second file can be told apart.
    QByteArray bytes(count * length, '\0');
    for (int i = 0; i < count; ++i) {
        bytes[i * length] = char((i + mark) >> 8);
        bytes[i * length + lowOffset] = char((i + mark) & 0xFF);
    }
    return bytes;
}

// Reads count dots from start along step, the first dot as the most significant bit; a dot counts
// when the pixel is opaque black.
int dotsAsNumber(const QImage &glyph, QPoint start, QPoint step, int count)
{
    int number = 0;
    for (int k = 0; k < count; ++k)
        number = number << 1 | (glyph.pixel(start + step * k) == 0xFF000000u ? 1 : 0);
    return number;
}

int rowMajorNumber(const QImage &glyph)
{
    // High 8 bits from the first 8 dots of row 0, low 8 from row 1, matching numberedRecords with
    // lowOffset at the start of row 1.
    return dotsAsNumber(glyph, {0, 0}, {1, 0}, 8) << 8 | dotsAsNumber(glyph, {0, 1}, {1, 0}, 8);
}

int columnMajorNumber(const QImage &glyph)
{
    // 16 dots down column 0 cover bytes 0 and 1 of a column-major record.
    return dotsAsNumber(glyph, {0, 0}, {0, 1}, 16);
}

QByteArray shipped(const QString &name)
{
    // A resource that cannot be opened gives an empty array.
    QFile file(QStringLiteral(":/font/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int dots(const QImage &glyph)
{
    int count = 0;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            count += glyph.pixel(x, y) == 0xFF000000u ? 1 : 0;
    return count;
}
} // namespace

class BitmapFontsTest : public QObject
{
    Q_OBJECT
private slots:
    // Characters only in the wider GBK set, the euro sign and a character outside the BMP each
    // become a single question mark.
    void strictGb2312_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "A1" << QByteArray("A1");
        QTest::newRow("U+554A") << QStringLiteral("\u554A") << QByteArray("\xB0\xA1");
        QTest::newRow("U+3001") << QStringLiteral("\u3001") << QByteArray("\xA1\xA2");
        QTest::newRow("e acute, row 8") << QStringLiteral("\u00E9") << QByteArray("\xA8\xA6");
        QTest::newRow("GBK only U+4E02") << QStringLiteral("\u4E02") << QByteArray("?");
        QTest::newRow("GBK only U+9F98") << QStringLiteral("\u9F98") << QByteArray("?");
        QTest::newRow("euro") << QStringLiteral("\u20AC") << QByteArray("?");
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << QByteArray("?");
    }
    void strictGb2312()
    {
        QFETCH(QString, text);
        QTEST(codepage::encodeGb2312(text), "bytes");
    }

    // At 16, 12 and 32 records count from the first GB2312 row: U+554A is B0 A1, so (0xB0 - 0xA1)
    // * 94 + 0 = 1410. The 24-dot file starts at row 0xB0, giving record 0, and symbol rows come
    // from the separate file: U+00E9 is A8 A6, so 7 * 94 + 5.
    void hzkRecords_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("record");
        QTest::addColumn<bool>("fromSymbols");
        QTest::newRow("U+554A at 16") << 0x554Au << 16 << 1410 << false;
        QTest::newRow("U+554A at 12") << 0x554Au << 12 << 1410 << false;
        QTest::newRow("U+554A at 32") << 0x554Au << 32 << 1410 << false;
        QTest::newRow("U+554A at 24") << 0x554Au << 24 << 0 << false;
        QTest::newRow("U+4E2D at 24") << 0x4E2Du << 24 << (0xD6 - 0xA0 - 16) * 94 + (0xD0 - 0xA1) << false;
        QTest::newRow("U+3001 at 24, symbols") << 0x3001u << 24 << 1 << true;
        QTest::newRow("U+3001 at 16") << 0x3001u << 16 << 1 << false;
        QTest::newRow("U+00E9 at 24, symbols row 8") << 0xE9u << 24 << 7 * 94 + 5 << true;
    }
    void hzkRecords()
    {
        QFETCH(uint, character);
        QFETCH(int, size);
        QFETCH(int, record);
        QFETCH(bool, fromSymbols);
        gb2312font::Metrics metrics;
        QVERIFY(gb2312font::metricsFor(size, &metrics));
        // Record length over size is the bytes per row, so that offset is the start of row 1; the
        // column-major 24-dot file keeps the low byte at offset 1.
        const int lowOffset = size == 24 ? 1 : metrics.hzkBytes / size;
        const QByteArray hzk = numberedRecords(87 * 94, metrics.hzkBytes, lowOffset);
        // The symbol file tells itself apart: its records carry the number + 0x4000.
        const QByteArray marked = numberedRecords(15 * 94, 72, 1, 0x4000);
        const QImage glyph =
            gb2312font::lookup(character, size, hzk, QByteArray(), marked, &builtinAscii12x24[0][0]);
        QCOMPARE(glyph.size(), QSize(size, size));
        const int number = size == 24 ? columnMajorNumber(glyph) : rowMajorNumber(glyph);
        // The 0x4000 mark catches a record read from the wrong file, not only a wrong offset.
        QCOMPARE(number, fromSymbols ? record + 0x4000 : record);
    }

    // Record 65 at 16 and 32 means those files start at code 0; 33 at 12 means that file starts at
    // the space (65 - 32), and a tab there falls back to the space record.
    void asciiRecords_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("record");
        QTest::newRow("A at 16") << uint('A') << 16 << 65;
        QTest::newRow("A at 12") << uint('A') << 12 << 33;
        QTest::newRow("A at 32") << uint('A') << 32 << 65;
        QTest::newRow("tab at 12 is space") << uint('\t') << 12 << 0;
        QTest::newRow("tab at 16 is its own") << uint('\t') << 16 << 9;
        QTest::newRow("DEL at 32") << 127u << 32 << 127;
    }
    void asciiRecords()
    {
        QFETCH(uint, character);
        QFETCH(int, size);
        QFETCH(int, record);
        // A 32-dot glyph is 16 dots wide, two bytes per row, so the high byte of i comes first and
        // the low byte after it.
        const int bytesPerRow = size == 32 ? 2 : 1;
        const int length = bytesPerRow * size;
        // Row 0 of record i holds i (one byte per row: the low byte only).
        QByteArray asc(256 * length, '\0');
        for (int i = 0; i < 256; ++i) {
            if (bytesPerRow == 2) {
                asc[i * length] = char(i >> 8);
                asc[i * length + 1] = char(i);
            } else {
                asc[i * length] = char(i);
            }
        }
        const QImage glyph = gb2312font::lookup(character, size, QByteArray(), asc, QByteArray(), nullptr);
        // ASCII glyphs are half as wide as tall, so row 0 holds size / 2 dots.
        QCOMPARE(glyph.size(), QSize(size / 2, size));
        int number = 0;
        for (int x = 0; x < size / 2; ++x)
            number = number << 1 | (glyph.pixel(x, 0) == 0xFF000000u ? 1 : 0);
        // 6 dots wide at size 12: the top 6 bits of the byte.
        const int expected = size == 12 ? (record >> 2) : record;
        // Worked: A at 12 is record 33 and its 6 dots are the top bits of that byte, 33 >> 2 = 8.
        QCOMPARE(number, expected);
    }

    // Checks the built-in record for A byte for byte, then that lookup draws it as a 12x24
    // column-major glyph and that the space has no dots.
    void builtinTwentyFour()
    {
        const unsigned char expectedA[36] = {0x00, 0x00, 0x10, 0x00, 0x00, 0x18, 0x00, 0x80, 0x1f,
                                             0x00, 0x7c, 0x10, 0x80, 0x43, 0x00, 0xe0, 0x40, 0x00,
                                             0xe0, 0x47, 0x00, 0x00, 0x7f, 0x00, 0x00, 0xf8, 0x13,
                                             0x00, 0x80, 0x1f, 0x00, 0x00, 0x1c, 0x00, 0x00, 0x10};
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(builtinAscii12x24['A' - 32]), 36),
                 QByteArray(reinterpret_cast<const char *>(expectedA), 36));
        const QImage a =
            gb2312font::lookup('A', 24, QByteArray(), QByteArray(), QByteArray(), &builtinAscii12x24[0][0]);
        QCOMPARE(a.size(), QSize(12, 24));
        // Column 0 is 0x100000: the dot of row 20 only; rows 0..4 stay empty (A stands on rows 5..20).
        QCOMPARE(a.pixel(0, 20), 0xFF000000u);
        QCOMPARE(a.pixel(0, 19), 0u);
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 5; ++y)
                QCOMPARE(a.pixel(x, y), 0u);
        QCOMPARE(dots(gb2312font::lookup(' ', 24, {}, {}, {}, &builtinAscii12x24[0][0])), 0);
        // Codes above 128 fall back to the space; control codes have no glyph.
        QVERIFY(gb2312font::lookup('\t', 24, {}, {}, {}, &builtinAscii12x24[0][0]).isNull());
    }

    // The file holds only 10 records of 32 bytes with every dot set; record 1410 lies past its
    // end, so the glyph keeps its 16x16 size but must have no dots.
    void recordsPastTheEndAreBlank()
    {
        const QByteArray shortFile(32 * 10, '\xFF');
        const QImage glyph = gb2312font::lookup(0x554A, 16, shortFile, QByteArray(), QByteArray(), nullptr);
        QCOMPARE(glyph.size(), QSize(16, 16));
        QCOMPARE(dots(glyph), 0);
        // No such size.
        QVERIFY(gb2312font::lookup(0x554A, 20, shortFile, {}, {}, nullptr).isNull());
    }

    // U+4E02 has no GB2312 code, so its glyph must equal the question mark from the same ASC16
    // file pixel for pixel.
    void outsideGb2312DrawsQuestionMark()
    {
        const QByteArray asc = shipped(QStringLiteral("bitfont/ASC16"));
        QVERIFY(!asc.isEmpty());
        const QImage question = gb2312font::lookup('?', 16, {}, asc, {}, nullptr);
        const QImage gbkOnly = gb2312font::lookup(0x4E02, 16, shipped("bitfont/16kt.dat"), asc, {}, nullptr);
        QCOMPARE(gbkOnly, question);
        QVERIFY(dots(question) > 0);
    }

    // Loose dot bounds: enough to show a real glyph was read, and under 40 for the small U+3001
    // mark, which is read from HZK24 passed as the symbol file.
    void shippedFilesHaveTheirGlyphs()
    {
        // Through the shipped files: U+554A at 16 and 24, U+3001 at 24.
        const QImage ah16 = gb2312font::lookup(0x554A, 16, shipped("bitfont/16kt.dat"), {}, {}, nullptr);
        const QImage ah24 = gb2312font::lookup(0x554A, 24, shipped("bitfont/HZK24KT"), {}, {}, nullptr);
        const QImage comma24 =
            gb2312font::lookup(0x3001, 24, shipped("bitfont/HZK24KT"), {}, shipped("bitfont/HZK24"), nullptr);
        QCOMPARE(ah16.size(), QSize(16, 16));
        QCOMPARE(ah24.size(), QSize(24, 24));
        QVERIFY(dots(ah16) > 20);
        QVERIFY(dots(ah24) > 30);
        QVERIFY(dots(comma24) > 0);
        QVERIFY(dots(comma24) < 40);
    }
};

QTEST_GUILESS_MAIN(BitmapFontsTest)
#include "tst_bitmapfonts.moc"
