// The Arabic raster fonts (`CIJ_Arabic`) and the positional-form strips
// under arab_us/.

#include "arabicletters.h"
#include "cellfit.h"
#include "dodfile.h"
#include "fntfile.h"
#include "fontset.h"
#include "sourcepaths.h"

#include <algorithm>
#include <optional>

namespace {

// Arabic shapes drawn from an outline face at one size for the whole set:
// the size is the largest at which every form, ascenders and descenders
// included, fits `height` rows; all forms share one baseline.
class ArabicRaster
{
public:
    // The loop keeps the last size whose total extent fits, so m_ph ends at the largest fitting
    // size in the scan. If no size fits, m_ph stays 2 and m_above stays 0.
    ArabicRaster(SourceFont &font, int height, int maxWidth) : m_font(font), m_height(height)
    {
        // Every letter's four forms plus the ten Arabic-Indic digits are measured, so one vertical
        // size and one baseline serve every shape drawn from this object.
        std::vector<uint32_t> all;
        for (const ArabicLetter &l : arabicLetters())
            all.insert(all.end(), std::begin(l.forms), std::end(l.forms));
        for (uint32_t d = 0; d < 10; ++d)
            all.push_back(arabicIndicZero + d);
        // Each candidate is rendered square (width equal to height). For a 12-row face, sizes 2 to
        // 36 are tried.
        for (int p = 2; p <= height * 3; ++p) {
            int above = 0, below = 0, widest = 0;
            extent(all, p, p, above, below, widest);
            // `above` counts ink rows over the baseline and `below` counts rows from the baseline
            // row down, so their sum is the height the shapes need.
            if (above + below <= height) {
                m_ph = p;
                m_above = above;
            }
        }
        // With no width limit (maxWidth 0, as the strips pass), the drawing stays square.
        m_pw = m_ph;
        if (maxWidth > 0) {
            // Narrow the drawing until the widest isolated shape fits the cell.
            std::vector<uint32_t> isolated;
            for (const ArabicLetter &l : arabicLetters())
                isolated.push_back(l.forms[0]);
            // Widths are scanned downward with the vertical size held at m_ph. m_pw ends at the
            // first width whose widest isolated form fits, or at 2 if none fits. Only isolated
            // forms are measured.
            for (int p = m_ph; p >= 2; --p) {
                int above = 0, below = 0, widest = 0;
                extent(isolated, p, m_ph, above, below, widest);
                m_pw = p;
                if (widest <= maxWidth)
                    break;
            }
        }
    }

    // The shape in a box of its advance (joining strokes reach both edges),
    // at least one column wide when the shape has ink.
    Glyph advanceBox(uint32_t code) const
    {
        // If the font cannot render the code, a default Glyph is returned.
        RenderedGlyph r;
        if (!m_font.render(code, m_pw, m_ph, r))
            return Glyph();
        // The box runs from the leftmost of origin and ink to the rightmost of advance and ink, so
        // overhangs are kept. Example: left -1, advance 5, ink width 7 gives right max(5, 6) = 6,
        // box width 7, ink pasted at column 0.
        const int left = std::min(0, r.left);
        const int right = std::max(r.advance, r.left + r.glyph.width);
        Glyph box(std::max(1, right - left), m_height);
        // Row m_above - r.top keeps each glyph's offset from the shared baseline row m_above.
        box.paste(r.glyph, r.left - left, m_above - r.top);
        return box;
    }

    // The shape centred in a cell of `width`.
    Glyph centred(uint32_t code, int width) const
    {
        Glyph cell(width, m_height);
        RenderedGlyph r;
        int l, t, rr, b;
        // If the code cannot be rendered or has no ink, the cell is returned blank.
        if (!m_font.render(code, m_pw, m_ph, r) || !r.glyph.inkBox(l, t, rr, b))
            return cell;
        const Glyph ink = r.glyph.cropped(l, t, rr - l + 1, b - t + 1);
        // Adding t restores the cropped ink's row, keeping it on the baseline. Integer division
        // puts an odd spare column on the right: width 8 and ink 5 give x = 1.
        cell.paste(ink, (width - ink.width) / 2, m_above - r.top + t);
        return cell;
    }

private:
    // The extents only grow and are never reset, so callers pass zeros. Codes with no rendering or
    // no ink are skipped.
    void extent(const std::vector<uint32_t> &codes, int pw, int ph, int &above, int &below, int &widest) const
    {
        for (uint32_t c : codes) {
            RenderedGlyph r;
            int l, t, rr, b;
            if (!m_font.render(c, pw, ph, r) || !r.glyph.inkBox(l, t, rr, b))
                continue;
            // Bitmap row r.top is the first row at or below the baseline, so r.top - t rows of ink
            // stand above it and b - r.top + 1 rows lie at or below it.
            above = std::max(above, r.top - t);
            below = std::max(below, b - r.top + 1);
            widest = std::max(widest, rr - l + 1);
        }
    }

