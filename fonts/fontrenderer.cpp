/*
 * Keeps one FreeType face built from the bytes of the configured font file and, whenever the
 * configuration signals a change, renders the configured characters into the GlyphSet again. The
 * path depends on the family. kChineseFamily reads GB2312 dot-matrix files, and the positional
 * family draws from a DOD strip set. Bitmap faces load glyphs by code. Whole-text families are
 * shaped by HarfBuzz into one picture, and every other family renders outlines one character at a
 * time through a cache. Each path that draws emits imagesChanged, and a missing glyph also emits
 * fonterr.
 */
#include "fonts/fontrenderer.h"

#include "fonts/arabicshaping.h"
#include "fonts/builtin_ascii12x24.h"
#include "fonts/fontconfig.h"
#include "fonts/gb2312font.h"

#include <QDebug>
#include <QFile>

#include <hb-ft.h>
#include <hb.h>

const QString FontRenderer::kChineseFamily = QStringLiteral("chinese");
const QString FontRenderer::kArabicPositionalFamily = QStringLiteral("CIJ_Arabic_BM");
const QString FontRenderer::kWholeTextFamilyMark = QStringLiteral("Shonar Bangla");

namespace {
// An opaque black dot; kTransparentWhite is the fully transparent background of single-glyph
// pictures.
constexpr QRgb kDot = 0xFF000000;
constexpr QRgb kTransparentWhite = 0x00FFFFFF;

// On failure *ok is false and the result is empty, so callers can keep what they held before.
QByteArray readWhole(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}
} // namespace

// Signals are connected only for a non-null config. Every slot also returns early when m_config is
// null, which the QPointer makes true once the config is destroyed.
FontRenderer::FontRenderer(FontConfig *config, QObject *parent) : QObject(parent), m_config(config)
{
    if (config) {
        connect(config, &FontConfig::fileChanged, this, &FontRenderer::on_fontFileChanged);
        connect(config, &FontConfig::faceIndexChanged, this, &FontRenderer::on_fontFaceIndexChanged);
        connect(config, &FontConfig::sizeChanged, this, &FontRenderer::on_fontSizeChanged);
        connect(config, &FontConfig::charactersChanged, this, &FontRenderer::on_fontCharactersChanged);
        connect(config, &FontConfig::renderingOptionsChanged, this, &FontRenderer::on_fontOptionsChanged);
    }
    // A failed start leaves m_library null, so replaceFace and the destructor skip it.
    if (const FT_Error error = FT_Init_FreeType(&m_library)) {
        qWarning() << "FT_Init_FreeType error " << error;
        m_library = nullptr;
    }
    m_glyphs.fontError = false;
}

FontRenderer::~FontRenderer()
{
    // The face belongs to the library and goes first.
    releaseFace();
    if (m_library) FT_Done_FreeType(m_library);
}

bool FontRenderer::isWholeTextFamily(const QString &family)
{
    // The shipped Bengali outline family stands in for the printers' one.
    return family.contains(kWholeTextFamilyMark) || family.contains(QLatin1String("Lohit Bengali"));
}

// ---- slots ----------------------------------------------------------------

void FontRenderer::on_fontFileChanged()
{
    if (!m_config) return;
    const QString family = m_config->family();
    readFontFile();
    // The GB2312 and positional families never use the FreeType face. renderGb2312 reads
    // m_fontBytes directly as its hanzi file, so those families only need the bytes updated.
    if (family != kChineseFamily && family != kArabicPositionalFamily) replaceFace();
}

void FontRenderer::on_fontFaceIndexChanged()
{
    if (!m_config) return;
    const QString family = m_config->family();
    if (family != kChineseFamily && family != kArabicPositionalFamily) replaceFace();
}

void FontRenderer::on_fontSizeChanged()
{
    if (!m_config) return;
    const QString family = m_config->family();
    if (family == kChineseFamily) {
        renderGb2312();
    } else if (family == kArabicPositionalFamily) {
        // The strip set is read again from the configured path, and the old pictures are dropped
        // before the new ones are drawn.
        loadDodSet();
        m_glyphs.glyphs.clear();
        m_glyphs.positionChars.clear();
        renderPositional();
    } else {
        // The new size must reach the face before drawing, and setCharSize also empties the
        // outline cache, whose pictures were drawn at the old size.
        setCharSize();
        rasterize();
    }
}

