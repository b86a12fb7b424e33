#pragma once
// Turns the text of a font configuration into glyph pictures in the selected
// font, following the configuration through its signals. Outline faces,
// bitmap faces (.fnt, .bdf), the GB2312 dot-matrix family and the Arabic
// positional family all go through here.

#include "fonts/dodfont.h"
#include "fonts/glyphset.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <ft2build.h>
#include FT_FREETYPE_H

class FontConfig;

class FontRenderer : public QObject
{
    Q_OBJECT
public:
    static const QString kChineseFamily;
    static const QString kArabicPositionalFamily;
    static const QString kWholeTextFamilyMark;

    explicit FontRenderer(FontConfig *config, QObject *parent = nullptr);
    ~FontRenderer() override;

    const GlyphSet &glyphSet() const { return m_glyphs; }
    bool fontError() const { return m_glyphs.fontError; }
    FontConfig *config() const { return m_config; }

    // Pictures of the glyphs from code 251 on, for the glyph keyboard of bitmap (.bdf) faces.
    void makeKeyboardGlyphs();
    const QMap<uint32_t, QImage> &keyboardGlyphs() const { return m_keyboard; }

    // Whether a family is shaped as a whole into one picture.
    static bool isWholeTextFamily(const QString &family);

signals:
    void imagesChanged();
    void fonterr();

public slots:
    void on_fontFileChanged();
    void on_fontFaceIndexChanged();
    void on_fontSizeChanged();
    void on_fontCharactersChanged();
    void on_fontOptionsChanged();

private:
    void readFontFile();
    void replaceFace();
    void releaseFace();
    void setCharSize();
    void loadDodSet();
    void rasterize();
    void renderBitmapFace();
    void renderOutline(const QVector<uint32_t> &codePoints, bool rightToLeft);
    void renderWholeText(const QVector<uint32_t> &codePoints);
    void renderGb2312();
    void renderPositional();
    void reportMissing();

    int outlineLoadFlags() const;
    // Monochrome or grey picture of the slot's bitmap.
    static QImage slotPicture(const FT_Bitmap &bitmap);
    // The cached outline glyphs belong to one face, size and option set.
    void checkOutlineCache();

    QPointer<FontConfig> m_config;
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    QByteArray m_fontBytes; // stays unchanged while m_face exists

    QByteArray m_ascBytes;
    QByteArray m_symbolBytes;
    DodSet m_dod;

    GlyphSet m_glyphs;
    QMap<uint32_t, QImage> m_keyboard;

    struct CachedGlyph
    {
        bool valid = false; // false: the character could not be loaded or rendered
        int left = 0;       // bitmap left bearing
        int top = 0;
        QImage picture;
    };
    QHash<uint32_t, CachedGlyph> m_outlineCache;
    quint64 m_cacheStamp = 0;
};
