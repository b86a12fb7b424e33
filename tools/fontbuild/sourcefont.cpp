/*
 * Wraps one FreeType library and one face per object. open() reads the file and picks a charmap.
 * render() and lineMetrics() each set the pixel size through setSize before reading from the face,
 * and render() turns FreeType's 1-bit or 8-bit bitmaps into Glyph dots. The file bytes stay in
 * m_data for the life of the face, because a memory face is read from that buffer in place.
 */
#include "sourcefont.h"

#include <QFile>

#include <cstdio>

SourceFont::SourceFont()
{
    FT_Init_FreeType(&m_library);
}

SourceFont::~SourceFont()
{
    // The face is released before the library that owns it.
    if (m_face)
        FT_Done_Face(m_face);
    if (m_library)
        FT_Done_FreeType(m_library);
}

bool SourceFont::open(const QString &path, int faceIndex)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fontbuild: cannot read %s\n", qPrintable(path));
        return false;
    }
    // For memory faces, m_data must outlive m_face, so it is held as a member, not a local.
    m_data = file.readAll();
    // FreeType reads compressed PCF files itself when they come as a stream;
    // from memory it needs them inflated, so gzip files are opened by path.
    FT_Error error;
    if (path.endsWith(QLatin1String(".gz")))
        error = FT_New_Face(m_library, path.toLocal8Bit().constData(), faceIndex, &m_face);
    else
        error = FT_New_Memory_Face(m_library, reinterpret_cast<const FT_Byte *>(m_data.constData()),
                                   FT_Long(m_data.size()), faceIndex, &m_face);
    if (error) {
        std::fprintf(stderr, "fontbuild: FreeType cannot open %s (error %d)\n", qPrintable(path), error);
        // Reset to null so isOpen() reports false and the destructor has nothing to release.
        m_face = nullptr;
        return false;
    }
    m_path = path;
    // Faces in a national encoding (the GB2312 bitmap fonts) have only that charmap.
    if (!m_face->charmap && m_face->num_charmaps > 0)
        FT_Set_Charmap(m_face, m_face->charmaps[0]);
    return true;
}

QString SourceFont::familyName() const
{
    return m_face && m_face->family_name ? QString::fromUtf8(m_face->family_name) : QString();
}

bool SourceFont::isScalable() const
{
    return m_face && FT_IS_SCALABLE(m_face);
}

bool SourceFont::selectEncoding(FT_Encoding encoding)
{
    return m_face && FT_Select_Charmap(m_face, encoding) == 0;
}

bool SourceFont::hasChar(uint32_t code) const
{
    return m_face && FT_Get_Char_Index(m_face, code) != 0;
}

bool SourceFont::setSize(int pixelWidth, int pixelHeight)
{
    // Outline faces accept any pixel size directly.
    if (FT_IS_SCALABLE(m_face))
        return FT_Set_Pixel_Sizes(m_face, FT_UInt(pixelWidth), FT_UInt(pixelHeight)) == 0;
    for (int i = 0; i < m_face->num_fixed_sizes; ++i)
        if ((m_face->available_sizes[i].y_ppem + 32) >> 6 == pixelHeight)
            return FT_Select_Size(m_face, i) == 0;
    return false;
}

bool SourceFont::render(uint32_t code, int pixelWidth, int pixelHeight, RenderedGlyph &out, bool autohint)
{
    if (!m_face || !setSize(pixelWidth, pixelHeight))
        return false;
    const FT_UInt index = FT_Get_Char_Index(m_face, code);
    // Index 0 means the charmap has no glyph for this code, so false is returned instead of
    // rendering the missing-glyph box.
    if (index == 0)
        return false;
    FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
    if (autohint)
        flags |= FT_LOAD_FORCE_AUTOHINT;
    if (FT_Load_Glyph(m_face, index, flags) != 0)
        return false;
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    out.glyph = Glyph(int(bitmap.width), int(bitmap.rows));
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const unsigned char *row = bitmap.buffer + int(y) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x) {
            // Mono rows pack eight pixels per byte, most significant bit first: x = 10 reads byte
            // 1, bit 5. Other pixel modes are treated as one grey byte per pixel, with 128 or more
            // counted as a dot.
            const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                                     : row[x] >= 128;
            out.glyph.set(int(x), int(y), on);
        }
    }
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // The advance is in 26.6 units and is rounded to whole pixels.
    out.advance = int((slot->advance.x + 32) >> 6);
    return true;
}

bool SourceFont::lineMetrics(int pixelWidth, int pixelHeight, int &ascender, int &descender)
{
    if (!m_face || !setSize(pixelWidth, pixelHeight))
        return false;
    ascender = int((m_face->size->metrics.ascender + 32) >> 6);
    // FreeType gives the descender as a negative 26.6 value, so it is negated to get a row count:
    // -192 becomes 3.
    descender = int((-m_face->size->metrics.descender + 32) >> 6);
    return true;
}