void FontRenderer::on_fontCharactersChanged()
{
    if (!m_config) return;
    if (m_config->family() == kChineseFamily)
        renderGb2312();
    else
        rasterize();
}

void FontRenderer::on_fontOptionsChanged()
{
    if (!m_config) return;
    const QString family = m_config->family();
    if (family == kChineseFamily) {
        renderGb2312();
        return;
    }
    // The positional family reads its strip set again, and rasterize then sends it on to
    // renderPositional.
    if (family == kArabicPositionalFamily) loadDodSet();
    rasterize();
}

// ---- font file and face ---------------------------------------------------

void FontRenderer::readFontFile()
{
    bool ok = false;
    QByteArray bytes = readWhole(m_config->filePath(), &ok);
    // When the read fails, the old face and the old bytes stay paired.
    if (!ok) return; // the previous bytes stay
    // The face reads the held bytes: it goes before they change.
    releaseFace();
    m_fontBytes = bytes;
}

void FontRenderer::releaseFace()
{
    if (m_face) {
        FT_Done_Face(m_face);
        m_face = nullptr;
    }
    // Cached outline pictures belong to the released face, so they go with it.
    m_outlineCache.clear();
}

void FontRenderer::replaceFace()
{
    releaseFace();
    if (!m_library) return;
    const FT_Error error =
        FT_New_Memory_Face(m_library, reinterpret_cast<const FT_Byte *>(m_fontBytes.constData()),
                           FT_Long(m_fontBytes.size()), m_config->faceIndex(), &m_face);
    if (error) {
        qWarning() << "FT_New_Memory_Face error " << error;
        m_face = nullptr;
        return;
    }
    // Bitmap faces (BDF) may carry only their own encoding; glyphs are looked up through it.
    if (!m_face->charmap && m_face->num_charmaps > 0) FT_Set_Charmap(m_face, m_face->charmaps[0]);
}

void FontRenderer::setCharSize()
{
    if (!m_face) return;
    m_outlineCache.clear();
    // A face that cannot scale keeps its own sizes. The cache is still emptied above.
    if (!FT_IS_SCALABLE(m_face)) {
        qDebug() << "fixed size not impemented";
        return;
    }
    // Char sizes are 26.6 fixed point: a size of 24 gives a height of 1536, and with charWidthx
    // 0.5 a width of 768. The same kDpi is used on both axes.
    const FT_F26Dot6 height = FT_F26Dot6(m_config->size()) * 64;
    const FT_F26Dot6 width = FT_F26Dot6(double(m_config->size()) * 64 * m_config->charWidthx());
    if (const FT_Error error = FT_Set_Char_Size(m_face, width, height, FontConfig::kDpi, FontConfig::kDpi))
        qWarning() << "FT_Set_Char_Size error " << error;
}

void FontRenderer::loadDodSet()
{
    m_dod = DodSet::load(m_config->filePath());
}

// ---- rasterising ----------------------------------------------------------

void FontRenderer::reportMissing()
{
    // Both signals are emitted so that listeners learn of the error and also redraw whatever
    // glyphs were kept.
    m_glyphs.fontError = true;
    emit fonterr();
    emit imagesChanged();
}

int FontRenderer::outlineLoadFlags() const
{
    int flags = FT_LOAD_DEFAULT;
    if (m_config->antialiased()) flags |= FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO;
    // Disable turns off both native and automatic hinting, ForceFreetypeAuto forces the
    // autohinter, DisableFreetypeAuto turns off only the autohinter, and Default adds nothing.
    switch (m_config->hintingMethod()) {
    case FontConfig::HintingDisable:
        flags |= FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT;
        break;
    case FontConfig::HintingDefault:
        break;
    case FontConfig::HintingForceFreetypeAuto:
        flags |= FT_LOAD_FORCE_AUTOHINT;
        break;
    case FontConfig::HintingDisableFreetypeAuto:
        flags |= FT_LOAD_NO_AUTOHINT;
        break;
    }
    return flags;
}

