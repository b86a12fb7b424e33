/*
 * Drives the font renderer through its configuration and checks the glyph records it builds. Each
 * test makes a configuration, a renderer that holds a pointer to it and a setter attached to it.
 * The test applies a setting string (family, style, size, then two numbers), sets the characters,
 * and reads the glyph set back. The checks cover outline, Windows raster, BDF, GB2312 and
 * positional faces, right-to-left shaping, whole-text pictures, the font-error flag and the order
 * of the fonterr and imagesChanged signals. The library singleton is loaded once from the ':/font'
 * resource before the tests, and the last test walks every family it offers.
 */
#include "fonts/fontconfig.h"
#include "fonts/fontconfig_set.h"
#include "fonts/fontlibrary.h"
#include "fonts/fontrenderer.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Builds the 95 characters from space (32) to tilde (126), the text every face of the set must
// draw.
QString printableAscii()
{
    QString text;
    for (char16_t c = 32; c <= 126; ++c)
        text.append(QChar(c));
    return text;
}

// True when every pixel is opaque black (0xFF000000) or fully transparent (0), so the picture
// holds no gray levels; an empty image passes because the loops never run.
bool oneBit(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != 0xFF000000u && picture.pixel(x, y) != 0u) return false;
    return true;
}

// A configuration, its renderer and its setter, as the editor and the text imager hold them.
struct Fixture
{
    // Reads its fonts from the ':/font' resource tree, the same root the library singleton is
    // loaded from in initTestCase.
    FontConfig config{QStringLiteral(":/font")};
    // Declared after config, so it is built after it and destroyed before it; the renderer keeps
    // the address of config.
    FontRenderer renderer{&config};
    FontConfig_set setter;
    // The setter writes into this config, so it is attached before any test calls apply; apply
    // returns 0 when the setting is accepted.
    Fixture() { setter.attach(&config); }
};
} // namespace

class FontRendererTest : public QObject
{
    Q_OBJECT
private slots:
    // Loads the library singleton once; the Fixture tests and the family walk in
    // defaultSetRendersAscii depend on its contents.
    void initTestCase() { FontLibrary::instance().load(QStringLiteral(":/font")); }

    void outlineGlyphs()
    {
        Fixture f;
        // Fields are family, style, size in dots and two numbers; the first of those numbers is
        // set to 2 further down to widen the glyphs.
        QCOMPARE(f.setter.apply(QStringLiteral("Liberation Sans,Regular,16,1,1")), 0);
        f.config.setCharacters(QStringLiteral("AB"));
        const GlyphSet &set = f.renderer.glyphSet();
        // Keys come back in ascending code-point order: 'A' is 65 and 'B' is 66.
        QCOMPARE(set.glyphs.keys(), (QList<uint32_t>{65, 66}));
        QVERIFY(!set.fontError);
        QVERIFY(!set.shapedImage);
        const GlyphRecord a = set.glyphs.value(65);
        QCOMPARE(a.xOffset, 0);
        QVERIFY(a.top >= 10 && a.top <= 13); // a capital at 16 dots stands on the baseline
        // The picture ends on the baseline, so its height equals the top value.
        QCOMPARE(a.picture.height(), a.top);
        QVERIFY(oneBit(a.picture));
        const int narrow = a.picture.width();

        QCOMPARE(f.setter.apply(QStringLiteral("Liberation Sans,Regular,16,2,1")), 0);
        f.config.setCharacters(QStringLiteral("AB"));
        const GlyphRecord wide = f.renderer.glyphSet().glyphs.value(65);
        QCOMPARE(wide.picture.height(), a.picture.height());
        // A width factor of 2 stretches only horizontally: same height, about twice the narrow
        // width with two dots of slack, so a narrow width of 10 accepts 18 to 22.
        QVERIFY(wide.picture.width() >= 2 * narrow - 2 && wide.picture.width() <= 2 * narrow + 2);
    }

    void missingOutlineCharacter()
    {
        Fixture f;
        QCOMPARE(f.setter.apply(QStringLiteral("Liberation Sans,Regular,16,1,1")), 0);
        QStringList order;
        // The two lambdas record the signal order; the error must be emitted before the images
        // change.
        connect(&f.renderer, &FontRenderer::fonterr, this, [&order] { order << "fonterr"; });
        connect(&f.renderer, &FontRenderer::imagesChanged, this, [&order] { order << "images"; });
        // U+4E2D has no glyph in Liberation Sans, so rendering stops there: 'A' keeps its record
        // and 'B' after it gets none.
        f.config.setCharacters(QStringLiteral("A\u4E2DB"));
        QCOMPARE(order, (QStringList{"fonterr", "images"}));
        const GlyphSet &set = f.renderer.glyphSet();
        QVERIFY(set.fontError);
        QCOMPARE(set.glyphs.keys(), QList<uint32_t>{65}); // the characters after it get nothing
        // A good text clears the flag again.
        f.config.setCharacters(QStringLiteral("AB"));
        QVERIFY(!f.renderer.glyphSet().fontError);
    }

