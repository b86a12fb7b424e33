// The default font set as the build writes it: every file is read back with
// small readers of this test (not the writer's code) and checked for format,
// size, layout and a few known glyphs.

#include <QtTest>

#include <QDirIterator>
#include <QDomDocument>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "fonts/builtin_ascii12x24.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <iconv.h>

namespace {

// CIJ_FONTSET_DIR is given at build time; usa selects the fontUSA tree, otherwise the font tree.
QString setDir(bool usa)
{
    return QStringLiteral(CIJ_FONTSET_DIR) + (usa ? QStringLiteral("/fontUSA") : QStringLiteral("/font"));
}

// Returns an empty array when the file cannot be opened; callers check the size before indexing
// into it.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Little-endian 16-bit value at byte offset at, with no bounds check; bytes 0x00 0x02 give 0x0200.
int u16(const QByteArray &b, int at)
{
    return uchar(b.at(at)) | uchar(b.at(at + 1)) << 8;
}

// Little-endian 32-bit value: low half at at, high half at at + 2.
quint32 u32(const QByteArray &b, int at)
{
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}

// A dot picture: rows of booleans.
using Dots = QVector<QVector<bool>>;

// w columns by h rows, all clear, indexed as d[y][x].
Dots blank(int w, int h)
{
    return Dots(h, QVector<bool>(w, false));
}

// Row-major record: each row in whole bytes, bit 7 the leftmost dot.
Dots decodeRows(const QByteArray &rec, int w, int h)
{
    Dots d = blank(w, h);
    // Each row is padded to whole bytes: a 6-dot row takes 1 byte, a 12-dot row 2, so a 16x16
    // record is 32 bytes.
    const int bpr = (w + 7) / 8;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d[y][x] = (uchar(rec.at(y * bpr + x / 8)) >> (7 - x % 8)) & 1;
    return d;
}

// Column-major record: each column in whole bytes, bit 7 the top dot.
Dots decodeColumns(const QByteArray &rec, int w, int h)
{
    Dots d = blank(w, h);
    // Each column is padded to whole bytes: a 24-dot column takes 3 bytes, so a 24x24 record is 72
    // bytes.
    const int bpc = (h + 7) / 8;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            d[y][x] = (uchar(rec.at(x * bpc + y / 8)) >> (7 - y % 8)) & 1;
    return d;
}

// Counts set dots in the half-open box [x0, x1) by [y0, y1); the 1000 defaults cover the whole
// picture because the loops also stop at its edges.
int dots(const Dots &d, int x0 = 0, int y0 = 0, int x1 = 1000, int y1 = 1000)
{
    int n = 0;
    for (int y = y0; y < d.size() && y < y1; ++y)
        for (int x = x0; x < d[y].size() && x < x1; ++x)
            n += d[y][x];
    return n;
}

// Rows [first, last] that hold dots in the columns [x0, x1).
QPair<int, int> rowExtent(const Dots &d, int x0, int x1)
{
    // Both stay -1 when no row of those columns holds a dot.
    int first = -1, last = -1;
    for (int y = 0; y < d.size(); ++y)
        if (dots(d, x0, y, x1, y + 1) > 0) {
            if (first < 0)
                first = y;
            last = y;
        }
    return {first, last};
}

// The ideograph at a GB2312 position through the C library's converter,
// 0 when the position holds none.
uint gbIdeograph(int row, int pos)
{
    iconv_t cd = iconv_open("UTF-32LE", "GB2312");
    // A GB2312 character is two bytes, each 0xA0 plus its row or position (1..94); row 16 position
    // 1 gives B0 A1.
    char in[2] = {char(0xA0 + row), char(0xA0 + pos)};
    char out[4] = {};
    char *inp = in, *outp = out;
    size_t inLeft = 2, outLeft = 4;
    // Success needs the call to succeed and all four output bytes to be written, that is exactly
    // one UTF-32 code point.
    const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outLeft == 0;
    iconv_close(cd);
    // Reads the little-endian result; only three bytes are used since the range tested next fits
    // in them.
    const uint code = uint(uchar(out[0])) | uint(uchar(out[1])) << 8 | uint(uchar(out[2])) << 16;
    // Only U+4E00..U+9FFF counts, so symbols and failed conversions both give 0.
    return ok && code >= 0x4E00 && code <= 0x9FFF ? code : 0;
}

// One glyph of a DOD strip: the file's rows, first row first, are the
// glyph's columns, code 32 first; bit 7 of a row's first byte is dot row 0.
Dots dodGlyph(const QByteArray &b, int glyphHeight, int code)
{
    // The widths of the codes before code are added to find its first column in the strip; the
    // width table starts at byte 136, two bytes per code from 32.
    int x = 0;
    for (int c = 32; c < code; ++c)
        x += u16(b, 136 + 2 * (c - 32));
    const int w = u16(b, 136 + 2 * (code - 32));
    // Each strip row is padded to a multiple of 4 bytes, so any height up to 32 dots takes 4
    // bytes.
    const int rowBytes = (glyphHeight + 31) / 32 * 4;
    Dots d = blank(w, glyphHeight);
    for (int col = 0; col < w; ++col)
        for (int y = 0; y < glyphHeight; ++y)
            d[y][col] = (uchar(b.at(350 + (x + col) * rowBytes + y / 8)) >> (7 - y % 8)) & 1;
    return d;
}

// Owns a FreeType library and one face opened from the file's bytes; data keeps those bytes alive
// because a FreeType memory face reads them for as long as it exists.
struct FtFace
{
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    QByteArray data;
    explicit FtFace(const QString &path) : data(readAll(path))
    {
        FT_Init_FreeType(&lib);
        // On a load error face is set back to null; tests check ft.face before using it.
        if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte *>(data.constData()), FT_Long(data.size()), 0, &face))
            face = nullptr;
    }
    // The face is released before the library that created it.
    ~FtFace()
    {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
};

}

