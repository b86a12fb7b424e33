// The GB2312 dot-matrix files and the half-width ASCII files under bitfont/.

#include "dotrecords.h"
#include "emboxfont.h"
#include "fontset.h"
#include "gb2312.h"
#include "sourcepaths.h"

#include <QHash>
#include <QProcess>

#include <memory>

namespace {

// This selects the dot order in each record, passed on to dotrecords.
enum class Layout { RowMajor, ColumnMajor };

// Simplified to traditional forms from Unicode's variant table; empty when
// the table is not installed.
QHash<uint32_t, uint32_t> traditionalVariants()
{
    QHash<uint32_t, uint32_t> map;
    QProcess bzip;
    // The Unihan variants file is decompressed with the external bzip2. A missing tool or file, a
    // non-zero exit, or a run over 60 seconds gives an empty map. With an empty map, traditionalOf
    // returns each code unchanged.
    bzip.start(QStringLiteral("bzip2"), {QStringLiteral("-dc"), sourcepaths::unihanVariants()});
    if (!bzip.waitForFinished(60000) || bzip.exitCode() != 0)
        return map;
    const QList<QByteArray> lines = bzip.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        // Lines are tab-separated fields (code, field name, values). Only kTraditionalVariant
        // lines are used.
        if (fields.size() < 3 || fields.at(1) != "kTraditionalVariant")
            continue;
        // mid(2) drops the two-character prefix before the hex digits.
        const uint32_t from = fields.at(0).mid(2).toUInt(nullptr, 16);
        // Only the first of several listed variants is taken.
        const uint32_t to = fields.at(2).split(' ').first().mid(2).toUInt(nullptr, 16);
        // Self-mappings are skipped, and the first line for a code wins.
        if (from != to && !map.contains(from))
            map.insert(from, to);
    }
    return map;
}

// A source for one HZK file: the first face that has the character wins.
struct HzkPlan
{
    QString file;
    int size;
    Layout layout;
    // This is an inclusive range of GB2312 rows.
    int firstRow;
    int lastRow;
    // Faces are tried in this order for each character.
    std::vector<const EmBoxFont *> faces;
};

QByteArray record(const Glyph &g, int size, Layout layout)
{
    return layout == Layout::RowMajor ? dotrecords::rowMajor(g, size, size) : dotrecords::columnMajor(g, size, size);
}

}