    void emptyOutlineTextEmitsNothing()
    {
        Fixture f;
        QCOMPARE(f.setter.apply(QStringLiteral("Liberation Sans,Regular,16,1,1")), 0);
        f.config.setCharacters(QStringLiteral("AB"));
        // The spy is made after the first text, so it counts only what the change to an empty text
        // emits.
        QSignalSpy images(&f.renderer, &FontRenderer::imagesChanged);
        // An empty text leaves no glyphs and emits no imagesChanged.
        f.config.setCharacters(QString());
        QVERIFY(f.renderer.glyphSet().glyphs.isEmpty());
        QCOMPARE(images.count(), 0);
    }

    void rightToLeftOutline()
    {
        // Uses the system DejaVu directory instead of the resource tree, and sets family, file and
        // size directly rather than through a setter.
        FontConfig config(QStringLiteral("/usr/share/fonts/truetype/dejavu"));
        FontRenderer renderer(&config);
        config.setFamily(QStringLiteral("DejaVu Sans"));
        config.setFilename(QStringLiteral("DejaVuSans.ttf"));
        config.setSize(16);
        // Lam followed by alef shapes to the single ligature U+FEFB, so one record keyed by that
        // presentation form results.
        config.setCharacters(QStringLiteral("\u0644\u0627"));
        QCOMPARE(renderer.glyphSet().glyphs.keys(), QList<uint32_t>{0xFEFB});
        // Beh, beh, space, meem: the first beh takes form U+FE91, the second U+FE90, and the lone
        // meem stays U+0645.
        config.setCharacters(QStringLiteral("\u0628\u0628 \u0645"));
        const GlyphSet &set = renderer.glyphSet();
        QVERIFY(set.glyphs.contains(0xFE91));
        QVERIFY(set.glyphs.contains(0xFE90));
        QVERIFY(set.glyphs.contains(0x0645));
        // In a right-to-left text the records keep the bitmaps' left bearings.
        bool anyOffset = false;
        // At least one record must carry a nonzero xOffset.
        for (const GlyphRecord &record : set.glyphs)
            anyOffset = anyOffset || record.xOffset != 0;
        QVERIFY(anyOffset);
    }

    void windowsRasterGlyphByIndex()
    {
        // No setting is applied, so the fixture's default face draws 'A' as a 5 by 5 picture.
        Fixture f;
        f.config.setCharacters(QStringLiteral("A"));
        const GlyphRecord a = f.renderer.glyphSet().glyphs.value('A');
        QCOMPARE(a.picture.size(), QSize(5, 5));
        QVERIFY(!f.renderer.glyphSet().fontError);
        // Outside 32..128 the face has no glyph: a font error.
        QSignalSpy error(&f.renderer, &FontRenderer::fonterr);
        // U+00E9 is 233, outside the face's 32..128 range, so exactly one fonterr is emitted for
        // the text.
        f.config.setCharacters(QStringLiteral("A\u00E9"));
        QCOMPARE(error.count(), 1);
        QVERIFY(f.renderer.glyphSet().fontError);
    }

    void bdfGlyphByEncoding()
    {
        Fixture f;
        // The sizes are read from the library so the setting names one that the BDF face really
        // offers.
        const QVector<FontFace> faces = FontLibrary::instance().faces(QStringLiteral("bnmatrix"));
        QVERIFY(!faces.isEmpty());
        QCOMPARE(f.setter.apply(QStringLiteral("bnmatrix,Regular,%1,1,1").arg(faces.first().firstSizeText())),
                 0);
        // Code 251 is the first of the script's own glyphs; its picture has the font's 7 dot rows.
        f.config.setCharacters(QStringLiteral("A") + QChar(251));
        QVERIFY(!f.renderer.glyphSet().fontError);
        QCOMPARE(f.renderer.glyphSet().glyphs.value(251).picture.height(), 7);
        f.config.setCharacters(QStringLiteral("\u4E2D"));
        QVERIFY(f.renderer.glyphSet().fontError);
        // The glyph keyboard offers the script's own glyphs from code 251 on.
        f.renderer.makeKeyboardGlyphs();
        QVERIFY(f.renderer.keyboardGlyphs().contains(251));
        QVERIFY(f.renderer.keyboardGlyphs().firstKey() >= 251);
    }