class TestFontSet : public QObject
{
    Q_OBJECT

private slots:
    void rasterFonts_data();
    void rasterFonts();
    void bdfFonts_data();
    void bdfFonts();
    void gb2312Files_data();
    void gb2312Files();
    void knownChineseGlyphs();
    void ascFiles();
    void builtinAscii();
    void dodStrips_data();
    void dodStrips();
    void dodJoiningForms_data();
    void dodJoiningForms();
    void descriptors_data();
    void descriptors();
    void outlineFonts();
    void resourceTree();
    void errorMark();
    void deterministic();
};

// Each row names one Windows .fnt file: both variants carry the same 20 standard, tower and CIJ
// files, while the seven Arabic sizes use different file names per variant.
void TestFontSet::rasterFonts_data()
{
    QTest::addColumn<bool>("usa");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    struct Row
    {
        const char *file;
        const char *family;
        int w, h;
    };
    const Row rows[] = {
        {"1standard5x5", "standard", 5, 5},       {"2standard5x7", "standard", 5, 7},
        {"3standard7x9", "standard", 7, 9},       {"4standard10x12", "standard", 10, 12},
        {"5standard12x16", "standard", 12, 16},   {"6standard18X24", "standard", 18, 24},
        {"7standard24x32", "standard", 24, 32},   {"8standard16X16", "standard", 16, 16},
        {"9standard24X24", "standard", 24, 24},   {"CIJ_Tower1", "CIJ_Tower", 5, 5},
        {"CIJ_Tower2", "CIJ_Tower", 7, 5},        {"CIJ_Tower3", "CIJ_Tower", 9, 7},
        {"CIJ_Tower4", "CIJ_Tower", 12, 10},      {"CIJ_Tower5", "CIJ_Tower", 16, 12},
        {"CIJ_Tower6", "CIJ_Tower", 24, 18},      {"CIJ_Tower7", "CIJ_Tower", 32, 24},
        {"CIJ1Font12", "CIJ_Font1", 6, 12},       {"CIJ2Font16", "CIJ_Font1", 8, 16},
        {"CIJ3Font24", "CIJ_Font1", 12, 24},      {"CIJ4Font32", "CIJ_Font1", 16, 32},
    };
    for (bool usa : {false, true})
        for (const Row &r : rows)
            QTest::addRow("%s%s", usa ? "USA/" : "", r.file)
                << usa << QString::fromLatin1(r.file) << QString::fromLatin1(r.family) << r.w << r.h;
    // Width and height of each Arabic size, in the order of the file number.
    const int arabic[7][2] = {{6, 5}, {6, 7}, {8, 9}, {12, 12}, {16, 16}, {24, 24}, {32, 32}};
    for (int i = 0; i < 7; ++i) {
        const QString plain = QStringLiteral("Ara%1-%2x%3").arg(i + 1).arg(arabic[i][0]).arg(arabic[i][1]);
        const QString us = QStringLiteral("CIJ%1_Arabic%2x%3").arg(i + 1).arg(arabic[i][0]).arg(arabic[i][1]);
        QTest::newRow(qPrintable(plain)) << false << plain << QStringLiteral("CIJ_Arabic") << arabic[i][0] << arabic[i][1];
        QTest::newRow(qPrintable(us)) << true << us << QStringLiteral("CIJ_Arabic") << arabic[i][0] << arabic[i][1];
    }
}