    // This is a reference, so the SourceFont must outlive the object.
    SourceFont &m_font;
    int m_height;
    // These are fallbacks used when no size fits the height.
    int m_ph = 2;
    int m_pw = 2;
    int m_above = 0;
};

// Arabic shapes of the small cells, drawn by hand (designs/arabic<H>.txt):
// each presentation form as wide as its shape, joining strokes on the
// baseline reaching the edge they join on.
class ArabicDrawn
{
public:
    // This keeps a reference into the set's design table, so the FontSet must outlive this object.
    // A code missing from the table yields a default Glyph.
    ArabicDrawn(FontSet &set, int height)
        : m_glyphs(set.design(QStringLiteral("arabic%1").arg(height), 0, height)), m_height(height)
    {
    }

    Glyph advanceBox(uint32_t code) const
    {
        const auto it = m_glyphs.find(int(code));
        return it == m_glyphs.end() ? Glyph() : it->second;
    }

    Glyph centred(uint32_t code, int width) const
    {
        Glyph cell(width, m_height);
        int l, t, r, b;
        const Glyph drawn = advanceBox(code);
        if (!drawn.inkBox(l, t, r, b))
            return cell;
        // Columns are cropped to the ink but all rows are kept, because the drawn shapes already
        // sit on their baseline.
        const Glyph ink = drawn.cropped(l, 0, r - l + 1, m_height);
        cell.paste(ink, (width - ink.width) / 2, 0);
        return cell;
    }

private:
    const std::map<int, Glyph> &m_glyphs;
    int m_height;
};

// These heights have hand-drawn Arabic designs. Every other height is rasterised from the outline
// face.
bool drawnHeight(int height)
{
    return height == 5 || height == 7 || height == 9;
}

// Latin glyphs for the codes the Arabic shapes leave free.
std::map<int, Glyph> latinFor(FontSet &set, SourceFont &sans, int width, int height)
{
    // Heights 5, 7 and 9 use the drawn Latin designs, centred into the cell below. Other heights
    // are fitted from the sans face over the printable codes 32 to 126 and already fill the cell.
    std::map<int, Glyph> source;
    if (height == 5)
        source = set.design(5, 5);
    else if (height == 7)
        source = set.design(5, 7);
    else if (height == 9)
        source = set.design(7, 9);
    else {
        // Cap height equals the cell height and the baseline is the last row. Size is measured on
        // 'H', and width on the widest of M, W, @, m and w.
        CellFit fit(sans, width, height, height, height - 1, 'H', {'M', 'W', '@', 'm', 'w'});
        for (int c = 32; c < 127; ++c)
            source[c] = fit.glyph(uint32_t(c));
        return source;
    }
    std::map<int, Glyph> out;
    for (const auto &[code, glyph] : source) {
        Glyph cell(width, height);
        // Narrower designs are centred. A 5-wide design in a 6-wide cell lands at column 0.
        cell.paste(glyph, (width - glyph.width) / 2, 0);
        out[code] = cell;
    }
    return out;
}

// Trims a Latin cell to its ink plus one clear column (strips have no spacing).
Glyph trimmed(const Glyph &cell, int spaceWidth)
{
    int l, t, r, b;
    // A glyph with no ink, such as the space, becomes a blank glyph spaceWidth columns wide.
    if (!cell.inkBox(l, t, r, b))
        return Glyph(spaceWidth, cell.height);
    // The width is the ink plus one blank column on the right. Ink in columns 1 to 3 gives a
    // 4-wide glyph.
    Glyph out(r - l + 2, cell.height);
    out.paste(cell.cropped(l, 0, r - l + 1, cell.height), 0, 0);
    return out;
}

bool isArabicCode(int code)
{
    // Codes 48 to 57 hold the Arabic-Indic digits. Together with every letter's code, these are
    // the codes removed from the Latin set.
    if (code >= 48 && code <= 57)
        return true;
    for (const ArabicLetter &l : arabicLetters())
        if (l.code == code)
            return true;
    return false;
}

}

