/*
 * Implements FontConfig's setters. Most of them compare first and emit only on a real change. A
 * new file resets the face index and size, and a new face index resets the size, so callers set
 * filename, then face index, then size. setPath clears the filename without a signal, and family,
 * style, hinting, bitmap flag, fixed size and face position are stored silently.
 */
#include "fonts/fontconfig.h"

FontConfig::FontConfig(const QString &path, QObject *parent) : QObject(parent), m_path(path) {}

QString FontConfig::filePath() const
{
    // An empty filename leaves a trailing '/'.
    return m_path + QLatin1Char('/') + m_filename;
}

void FontConfig::setPath(const QString &path)
{
    m_path = path;
    // Because the filename is cleared, the next setFilename always counts as a change, even with
    // the same name.
    m_filename.clear();
}

void FontConfig::setFilename(const QString &filename)
{
    if (filename == m_filename) return;
    m_filename = filename;
    // Size and face go back to 0 without their own signals; fileChanged alone tells listeners.
    m_faceIndex = 0;
    m_size = 0;
    emit fileChanged();
}

void FontConfig::setFamily(const QString &family)
{
    m_family = family;
}

void FontConfig::setStyle(const QString &style)
{
    m_style = style;
}

void FontConfig::setFaceIndex(int index)
{
    if (index == m_faceIndex) return;
    m_faceIndex = index;
    // Size is reset silently; only faceIndexChanged is emitted.
    m_size = 0;
    emit faceIndexChanged();
}

void FontConfig::setSize(int size)
{
    if (size == m_size) return;
    m_size = size;
    emit sizeChanged();
}

void FontConfig::setCharacters(const QString &characters)
{
    // Always announced: an equal text still asks for a fresh rendering.
    m_characters = characters;
    emit charactersChanged();
}

void FontConfig::setRenderMissing(bool render)
{
    if (render == m_renderMissing) return;
    m_renderMissing = render;
    emit renderingOptionsChanged();
}

void FontConfig::setAntialiased(bool antialiased)
{
    if (antialiased == m_antialiased) return;
    m_antialiased = antialiased;
    emit renderingOptionsChanged();
}

void FontConfig::setCharSpacing(int spacing)
{
    if (spacing == m_charSpacing) return;
    m_charSpacing = spacing;
    emit spacingChanged();
}

// Announced as a size change because the factor alters glyph width; compared exactly as a double.
void FontConfig::setCharWidthx(double factor)
{
    if (factor == m_charWidthx) return;
    m_charWidthx = factor;
    emit sizeChanged();
}

void FontConfig::setHintingMethod(HintingMethod method)
{
    // No signal, so changing hinting alone triggers no re-render.
    m_hinting = method;
}

void FontConfig::setBitmapFont(bool bitmap)
{
    m_bitmapFont = bitmap;
}

void FontConfig::setFixedSize(int width, int height)
{
    m_fixedWidth = width;
    m_fixedHeight = height;
}

void FontConfig::setFacePosition(int position)
{
    m_facePosition = position;
}
