/*
 * Sets up a message field from the global state and the renderer, and keeps its canvas position
 * and font settings.
 */
#include "editor/shapefield.h"

#include "app/globalstate.h"
#include "fonts/fontconfig.h"
#include "fonts/fontrenderer.h"

shapefield::shapefield(FontConfig *config, FontRenderer *renderer)
    : m_fontConfig(config), m_renderer(renderer)
{
    // Every field points at the one global StoreInfo and shares the global extended counter
    // pointer.
    GlobalState &state = globals();
    m_storeinfo = &state.storeinfo;
    m_excounterinfo = state.excounterinfo;
    // With no renderer the glyph set stays empty.
    if (renderer) m_glyphs = renderer->glyphSet();
}

bool shapefield::isDynamic() const
{
    return m_shapetype == Counter || m_shapetype == DateTime || m_shapetype == Shift ||
           m_shapetype == UsbData || m_shapetype == NetData;
}

QString shapefield::badge() const
{
    switch (m_shapetype) {
    case Text:
        return QString();
    case Counter:
        // Every other kind shows index + 1, so a date/time field with index 0 shows "1".
        return QString::number(m_index); // counters are numbered from 1 already
    default:
        return QString::number(m_index + 1);
    }
}

void shapefield::setPosition(int x, int y)
{
    m_x = x;
    m_y = y;
}

void shapefield::clampPosition()
{
    // Only the value 1 turns clamping on; any other value leaves the position alone.
    if (m_clampEnabled != 1) return;
    if (m_x < 0) m_x = 0;
    if (m_y < 0) m_y = 0;
    const int height = m_size1.height();
    // Only the left, top and bottom edges are checked. Example: height 90 at y 250 gives 341 >
    // 291, so y becomes 200 and 200 + 90 + 1 = 291 passes.
    if (m_y + height + 1 > kCanvasBottom) m_y = kCanvasBottom - 1 - height;
}

// The canvas position, kind and index are not touched; only the font selection and the text are
// copied.
void shapefield::takeFontSettings(const FontConfig &config)
{
    m_fontPath = config.path();
    m_fontFileName = config.filename();
    m_fontFamily = config.family();
    m_fontStyle = config.style();
    m_faceIndex = config.faceIndex();
    m_size = config.size();
    m_characters = config.characters();
    m_charSpacing = config.charSpacing();
    m_widthFactor = float(config.charWidthx());
    m_bitmapFont = config.bitmapFont() ? 1 : 0;
    m_fontListPosition = config.facePosition();
}
