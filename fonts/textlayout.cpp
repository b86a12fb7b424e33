/*
 * Turns glyph pictures into dot columns: one 32-bit word per printed column, with bit r set where
 * row r has a dot. bitmapLayout and outlineLayout first build a key sequence, then fetch each
 * distinct key's columns once through a per-call cache, append them with blank spacing columns
 * after each glyph, and stop at kMaxColumns. outlineLayout also shifts each glyph onto a shared
 * baseline and writes a blank space glyph into the caller's GlyphSet. pictureColumns reads a
 * whole-text picture directly, counting only opaque black pixels.
 */
#include "fonts/textlayout.h"

#include "fonts/arabicshaping.h"

#include <QHash>

namespace textlayout {

namespace {
const QString kPositionalFamily = QStringLiteral("CIJ_Arabic_BM");

// Column j of a glyph picture shifted down by `shift` rows; rows past 31 are dropped.
uint32_t pictureColumn(const QImage &picture, int j, int shift)
{
    uint32_t column = 0;
    const int height = picture.height();
    for (int r = 0; r < height; ++r) {
        const int row = r + shift;
        if (row < 0 || row >= kMaxRows) continue;
        if (reinterpret_cast<const QRgb *>(picture.constScanLine(r))[j] != 0) column |= 1u << row;
    }
    return column;
}

// The dot columns of a glyph, computed once per distinct glyph of a layout.
struct GlyphColumns
{
    const GlyphRecord *record = nullptr;
    std::vector<uint32_t> columns;
};
} // namespace

LayoutResult bitmapLayout(const QString &text, const GlyphSet &glyphs, const QString &family, int size,
                          int widthFactor, int spacing)
{
    LayoutResult result;
    // A size above 32 is clamped to 32 rows, and a negative size to 0.
    result.rows = qBound(0, size, kMaxRows);
    const int k = qMax(1, widthFactor);
    const int s = qMax(0, spacing);

    std::vector<uint32_t> sequence;
    // For this family the text is ignored: QMap iteration yields the keys in ascending order, and
    // their characters go along so the shaper can reorder the keys for display.
    if (family.contains(kPositionalFamily)) {
        QVector<uint32_t> keys;
        QVector<uint32_t> characters;
        for (auto it = glyphs.positionChars.constBegin(); it != glyphs.positionChars.constEnd(); ++it) {
            keys.append(it.key());
            characters.append(it.value());
        }
        const QVector<uint32_t> ordered = arabicshaping::reorderForDisplay(keys, characters);
        sequence.assign(ordered.begin(), ordered.end());
    } else {
        const QVector<uint> ucs4 = text.toUcs4();
        sequence.assign(ucs4.begin(), ucs4.end());
    }

    QHash<uint32_t, GlyphColumns> cache;
    std::vector<uint32_t> &out = result.columns;
    // This is only a capacity hint, assuming about eight columns per glyph.
    out.reserve(std::min<size_t>(kMaxColumns, sequence.size() * 8));
    for (uint32_t key : sequence) {
        auto cached = cache.find(key);
        if (cached == cache.end()) {
            GlyphColumns entry;
            const auto found = glyphs.glyphs.constFind(key);
            if (found != glyphs.glyphs.constEnd() && !found->picture.isNull()) {
                entry.record = &found.value();
                const QImage &picture = found->picture;
                entry.columns.reserve(size_t(picture.width()));
                for (int j = 0; j < picture.width(); ++j)
                    entry.columns.push_back(pictureColumn(picture, j, 0));
            }
            // Missing keys are cached too, with a null record, so each absent key is looked up
            // only once.
            cached = cache.insert(key, entry);
        }
        if (!cached->record) continue; // no glyph: takes no room
        for (uint32_t column : cached->columns) {
            for (int m = 0; m < k; ++m)
                out.push_back(column);
            // The check runs after all k copies of a column, so output can overrun by up to k-1
            // columns. For example, with k=3 and 6999 columns already placed, one column makes
            // 7002, and the resize below trims it to 7000.
            if (int(out.size()) >= kMaxColumns) break;
        }
        if (int(out.size()) >= kMaxColumns) {
            out.resize(kMaxColumns);
            break;
        }
        // Spacing follows every glyph, the last one included.
        out.insert(out.end(), size_t(s), 0u);
        if (int(out.size()) >= kMaxColumns) {
            out.resize(kMaxColumns);
            break;
        }
    }
    return result;
}

std::vector<uint32_t> outlineSequence(const QString &text)
{
    if (arabicshaping::isRightToLeft(text)) {
        const QVector<uint32_t> ordered = arabicshaping::reorderForDisplay(arabicshaping::shape(text));
        return std::vector<uint32_t>(ordered.begin(), ordered.end());
    }
    const QVector<uint> ucs4 = text.toUcs4();
    return std::vector<uint32_t>(ucs4.begin(), ucs4.end());
}

LayoutResult outlineLayout(const QString &text, GlyphSet &glyphs, int spacing)
{
    LayoutResult result;
    const int s = qMax(0, spacing);
    const std::vector<uint32_t> sequence = outlineSequence(text);

    int ascent = 0;
    int descent = 0;
    for (uint32_t cp : sequence) {
        // Spaces do not count toward ascent or descent, so a text made only of spaces gets 0 rows.
        if (cp == ' ') continue;
        const auto found = glyphs.glyphs.constFind(cp);
        if (found == glyphs.glyphs.constEnd()) continue;
        ascent = qMax(ascent, found->top);
        descent = qMax(descent, found->picture.height() - found->top);
    }
    // This sum is not clamped, so the blank glyph can be sized from rows beyond 32.
    const int rows = ascent + descent;
    result.ascent = ascent;
    result.descent = descent;
    result.rows = qBound(0, rows, kMaxRows);

    GlyphRecord blank;
    blank.key = ' ';
    // The blank is half as wide as the line is tall and at least one row high. It is inserted
    // before the column loop, so every space in the sequence uses it.
    blank.picture = QImage(rows / 2, qMax(rows, 1), QImage::Format_ARGB32);
    blank.picture.fill(0u);
    glyphs.glyphs.insert(' ', blank);

    QHash<uint32_t, GlyphColumns> cache;
    std::vector<uint32_t> &out = result.columns;
    bool first = true;
    for (uint32_t cp : sequence) {
        auto cached = cache.find(cp);
        if (cached == cache.end()) {
            GlyphColumns entry;
            const auto found = glyphs.glyphs.constFind(cp);
            if (found != glyphs.glyphs.constEnd()) {
                entry.record = &found.value();
                const QImage &picture = found->picture;
                for (int j = 0; j < picture.width(); ++j)
                    entry.columns.push_back(pictureColumn(picture, j, ascent - found->top));
            }
            cached = cache.insert(cp, entry);
        }
        if (!cached->record) continue;
        // A negative bearing on the first glyph is treated as 0, because there is no earlier glyph
        // to overlap.
        const int xOffset = first && cached->record->xOffset < 0 ? 0 : cached->record->xOffset;
        first = false;
        if (xOffset > 0) out.insert(out.end(), size_t(xOffset), 0u);
        const int overlap = xOffset < 0 ? -xOffset : 0;
        const int pen = int(out.size());
        for (int j = 0; j < int(cached->columns.size()); ++j) {
            const uint32_t column = cached->columns[size_t(j)];
            const int target = pen - overlap + j;
            // A glyph with a negative bearing overlaps its predecessor: its first columns are ORed in.
            if (j < overlap && pen > 0 && target >= 0)
                out[size_t(target)] |= column;
            else
                out.push_back(column);
        }
        // Only whole glyphs are added, so output may pass the cap here; the final resize trims it.
        if (int(out.size()) >= kMaxColumns) break;
        out.insert(out.end(), size_t(s), 0u);
        if (int(out.size()) >= kMaxColumns) break;
    }
    if (int(out.size()) > kMaxColumns) out.resize(kMaxColumns);
    return result;
}

LayoutResult pictureColumns(const QImage &source)
{
    LayoutResult result;
    if (source.isNull()) return result;
    // The conversion guarantees the scan lines hold QRgb values. Only exactly 0xFF000000 is a dot,
    // and columns past 7000 and rows past 32 are dropped.
    const QImage picture = source.convertToFormat(QImage::Format_ARGB32);
    const int width = qMin(picture.width(), kMaxColumns);
    result.rows = qMin(picture.height(), kMaxRows);
    result.columns.assign(size_t(width), 0u);
    for (int y = 0; y < result.rows; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (line[x] == 0xFF000000u) result.columns[size_t(x)] |= 1u << y;
        }
    }
    return result;
}

} // namespace textlayout