QImage FontRenderer::slotPicture(const FT_Bitmap &bitmap)
{
    const int w = int(bitmap.width);
    const int h = int(bitmap.rows);
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(kTransparentWhite);
    // An empty bitmap still yields a w by h picture, all transparent, possibly 0 by 0.
    if (w == 0 || h == 0 || !bitmap.buffer) return picture;
    for (int y = 0; y < h; ++y) {
        // Rows are pitch bytes apart, which can be more than the width needs.
        const unsigned char *row = bitmap.buffer + y * bitmap.pitch;
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < w; ++x)
                line[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? kDot : 0u;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            for (int x = 0; x < w; ++x)
                line[x] = QRgb(row[x]) * 0x1000000u + 0xFFFFFFu;
        }
    }
    return picture;
}

void FontRenderer::checkOutlineCache()
{
    // Hinting has no signal of its own: it is part of the stamp.
    const quint64 stamp = quint64(m_config->hintingMethod()) | (m_config->antialiased() ? 8u : 0u) |
                          (m_config->renderMissing() ? 16u : 0u);
    if (stamp != m_cacheStamp) {
        m_outlineCache.clear();
        m_cacheStamp = stamp;
    }
}

void FontRenderer::rasterize()
{
    // Every path starts from empty maps. With no face the glyphs stay empty and no signal is
    // emitted.
    m_glyphs.glyphs.clear();
    m_glyphs.positionChars.clear();
    if (m_config->family() == kArabicPositionalFamily) {
        renderPositional();
        return;
    }
    if (!m_face) return;
    // renderBitmapFace emits nothing when it succeeds, so the signal is sent here; after a missing
    // glyph it follows the one reportMissing sent.
    if (m_config->bitmapFont()) {
        m_glyphs.shapedImage = false;
        renderBitmapFace();
        emit imagesChanged();
        return;
    }
    qDebug() << " begin rasterize_font ";
    // Clears any transform left on the face, so glyphs load untransformed.
    FT_Set_Transform(m_face, nullptr, nullptr);
    const QString text = m_config->characters();
    const bool rightToLeft = arabicshaping::isRightToLeft(text);
    QVector<uint32_t> codePoints;
    if (rightToLeft) {
        // Right-to-left text is replaced by the code points arabicshaping::shape returns, and
        // those code points are rendered instead of the raw characters.
        codePoints = arabicshaping::shape(text);
    } else {
        const QVector<uint> ucs4 = text.toUcs4();
        codePoints.reserve(ucs4.size());
        for (uint cp : ucs4)
            codePoints.append(cp);
    }
    if (isWholeTextFamily(m_config->family())) {
        // Empty text draws nothing and emits nothing.
        if (!codePoints.isEmpty()) {
            m_glyphs.shapedImage = true;
            renderWholeText(codePoints);
            emit imagesChanged();
        }
        return;
    }
    m_glyphs.shapedImage = false;
    if (codePoints.isEmpty()) return;
    renderOutline(codePoints, rightToLeft);
}

void FontRenderer::renderOutline(const QVector<uint32_t> &codePoints, bool rightToLeft)
{
    checkOutlineCache();
    m_glyphs.fontError = false;
    const int loadFlags = outlineLoadFlags();
    const FT_Render_Mode mode = m_config->antialiased() ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
    for (uint32_t cp : codePoints) {
        auto cached = m_outlineCache.constFind(cp);
        if (cached == m_outlineCache.constEnd()) {
            CachedGlyph glyph;
            const FT_UInt index = FT_Get_Char_Index(m_face, cp);
            // Index 0 means the face has no glyph for the character. With renderMissing set, index
            // 0 is loaded and drawn like any other glyph. Otherwise the loop stops; records made
            // so far remain, and reportMissing emits both signals.
            if (index == 0 && !m_config->renderMissing()) {
                reportMissing();
                return; // missing glyphs are not cached: the check is cheap and must report each time
            }
            if (FT_Load_Glyph(m_face, index, loadFlags) == 0) {
                FT_GlyphSlot slot = m_face->glyph;
                // A slot already in bitmap form is used as loaded, and any other slot is rendered.
                // Failures are cached as invalid, so they are not retried until the cache is
                // emptied.
                if (slot->format == FT_GLYPH_FORMAT_BITMAP || FT_Render_Glyph(slot, mode) == 0) {
                    glyph.valid = true;
                    glyph.left = slot->bitmap_left;
                    glyph.top = slot->bitmap_top;
                    glyph.picture = slotPicture(slot->bitmap);
                }
            }
            cached = m_outlineCache.insert(cp, glyph);
        }
        if (!cached->valid) continue; // could not be loaded or rendered: dropped silently
        GlyphRecord record;
        record.key = cp;
        // Only right-to-left records carry the left bearing; left-to-right records use 0.
        record.xOffset = rightToLeft ? cached->left : 0;
        record.top = cached->top;
        record.picture = cached->picture;
        // Records are keyed by code point, so a repeated character yields one record.
        m_glyphs.glyphs.insert(cp, record);
    }
    emit imagesChanged();
}

