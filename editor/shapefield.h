#pragma once
// One item of a message: static text, a counter, a date/time code, a shift
// code, a bitmap, USB data, network data or a barcode, with its position on
// the canvas, the font settings it was drawn with and its dot image.

#include "app/records.h"
#include "editor/previewpicture.h"
#include "fonts/glyphset.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

class FontConfig;
class FontRenderer;

class shapefield
{
public:
    enum Kind
    {
        Text = 0,
        Counter = 1,
        DateTime = 2,
        Shift = 3,
        Bitmap = 4,
        UsbData = 5,
        NetData = 6,
        Barcode = 7,
    };

    static constexpr int kDotPixels = 9;       // one dot is a 9 x 9 cell on the canvas
    static constexpr int kMaxColumns = 7000;   // widest field, in dot columns
    static constexpr int kSplitColumns = 3600; // columns of the first preview picture
    static constexpr int kMaxRows = 32;
    static constexpr int kCanvasBottom = 291; // y + height + 1 may not pass this
    static constexpr int kFreshLastValue = 999999999;

    // A fresh field: empty images, kind 0, index 0, at (0, 0); the renderer's
    // glyph set is shared into it.
    explicit shapefield(FontConfig *config = nullptr, FontRenderer *renderer = nullptr);

    // Copies are independent fields; images and maps are shared copy-on-write.
    shapefield(const shapefield &) = default;
    shapefield &operator=(const shapefield &) = default;

    bool isDynamic() const; // counter, date/time, shift, USB data, network data
    // Number shown in the field's corner on the canvas; empty for static text.
    QString badge() const;

    int dotX() const { return m_x / kDotPixels; }
    int dotY() const { return m_y / kDotPixels; }
    // Height of the first preview picture in pixels (0 before imaging).
    int pixelHeight() const { return m_size1.height(); }

    void setPosition(int x, int y);
    // Keeps the field inside the canvas; does nothing while clamping is off.
    void clampPosition();
    // Copies the font selection of a configuration into the field.
    void takeFontSettings(const FontConfig &config);

    // Display: preview pictures, 9 pixels per dot (the second holds the columns
    // beyond 3600); drawn when first painted, and usable wherever a QImage is.
    PreviewPicture m_pixmap1;
    PreviewPicture m_pixmap2;
    QSize m_size1;
    QSize m_size2;
    int m_selected = 0;
    int m_spare0 = 0;
    PreviewPicture m_dotImage; // one black pixel per dot

    FontConfig *m_fontConfig = nullptr; // shared configuration it was drawn with (not owned)
    FontRenderer *m_renderer = nullptr; // shared renderer (not owned)
    uint8_t m_bitmapFont = 0;           // stored in the message file
    int m_fontListPosition = 0;         // face position in its family; stored in the message file

    std::vector<uint32_t> m_columns;   // bit r = dot row r, row 0 at the top
    std::vector<uint32_t> m_glyphKeys; // code points drawn last
    QByteArray m_rawBytes;

    int m_shapetype = Text;
    int m_index = 0;
    int m_lastValue = kFreshLastValue; // counters: value drawn last; stored in the message file
    QString m_text;         // user-data label of static text; last text of date/time and shift fields
    QString m_lastDataText; // USB and network data: the raw text imaged last
    QImage m_image;         // bitmap and barcode picture, ARGB32
    QImage m_secondImage;
    QString m_barcodeText;

    GlyphSet m_glyphs; // the renderer's glyph set as copied at imaging
    int m_width = 0;   // dot columns, 0 .. 7000
    int m_rows = 0;    // dot rows of the last composition
    int m_ascent = 0;  // outline layouts: rows above the baseline
    int m_descent = 0;
    bool m_imagedOnce = false; // date/time hold: set after the first composition

    StoreInfo *m_storeinfo = nullptr;         // the message record (dynamic imaging)
    CounterRecord *m_excounterinfo = nullptr; // the extended counter block

    int m_x = 0; // top-left corner in canvas pixels
    int m_y = 0;

    // Font settings, copied from the configuration at creation or re-drawing.
    QString m_fontPath;
    QString m_fontFileName;
    QString m_fontFamily;
    QString m_fontStyle;
    int m_faceIndex = 0;
    int m_size = 0;       // for bitmap fonts the height in dots
    QString m_characters; // the text; for dynamic fields the placeholder
    int m_charSpacing = 1;
    int m_spare1 = 0;
    float m_widthFactor = 1.0f;
    int m_spare2 = 0;
    uint8_t m_clampEnabled = 1;
    uint8_t m_spareBytes[2] = {0, 0};
};