void FontSet::buildChineseFiles()
{
    // The sources, each opened once.
    std::vector<std::unique_ptr<SourceFont>> fonts;
    // Every opened font lives in `fonts` until the function returns. A failed open records the
    // failure and returns null. All opens run before the single failed() check, so every missing
    // source gets reported.
    auto open = [&](const QString &path, int index) -> SourceFont * {
        fonts.push_back(std::make_unique<SourceFont>());
        if (!fonts.back()->open(path, index)) {
            fail(QStringLiteral("a Chinese source is missing: %1").arg(path));
            return nullptr;
        }
        return fonts.back().get();
    };
    SourceFont *gbSong16 = open(sourcepaths::gbSong16(), 0);
    SourceFont *gbSong24 = open(sourcepaths::gbSong24(), 0);
    SourceFont *wqy12 = open(sourcepaths::wqyBitmapSong12(), 0);
    SourceFont *kai = open(sourcepaths::arphicKai(), 0);
    SourceFont *song = open(sourcepaths::arphicSong(), 0);
    // Index 2 and index 0 of the same file become two separate SourceFonts.
    SourceFont *umingTw = open(sourcepaths::arphicUming(), 2);
    SourceFont *umingCn = open(sourcepaths::arphicUming(), 0);
    SourceFont *hei = open(sourcepaths::wqyZenHei(), 0);
    if (failed())
        return;

    // The GB2312 bitmap fonts are indexed by the code in its 7-bit form.
    auto gbCode = [](uint32_t unicode) -> uint32_t {
        // The static table is filled on first use and kept for later calls in the same process.
        static QHash<uint32_t, uint32_t> codes;
        if (codes.isEmpty())
            for (int row = 1; row <= 94; ++row)
                for (int pos = 1; pos <= 94; ++pos)
                    if (const uint32_t u = gb2312::toUnicode(row, pos))
                        codes.insert(u, uint32_t((0x20 + row) << 8 | (0x20 + pos)));
        // Row 16, position 1 becomes (0x30 << 8) | 0x21 = 0x3021. Characters outside GB2312 give
        // 0.
        return codes.value(unicode);
    };
    const QHash<uint32_t, uint32_t> traditional = traditionalVariants();
    auto traditionalOf = [&traditional, umingTw](uint32_t unicode) -> uint32_t {
        // The traditional form is used only if the Taiwan face has it; otherwise the original code
        // is used.
        const uint32_t t = traditional.value(unicode, unicode);
        return umingTw->hasChar(t) ? t : unicode;
    };

    const uint32_t reference = 0x56FD;   // 国
    const EmBoxFont kai12(*kai, 12, reference, {}, true), kai16(*kai, 16, reference, {}, true),
        kai24(*kai, 24, reference, {}, true), kai32(*kai, 32, reference, {}, true);
    // The 16- and 24-dot GB2312 bitmap sources take gbCode as their mapping.
    const EmBoxFont song12(*wqy12, 12, reference), song16(*gbSong16, 16, reference, gbCode),
        song24(*gbSong24, 24, reference, gbCode), song32(*song, 32, reference, {}, true);
    const EmBoxFont ming12(*umingCn, 12, reference), ming16(*umingCn, 16, reference),
        ming24(*umingCn, 24, reference, {}, true), ming32(*umingCn, 32, reference, {}, true);
    const EmBoxFont hei12(*hei, 12, reference, {}, true), hei16(*hei, 16, reference, {}, true),
        hei24(*hei, 24, reference, {}, true), hei32(*hei, 32, reference, {}, true);
    const EmBoxFont trad16(*umingTw, 16, reference, traditionalOf);

    // The 24-dot ideograph files start at row 16, while HZK24 holds only rows 1 to 15.
    const HzkPlan plans[] = {
        // No free Kai face has a 12-dot strike and drawn from outlines at
        // that size it breaks up; the hand-tuned Ming strike stays clean.
        {QStringLiteral("bitfont/12kt.hzk"), 12, Layout::RowMajor, 1, gb2312::rowCount, {&ming12, &song12, &kai12}},
        {QStringLiteral("bitfont/12st.hzk"), 12, Layout::RowMajor, 1, gb2312::rowCount, {&song12, &ming12, &hei12}},
        {QStringLiteral("bitfont/16kt.dat"), 16, Layout::RowMajor, 1, gb2312::rowCount, {&kai16, &song16, &hei16}},
        {QStringLiteral("bitfont/HZK16st"), 16, Layout::RowMajor, 1, gb2312::rowCount, {&song16, &ming16, &hei16}},
        {QStringLiteral("bitfont/16ht.dat"), 16, Layout::RowMajor, 1, gb2312::rowCount, {&hei16, &song16}},
        {QStringLiteral("bitfont/HZK16F"), 16, Layout::RowMajor, 1, gb2312::rowCount, {&trad16, &song16, &hei16}},
        {QStringLiteral("bitfont/HZK24KT"), 24, Layout::ColumnMajor, 16, gb2312::rowCount, {&kai24, &song24, &hei24}},
        {QStringLiteral("bitfont/HZK24ST"), 24, Layout::ColumnMajor, 16, gb2312::rowCount, {&song24, &ming24, &hei24}},
        {QStringLiteral("bitfont/HZK24HT"), 24, Layout::ColumnMajor, 16, gb2312::rowCount, {&hei24, &song24}},
        {QStringLiteral("bitfont/HZK24"), 24, Layout::ColumnMajor, 1, 15, {&song24, &ming24, &hei24}},
        {QStringLiteral("bitfont/32kt.hzk"), 32, Layout::RowMajor, 1, gb2312::rowCount, {&kai32, &song32, &hei32}},
        {QStringLiteral("bitfont/32st.hzk"), 32, Layout::RowMajor, 1, gb2312::rowCount, {&song32, &ming32, &hei32}},
        {QStringLiteral("bitfont/32ht.hzk"), 32, Layout::RowMajor, 1, gb2312::rowCount, {&hei32, &song32}},
    };
    for (const HzkPlan &plan : plans) {
        QByteArray bytes;
        std::vector<SheetEntry> entries;
        int missing = 0;
        // Every one of the 94 positions in a row yields exactly one record, so a character's place
        // in the file is fixed: (row - firstRow) * 94 + pos - 1.
        for (int row = plan.firstRow; row <= plan.lastRow; ++row)
            for (int pos = 1; pos <= 94; ++pos) {
                const uint32_t u = gb2312::toUnicode(row, pos);
                Glyph g(plan.size, plan.size);
                // Positions with no GB2312 character stay blank and are not counted as missing.
                if (u != 0) {
                    const auto face = std::find_if(plan.faces.begin(), plan.faces.end(),
                                                   [u](const EmBoxFont *f) { return f->has(u); });
                    if (face != plan.faces.end())
                        g = (*face)->glyph(u);
                    else
                        ++missing;
                }
                // Blank glyphs are still written, keeping the record offsets intact.
                bytes += record(g, plan.size, plan.layout);
                // The sheet shows the symbol rows and the first rows of ideographs.
                if (u != 0 && (row <= 9 || (row >= 16 && row <= 18) || row == 87))
                    entries.push_back({QStringLiteral("%1%2").arg(row + 0xA0, 2, 16).arg(pos + 0xA0, 2, 16).toUpper(), g});
            }
        // Missing characters are only reported; the file is still written.
        if (missing > 0)
            std::printf("fontbuild: %s: %d characters have no source and stay blank\n", qPrintable(plan.file), missing);
        writeFile(plan.file, bytes);
        sheet(plan.file, entries, plan.size <= 16 ? 2 : 1, 32);
    }
    // The half-width ASCII files are built after all the HZK files.
    buildAsciiFiles();
}