void TestFontSet::rasterFonts()
{
    QFETCH(bool, usa);
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(int, width);
    QFETCH(int, height);
    const QString path = setDir(usa) + QLatin1Char('/') + file + QStringLiteral(".fnt");
    const QByteArray b = readAll(path);
    // Needs more than the 118 header bytes; a missing file reads as empty and fails here.
    QVERIFY2(b.size() > 118, qPrintable(path));

    // Our own reading of the version 2.0 header.
    QCOMPARE(u16(b, 0), 0x0200);
    // The size field at offset 2 must equal the file's real length.
    QCOMPARE(int(u32(b, 2)), b.size());
    QCOMPARE(u16(b, 66), 0);            // raster
    QCOMPARE(int(uchar(b.at(80))), 0);  // not italic
    QCOMPARE(u16(b, 83), 400);          // weight
    QCOMPARE(u16(b, 86), width);        // pixel width
    QCOMPARE(u16(b, 88), height);       // pixel height
    QCOMPARE(u16(b, 91), width);        // average width
    QCOMPARE(int(uchar(b.at(95))), 32); // first
    QCOMPARE(int(uchar(b.at(96))), 128);// last
    QCOMPARE(int(uchar(b.at(97))), 0);  // default = first + 0
    // Offset of the zero-terminated face name.
    const int faceOffset = int(u32(b, 105));
    QCOMPARE(QString::fromLatin1(b.constData() + faceOffset), family);
    // Character table: 97 glyphs plus the closing entry, 4 bytes each,
    // every glyph as wide as the cell and stored in 8-dot column stripes.
    const int stripe = (width + 7) / 8 * height;
    // i runs to 97 so the closing entry is checked too; offsets follow the 98-entry table with no
    // gap, starting at 118 + 392 = 510.
    for (int i = 0; i <= 97; ++i) {
        QCOMPARE(u16(b, 118 + 4 * i), width);
        QCOMPARE(u16(b, 118 + 4 * i + 2), 118 + 98 * 4 + i * stripe);
    }
    // Printable glyphs are drawn (letters and digits at least).
    const int glyphA = 118 + 98 * 4 + ('A' - 32) * stripe;
    // The 'A' slot must hold at least one nonzero byte.
    QVERIFY(b.mid(glyphA, stripe).count('\0') < stripe);

    // The font engine sees the family, the style and the one fixed size.
    FtFace ft(path);
    QVERIFY(ft.face);
    QCOMPARE(QString::fromLatin1(ft.face->family_name), family);
    QCOMPARE(QString::fromLatin1(ft.face->style_name), QStringLiteral("Regular"));
    QVERIFY(!FT_IS_SCALABLE(ft.face));
    QCOMPARE(ft.face->num_fixed_sizes, 1);
    QCOMPARE(int(ft.face->available_sizes[0].width), width);
    QCOMPARE(int(ft.face->available_sizes[0].height), height);
    // Glyph index c - 31 is character c.
    QVERIFY(FT_Select_Size(ft.face, 0) == 0);
    // FT_LOAD_TARGET_MONO asks for a 1-bit render; the bitmap must fill the whole cell.
    QVERIFY(FT_Load_Glyph(ft.face, 'H' - 31, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0);
    QCOMPARE(int(ft.face->glyph->bitmap.width), width);
    QCOMPARE(int(ft.face->glyph->bitmap.rows), height);
}

void TestFontSet::bdfFonts_data()
{
    QTest::addColumn<bool>("usa");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("glyphs");
    QTest::addColumn<int>("lastCode");
    // The USA Persian file has fewer glyphs and ends at 325 instead of 377; the Bengali rows match
    // across variants.
    QTest::newRow("bengali") << false << "bengali7x7.bdf" << "bnmatrix" << 7 << 175 << 326;
    QTest::newRow("persian") << false << "persian6X7.bdf" << "famatrix" << 6 << 222 << 377;
    QTest::newRow("USA/bengali") << true << "bengali7x7.bdf" << "bnmatrix" << 7 << 175 << 326;
    QTest::newRow("USA/persian") << true << "persian6X7.bdf" << "famatrix" << 6 << 170 << 325;
}

void TestFontSet::bdfFonts()
{
    QFETCH(bool, usa);
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(int, width);
    QFETCH(int, glyphs);
    QFETCH(int, lastCode);
    const QString path = setDir(usa) + QLatin1Char('/') + file;
    const QList<QByteArray> lines = readAll(path).split('\n');
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), QByteArray("STARTFONT 2.1"));
    QList<int> codes;
    // -1 outside a BITMAP block, otherwise the number of data lines seen in it.
    int bitmapRows = -1;
    for (const QByteArray &line : lines) {
        if (line.startsWith("ENCODING "))
            codes.append(line.mid(9).toInt());
        else if (line == "BITMAP")
            bitmapRows = 0;
        else if (line == "ENDCHAR") {
            QCOMPARE(bitmapRows, 7);   // seven dot rows per glyph
            bitmapRows = -1;
        } else if (bitmapRows >= 0)
            ++bitmapRows;
    }
    QCOMPARE(codes.size(), glyphs);
    QCOMPARE(codes.first(), 32);
    QCOMPARE(codes.last(), lastCode);
    // Every printable ASCII code and the first script code, 251, must be encoded.
    for (int c = 32; c < 127; ++c)
        QVERIFY(codes.contains(c));
    QVERIFY(codes.contains(251));

    FtFace ft(path);
    QVERIFY(ft.face);
    QCOMPARE(QString::fromLatin1(ft.face->family_name), family);
    QCOMPARE(QString::fromLatin1(ft.face->style_name), QStringLiteral("Regular"));
    QCOMPARE(ft.face->num_fixed_sizes, 1);
    QCOMPARE(int(ft.face->available_sizes[0].width), width);
    QCOMPARE(int(ft.face->available_sizes[0].height), 7);
    QCOMPARE(int(ft.face->num_glyphs), glyphs + 1);   // FreeType adds its default glyph
}

