#pragma once
// Shared by the font-file harnesses: writes the input as a font file in a
// private folder and runs it through the library scan and the glyph renderer,
// the way a font directory chosen with font_Dir would be read.

#include "fonts/fontconfig.h"
#include "fonts/fontlibrary.h"
#include "fonts/fontrenderer.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

inline void runFontFile(const uint8_t *data, size_t size, const QString &name)
{
    static QTemporaryDir dir;
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return true;
    }();
    (void)quiet;
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    FontLibrary &library = FontLibrary::instance();
    library.clear();
    library.scanDirectory(dir.path());

    FontConfig config(dir.path());
    FontRenderer renderer(&config);
    config.setFamily(QStringLiteral("fuzz"));
    config.setBitmapFont(true);
    config.setFilename(name);
    config.setSize(7);
    QString text;
    for (char16_t c = 0; c < 300; ++c)
        text.append(QChar(c == 0 ? 1 : c));
    config.setCharacters(text);
    config.setCharacters(QStringLiteral("AZaz09~ \u00E9"));
    renderer.makeKeyboardGlyphs();
    // The same bytes as an outline face.
    config.setBitmapFont(false);
    config.setSize(12);
    config.setCharacters(QStringLiteral("AB \u0644\u0627"));
}
