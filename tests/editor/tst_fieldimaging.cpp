/*
 * Checks how fields are turned into dot columns and preview pictures. Each case sets a font
 * through a Canvas, images a pooled field, and compares the field's columns, rows, sizes and
 * pictures with values worked out from the font's own glyphs. The cases cover bitmap and outline
 * fonts, missing characters, very wide fields split over two pictures, right-to-left order,
 * picture and barcode fields, and the dynamic kinds. Dynamic kinds take their text from the global
 * state or from sources installed with setDynamicSources, and refreshDynamic redraws them. init
 * resets the globals and clears the sources before every case, so a clock or date source from one
 * case cannot reach the next.
 */
#include "../fonts/dodfixture.h"
#include "app/globalstate.h"
#include "app/recordtext.h"
#include "editor/dynamicfieldtext.h"
#include "editor/fieldimaging.h"
#include "editor/fieldpool.h"
#include "fonts/fontconfig.h"
#include "fonts/fontconfig_set.h"
#include "fonts/fontlibrary.h"
#include "fonts/fontrenderer.h"
#include "fonts/textlayout.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds the 95 characters from space (32) to tilde (126). Dynamic-field cases pass this as the
// panel's character set, so any digit, letter or colon in generated text has a glyph.
QString printableAscii()
{
    QString text;
    for (char16_t c = 32; c <= 126; ++c)
        text.append(QChar(c));
    return text;
}

// The canvas' pair: one configuration and its renderer.
struct Canvas
{
    // The configuration and the font library both read the font resources under ":/font".
    FontConfig config{QStringLiteral(":/font")};
    FontRenderer renderer{&config};
    FontConfig_set setter;
    // The setter must be attached before image() calls apply, because apply writes the parsed
    // setting into this configuration.
    Canvas() { setter.attach(&config); }

    // A field of a kind imaged with a font setting and a text.
    FieldPtr image(const QString &setting, const QString &text, int kind = shapefield::Text, int index = 0)
    {
        // A rejected setting makes image() return a null FieldPtr. bitmapLayout checks for this
        // with QVERIFY.
        if (setter.apply(setting) != 0) return nullptr;
        config.setCharacters(text);
        FieldPtr field = makePooledField(&config, &renderer);
        // The kind and index are set before imaging because the dynamic cases rely on them to pick
        // their record, for example Counter with index 1 reads the first counter.
        field->m_shapetype = kind;
        field->m_index = index;
        fieldimaging::imageField(*field, config, renderer);
        return field;
    }
};

// Packs each pixel column of a glyph into a bitmask, with bit y set where pixel (x, y) is
// non-zero. Rows from 32 on are ignored because they do not fit. For example, pixels at rows 0 and
// 2 give 0b101 = 5. The cases compare these masks directly with the field's m_columns.
std::vector<uint32_t> glyphColumns(const QImage &glyph)
{
    std::vector<uint32_t> columns;
    for (int x = 0; x < glyph.width(); ++x) {
        uint32_t column = 0;
        for (int y = 0; y < glyph.height() && y < 32; ++y)
            column |= glyph.pixel(x, y) != 0 ? 1u << y : 0u;
        columns.push_back(column);
    }
    return columns;
}

// Counts only exact ARGB matches, so a blended edge pixel is not counted as the colour.
int countPixels(const QImage &picture, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == colour ? 1 : 0;
    return count;
}
} // namespace

class FieldImagingTest : public QObject
{
    Q_OBJECT
private slots:
    // Loads the font library once for the whole run, before any case builds a Canvas.
    void initTestCase() { FontLibrary::instance().load(QStringLiteral(":/font")); }
    void init()
    {
        globals().reset();
        fieldimaging::setDynamicSources({});
    }