void TestFontSet::gb2312Files_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("rows");
    // Most files hold GB2312 rows 1..87; the 24-dot set is split, with ideograph files starting at
    // row 16 for 72 rows and HZK24 holding rows 1..15.
    for (const char *f : {"12kt.hzk", "12st.hzk"})
        QTest::newRow(f) << QString::fromLatin1(f) << 12 << 1 << 87;
    for (const char *f : {"16kt.dat", "HZK16st", "16ht.dat", "HZK16F"})
        QTest::newRow(f) << QString::fromLatin1(f) << 16 << 1 << 87;
    for (const char *f : {"HZK24KT", "HZK24ST", "HZK24HT"})
        QTest::newRow(f) << QString::fromLatin1(f) << 24 << 16 << 72;
    QTest::newRow("HZK24") << QStringLiteral("HZK24") << 24 << 1 << 15;
    for (const char *f : {"32kt.hzk", "32st.hzk", "32ht.hzk"})
        QTest::newRow(f) << QString::fromLatin1(f) << 32 << 1 << 87;
}

void TestFontSet::gb2312Files()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(int, firstRow);
    QFETCH(int, rows);
    // Bytes per glyph: 12 gives 12 * 2 = 24, 16 gives 32, 24 gives 72, 32 gives 128.
    const int recordSize = size * ((size + 7) / 8);
    for (bool usa : {false, true}) {
        const QByteArray b = readAll(setDir(usa) + QStringLiteral("/bitfont/") + file);
        // The file has no header and holds exactly rows * 94 records, e.g. 87 * 94 * 32 = 261696
        // bytes at 16 dots.
        QCOMPARE(b.size(), rows * 94 * recordSize);
        // Every ideograph of GB2312 has a glyph.
        int assigned = 0;
        for (int row = firstRow; row < firstRow + rows; ++row)
            for (int pos = 1; pos <= 94; ++pos) {
                // Records run in row then position order from the file's first row.
                const QByteArray rec = b.mid(((row - firstRow) * 94 + pos - 1) * recordSize, recordSize);
                if (gbIdeograph(row, pos) != 0) {
                    ++assigned;
                    QVERIFY2(rec.count('\0') < rec.size(),
                             qPrintable(QStringLiteral("%1 row %2 pos %3 is blank").arg(file).arg(row).arg(pos)));
                }
            }
        // HZK24 (rows 1..15) meets neither condition, so its count is not compared.
        if (firstRow == 16 || rows == 87)
            QCOMPARE(assigned, 6763);   // every ideograph of GB2312
    }
}