void FontRenderer::renderBitmapFace()
{
    const QString text = m_config->characters();
    // The error flag clears only for non-empty text, so an earlier error stays for empty text.
    if (!text.isEmpty()) m_glyphs.fontError = false;
    // The format is told by the file name alone.
    const bool bdf = m_config->filename().contains(QLatin1String(".bdf"));
    const QVector<uint> codePoints = text.toUcs4();
    for (uint c : codePoints) {
        FT_Error error = 0;
        if (bdf) {
            // The glyph whose ENCODING is c; a code the font lacks is an error, not its default glyph.
            const FT_UInt index = FT_Get_Char_Index(m_face, c);
            error =
                index == 0 ? FT_Err_Invalid_Character_Code : FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT);
        } else {
            // Windows raster fonts: glyph index 0 is the default glyph, character c is index c - 31.
            error = c < 31 ? FT_Err_Invalid_Glyph_Index : FT_Load_Glyph(m_face, c - 31, FT_LOAD_DEFAULT);
        }
        // The first failing character ends the pass; records drawn before it are kept.
        if (error) {
            reportMissing();
            m_glyphs.shapedImage = false;
            return;
        }
        FT_GlyphSlot slot = m_face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
            continue;
        GlyphRecord record;
        record.key = c;
        record.top = slot->bitmap_top;
        record.picture = slotPicture(slot->bitmap);
        m_glyphs.glyphs.insert(c, record);
    }
}

void FontRenderer::renderWholeText(const QVector<uint32_t> &codePoints)
{
    // The HarfBuzz font and buffer live only for this call and are destroyed before the record is
    // stored.
    hb_font_t *font = hb_ft_font_create_referenced(m_face);
    hb_buffer_t *buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, codePoints.constData(), codePoints.size(), 0, codePoints.size());
    // Direction, script and language are guessed from the content.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);

    const int flags = FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO;
    // After shaping, infos[i].codepoint holds a glyph index in m_face rather than a character,
    // hence FT_Load_Glyph.
    auto loadShaped = [&](unsigned int i) {
        if (FT_Load_Glyph(m_face, infos[i].codepoint, flags) != 0 ||
            FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_MONO) != 0) {
            qDebug() << "Can't load glyph " << infos[i].codepoint;
        }
        return m_face->glyph;
    };

    // Measure.
    int pen = 0;
    int minLeft = 0;
    int maxRight = 0;
    int ascent = 0;
    int descent = 0;
    bool first = true;
    for (unsigned int i = 0; i < count; ++i) {
        FT_GlyphSlot slot = loadShaped(i);
        // HarfBuzz offsets and FreeType metrics are in 26.6 units, and shifting right by 6 gives
        // pixels: an offset of 0 and a bearing of 128 place the glyph 2 pixels past the pen.
        const int left = pen + ((positions[i].x_offset + int(slot->metrics.horiBearingX)) >> 6);
        const int right = left + int(slot->bitmap.width);
        const int top = (int(slot->metrics.horiBearingY) + positions[i].y_offset) >> 6;
        // The first glyph seeds both bounds. Ascent and descent start at 0, so the baseline is
        // always inside the measured height.
        minLeft = first ? left : qMin(minLeft, left);
        maxRight = first ? right : qMax(maxRight, right);
        first = false;
        ascent = qMax(ascent, top);
        descent = qMax(descent, int(slot->bitmap.rows) - top);
        pen += positions[i].x_advance >> 6;
    }
    const int width = qMax(1, maxRight - minLeft + 1);
    // The height is kept between 1 and 32 rows. With ascent 20 and descent 18 it is 32, and rows
    // past it are dropped by the y check below.
    const int height = qMax(1, qMin(ascent + descent, 32));
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(0xFFFFFFFFu);

    // Draw.
    pen = 0;
    for (unsigned int i = 0; i < count; ++i) {
        FT_GlyphSlot slot = loadShaped(i);
        const int left = pen + ((positions[i].x_offset + int(slot->metrics.horiBearingX)) >> 6);
        const int top = (int(slot->metrics.horiBearingY) + positions[i].y_offset) >> 6;
        const FT_Bitmap &bitmap = slot->bitmap;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO && bitmap.buffer) {
            for (int r = 0; r < int(bitmap.rows); ++r) {
                // The baseline lies at row ascent: a glyph with top 20 and ascent 20 starts at row
                // 0.
                const int y = ascent - top + r;
                if (y < 0 || y >= height) continue;
                const unsigned char *row = bitmap.buffer + r * bitmap.pitch;
                for (int j = 0; j < int(bitmap.width); ++j) {
                    // Subtracting minLeft moves the leftmost ink to column 0, even when a bearing
                    // is negative.
                    const int x = left - minLeft + j;
                    if (x >= 0 && x < width && (row[j >> 3] & (0x80 >> (j & 7))))
                        picture.setPixel(x, y, kDot);
                }
            }
        }
        pen += positions[i].x_advance >> 6;
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);

    GlyphRecord record;
    // The whole line becomes one record under kWholeTextKey.
    record.key = GlyphSet::kWholeTextKey;
    record.picture = picture;
    m_glyphs.glyphs.insert(record.key, record);
}

