#pragma once
// One face of a font file installed on the build machine, rendered in
// monochrome through FreeType. Outline faces are rendered with their own
// hinting at any pixel size; bitmap faces give the strike of the asked height.

#include "glyph.h"

#include <QByteArray>
#include <QString>

#include <ft2build.h>
#include FT_FREETYPE_H

struct RenderedGlyph
{
    Glyph glyph;
    int left = 0;      // pen position to the glyph's left edge
    int top = 0;       // baseline to the glyph's top row (up is positive)
    int advance = 0;   // pixels
};

class SourceFont
{
public:
    SourceFont();
    ~SourceFont();
    SourceFont(const SourceFont &) = delete;
    SourceFont &operator=(const SourceFont &) = delete;

    // Opens the face; false (with a message on stderr) when the file is missing.
    bool open(const QString &path, int faceIndex = 0);
    bool isOpen() const { return m_face != nullptr; }
    QString path() const { return m_path; }
    QString familyName() const;
    bool isScalable() const;

    // Chooses the charmap of the given encoding (the Unicode one by default).
    bool selectEncoding(FT_Encoding encoding);
    bool hasChar(uint32_t code) const;

    // Renders `code` of the current charmap at pixelWidth x pixelHeight (ems in
    // pixels). Bitmap faces use the strike whose height is pixelHeight.
    bool render(uint32_t code, int pixelWidth, int pixelHeight, RenderedGlyph &out, bool autohint = false);

    // Rows above and below the baseline at that size, from the face's metrics.
    bool lineMetrics(int pixelWidth, int pixelHeight, int &ascender, int &descender);

private:
    bool setSize(int pixelWidth, int pixelHeight);

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    QByteArray m_data;
    QString m_path;
};