void TestFontSet::knownChineseGlyphs()
{
    // U+554A (B0 A1) at 16: record (16 - 1) * 94 = 1410 of the Regular file.
    const QByteArray kt16 = readAll(setDir(false) + QStringLiteral("/bitfont/16kt.dat"));
    // 32 bytes per 16-dot record, so the record starts at byte 45120.
    const Dots a16 = decodeRows(kt16.mid(1410 * 32, 32), 16, 16);
    // At 24: record 0 of HZK24KT, stored column by column.
    const QByteArray kt24 = readAll(setDir(false) + QStringLiteral("/bitfont/HZK24KT"));
    // HZK24KT begins at row 16, where B0 A1 is position 1, so the glyph is its first record.
    const Dots a24 = decodeColumns(kt24.mid(0, 72), 24, 24);
    for (const Dots &d : {a16, a24}) {
        const int s = d.size();
        // The mouth radical on the left is short, the right-hand part spans
        // (nearly) the full height: a transposed or mirrored record fails this.
        const auto left = rowExtent(d, 0, s / 4);
        const auto right = rowExtent(d, s / 2, s);
        QVERIFY(left.first >= 0 && right.first >= 0);
        // At 16 dots the radical may span at most 10 rows (16 * 2 / 3) and the right part must
        // span at least 12 (16 * 3 / 4).
        QVERIFY2(left.second - left.first + 1 <= s * 2 / 3, "the left radical of 啊 should be short");
        QVERIFY2(right.second - right.first + 1 >= s * 3 / 4, "the right part of 啊 should be tall");
    }
    // U+3001 (A1 A2) at 24 is record 1 of bitfont/HZK24: a small comma low on the left.
    const QByteArray symbols = readAll(setDir(false) + QStringLiteral("/bitfont/HZK24"));
    // Bytes 72..143 are record 1, that is row 1, position 2.
    const Dots comma = decodeColumns(symbols.mid(72, 72), 24, 24);
    QVERIFY(dots(comma) > 2);
    QVERIFY(dots(comma) < 40);
    QCOMPARE(dots(comma, 12, 0, 24, 24), 0);   // nothing in the right half
    QCOMPARE(dots(comma, 0, 0, 24, 12), 0);    // nothing in the top half
}

void TestFontSet::ascFiles()
{
    struct Asc
    {
        const char *file;
        int size;
        int w;
        int h;
        int firstCode;
    };
    // ASC12 starts at code 32 and holds 95 glyphs of 12 bytes; ASC16 holds 256 glyphs of 16 bytes
    // from code 0, ASC32 holds 128 of 64 bytes.
    const Asc files[] = {{"ASC12", 1140, 6, 12, 32}, {"ASC16", 4096, 8, 16, 0}, {"ASC32", 8192, 16, 32, 0}};
    for (const Asc &a : files) {
        const QByteArray b = readAll(setDir(false) + QStringLiteral("/bitfont/") + QLatin1String(a.file));
        QCOMPARE(b.size(), a.size);
        // Row-major record size: 6x12 gives 12 bytes, 16x32 gives 64.
        const int rec = a.h * ((a.w + 7) / 8);
        // The space glyph, found 32 - firstCode records in, must be blank.
        const Dots space = decodeRows(b.mid((32 - a.firstCode) * rec, rec), a.w, a.h);
        QCOMPARE(dots(space), 0);
        // "l" is a tall narrow stroke, "_" lies at the bottom: the rows are in order.
        const Dots ell = decodeRows(b.mid(('l' - a.firstCode) * rec, rec), a.w, a.h);
        const auto ellRows = rowExtent(ell, 0, a.w);
        QVERIFY(ellRows.second - ellRows.first + 1 >= a.h / 2);
        const Dots under = decodeRows(b.mid(('_' - a.firstCode) * rec, rec), a.w, a.h);
        // The underscore's first dotted row must lie in the bottom quarter of the cell.
        QVERIFY(rowExtent(under, 0, a.w).first >= a.h * 3 / 4);
    }
    // ASC24 is only checked to exist; its layout is not read.
    QVERIFY(QFileInfo::exists(setDir(false) + QStringLiteral("/bitfont/ASC24")));
}

void TestFontSet::builtinAscii()
{
    // Expected bytes of 'A' in the 12x24 table: 36 bytes, three per column.
    const unsigned char a[36] = {0x00, 0x00, 0x10, 0x00, 0x00, 0x18, 0x00, 0x80, 0x1f, 0x00, 0x7c, 0x10,
                                 0x80, 0x43, 0x00, 0xe0, 0x40, 0x00, 0xe0, 0x47, 0x00, 0x00, 0x7f, 0x00,
                                 0x00, 0xf8, 0x13, 0x00, 0x80, 0x1f, 0x00, 0x00, 0x1c, 0x00, 0x00, 0x10};
    // The table is indexed by code - 32, so entry 0 is space and must be all zero.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(builtinAscii12x24['A' - 32]), 36),
             QByteArray(reinterpret_cast<const char *>(a), 36));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(builtinAscii12x24[0]), 36), QByteArray(36, '\0'));
    // Every printable glyph is drawn, and capitals stand on the A's baseline (row 20).
    for (int c = 33; c < 127; ++c) {
        int lowest = -1;
        for (int k = 0; k < 12; ++k) {
            // Three little-endian bytes form one 24-bit column, and bit r is dot row r counted
            // from the top.
            const quint32 column = quint32(builtinAscii12x24[c - 32][3 * k]) |
                                   quint32(builtinAscii12x24[c - 32][3 * k + 1]) << 8 |
                                   quint32(builtinAscii12x24[c - 32][3 * k + 2]) << 16;
            for (int r = 0; r < 24; ++r)
                if (column >> r & 1)
                    lowest = qMax(lowest, r);
        }
        QVERIFY2(lowest >= 0, qPrintable(QStringLiteral("code %1 is blank").arg(c)));
        // Every capital from B to Z except Q and J must end exactly on row 20.
        if (c >= 'B' && c <= 'Z' && c != 'Q' && c != 'J')
            QCOMPARE(lowest, 20);
    }
}