    void chineseSizes()
    {
        Fixture f;
        // For the chinese family the size field picks the bitmap size: 16 gives 16 by 16
        // ideographs.
        QCOMPARE(f.setter.apply(QStringLiteral("chinese,Regular,16,1,1")), 0);
        f.config.setCharacters(QStringLiteral("\u554A"));
        QCOMPARE(f.renderer.glyphSet().glyphs.value(0x554A).picture.size(), QSize(16, 16));
        QCOMPARE(f.setter.apply(QStringLiteral("chinese,Regular,24,1,1")), 0);
        // Applying a new setting rebuilds the glyphs without the characters being set again.
        QCOMPARE(f.renderer.glyphSet().glyphs.value(0x554A).picture.size(), QSize(24, 24));
        f.config.setCharacters(QStringLiteral("A"));
        // ASCII in this family is half as wide as an ideograph: 12 by 24 at size 24.
        QCOMPARE(f.renderer.glyphSet().glyphs.value('A').picture.size(), QSize(12, 24));
    }

    void wholeTextPicture()
    {
        Fixture f;
        QCOMPARE(f.setter.apply(QStringLiteral("Lohit Bengali,Regular,20,1,1")), 0);
        // Bengali needs shaping, so the renderer draws the whole text as one picture under
        // kWholeTextKey rather than one record per character.
        f.config.setCharacters(QStringLiteral("\u09AC\u09BE\u0982\u09B2\u09BE"));
        const GlyphSet &set = f.renderer.glyphSet();
        QVERIFY(set.shapedImage);
        QCOMPARE(set.glyphs.keys(), QList<uint32_t>{GlyphSet::kWholeTextKey});
        const QImage picture = set.glyphs.value(GlyphSet::kWholeTextKey).picture;
        QVERIFY(picture.height() <= 32);
        QVERIFY(picture.width() > 20);
        // The corner pixel is opaque white or opaque black, so the picture has a solid background
        // rather than transparency.
        QVERIFY(picture.pixel(0, 0) == 0xFFFFFFFFu || picture.pixel(0, 0) == 0xFF000000u);
    }

    void positionalFamily()
    {
        Fixture f;
        // The size is given as 12x12; positionChars maps each record key, counted from 32, to the
        // character at that place in the text.
        QCOMPARE(f.setter.apply(QStringLiteral("CIJ_Arabic_BM,Regular,12x12,1,1")), 0);
        f.config.setCharacters(QStringLiteral("!\u0628"));
        const GlyphSet &set = f.renderer.glyphSet();
        // '!' sits at key 32 and beh at key 33: keys follow the position in the text, not the code
        // point.
        QCOMPARE(set.positionChars.value(32), uint32_t('!'));
        QCOMPARE(set.positionChars.value(33), uint32_t(0x0628));
        QCOMPARE(set.glyphs.value(32).picture.height(), 12);
    }

    // Every face of the default set draws the printable ASCII characters.
    void defaultSetRendersAscii()
    {
        const FontLibrary &library = FontLibrary::instance();
        const QString ascii = printableAscii();
        int faces = 0;
        for (const QString &family : library.families()) {
            const QVector<FontFace> list = library.faces(family);
            for (const FontFace &face : list) {
                Fixture f;
                QString size;
                // The size field depends on the face: the chinese family takes the face index,
                // fixed faces their first listed size, scalable faces 16.
                if (family == QLatin1String("chinese"))
                    size = QString::number(face.faceIndex);
                else if (face.fixed)
                    size = face.firstSizeText();
                else
                    size = QStringLiteral("16");
                const QString setting = QStringLiteral("%1,%2,%3,1,1").arg(family, face.style, size);
                const int applied = f.setter.apply(setting);
                // A rejected setting for a fixed face outside the chinese family is skipped
                // instead of failing the test.
                if (applied != 0 && face.fixed && family != QLatin1String("chinese")) {
                    // Two faces of one family with the same size: the setting names the first.
                    continue;
                }
                QVERIFY2(applied == 0, qPrintable(setting));
                f.config.setCharacters(ascii);
                const GlyphSet &set = f.renderer.glyphSet();
                QVERIFY2(!set.fontError, qPrintable(setting));
                // One check per kind of result: a whole-text picture, one positional entry per
                // character, or a record for each code point.
                if (set.shapedImage) {
                    QVERIFY2(!set.glyphs.value(GlyphSet::kWholeTextKey).picture.isNull(),
                             qPrintable(setting));
                } else if (family == QLatin1String("CIJ_Arabic_BM")) {
                    QCOMPARE(set.positionChars.size(), ascii.size());
                } else {
                    for (QChar c : ascii)
                        QVERIFY2(set.glyphs.contains(c.unicode()),
                                 qPrintable(setting + QStringLiteral(": ") + c));
                }
                ++faces;
            }
        }
        // At least 50 faces must have passed, so an empty or partly loaded library fails.
        QVERIFY(faces >= 50);
    }
};

QTEST_MAIN(FontRendererTest)
#include "tst_fontrenderer.moc"
