// The printers' Latin raster fonts: `standard`, the quarter-turned
// `CIJ_Tower` and `CIJ_Font1`.

#include "cellfit.h"
#include "fntfile.h"
#include "fontset.h"
#include "sourcepaths.h"

namespace {

const char *const copyrightNote = "Free dot font of the CIJ station; see SOURCES.md";

// Codes 32 through 126, that is 95 characters. These are the only keys that rasterisedCell and
// strikeCell produce.
std::vector<uint32_t> printableAscii()
{
    std::vector<uint32_t> codes;
    for (uint32_t c = 32; c < 127; ++c)
        codes.push_back(c);
    return codes;
}

// The larger cells: a bold monospaced sans drawn so that capitals fill the cell.
std::map<int, Glyph> rasterisedCell(SourceFont &font, int width, int height)
{
    CellFit fit(font, width, height, height, height - 1, 'H', {'M', 'W', '@', '%', 'm', 'w'});
    std::map<int, Glyph> glyphs;
    for (uint32_t c : printableAscii())
        glyphs[int(c)] = fit.glyph(c);
    return glyphs;
}

// A bitmap strike used as it is, standing on the strike's own baseline.
std::map<int, Glyph> strikeCell(SourceFont &font, int width, int height, int &ascent)
{
    int descent = 0;
    // lineMetrics also writes ascent, but only the descent is kept, and the baseline is placed
    // that many rows above the cell bottom. For example, height 12 with descent 3 gives ascent 9.
    // If lineMetrics fails, descent stays 0 and ascent becomes the full height.
    font.lineMetrics(height, height, ascent, descent);
    ascent = height - descent;
    std::map<int, Glyph> glyphs;
    for (uint32_t c : printableAscii()) {
        Glyph cell(width, height);
        RenderedGlyph r;
        // r.top counts upward from the baseline, so the glyph's top row goes at ascent - r.top
        // from the cell top, and paste clips whatever overhangs. A character the face lacks still
        // gets an entry, as a blank cell.
        if (font.render(c, height, height, r))
            cell.paste(r.glyph, r.left, ascent - r.top);
        glyphs[int(c)] = cell;
    }
    return glyphs;
}

FntFace face(const QString &family, int width, int height, int ascent, const std::map<int, Glyph> &glyphs)
{
    FntFace f;
    f.faceName = family;
    f.copyright = QString::fromLatin1(copyrightNote);
    f.cellWidth = width;
    f.cellHeight = height;
    f.ascent = ascent;
    f.glyphs = glyphs;
    return f;
}

std::map<int, Glyph> turned(const std::map<int, Glyph> &glyphs)
{
    std::map<int, Glyph> out;
    for (const auto &[code, glyph] : glyphs)
        out[code] = glyph.turnedLeft();
    return out;
}

}

void FontSet::buildLatinFaces()
{
    SourceFont sans;
    // Failing here returns before any file is written. A missing Terminus file (below) fails only
    // after the standard and tower files exist.
    if (!sans.open(sourcepaths::dejavuSansMonoBold())) {
        fail(QStringLiteral("the bold sans source is missing"));
        return;
    }
    struct Standard
    {
        const char *file;
        int width;
        int height;
        bool drawn;   // hand-drawn design
    };
    const Standard standards[] = {
        {"1standard5x5", 5, 5, true},     {"2standard5x7", 5, 7, true},     {"3standard7x9", 7, 9, true},
        {"4standard10x12", 10, 12, false}, {"5standard12x16", 12, 16, false}, {"6standard18X24", 18, 24, false},
        {"7standard24x32", 24, 32, false}, {"8standard16X16", 16, 16, false}, {"9standard24X24", 24, 24, false},
    };
    // Keyed by (width, height) so the tower loop reuses exactly the glyphs written for the
    // standards.
    std::map<std::pair<int, int>, std::map<int, Glyph>> cells;
    for (const Standard &s : standards) {
        // The three smallest sizes come from design(), the rest are rendered from the bold sans.
        const std::map<int, Glyph> glyphs = s.drawn ? design(s.width, s.height) : rasterisedCell(sans, s.width, s.height);
        cells[{s.width, s.height}] = glyphs;
        writeFile(QStringLiteral("%1.fnt").arg(QLatin1String(s.file)),
                  fntFileBytes(face(QStringLiteral("standard"), s.width, s.height, s.height, glyphs)));
        sheet(QLatin1String(s.file), glyphs);
    }

    // Tower faces: the standard glyphs turned a quarter turn to the left, so
    // that a message printed along the product reads from top to bottom.
    struct Tower
    {
        int number;
        int sourceWidth;
        int sourceHeight;
    };
    const Tower towers[] = {{1, 5, 5}, {2, 5, 7}, {3, 7, 9}, {4, 10, 12}, {5, 12, 16}, {6, 18, 24}, {7, 24, 32}};
    for (const Tower &t : towers) {
        // Every tower size must appear in standards: operator[] would otherwise insert an empty
        // map and write a face with no glyphs.
        const std::map<int, Glyph> glyphs = turned(cells[{t.sourceWidth, t.sourceHeight}]);
        const QString file = QStringLiteral("CIJ_Tower%1").arg(t.number);
        writeFile(file + QStringLiteral(".fnt"),
                  fntFileBytes(face(QStringLiteral("CIJ_Tower"), t.sourceHeight, t.sourceWidth, t.sourceWidth, glyphs)));
        sheet(file, glyphs);
    }

    SourceFont terminus;
    if (!terminus.open(sourcepaths::terminus())) {
        fail(QStringLiteral("the Terminus source is missing"));
        return;
    }
    struct Font1
    {
        const char *file;
        int width;
        int height;
    };
    const Font1 font1[] = {{"CIJ1Font12", 6, 12}, {"CIJ2Font16", 8, 16}, {"CIJ3Font24", 12, 24}, {"CIJ4Font32", 16, 32}};
    for (const Font1 &f : font1) {
        int ascent = 0;
        // strikeCell sets ascent from the strike's descent for this size.
        const std::map<int, Glyph> glyphs = strikeCell(terminus, f.width, f.height, ascent);
        writeFile(QStringLiteral("%1.fnt").arg(QLatin1String(f.file)),
                  fntFileBytes(face(QStringLiteral("CIJ_Font1"), f.width, f.height, ascent, glyphs)));
        sheet(QLatin1String(f.file), glyphs);
    }
}