void TestFontSet::dodStrips_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("glyphHeight");
    QTest::addColumn<int>("setNumber");
    QTest::addColumn<int>("lastCode");
    // Columns are the size name, the glyph height in dots, the set number stored in the header and
    // the last code; 8x9 ends at 126, the others at 128.
    QTest::newRow("5x6") << "5x6" << 5 << 1 << 128;
    QTest::newRow("6x7") << "6x7" << 7 << 2 << 128;
    QTest::newRow("8x9") << "8x9" << 9 << 3 << 126;
    QTest::newRow("12x12") << "12x12" << 12 << 4 << 128;
    QTest::newRow("16x16") << "16x16" << 16 << 5 << 128;
    QTest::newRow("24x24") << "24x24" << 24 << 6 << 128;
}

void TestFontSet::dodStrips()
{
    QFETCH(QString, size);
    QFETCH(int, glyphHeight);
    QFETCH(int, setNumber);
    QFETCH(int, lastCode);
    // Four files per size with suffixes .0 to .3; dodJoiningForms reads .2 as the medial forms.
    for (int form = 0; form < 4; ++form) {
        const QString path = setDir(false) + QStringLiteral("/arab_us/%1.DOD.%2").arg(size).arg(form);
        const QByteArray b = readAll(path);
        QVERIFY2(b.size() > 350, qPrintable(path));
        // A BMP: file size at 2, pixel offset 350 at 10, a 40-byte info header at 14, width at 18
        // equal to the glyph height, the strip length at 22 and 1 bit per pixel at 28.
        QCOMPARE(b.left(2), QByteArray("BM"));
        QCOMPARE(int(u32(b, 2)), b.size());
        QCOMPARE(int(u32(b, 10)), 350);
        QCOMPARE(int(u32(b, 14)), 40);
        QCOMPARE(int(u32(b, 18)), glyphHeight);
        const int height = int(u32(b, 22));
        QCOMPARE(u16(b, 28), 1);
        // The two palette entries, 4 bytes each: white first, then black.
        QCOMPARE(b.mid(54, 8), QByteArray("\xff\xff\xff\x00\x00\x00\x00\x00", 8));
        // After the palette comes a private block: a tag at 62, first code 32, last code, set
        // number and a nonzero byte at 72.
        QCOMPARE(b.mid(62, 2), QByteArray("RD"));
        QCOMPARE(u16(b, 64), 32);
        QCOMPARE(u16(b, 66), lastCode);
        QCOMPARE(u16(b, 68), setNumber);
        QVERIFY(b.at(72) != '\0');
        // The 97 widths at bytes 136..329 (codes 32..128) must add up to the strip length; bytes
        // 330..349 are zero.
        int sum = 0;
        for (int i = 0; i < 97; ++i)
            sum += u16(b, 136 + 2 * i);
        QCOMPARE(sum, height);
        QCOMPARE(b.mid(330, 20), QByteArray(20, '\0'));
        const int rowBytes = (glyphHeight + 31) / 32 * 4;
        // With 4 bytes per strip row up to 32 dots, the file is 350 + 4 * height bytes.
        QCOMPARE(b.size(), 350 + rowBytes * height);
        // The letters of the code table and the digits are present.
        for (int code : {34, 38, 48, 57, 74, 87})
            QVERIFY2(u16(b, 136 + 2 * (code - 32)) > 0, qPrintable(QStringLiteral("code %1").arg(code)));
        // Qt reads it as a picture with the strip along its height.
        QImage image;
        // Qt sees a width equal to the glyph height and a height equal to the strip length, so the
        // glyphs run down the image.
        QVERIFY(image.loadFromData(b, "BMP"));
        QCOMPARE(image.width(), glyphHeight);
        QCOMPARE(image.height(), height);
    }
}

void TestFontSet::dodJoiningForms_data()
{
    // Uses the same sizes as dodStrips.
    dodStrips_data();
}

