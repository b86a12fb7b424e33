// The script bitmap fonts: Bengali (`bnmatrix`, 7 x 7) and Persian
// (`famatrix`, 6 x 7). Printable ASCII keeps its codes; the script's letter
// forms are numbered from 251 upwards in the fonts' own order.

#include "bdffile.h"
#include "cellfit.h"
#include "fontset.h"
#include "sourcepaths.h"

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
std::vector<uint32_t> persianForms()
{
    std::vector<uint32_t> forms;
    for (uint32_t c = 0x06F0; c <= 0x06F9; ++c)
        forms.push_back(c);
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
            forms.push_back(l.first + uint32_t(i));
    forms.push_back(0xFE80);
    return forms;
}

BdfFace scriptFace(FontSet &set, const QString &family, int width, int height, SourceFont &font,
                   const std::vector<uint32_t> &forms, uint32_t reference, int lastCode, bool latin1Signs)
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
    CellFit fit(font, width, height, height - 1, height - 2, reference, {reference});
    for (size_t i = 0; i < forms.size() && firstScriptCode + int(i) <= lastCode; ++i)
        face.glyphs[firstScriptCode + int(i)] = fit.glyph(forms[i]);
    return face;
}

}

void FontSet::buildScriptFonts()
{
    SourceFont bengali;
    SourceFont persian;
    if (!bengali.open(sourcepaths::lohitBengali()) || !persian.open(sourcepaths::dejavuSans())) {
        fail(QStringLiteral("a script font source is missing"));
        return;
    }
    const BdfFace bn = scriptFace(*this, QStringLiteral("bnmatrix"), 7, 7, bengali, bengaliForms(), 0x0995, 326, true);
    writeFile(QStringLiteral("bengali7x7.bdf"), bdfFileBytes(bn));
    sheet(QStringLiteral("bengali7x7"), bn.glyphs);

    const BdfFace fa = scriptFace(*this, QStringLiteral("famatrix"), 6, 7, persian, persianForms(), 0xFE8F,
                                  options().usa ? 325 : 377, false);
    writeFile(QStringLiteral("persian6X7.bdf"), bdfFileBytes(fa));
    sheet(QStringLiteral("persian6X7"), fa.glyphs);
}
