/*
 * Tests the font library singleton and the font configuration it feeds: which families and faces
 * the :/font set registers, the signals FontConfig sends from each setter, how
 * FontConfig_set::apply turns a family,style,size,width,spacing setting into a configuration or a
 * negative code, and the FreeType error texts. The singleton is loaded once in initTestCase and
 * shared by every slot, so slots that load another folder load :/font again before they return.
 * FontConfig_set only acts once attach has given it a FontConfig.
 */
#include "fonts/fontconfig.h"
#include "fonts/fontconfig_set.h"
#include "fonts/fontlibrary.h"
#include "fonts/freetypeerror.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The default font set compiled into the program.
class FontLibraryTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first slot; every family query below depends on this load.
    void initTestCase() { FontLibrary::instance().load(QStringLiteral(":/font")); }

    void shippedFamilies()
    {
        const FontLibrary &library = FontLibrary::instance();
        const QVector<FontFace> standard = library.faces(QStringLiteral("standard"));
        QCOMPARE(standard.size(), 9);
        // Nine standard faces in this order, each with one fixed size given as width by height.
        const QStringList files = {"1standard5x5.fnt",   "2standard5x7.fnt",   "3standard7x9.fnt",
                                   "4standard10x12.fnt", "5standard12x16.fnt", "6standard18X24.fnt",
                                   "7standard24x32.fnt", "8standard16X16.fnt", "9standard24X24.fnt"};
        const QVector<QSize> sizes = {{5, 5},   {5, 7},   {7, 9},   {10, 12}, {12, 16},
                                      {18, 24}, {24, 32}, {16, 16}, {24, 24}};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(standard[i].file, files[i]);
            QCOMPARE(standard[i].style, QStringLiteral("Regular"));
            QVERIFY(standard[i].fixed);
            QCOMPARE(standard[i].sizes.value(0), sizes[i]);
        }
        const QVector<FontFace> chinese = library.faces(QStringLiteral("chinese"));
        // Regular 12, 16, 24, 32; Song 12, 16, 24, 32; Black 16, 24, 32; Traditional 16.
        QCOMPARE(chinese.size(), 12);
        QCOMPARE(chinese.first().style, QStringLiteral("Regular"));
        QCOMPARE(chinese.first().faceIndex, 12);
        QCOMPARE(chinese.last().style, QStringLiteral("Traditional"));
        QVERIFY(chinese.last().sizes.isEmpty());
        QCOMPARE(library.dynamicFamilies(),
                 QStringList({"standard", "bnmatrix", "famatrix", "CIJ_Font1", "CIJ_Arabic", "CIJ_Tower"}));
        QVERIFY(library.isDynamicFamily(QStringLiteral("CIJ_Tower")));
        QVERIFY(!library.isDynamicFamily(QStringLiteral("chinese")));
        // A family that is not installed gives an empty list.
        QVERIFY(library.faces(QStringLiteral("Courier")).isEmpty());
        // Families come in plain string order: upper case before lower case.
        const QStringList families = library.families();
        QVERIFY(families.indexOf(QStringLiteral("CIJ_Tower")) < families.indexOf(QStringLiteral("bnmatrix")));
        QCOMPARE(library.faces(QStringLiteral("bnmatrix")).value(0).sizes.value(0).height(), 7);
    }

    // Faces of the matched file must carry indices 0 and 1 in the order the families are walked,
    // so each face of the collection is registered on its own.
    void collectionRegistersEveryFace()
    {
        // The CJK outline file holds two faces, each under its own family and index.
        int faces = 0;
        for (const QString &family : FontLibrary::instance().families()) {
            for (const FontFace &face : FontLibrary::instance().faces(family)) {
                if (face.file == QLatin1String("wqy-microhei.ttf")) {
                    QCOMPARE(face.faceIndex, faces);
                    ++faces;
                }
            }
        }
        QCOMPARE(faces, 2);
    }

    // Defaults are spacing 1 and width factor 1.0; the steps below rely on them to tell whether a
    // setter changed anything.
    void configSetterSignals()
    {
        FontConfig config(QStringLiteral("/fonts"));
        QCOMPARE(config.charSpacing(), 1);
        QCOMPARE(config.charWidthx(), 1.0);
        QVERIFY(config.antialiased());
        QCOMPARE(config.hintingMethod(), FontConfig::HintingDisableFreetypeAuto);
        QSignalSpy file(&config, &FontConfig::fileChanged);
        QSignalSpy face(&config, &FontConfig::faceIndexChanged);
        QSignalSpy size(&config, &FontConfig::sizeChanged);
        QSignalSpy text(&config, &FontConfig::charactersChanged);
        QSignalSpy spacing(&config, &FontConfig::spacingChanged);

        config.setFaceIndex(2);
        config.setSize(16);
        config.setFilename(QStringLiteral("a.ttf")); // resets face index and size, silently
        QCOMPARE(config.faceIndex(), 0);
        QCOMPARE(config.size(), 0);
        // The same file name again sends no signal, so file counts one change.
        config.setFilename(QStringLiteral("a.ttf"));
        QCOMPARE(file.count(), 1);
        config.setSize(16);
        config.setFaceIndex(1); // resets the size
        QCOMPARE(config.size(), 0);
        // Two faceIndexChanged signals, from setFaceIndex(2) and setFaceIndex(1); the reset by
        // setFilename sent none.
        QCOMPARE(face.count(), 2);
        config.setCharacters(QStringLiteral("A"));
        config.setCharacters(QStringLiteral("A")); // an equal text still announces
        QCOMPARE(text.count(), 2);
        const int sizeBefore = size.count();
        // Only a changed width factor is announced, and through sizeChanged.
        config.setCharWidthx(2.0);
        config.setCharWidthx(2.0);
        QCOMPARE(size.count(), sizeBefore + 1);
        // 1 equals the default, so only the change to 4 signals.
        config.setCharSpacing(1);
        config.setCharSpacing(4);
        QCOMPARE(spacing.count(), 1);
        config.setPath(QStringLiteral("/other")); // empties the file name without a signal
        QCOMPARE(config.filename(), QString());
        QCOMPARE(file.count(), 1);
    }

    // Fixed sizes are height x width: 7x5 finds 2standard5x7.fnt with size 7, and 5x7 finds
    // nothing, giving -4. Other codes here: -2 unknown family, -3 unknown style, -5 width factor
    // 0, 1.5 or 11, -6 spacing 21 or -1.
    void apply_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::newRow("7x5") << "standard,Regular,7x5,1,1" << 0 << "2standard5x7.fnt" << 7;
        QTest::newRow("32x24") << "standard,Regular,32x24,1,1" << 0 << "7standard24x32.fnt" << 32;
        QTest::newRow("5x7 reversed") << "standard,Regular,5x7,1,1" << -4 << "" << 0;
        QTest::newRow("chinese song 12") << "chinese,Song,12,1,1" << 0 << "bitfont/12st.hzk" << 12;
        QTest::newRow("chinese regular 24") << "chinese,Regular,24,1,1" << 0 << "bitfont/HZK24KT" << 24;
        QTest::newRow("chinese black 12") << "chinese,Black,12,1,1" << -4 << "" << 0;
        QTest::newRow("outline bold 20")
            << "Liberation Sans,Bold,20,1,1" << 0 << "LiberationSans-Bold.ttf" << 20;
        QTest::newRow("outline bold 22") << "Liberation Sans,Bold,22,1,1" << -4 << "" << 0;
        QTest::newRow("width 0") << "standard,Regular,5x5,0,1" << -5 << "" << 0;
        QTest::newRow("width 1.5") << "standard,Regular,5x5,1.5,1" << -5 << "" << 0;
        QTest::newRow("width 11") << "standard,Regular,5x5,11,1" << -5 << "" << 0;
        QTest::newRow("spacing 21") << "standard,Regular,5x5,2,21" << -6 << "" << 0;
        QTest::newRow("spacing -1") << "standard,Regular,5x5,2,-1" << -6 << "" << 0;
        QTest::newRow("italic") << "standard,Italic,5x5,1,1" << -3 << "" << 0;
        QTest::newRow("courier") << "Courier,Regular,10,1,1" << -2 << "" << 0;
        QTest::newRow("arabic strips") << "CIJ_Arabic_BM,Regular,12x12,1,1" << 0 << "arab_us/12x12.DOD" << 12;
    }
    void apply()
    {
        QFETCH(QString, setting);
        QFETCH(QString, file);
        QFETCH(int, size);
        FontConfig config(QStringLiteral(":/font"));
        FontConfig_set setter;
        setter.attach(&config);
        QTEST(setter.apply(setting), "result");
        if (!file.isEmpty()) {
            QCOMPARE(config.filename(), file);
            QCOMPARE(config.size(), size);
            // The family stored is the first field of the setting as given.
            QCOMPARE(config.family(), setting.section(QLatin1Char(','), 0, 0));
        }
    }

    void applySetsCellWidthFactorAndSpacing()
    {
        FontConfig config(QStringLiteral(":/font"));
        FontConfig_set setter;
        setter.attach(&config);
        // Width factor 3 and spacing 2 go to charWidthx and charSpacing; 7x5 is the second
        // standard face, position 1, with 5 by 7 fixed dots.
        QCOMPARE(setter.apply(QStringLiteral("standard,Regular,7x5,3,2")), 0);
        QCOMPARE(config.fixedWidth(), 5);
        QCOMPARE(config.fixedHeight(), 7);
        QCOMPARE(config.facePosition(), 1);
        QVERIFY(config.bitmapFont());
        QCOMPARE(config.charWidthx(), 3.0);
        QCOMPARE(config.charSpacing(), 2);
        // An outline setting clears bitmapFont and takes the size as a plain number; spacing 0 is
        // accepted.
        QCOMPARE(setter.apply(QStringLiteral("Liberation Sans,Italic,16,1,0")), 0);
        QVERIFY(!config.bitmapFont());
        QCOMPARE(config.style(), QStringLiteral("Italic"));
        QCOMPARE(config.size(), 16);
        QCOMPARE(config.charSpacing(), 0);
    }

    void applyWithoutConfiguration()
    {
        FontConfig_set setter;
        // Without an attached configuration apply returns -1.
        QCOMPARE(setter.apply(QStringLiteral("standard,Regular,7x5,1,1")), -1);
    }

    // attach picks the first standard face and announces file and size once each.
    void attachSelectsFirstStandardFace()
    {
        FontConfig config(QStringLiteral(":/font"));
        QSignalSpy file(&config, &FontConfig::fileChanged);
        QSignalSpy size(&config, &FontConfig::sizeChanged);
        FontConfig_set setter;
        setter.attach(&config);
        QCOMPARE(config.family(), QStringLiteral("standard"));
        QCOMPARE(config.filename(), QStringLiteral("1standard5x5.fnt"));
        QCOMPARE(config.size(), 5);
        QVERIFY(config.bitmapFont());
        QCOMPARE(file.count(), 1);
        QCOMPARE(size.count(), 1);
    }

    void emptyDirectory()
    {
        QTemporaryDir dir;
        // An empty folder leaves no families; :/font is loaded again at the end because the
        // singleton is shared with the other slots.
        FontLibrary::instance().load(dir.path());
        QVERIFY(FontLibrary::instance().families().isEmpty());
        FontConfig config(dir.path());
        FontConfig_set setter;
        setter.attach(&config); // no standard face: the configuration stays as it was
        QCOMPARE(config.filename(), QString());
        // With nothing loaded the standard family is unknown, so -2.
        QCOMPARE(setter.apply(QStringLiteral("standard,Regular,7x5,1,1")), -2);
        FontLibrary::instance().load(QStringLiteral(":/font"));
    }

    // The folder holds a broken outline file, a copied standard face under the name A.fnt and a
    // cut-short descriptor; only the copied face registers, under the family standard rather than
    // its file name.
    void brokenFilesAreSkipped()
    {
        QTemporaryDir dir;
        QFile bad(dir.filePath(QStringLiteral("broken.ttf")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a font at all");
        bad.close();
        QVERIFY(
            QFile::copy(QStringLiteral(":/font/1standard5x5.fnt"), dir.filePath(QStringLiteral("A.fnt"))));
        QFile descriptor(dir.filePath(QStringLiteral("chinesebit.xml")));
        QVERIFY(descriptor.open(QIODevice::WriteOnly));
        descriptor.write("<bitfont><name>chinese</name><Regular><font value=\"16\">x</font>"); // cut short
        descriptor.close();
        QList<int> progress;
        // The callback receives a running count of processed files.
        FontLibrary::instance().load(dir.path(), [&progress](int done) { progress << done; });
        QCOMPARE(progress, (QList<int>{1, 2})); // every file counts, read or not
        QCOMPARE(FontLibrary::instance().families(), QStringList{QStringLiteral("standard")});
        QVERIFY(FontLibrary::instance().dynamicFamilies().isEmpty());
        FontLibrary::instance().load(QStringLiteral(":/font"));
    }

    // A code with no entry gives unknown.
    void freetypeErrorText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "no error";
        QTest::newRow("1") << 1 << "cannot open resource";
        QTest::newRow("186") << 186 << "Font glyphs corrupted or missing fields";
        QTest::newRow("unlisted") << 4242 << "unknown";
    }
    void freetypeErrorText()
    {
        QFETCH(int, code);
        QTEST(freetypeerror::text(code), "text");
    }
};

QTEST_GUILESS_MAIN(FontLibraryTest)
#include "tst_fontlibrary.moc"