// Medial forms join on both sides: their first and last columns meet the
// neighbours on one baseline row, the same row for every letter of the set.
void TestFontSet::dodJoiningForms()
{
    QFETCH(QString, size);
    QFETCH(int, glyphHeight);
    const QByteArray b = readAll(setDir(false) + QStringLiteral("/arab_us/%1.DOD.2").arg(size));
    QVERIFY(b.size() > 350);
    QSet<int> baselines;
    // beh, jeem, seen, sad, ain, feh, lam, meem, heh
    for (int code : {38, 63, 81, 37, 62, 66, 74, 76, 82}) {
        // Picture rows are dot rows and columns are the glyph's columns taken from the strip.
        const Dots g = dodGlyph(b, glyphHeight, code);
        // A zero-width glyph gives empty rows and no last column, so it fails here.
        QVERIFY2(!g.first().isEmpty(), qPrintable(QStringLiteral("code %1").arg(code)));
        const int last = g.first().size() - 1;
        QList<int> shared;
        // Rows dotted in both the first and last column are where the letter joins; the lowest of
        // them is kept as its baseline.
        for (int y = 0; y < glyphHeight; ++y)
            if (g[y][0] && g[y][last])
                shared.append(y);
        QVERIFY2(!shared.isEmpty(), qPrintable(QStringLiteral("code %1 does not join on both sides").arg(code)));
        baselines.insert(shared.last());
    }
    // All nine letters must share that one baseline row.
    QCOMPARE(baselines.size(), 1);
}

void TestFontSet::descriptors_data()
{
    QTest::addColumn<bool>("usa");
    QTest::newRow("font") << false;
    QTest::newRow("fontUSA") << true;
}

void TestFontSet::descriptors()
{
    QFETCH(bool, usa);
    QDomDocument doc;
    QString error;
    // The parser's message is shown when chinesebit.xml does not parse.
    QVERIFY2(doc.setContent(readAll(setDir(usa) + QStringLiteral("/chinesebit.xml")), &error), qPrintable(error));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("bitfont"));
    QCOMPARE(root.firstChildElement(QStringLiteral("name")).text(), QStringLiteral("chinese"));
    // Each style element lists font elements whose value attribute is the size, in this order;
    // each text is a file path under the set directory.
    const QMap<QString, QList<int>> expected = {{QStringLiteral("Regular"), {12, 16, 24, 32}},
                                                {QStringLiteral("Song"), {12, 16, 24, 32}},
                                                {QStringLiteral("Black"), {16, 24, 32}},
                                                {QStringLiteral("Traditional"), {16}}};
    int faces = 0;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QList<int> values;
        for (QDomElement f = root.firstChildElement(it.key()).firstChildElement(QStringLiteral("font")); !f.isNull();
             f = f.nextSiblingElement(QStringLiteral("font"))) {
            values.append(f.attribute(QStringLiteral("value")).toInt());
            QVERIFY2(QFileInfo::exists(setDir(usa) + QLatin1Char('/') + f.text()), qPrintable(f.text()));
            ++faces;
        }
        QCOMPARE(values, it.value());
    }
    // 4 + 4 + 3 + 1 = 12 fonts across the four styles.
    QCOMPARE(faces, 12);
    QStringList dynamic;
    // Dyascfont lists the bitmap families in order; the USA variant lacks CIJ_Font1.
    for (QDomElement f = root.firstChildElement(QStringLiteral("Dyascfont")).firstChildElement(); !f.isNull();
         f = f.nextSiblingElement())
        dynamic.append(f.text());
    QStringList families = {QStringLiteral("standard"), QStringLiteral("bnmatrix"), QStringLiteral("famatrix"),
                            QStringLiteral("CIJ_Font1"), QStringLiteral("CIJ_Arabic"), QStringLiteral("CIJ_Tower")};
    if (usa)
        families.removeAll(QStringLiteral("CIJ_Font1"));
    QCOMPARE(dynamic, families);

    QDomDocument arabic;
    QVERIFY(arabic.setContent(readAll(setDir(usa) + QStringLiteral("/arabicbit.xml")), &error));
    QCOMPARE(arabic.documentElement().firstChildElement(QStringLiteral("name")).text(), QStringLiteral("CIJ_Arabic_BM"));
    int value = 0;
    // The Regular fonts must carry values 0, 1, 2 and so on, each naming a DOD file found by its
    // .0 form, six in all.
    for (QDomElement f = arabic.documentElement().firstChildElement(QStringLiteral("Regular")).firstChildElement(); !f.isNull();
         f = f.nextSiblingElement(), ++value) {
        QCOMPARE(f.attribute(QStringLiteral("value")).toInt(), value);
        QVERIFY(QFileInfo::exists(setDir(usa) + QLatin1Char('/') + f.text() + QStringLiteral(".0")));
    }
    QCOMPARE(value, 6);
}