    void bitmapLayout_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // The setting reads family, style, size, width factor, spacing. Each expected width is two
        // characters times (glyph width × factor + spacing): 7x5 gives (5+1)×2 = 12, factor 2
        // gives (10+1)×2 = 22, spacing 0 gives 10, factor 3 with spacing 4 gives (15+4)×2 = 38,
        // and 32x24 gives (24+1)×2 = 50.
        QTest::newRow("7x5") << "standard,Regular,7x5,1,1" << 12 << 7;
        QTest::newRow("7x5 width 2") << "standard,Regular,7x5,2,1" << 22 << 7;
        QTest::newRow("7x5 spacing 0") << "standard,Regular,7x5,1,0" << 10 << 7;
        QTest::newRow("7x5 width 3 spacing 4") << "standard,Regular,7x5,3,4" << 38 << 7;
        QTest::newRow("32x24") << "standard,Regular,32x24,1,1" << 50 << 32;
        QTest::newRow("chinese 16") << "chinese,Regular,16,1,1" << 18 << 16;
    }
    void bitmapLayout()
    {
        QFETCH(QString, setting);
        QFETCH(int, columns);
        Canvas canvas;
        FieldPtr field = canvas.image(setting, QStringLiteral("AB"));
        QVERIFY(field);
        QCOMPARE(field->m_width, columns);
        QCOMPARE(int(field->m_columns.size()), columns);
        QTEST(field->m_rows, "rows");
        // Each dot becomes a 9 × 9 preview cell, so m_size1 is nine times the dot grid. A 1 × 1
        // m_size2 and a null m_pixmap2 mean a narrow field gets no second picture.
        QCOMPARE(field->m_size1, QSize(9 * columns, 9 * field->m_rows));
        QCOMPARE(field->m_size2, QSize(1, 1));
        QVERIFY(field->m_pixmap2.isNull());
        // Each glyph column appears width-factor times, then the spacing columns.
        const int k = int(canvas.config.charWidthx());
        const int s = canvas.config.charSpacing();
        const std::vector<uint32_t> a = glyphColumns(canvas.renderer.glyphSet().glyphs.value('A').picture);
        for (size_t j = 0; j < a.size(); ++j)
            for (int m = 0; m < k; ++m)
                QCOMPARE(field->m_columns[j * size_t(k) + size_t(m)], a[j]);
        for (int g = 0; g < s; ++g)
            QCOMPARE(field->m_columns[a.size() * size_t(k) + size_t(g)], 0u);
    }

    // m_pixmap1 draws each dot as an opaque circle in its 9 × 9 cell. m_dotImage holds one pixel
    // per dot, opaque black where the column bit is set and 0 elsewhere.
    void previewCellsMatchDots()
    {
        Canvas canvas;
        FieldPtr field = canvas.image(QStringLiteral("standard,Regular,7x5,1,1"), QStringLiteral("I"));
        for (int c = 0; c < field->m_width; ++c) {
            for (int r = 0; r < field->m_rows; ++r) {
                const bool dot = field->m_columns[size_t(c)] & (1u << r);
                // The centre of the cell's 8 x 8 circle, and the free ninth row and column.
                QCOMPARE(qAlpha(field->m_pixmap1.pixel(9 * c + 4, 9 * r + 4)) == 255, dot);
                QCOMPARE(qAlpha(field->m_pixmap1.pixel(9 * c + 8, 9 * r + 8)), 0);
                QCOMPARE(field->m_dotImage.pixel(c, r) == 0xFF000000u, dot);
            }
        }
    }

    // Re-images the same field with a text containing a character the font lacks. The field is
    // then flagged with fontError and shows a 7-column cross per character plus one free column: 3
    // × 8 = 24 columns over the font's 7 rows.
    void missingCharacterShowsErrorMarks()
    {
        Canvas canvas;
        FieldPtr field = canvas.image(QStringLiteral("standard,Regular,7x5,1,1"), QStringLiteral("AB"));
        const std::vector<uint32_t> before = field->m_columns;
        canvas.config.setCharacters(QStringLiteral("A\u00E9C"));
        fieldimaging::imageField(*field, canvas.config, canvas.renderer);
        QVERIFY(field->m_glyphs.fontError);
        QCOMPARE(field->m_rows, 7);
        QCOMPARE(field->m_width, 3 * 8);
        QCOMPARE(field->m_columns, before); // the dot columns stay as they were
        QCOMPARE(field->m_size1, QSize(9 * 24, 63));
        // Red circles only.
        QVERIFY(countPixels(field->m_pixmap1, 0xFFFF0000u) > 0);
        QCOMPARE(countPixels(field->m_pixmap1, 0xFF000000u), 0);
        QCOMPARE(field->m_dotImage.pixel(0, 0), 0xFF000000u); // the mark's corner
        QCOMPARE(field->m_dotImage.pixel(3, 3), 0xFF000000u); // where the diagonals cross
        QCOMPARE(field->m_dotImage.pixel(3, 1), 0u);
        QCOMPARE(field->m_dotImage.pixel(7, 3), 0u); // one free column between marks
    }

    // 1500 characters of 24 + 1 columns exceed the cap, so the field is cut at 7000 columns. The
    // first picture holds 3600 columns (9 × 3600 = 32400 pixels). The second holds the remaining
    // 3400 (9 × 7000 − 32400 = 30600). Both are 9 × 32 = 288 high.
    void widestFieldIsCutAndSplit()
    {
        Canvas canvas;
        FieldPtr field =
            canvas.image(QStringLiteral("standard,Regular,32x24,1,1"), QString(1500, QLatin1Char('W')));
        QCOMPARE(field->m_width, 7000);
        QCOMPARE(int(field->m_columns.size()), 7000);
        QCOMPARE(field->m_size1, QSize(32400, 288));
        QCOMPARE(field->m_size2, QSize(9 * 7000 - 32400, 288));
        QCOMPARE(field->m_pixmap2.width(), 9 * 3400);
        // Column 3600 is drawn at x = 0 of the second picture.
        const uint32_t column = field->m_columns[3600];
        // Column 3600 is the first column of the second picture, so its dot r has its centre at
        // (4, 9r + 4).
        for (int r = 0; r < 32; ++r)
            QCOMPARE(qAlpha(field->m_pixmap2.pixel(4, 9 * r + 4)) == 255, bool(column & (1u << r)));
    }

    // For outline fonts, rows = ascent + descent, and the ascent is the largest glyph top. Each
    // glyph adds its picture width plus the spacing of 1.
    void outlineLayout()
    {
        Canvas canvas;
        FieldPtr ab = canvas.image(QStringLiteral("Liberation Sans,Regular,16,1,1"), QStringLiteral("AB"));
        const GlyphSet &set = canvas.renderer.glyphSet();
        const GlyphRecord a = set.glyphs.value('A');
        const GlyphRecord b = set.glyphs.value('B');
        QCOMPARE(ab->m_rows, ab->m_ascent + ab->m_descent);
        QCOMPARE(ab->m_ascent, qMax(a.top, b.top));
        QCOMPARE(ab->m_width, a.picture.width() + 1 + b.picture.width() + 1);
        // Glyph rows sit on the baseline: row (ascent - top + r).
        const std::vector<uint32_t> first = glyphColumns(a.picture);
        // Shifting by ascent − top aligns each glyph on the shared baseline. For example, with an
        // ascent of 12 and a top of 11 for A, every mask moves down one row.
        for (size_t j = 0; j < first.size(); ++j)
            QCOMPARE(ab->m_columns[j], first[j] << (ab->m_ascent - a.top));

        FieldPtr spaced =
            canvas.image(QStringLiteral("Liberation Sans,Regular,16,1,2"), QStringLiteral("A B"));
        const int rows = spaced->m_rows;
        // With spacing 2, a space takes rows / 2 columns plus the spacing. For example, 19 rows
        // give 9 + 2 = 11 columns between A and B.
        QCOMPARE(spaced->m_width, (a.picture.width() + 2) + (rows / 2 + 2) + (b.picture.width() + 2));
    }

    // É, g and j together need more than 32 rows. The field keeps only 32, so its picture is 9 ×
    // 32 = 288 high.
    void outlineRowsBeyond32AreDropped()
    {
        Canvas canvas;
        FieldPtr field =
            canvas.image(QStringLiteral("Liberation Sans,Regular,32,1,1"), QStringLiteral("\u00C9gj"));
        QVERIFY(field->m_ascent + field->m_descent > 32);
        QCOMPARE(field->m_rows, 32);
        QCOMPARE(field->m_size1.height(), 288);
    }

    void rightToLeftSequence()
    {
        // The visual sequence runs left to right. The digits keep their order after the space, and
        // the two Arabic letters come out as positional forms with the last letter first.
        const std::vector<uint32_t> sequence = textlayout::outlineSequence(QStringLiteral("\u0628\u0628 12"));
        QCOMPARE(sequence, (std::vector<uint32_t>{' ', '1', '2', 0xFE90, 0xFE91}));
    }

    // Writes four fixture files, one per positional form suffix .0 to .3, into a temporary folder
    // that serves as the font directory. The expected bits follow the pattern dodFixture gives
    // each code and form.
    void positionalFamilyIsReordered()
    {
        QTemporaryDir dir;
        for (int form = 0; form < 4; ++form) {
            QFile file(dir.filePath(QStringLiteral("12x12.DOD.%1").arg(form)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(dodFixture(12, form));
        }
        FontConfig config(dir.path());
        FontRenderer renderer(&config);
        config.setFamily(QStringLiteral("CIJ_Arabic_BM"));
        config.setBitmapFont(true);
        config.setFilename(QStringLiteral("12x12.DOD"));
        config.setCharacters(QStringLiteral("A\u0628"));
        config.setSize(12);
        // A stack shapefield works as well as a pooled one for imaging.
        shapefield field(&config, &renderer);
        fieldimaging::imageField(field, config, renderer);
        // Beh (final form, code 38) comes first on the left, then A (code 65).
        QCOMPARE(field.m_width, dodFixtureWidth(38) + 1 + dodFixtureWidth(65) + 1);
        QCOMPARE(field.m_columns[0], 1u << ((38 + 0 + 3) % 12));
        QCOMPARE(field.m_columns[size_t(dodFixtureWidth(38) + 1)], 1u << (65 % 12));
        QCOMPARE(field.m_rows, 12);
    }

    // For Bitmap fields, only opaque pure-black pixels set bits. Pixel (0, 5) is nearly black and
    // is ignored, and row 35 is past bit 31 and is dropped, leaving {0, bit 0, bit 31} over 32
    // rows.
    void pictureFields()
    {
        Canvas canvas;
        canvas.config.setCharacters(QString()); // a picture does not need the panel's text
        shapefield field(&canvas.config, &canvas.renderer);
        field.m_shapetype = shapefield::Bitmap;
        field.m_image = QImage(3, 40, QImage::Format_ARGB32);
        field.m_image.fill(0xFFFFFFFFu);
        field.m_image.setPixel(1, 0, 0xFF000000u);
        field.m_image.setPixel(2, 31, 0xFF000000u);
        field.m_image.setPixel(2, 35, 0xFF000000u); // below row 31: not stored
        field.m_image.setPixel(0, 5, 0xFF101010u);  // not black
        fieldimaging::imageField(field, canvas.config, canvas.renderer);
        QCOMPARE(field.m_columns, (std::vector<uint32_t>{0u, 1u, 1u << 31}));
        QCOMPARE(field.m_rows, 32);
        // Re-imaging the same picture as a Barcode keeps the columns but draws square modules.
        // Pixel (9, 0) is the top-left corner of column 1's cell, and it is opaque.
        field.m_shapetype = shapefield::Barcode;
        fieldimaging::imageField(field, canvas.config, canvas.renderer);
        // Barcode modules are squares: the cell's corner is filled too.
        QCOMPARE(qAlpha(field.m_pixmap1.pixel(9, 0)), 255);
        QCOMPARE(field.m_columns.size(), size_t(3));
        // A symbol with dynamic tokens is left to the printer: no columns, the preview stays.
        field.m_barcodeText = QStringLiteral("LOT{Nounter 1}");
        fieldimaging::imageField(field, canvas.config, canvas.renderer);
        QVERIFY(field.m_columns.empty());
        QCOMPARE(field.m_width, 3);
        QCOMPARE(qAlpha(field.m_pixmap1.pixel(9, 0)), 255);
    }

    // end fixes the digit count (9999 means 4 digits). Padding 1 fills with zeros instead of
    // spaces. L, R and C place the spare spaces; centring 7 in 5 digits puts two spaces on each
    // side. A value wider than end is kept whole.
    void counterText_data()
    {
        QTest::addColumn<uint>("end");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("padding");
        QTest::addColumn<char>("alignment");
        QTest::addColumn<QString>("text");
        QTest::newRow("centred") << 9999u << 42 << 0 << 'C' << " 42 ";
        QTest::newRow("left") << 9999u << 42 << 0 << 'L' << "42  ";
        QTest::newRow("right") << 9999u << 42 << 0 << 'R' << "  42";
        QTest::newRow("zeros") << 9999u << 42 << 1 << 'L' << "0042";
        QTest::newRow("centred odd") << 99999u << 7 << 0 << 'C' << "  7  ";
        QTest::newRow("full") << 99u << 99 << 0 << 'C' << "99";
        QTest::newRow("wider than end") << 9u << 123 << 1 << 'R' << "123";
    }
    void counterText()
    {
        QFETCH(uint, end);
        QFETCH(int, value);
        QFETCH(int, padding);
        QFETCH(char, alignment);
        CounterRecord counter{};
        counter.end = end;
        counter.padding = uint8_t(padding);
        counter.alignment = alignment;
        QTEST(dynamicfieldtext::counterText(counter, value), "text");
        // Counting down pads to the digits of the start value.
        counter.direction = 1;
        counter.start = end;
        counter.end = 0;
        QTEST(dynamicfieldtext::counterText(counter, value), "text");
    }

    // Counter 1 reads counterinfo[0] and current_countNum1. Imaging sets imageCurrent to 1, and
    // refreshDynamic returns true only when it redraws.
    void counterRefresh()
    {
        GlobalState &state = globals();
        CounterRecord &counter = state.storeinfo.counterinfo[0];
        counter.end = 9999;
        counter.alignment = 'C';
        state.storeinfo.print.current_countNum1 = 42;
        Canvas canvas;
        FieldPtr field = canvas.image(QStringLiteral("standard,Regular,7x5,1,1"), printableAscii(),
                                      shapefield::Counter, 1);
        QCOMPARE(field->m_lastValue, 42);
        QCOMPARE(counter.imageCurrent, uint8_t(1));
        QCOMPARE(field->m_width, 4 * 6); // " 42 ": four characters of 5 + 1 columns
        // Column 0 comes from the leading space of " 42 ", so it is empty. Column 6 starts the 4.
        QCOMPARE(field->m_columns[0], 0u);
        QVERIFY(field->m_columns[6] != 0);
        QVERIFY(!fieldimaging::refreshDynamic(*field)); // unchanged: nothing to do
        state.storeinfo.print.current_countNum1 = 43;
        QVERIFY(fieldimaging::refreshDynamic(*field));
        QCOMPARE(field->m_lastValue, 43);
        counter.imageCurrent = 0; // the dialog stored the record
        // Clearing imageCurrent forces a redraw even though the value is still 43.
        QVERIFY(fieldimaging::refreshDynamic(*field));
        // Counters 3..10 show their saved current value.
        state.excounterinfo[2].end = 99;
        state.excounterinfo[2].padding = 1;
        state.excounterinfo[2].savedCurrent = 5;
        // Index 3 reads excounterinfo[2]. Its saved value 5, padded with zeros to the two digits
        // of 99, gives "05" = 2 × 6 columns.
        FieldPtr third = canvas.image(QStringLiteral("standard,Regular,7x5,1,1"), printableAscii(),
                                      shapefield::Counter, 3);
        QCOMPARE(third->m_lastValue, 5);
        QCOMPARE(third->m_width, 2 * 6);
    }

    // The shifts start at 06:00, 14:00, 22:00 and 23:30 with codes A to D, and only the first
    // count shifts are active. A time before the first start (05:00) belongs to the last active
    // shift, and so does 22:30 when only two are active. A count of 0 or 5 gives an empty code.
    void shiftCode_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("code");
        QTest::newRow("23:00") << 3 << "23:00"
                               << "C";
        QTest::newRow("05:00") << 3 << "05:00"
                               << "C";
        QTest::newRow("06:00") << 3 << "06:00"
                               << "A";
        QTest::newRow("13:59") << 3 << "13:59"
                               << "A";
        QTest::newRow("14:00") << 3 << "14:00"
                               << "B";
        QTest::newRow("two shifts, 22:30") << 2 << "22:30"
                                           << "B";
        QTest::newRow("four shifts, 23:00") << 4 << "23:00"
                                            << "C";
        QTest::newRow("four shifts, 23:45") << 4 << "23:45"
                                            << "D";
        QTest::newRow("no shifts") << 0 << "10:00"
                                   << "";
        QTest::newRow("five shifts") << 5 << "10:00"
                                     << "";
    }
    void shiftCode()
    {
        QFETCH(int, count);
        QFETCH(QString, now);
        ShiftRecord shift{};
        shift.count = uint16_t(count);
        const char *starts[] = {"06:00", "14:00", "22:00", "23:30"};
        const char *codes[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            writeRecordText(shift.shifts[i].start, QString::fromLatin1(starts[i]));
            writeRecordText(shift.shifts[i].code, QString::fromLatin1(codes[i]));
        }
        if (count == 2) writeRecordText(shift.shifts[1].start, QStringLiteral("14:00"));
        QTEST(dynamicfieldtext::shiftCode(shift, QTime::fromString(now, QStringLiteral("hh:mm"))), "code");
    }

    // The clock is the second member of the sources. The lambda captures now by reference, so
    // changing now changes what refreshDynamic sees. At 23:00 the field shows "CCC", 3 × 6 = 18
    // columns.
    void shiftRefreshUsesTheInstalledClock()
    {
        ShiftRecord &shift = globals().storeinfo.shiftinfo[0];
        shift.count = 3;
        writeRecordText(shift.shifts[0].start, QStringLiteral("06:00"));
        writeRecordText(shift.shifts[1].start, QStringLiteral("14:00"));
        writeRecordText(shift.shifts[2].start, QStringLiteral("22:00"));
        writeRecordText(shift.shifts[0].code, QStringLiteral("A"));
        writeRecordText(shift.shifts[1].code, QStringLiteral("BB"));
        writeRecordText(shift.shifts[2].code, QStringLiteral("CCC"));
        QTime now(23, 0);
        fieldimaging::setDynamicSources({nullptr, [&now] { return now; }});
        Canvas canvas;
        FieldPtr field =
            canvas.image(QStringLiteral("standard,Regular,7x5,1,1"), printableAscii(), shapefield::Shift, 0);
        QCOMPARE(field->m_text, QStringLiteral("CCC"));
        QCOMPARE(field->m_width, 18);
        now = QTime(15, 0);
        QVERIFY(fieldimaging::refreshDynamic(*field));
        QCOMPARE(field->m_text, QStringLiteral("BB"));
        // After a redraw at 15:00, a second refresh with the same time finds nothing to do.
        QVERIFY(!fieldimaging::refreshDynamic(*field));
    }

    void dateTimeNeedsItsEvaluation()
    {
        Canvas canvas;
        FieldPtr field = canvas.image(QStringLiteral("standard,Regular,7x5,1,1"), printableAscii(),
                                      shapefield::DateTime, 0);
        // No date source is installed here, so the field stays empty.
        QCOMPARE(field->m_width, 0); // nothing to show without an evaluation
        QVERIFY(field->m_columns.empty());
    }

    void dateTimeHold()
    {
        QString now = QStringLiteral("12:00");
        // The date source is the first member of the sources: a callback taking an int that
        // returns the text to show.
        fieldimaging::setDynamicSources({[&now](int) { return now; }, nullptr});
        DateTimeRecord &record = globals().storeinfo.datetimeinfo[2];
        Canvas canvas;
        FieldPtr field = canvas.image(QStringLiteral("standard,Regular,7x5,1,1"), printableAscii(),
                                      shapefield::DateTime, 2);
        QCOMPARE(field->m_text, QStringLiteral("12:00"));
        // "12:00" is 5 characters of 6 columns (30). "12:01:30" is 8 characters (48).
        QCOMPARE(field->m_width, 30);
        QVERIFY(!fieldimaging::refreshDynamic(*field));
        now = QStringLiteral("12:01:30");
        QVERIFY(fieldimaging::refreshDynamic(*field));
        QCOMPARE(field->m_width, 48);
        record.hold = 1;
        now = QStringLiteral("9");
        // With hold set, refreshDynamic reports no redraw and the width stays 48, while m_text
        // takes the new source value.
        QVERIFY(!fieldimaging::refreshDynamic(*field)); // held: the text is kept, the raster too
        QCOMPARE(field->m_text, QStringLiteral("9"));
        QCOMPARE(field->m_width, 48);
    }

    void dataText()
    {
        // Runs of whitespace collapse to single spaces and the ends are trimmed. The result is
        // padded on the right to the length given, and longer text is not cut.
        QCOMPARE(dynamicfieldtext::dataText(QStringLiteral("  a \t b\n c "), 8), QStringLiteral("a b c   "));
        QCOMPARE(dynamicfieldtext::dataText(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef"));
        DataSourceRecord &record = globals().storeinfo.rcode[1];
        writeRecordText(record.showtext, QStringLiteral("TEXT:2"));
        record.maxlen = 8;
        Canvas canvas;
        // NetData index 1 reads rcode[1].showtext padded to maxlen 8, giving 8 × 6 columns. A
        // changed showtext makes the next refresh redraw.
        FieldPtr field = canvas.image(QStringLiteral("standard,Regular,7x5,1,1"), printableAscii(),
                                      shapefield::NetData, 1);
        QCOMPARE(field->m_lastDataText, QStringLiteral("TEXT:2"));
        QCOMPARE(field->m_width, 8 * 6);
        QVERIFY(!fieldimaging::refreshDynamic(*field));
        writeRecordText(record.showtext, QStringLiteral("TEXT:3"));
        QVERIFY(fieldimaging::refreshDynamic(*field));
    }

    // A field must end at y + 9 × rows ≤ 290 and start at x, y ≥ 0. For 10 rows, y 280 becomes 290
    // − 90 = 200.
    void clamping()
    {
        Canvas canvas;
        canvas.setter.apply(QStringLiteral("chinese,Regular,12,1,1"));
        shapefield field;
        field.m_rows = 10;
        field.setPosition(-20, 280);
        fieldimaging::clampPosition(field);
        QCOMPARE(field.m_x, 0);
        QCOMPARE(field.m_y, 200);
        field.setPosition(5, -3);
        fieldimaging::clampPosition(field);
        QCOMPARE(field.m_y, 0);
        // Imaging clamps with the field's new height.
        FieldPtr big = makePooledField(&canvas.config, &canvas.renderer);
        big->setPosition(9, 270);
        canvas.setter.apply(QStringLiteral("standard,Regular,32x24,1,1"));
        canvas.config.setCharacters(QStringLiteral("A"));
        fieldimaging::imageField(*big, canvas.config, canvas.renderer);
        QCOMPARE(big->m_y, 290 - 288);
    }
};

QTEST_MAIN(FieldImagingTest)
#include "tst_fieldimaging.moc"