// If either outline source cannot be opened, the failure is recorded and nothing is built.
// Otherwise seven raster faces are written, then four strips (one per positional form) for each of
// six sizes.
void FontSet::buildArabicFaces()
{
    SourceFont arabic;
    SourceFont sans;
    if (!arabic.open(sourcepaths::dejavuSans()) || !sans.open(sourcepaths::dejavuSansMonoBold())) {
        fail(QStringLiteral("the Arabic source is missing"));
        return;
    }

    // Raster faces: the isolated shapes at their codes, the Arabic-Indic
    // digits at 48 … 57, Latin glyphs elsewhere.
    struct Face
    {
        int number;
        int width;
        int height;
    };
    // Each entry is number, cell width and cell height. The first three heights (5, 7, 9) take the
    // hand-drawn shapes.
    const Face faces[] = {{1, 6, 5}, {2, 6, 7}, {3, 8, 9}, {4, 12, 12}, {5, 16, 16}, {6, 24, 24}, {7, 32, 32}};
    for (const Face &f : faces) {
        std::map<int, Glyph> glyphs = latinFor(*this, sans, f.width, f.height);
        // Latin glyphs at codes the Arabic shapes take are removed, so those letters and digits
        // replace them.
        for (auto it = glyphs.begin(); it != glyphs.end();)
            it = isArabicCode(it->first) ? glyphs.erase(it) : std::next(it);
        // A generic lambda accepts either shape source. The raster source is limited to the face
        // width, so isolated shapes fit the cell.
        const auto shapes = [&](const auto &source) {
            for (const ArabicLetter &l : arabicLetters())
                glyphs[l.code] = source.centred(l.forms[0], f.width);
            for (int d = 0; d < 10; ++d)
                glyphs[48 + d] = source.centred(arabicIndicZero + uint32_t(d), f.width);
        };
        if (drawnHeight(f.height))
            shapes(ArabicDrawn(*this, f.height));
        else
            shapes(ArabicRaster(arabic, f.height, f.width));
        // For example, face 3 is named "CIJ3_Arabic8x9" when options().usa is set, or "Ara3-8x9"
        // otherwise.
        const QString name = options().usa ? QStringLiteral("CIJ%1_Arabic%2x%3").arg(f.number).arg(f.width).arg(f.height)
                                            : QStringLiteral("Ara%1-%2x%3").arg(f.number).arg(f.width).arg(f.height);
        FntFace face;
        face.faceName = QStringLiteral("CIJ_Arabic");
        face.copyright = QStringLiteral("Free dot font of the CIJ station; see SOURCES.md");
        face.cellWidth = f.width;
        face.cellHeight = f.height;
        face.ascent = f.height;
        face.glyphs = glyphs;
        writeFile(name + QStringLiteral(".fnt"), fntFileBytes(face));
        sheet(name, glyphs);
    }

    // Strips: one per positional form and size, glyphs as wide as their shape.
    struct Strip
    {
        const char *name;
        int height;
        int nominalWidth;
        int setNumber;
        int lastCode;
    };
    // Each entry is name, height, nominal Latin width, set number and last code. The "6x7" strip
    // is 7 rows high with 6-wide Latin, and "8x9" stops at code 126.
    const Strip strips[] = {{"5x6", 5, 6, 1, 128},   {"6x7", 7, 6, 2, 128},    {"8x9", 9, 8, 3, 126},
                            {"12x12", 12, 12, 4, 128}, {"16x16", 16, 16, 5, 128}, {"24x24", 24, 24, 6, 128}};
    const char *const formNames[] = {"isolated", "initial", "medial", "final"};
    for (const Strip &s : strips) {
        // Only one of the two sources is built for each strip size, and the lambdas below dispatch
        // to whichever exists.
        std::optional<ArabicDrawn> drawn;
        std::optional<ArabicRaster> raster;
        if (drawnHeight(s.height))
            drawn.emplace(*this, s.height);
        else
            raster.emplace(arabic, s.height, 0);
        const auto advanceBox = [&](uint32_t code) { return drawn ? drawn->advanceBox(code) : raster->advanceBox(code); };
        const auto centred = [&](uint32_t code, int width) {
            return drawn ? drawn->centred(code, width) : raster->centred(code, width);
        };
        // Latin glyphs are fitted at the nominal width, then trimmed to their ink below.
        const std::map<int, Glyph> latin = latinFor(*this, sans, s.nominalWidth, s.height);
        for (int form = 0; form < 4; ++form) {
            DodStrip strip;
            strip.glyphHeight = s.height;
            strip.lastCode = s.lastCode;
            strip.setNumber = s.setNumber;
            strip.description = QStringLiteral("CIJ Arabic %1 %2").arg(QLatin1String(s.name), QLatin1String(formNames[form]));
            for (const auto &[code, glyph] : latin)
                if (!isArabicCode(code) && code <= s.lastCode)
                    strip.glyphs[code] = trimmed(glyph, std::max(2, s.height / 2));
            // Each letter code takes the current form's shape at its full advance width, replacing
            // any Latin glyph.
            for (const ArabicLetter &l : arabicLetters())
                strip.glyphs[l.code] = advanceBox(l.forms[form]);
            // Digits are centred in a nominal-width cell and then trimmed, so they come out the
            // same in all four strips.
            for (int d = 0; d < 10; ++d)
                strip.glyphs[48 + d] = trimmed(centred(arabicIndicZero + uint32_t(d), s.nominalWidth), 2);
            // For example, form 2 at the 12x12 size writes "arab_us/12x12.DOD.2", the medial
            // strip.
            const QString file = QStringLiteral("arab_us/%1.DOD.%2").arg(QLatin1String(s.name)).arg(form);
            writeFile(file, dodFileBytes(strip));
            sheet(file, strip.glyphs, 0);
        }
    }
}