void FontRenderer::renderGb2312()
{
    m_glyphs.fontError = false;
    const int size = m_config->size();
    gb2312font::Metrics metrics;
    // Sizes outside metricsFor draw nothing and emit nothing. Records are added to m_glyphs
    // without clearing it first.
    if (!gb2312font::metricsFor(size, &metrics)) return;
    bool ok = false;
    const QString base = m_config->path() + QLatin1Char('/');
    // The symbol file is read only at size 24. A failed read of it or of ASC<size> (for example
    // bitfont/ASC16) keeps the bytes already held.
    if (size == 24) {
        const QByteArray symbols = readWhole(base + QStringLiteral("bitfont/HZK24"), &ok);
        if (ok) m_symbolBytes = symbols;
    }
    const QByteArray asc = readWhole(base + QStringLiteral("bitfont/ASC") + QString::number(size), &ok);
    if (ok) m_ascBytes = asc;
    const QString text = m_config->characters();
    const QVector<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        const QImage glyph =
            gb2312font::lookup(cp, size, m_fontBytes, m_ascBytes, m_symbolBytes, &builtinAscii12x24[0][0]);
        if (glyph.isNull()) continue;
        GlyphRecord record;
        record.key = cp;
        record.picture = glyph;
        m_glyphs.glyphs.insert(cp, record);
    }
    if (!text.isEmpty()) emit imagesChanged();
}

void FontRenderer::renderPositional()
{
    const QString text = m_config->characters();
    // Walks UTF-16 units, and each unit's form comes from its neighbours. Keys are positions plus
    // 32, so position 0 is key 32, and positionChars maps each key back to its character.
    for (int i = 0; i < text.size(); ++i) {
        const uint32_t character = text.at(i).unicode();
        const QImage glyph = dodfont::lookup(character, dodfont::positionalForm(text, i), m_dod);
        if (glyph.isNull()) continue;
        GlyphRecord record;
        record.key = uint32_t(i) + 32;
        record.picture = glyph;
        m_glyphs.glyphs.insert(record.key, record);
        m_glyphs.positionChars.insert(record.key, character);
    }
    if (!text.isEmpty()) emit imagesChanged();
}

void FontRenderer::makeKeyboardGlyphs()
{
    m_keyboard.clear();
    if (!m_face) return;
    // Covers codes 251 to num_glyphs + 154: with 200 glyphs, codes 251 to 354. A face of 96 glyphs
    // or fewer yields none.
    for (FT_Long i = 251; i - 250 <= m_face->num_glyphs - 96; ++i) {
        // Codes go through the face's charmap. Those that fail to load or render are skipped.
        if (FT_Load_Char(m_face, FT_ULong(i), FT_LOAD_DEFAULT) != 0) continue;
        FT_GlyphSlot slot = m_face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
            continue;
        m_keyboard.insert(uint32_t(i), slotPicture(slot->bitmap));
    }
}
