/*
 * Checks Text_Image: choosing a font for a box, making the picture and signalling creat_bmpok or
 * crete_ero, and cutting the picture taken from its Get_Image. It also checks the result codes of
 * Get_Image::setText.
 */
#include "editor/fieldpool.h"
#include "editor/get_image.h"
#include "editor/text_image.h"
#include "fonts/fontconfig.h"
#include "fonts/fontlibrary.h"

#include <QSignalSpy>
#include <QtTest>

class TextImageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FontLibrary::instance().load(QStringLiteral(":/font")); }

    // Each row names the font expected for a box height and width. Smaller boxes get smaller
    // fonts, and a box too low or too narrow for any font gets an empty setting.
    void fontForBox_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("font");
        QTest::newRow("16 x 150") << 16 << 150 << "standard,Regular,16x12,1,1";
        QTest::newRow("16 x 40") << 16 << 40 << "standard,Regular,5x5,1,1";
        QTest::newRow("32 x 199") << 32 << 199 << "standard,Regular,32x24,1,1";
        QTest::newRow("32 x 150") << 32 << 150 << "standard,Regular,16x16,1,1";
        QTest::newRow("7 x 48") << 7 << 48 << "standard,Regular,7x5,1,1";
        QTest::newRow("20 x 70") << 20 << 70 << "standard,Regular,9x7,1,1";
        QTest::newRow("too low") << 4 << 100 << "";
        QTest::newRow("too narrow") << 16 << 4 << "";
    }
    void fontForBox()
    {
        QFETCH(int, height);
        QFETCH(int, width);
        QTEST(Text_Image::fontForBox(height, width), "font");
    }

    // A successful makeImage returns 0, signals once, and returns its temporary field to the pool.
    void makesThePicture()
    {
        Text_Image imager(QStringLiteral(":/font"));
        QSignalSpy ready(&imager, &Text_Image::creat_bmpok);
        QSignalSpy error(&imager, &Text_Image::crete_ero);
        const size_t pooled = fieldPool().slotsInUse();
        QCOMPARE(imager.makeImage(16, 150, 3), 0);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(error.count(), 0);
        QCOMPARE(fieldPool().slotsInUse(), pooled); // the working field went back
        // "NETBMP:3" in 16x12 cells, spacing 1: 8 characters of 13 columns.
        QCOMPARE(imager.getImage()->columnCount(), 8 * 13);
        // The cut picture is exactly 150 × 16, with only black background and magenta dots.
        const QImage picture = imager.getImage()->takeImage(16, 150);
        QCOMPARE(picture.size(), QSize(150, 16));
        // Column 0 stays empty: the text starts one column in.
        for (int y = 0; y < 16; ++y)
            QCOMPARE(picture.pixel(0, y), 0xFF000000u);
        int magenta = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 150; ++x) {
                const QRgb p = picture.pixel(x, y);
                QVERIFY(p == 0xFF000000u || p == 0xFFFF00FFu);
                magenta += p == 0xFFFF00FFu ? 1 : 0;
            }
        QVERIFY(magenta > 50);
    }

    // 5x5 cells with spacing 1 give 9 characters of 6 columns.
    void narrowBoxShowsTheRightHandPart()
    {
        Text_Image imager(QStringLiteral(":/font"));
        QCOMPARE(imager.makeImage(16, 40, 12), 0); // 5x5 font
        const int columns = imager.getImage()->columnCount();
        QCOMPARE(columns, 9 * 6);
        // Taking columns + 1 pixels covers the leading empty column as well. A 20-pixel cut keeps
        // the right-hand end, so its x maps to columns − 21 + x of the whole picture.
        const QImage whole = imager.getImage()->takeImage(5, columns + 1);
        const QImage right = imager.getImage()->takeImage(5, 20);
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 5; ++y)
                QCOMPARE(right.pixel(x, y), whole.pixel(columns - 20 - 1 + x, y));
    }

    void noFontIsBlack()
    {
        Text_Image imager(QStringLiteral(":/font"));
        QSignalSpy ready(&imager, &Text_Image::creat_bmpok);
        // A box 3 high fits no font, so makeImage returns NoFont. markNoFont still signals ready
        // and leaves the picture all black.
        QCOMPARE(imager.makeImage(3, 100, 1), int(Text_Image::NoFont));
        imager.getImage()->markNoFont();
        QCOMPARE(ready.count(), 1);
        const QImage picture = imager.getImage()->takeImage(3, 100);
        for (int x = 0; x < 100; ++x)
            QCOMPARE(picture.pixel(x, 1), 0xFF000000u);
    }

    void textResults()
    {
        FontConfig config(QStringLiteral(":/font"));
        Get_Image image(&config, nullptr);
        // A Get_Image without a renderer treats any text as empty.
        QCOMPARE(image.setText(QStringLiteral("A")), int(Get_Image::EmptyText)); // no renderer
        Text_Image imager(QStringLiteral(":/font"));
        Get_Image *get = imager.getImage();
        // Text of only tabs and line breaks counts as empty. 1500 characters is the longest
        // accepted length. A .bdf font file gives its own code.
        QCOMPARE(get->setText(QStringLiteral("\t\r\n")), int(Get_Image::EmptyText));
        QCOMPARE(get->setText(QString(1501, QLatin1Char('x'))), int(Get_Image::TooLong));
        QCOMPARE(get->setText(QString(1500, QLatin1Char('x'))), int(Get_Image::Accepted));
        imager.config()->setFilename(QStringLiteral("bengali7x7.bdf"));
        QCOMPARE(get->setText(QStringLiteral("A")), int(Get_Image::BitmapBdfFont));
    }

    void missingGlyphReportsError()
    {
        Text_Image imager(QStringLiteral(":/font"));
        QSignalSpy error(&imager, &Text_Image::crete_ero);
        // An unknown character is still accepted by setText (0), but crete_ero is signalled once.
        QCOMPARE(imager.makeImage(16, 150, 1), 0);
        QCOMPARE(imager.getImage()->setText(QStringLiteral("\u00E9")), 0);
        QCOMPARE(error.count(), 1);
    }
};

QTEST_MAIN(TextImageTest)
#include "tst_textimage.moc"
