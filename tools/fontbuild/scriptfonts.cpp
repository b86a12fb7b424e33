// The script bitmap fonts: Bengali (`bnmatrix`, 7 x 7) and Persian
// (`famatrix`, 6 x 7). Printable ASCII keeps its codes; the script's letter
// forms are numbered from 251 upwards in the fonts' own order.

#include "bdffile.h"
#include "fontset.h"

namespace {

const int firstScriptCode = 251;

// Independent vowels, consonants, signs, vowel signs, virama, digits and
// punctuation of Bengali.
std::vector<uint32_t> bengaliForms()
{
    std::vector<uint32_t> forms;
    for (uint32_t c : {0x0985u, 0x0986u, 0x0987u, 0x0988u, 0x0989u, 0x098Au, 0x098Bu, 0x098Fu, 0x0990u, 0x0993u,
                       0x0994u})
        forms.push_back(c);
    for (uint32_t c = 0x0995; c <= 0x09B9; ++c)
        if (c != 0x09A9 && c != 0x09B1 && c != 0x09B3 && c != 0x09B4 && c != 0x09B5)
            forms.push_back(c);
    for (uint32_t c : {0x09DCu, 0x09DDu, 0x09DFu, 0x09CEu, 0x0982u, 0x0983u, 0x0981u})
        forms.push_back(c);
    for (uint32_t c : {0x09BEu, 0x09BFu, 0x09C0u, 0x09C1u, 0x09C2u, 0x09C3u, 0x09C4u, 0x09C7u, 0x09C8u, 0x09CBu,
                       0x09CCu, 0x09D7u, 0x09CDu})
        forms.push_back(c);
    for (uint32_t c = 0x09E6; c <= 0x09EF; ++c)
        forms.push_back(c);
    for (uint32_t c : {0x0964u, 0x0965u, 0x09F3u})
        forms.push_back(c);
    return forms;
}

// Persian digits, then the letters in alphabetical order, each letter with
// its positional forms (isolated, final, initial, medial), then hamza.
// The position in the letter (0 … 3 in that order) says how the form joins.
struct PersianForm
{
    uint32_t unicode;
    int position;
};

const int persianBaseline = 4;   // the baseline row of the drawn 7-row forms

std::vector<PersianForm> persianForms()
{
    std::vector<PersianForm> forms;
    for (uint32_t c = 0x06F0; c <= 0x06F9; ++c)
        forms.push_back({c, 0});
    struct Letter
    {
        uint32_t first;
        int count;
    };
    const Letter letters[] = {
        {0xFE8D, 2}, {0xFE81, 2}, {0xFE8F, 4}, {0xFB56, 4}, {0xFE95, 4}, {0xFE99, 4}, {0xFE9D, 4},
        {0xFB7A, 4}, {0xFEA1, 4}, {0xFEA5, 4}, {0xFEA9, 2}, {0xFEAB, 2}, {0xFEAD, 2}, {0xFEAF, 2},
        {0xFB8A, 2}, {0xFEB1, 4}, {0xFEB5, 4}, {0xFEB9, 4}, {0xFEBD, 4}, {0xFEC1, 4}, {0xFEC5, 4},
        {0xFEC9, 4}, {0xFECD, 4}, {0xFED1, 4}, {0xFED5, 4}, {0xFB8E, 4}, {0xFB92, 4}, {0xFEDD, 4},
        {0xFEE1, 4}, {0xFEE5, 4}, {0xFEED, 2}, {0xFEE9, 4}, {0xFBFC, 4},
    };
    for (const Letter &l : letters)
        for (int i = 0; i < l.count; ++i)
            forms.push_back({l.first + uint32_t(i), i});
    forms.push_back({0xFE80, 0});
    return forms;
}

BdfFace asciiFace(FontSet &set, const QString &family, int width, int height, bool latin1Signs)
{
    BdfFace face;
    face.family = family;
    face.copyright = QStringLiteral("Free dot font of the CIJ station; see SOURCES.md");
    face.cellWidth = width;
    face.cellHeight = height;
    face.ascent = height - 1;
    for (const auto &[code, glyph] : set.design(5, 7)) {
        if (code > 126 && !latin1Signs)
            continue;
        Glyph cell(width, height);
        cell.paste(glyph, (width - glyph.width) / 2, 0);
        face.glyphs[code] = cell;
    }
    return face;
}

// A drawn Arabic letter form in the fixed Persian cell: forms that join on
// the right stand at the right edge, forms that join on the left carry the
// baseline on to the left edge, the others are centred.
Glyph persianCell(const Glyph &drawn, int width, int position)
{
    Glyph cell(width, drawn.height);
    int l, t, r, b;
    if (!drawn.inkBox(l, t, r, b))
        return cell;
    const Glyph ink = drawn.cropped(l, 0, r - l + 1, drawn.height);
    const bool joinsRight = position == 1 || position == 3;
    const bool joinsLeft = position == 2 || position == 3;
    const int x = joinsRight || joinsLeft ? width - ink.width : (width - ink.width) / 2;
    cell.paste(ink, x, 0);
    if (joinsLeft)
        for (int c = 0; c < x; ++c)
            cell.set(c, persianBaseline);
    return cell;
}

}

void FontSet::buildScriptFonts()
{
    BdfFace bn = asciiFace(*this, QStringLiteral("bnmatrix"), 7, 7, true);
    const std::map<int, Glyph> &bengali = design(QStringLiteral("bengali7x7"), 7, 7);
    const std::vector<uint32_t> bnForms = bengaliForms();
    for (size_t i = 0; i < bnForms.size() && firstScriptCode + int(i) <= 326; ++i) {
        const auto it = bengali.find(int(bnForms[i]));
        if (it == bengali.end())
            fail(QStringLiteral("designs/bengali7x7.txt lacks U+%1").arg(bnForms[i], 4, 16, QLatin1Char('0')));
        else
            bn.glyphs[firstScriptCode + int(i)] = it->second;
    }
    writeFile(QStringLiteral("bengali7x7.bdf"), bdfFileBytes(bn));
    sheet(QStringLiteral("bengali7x7"), bn.glyphs);

    // Persian uses the drawn 7-row Arabic forms; the digits four, five and
    // six have Persian shapes of their own, the others are the Arabic-Indic ones.
    BdfFace fa = asciiFace(*this, QStringLiteral("famatrix"), 6, 7, false);
    const std::map<int, Glyph> &arabic = design(QStringLiteral("arabic7"), 0, 7);
    const std::vector<PersianForm> faForms = persianForms();
    const int lastCode = options().usa ? 325 : 377;
    for (size_t i = 0; i < faForms.size() && firstScriptCode + int(i) <= lastCode; ++i) {
        uint32_t code = faForms[i].unicode;
        if (code >= 0x06F0 && code <= 0x06F9 && !arabic.count(int(code)))
            code = code - 0x06F0 + 0x0660;
        const auto it = arabic.find(int(code));
        if (it == arabic.end() || it->second.width > 6)
            fail(QStringLiteral("designs/arabic7.txt lacks U+%1 in 6 columns").arg(code, 4, 16, QLatin1Char('0')));
        else
            fa.glyphs[firstScriptCode + int(i)] = persianCell(it->second, 6, faForms[i].position);
    }
    writeFile(QStringLiteral("persian6X7.bdf"), bdfFileBytes(fa));
    sheet(QStringLiteral("persian6X7"), fa.glyphs);
}