void TestFontSet::outlineFonts()
{
    // Family -> styles the set must offer, per variant.
    struct Expect
    {
        bool usa;
        QString family;
        QStringList styles;
    };
    // Only presence is checked: a family may span several files, and extra families or styles are
    // allowed.
    const QList<Expect> expected = {
        {false, QStringLiteral("Liberation Sans"), {"Regular", "Bold", "Italic", "Bold Italic"}},
        {false, QStringLiteral("WenQuanYi Micro Hei"), {"Regular"}},
        {false, QStringLiteral("Lohit Bengali"), {"Regular"}},
        {true, QStringLiteral("Liberation Sans"), {"Regular", "Bold", "Italic", "Bold Italic"}},
        {true, QStringLiteral("Tahoma"), {"Regular", "Bold"}},
    };
    for (bool usa : {false, true}) {
        QMap<QString, QStringList> found;
        // Only .ttf files directly in the set directory are scanned.
        for (const QFileInfo &fi : QDir(setDir(usa)).entryInfoList({QStringLiteral("*.ttf")}, QDir::Files)) {
            FtFace ft(fi.filePath());
            QVERIFY2(ft.face, qPrintable(fi.fileName()));
            // A collection file may hold several faces; each one is opened by index from the same
            // bytes and library.
            const int count = int(ft.face->num_faces);
            for (int i = 0; i < count; ++i) {
                FT_Face f;
                QVERIFY(FT_New_Memory_Face(ft.lib, reinterpret_cast<const FT_Byte *>(ft.data.constData()),
                                           FT_Long(ft.data.size()), i, &f) == 0);
                QVERIFY(FT_IS_SCALABLE(f));
                found[QString::fromLatin1(f->family_name)].append(QString::fromLatin1(f->style_name));
                FT_Done_Face(f);
            }
        }
        for (const Expect &e : expected)
            if (e.usa == usa)
                for (const QString &style : e.styles)
                    QVERIFY2(found.value(e.family).contains(style), qPrintable(e.family + QLatin1Char(' ') + style));
    }
}

void TestFontSet::resourceTree()
{
    // The build compiles both sets into every program.
    for (bool usa : {false, true}) {
        const QString root = usa ? QStringLiteral(":/fontUSA") : QStringLiteral(":/font");
        int files = 0;
        // Compares each file on disk with the same relative path under the compiled resources;
        // files under sheets/ are skipped.
        QDirIterator it(setDir(usa), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(setDir(usa)).relativeFilePath(path);
            if (relative.startsWith(QLatin1String("sheets/")))
                continue;
            QCOMPARE(readAll(root + QLatin1Char('/') + relative), readAll(path));
            ++files;
        }
        // At least 78 files, so an empty or missing directory cannot pass.
        QVERIFY(files >= 78);
    }
}

void TestFontSet::errorMark()
{
    QImage mark(QStringLiteral(":/icons/terror.bmp"));
    QCOMPARE(mark.size(), QSize(7, 7));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            // The mark is a 7x7 box border with both diagonals; dark pixels, gray below 128, are
            // its dots.
            const bool expected = x == 0 || y == 0 || x == 6 || y == 6 || x == y || x == 6 - y;
            QCOMPARE(qGray(mark.pixel(x, y)) < 128, expected);
        }
}

void TestFontSet::deterministic()
{
    // A second run writes the same bytes as the build's run.
    QTemporaryDir dir;
    QProcess tool;
    // Runs the font builder named by CIJ_FONTBUILD into a temporary directory, with the designs
    // from CIJ_FONT_DESIGNS and the USA switch.
    tool.start(QStringLiteral(CIJ_FONTBUILD), {QStringLiteral("--out"), dir.path(), QStringLiteral("--designs"),
                                                QStringLiteral(CIJ_FONT_DESIGNS), QStringLiteral("--usa")});
    // Allows up to 400 seconds for the build to finish.
    QVERIFY(tool.waitForFinished(400000));
    QCOMPARE(tool.exitCode(), 0);
    int files = 0;
    QDirIterator it(setDir(true), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(setDir(true)).relativeFilePath(path);
        // Every file of the installed USA tree must match the new output byte for byte; extra
        // output files are not checked.
        QVERIFY2(readAll(dir.filePath(relative)) == readAll(path), qPrintable(relative));
        ++files;
    }
    QVERIFY(files >= 78);
}

QTEST_MAIN(TestFontSet)
#include "tst_fontset.moc"
