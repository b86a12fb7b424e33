/*
 * Images every field of the message that MessageFile::apply makes current and composes a picture
 * of the message as the canvas shows it. imageFields walks globals().fieldList alongside
 * content.fields index by index, so it relies on apply leaving both lists in the same order and
 * size. Each field gets its own FontConfig and FontRenderer, built from the field's stored font
 * settings and discarded after imaging. render runs imageFields first, then sizes the picture from
 * the fields' extents, draws the dot grid, shades the rows the raster mode in globals().storeinfo
 * cannot print, and paints each field's pixmaps.
 */
#include "cli/messagerender.h"

#include "app/globalstate.h"
#include "editor/fieldimaging.h"
#include "editor/shapefield.h"
#include "files/messagefile.h"
#include "fonts/fontconfig.h"
#include "fonts/fontrenderer.h"

#include <QPainter>
#include <QSignalBlocker>

namespace messagerender {

namespace {

constexpr int kDot = shapefield::kDotPixels;
constexpr int kCanvasHeight = 289;
constexpr int kMinimumWidth = 1260;
// Wide enough for the widest field at the far end of a long message; a
// picture beyond it is cut (and said so) rather than allocated.
constexpr int kMaximumWidth = 2 * shapefield::kMaxColumns * kDot;

// One 34-character string per raster mode 0..15, one character per row position, read by
// printableRows, where '1' marks a printable row.
const char *const kRasterRows[16] = {
    "0000111100000000000000000000000000", "0000111100001111000000000000000000",
    "0000111100001111000011110000000000", "0000111100001111000011110000111110",
    "0011111100000000000000000000000000", "0011111100111111000000000000000000",
    "0011111100111111001111110000000000", "0011111100111111001111110011111110",
    "0000000011111111000000000000000000", "0000000011111111000000001111111110",
    "0000011111111111000000000000000000", "0000011111111111000001111111111111",
    "1111111111111111000000000000000001", "1111111111111111111111111111111111",
    "1111111111111111111111110000000001", "1111111111111111111111111111111111",
};

// Images one field through a configuration that lives only for this call.
void imageOne(shapefield &field)
{
    FontConfig config(globals().fontDir);
    FontRenderer renderer(&config);
    {
        // The setters run with the configuration's signals blocked, so nothing connected to it
        // reacts to each intermediate value; the two signals emitted after the block announce the
        // finished settings once.
        const QSignalBlocker blocker(&config);
        config.setFilename(field.m_fontFileName);
        config.setFamily(field.m_fontFamily);
        config.setStyle(field.m_fontStyle);
        config.setFaceIndex(field.m_faceIndex);
        config.setSize(field.m_size);
        config.setCharSpacing(field.m_charSpacing);
        config.setCharWidthx(field.m_widthFactor);
        config.setBitmapFont(field.m_bitmapFont != 0);
        config.setFacePosition(field.m_fontListPosition);
        config.setCharacters(field.m_characters);
    }
    emit config.fileChanged();
    emit config.sizeChanged();
    fieldimaging::imageField(field, config, renderer);
    field.m_fontConfig = nullptr; // the configuration dies here
}

} // namespace

QString imageFields(MessageContent &content, QStringList *warnings)
{
    // After this call globals().fieldList holds the fields of this content, in the order of
    // content.fields.
    MessageFile::apply(content);
    const QList<FieldPtr> fields = globals().fieldList;
    for (int i = 0; i < fields.size(); ++i) {
        shapefield &field = *fields.at(i);
        imageOne(field);
        // Warnings are collected only when the caller passed a list.
        if (field.m_glyphs.fontError && warnings)
            *warnings << QStringLiteral("field %1: font \"%2\" %3 could not draw it")
                             .arg(i)
                             .arg(field.m_fontFamily, field.m_fontFileName);
        FieldData &data = content.fields[i];
        // A counter value given in the description wins; only the "no value" marker is replaced by
        // the value the imaging composed.
        if (field.m_shapetype == shapefield::Counter && data.lastValue == FieldData::kNoLastValue)
            data.lastValue = field.m_lastValue;
        if ((field.m_shapetype == shapefield::DateTime || field.m_shapetype == shapefield::Shift) &&
            data.text.isEmpty())
            data.text = field.m_text;
    }
    return QString();
}

// Mode 0 gives false at positions 0..3, true at 4..7 and false at 8..33; a mode below 0 or above
// 15 leaves all 34 positions printable.
QVector<bool> printableRows(int rasterMode)
{
    QVector<bool> rows(34, true);
    if (rasterMode < 0 || rasterMode > 15) return rows;
    for (int j = 0; j < 34; ++j)
        rows[j] = kRasterRows[rasterMode][j] == '1';
    return rows;
}

QImage render(MessageContent &content, QStringList *warnings)
{
    const QString problem = imageFields(content, warnings);
    if (!problem.isEmpty()) return QImage();
    const QList<FieldPtr> fields = globals().fieldList;

    int width = kMinimumWidth;
    for (const FieldPtr &field : fields) {
        // The right edge is the field's left edge snapped down to a dot, plus its columns in dots,
        // plus one dot of margin; the 64-bit sum keeps a huge width from overflowing int.
        const qint64 right = qint64(field->m_x - field->m_x % kDot) + qint64(field->m_width) * kDot + kDot;
        // The width only grows and stops at kMaximumWidth; every field that reaches past the limit
        // adds its own warning.
        width = int(qBound<qint64>(width, right, kMaximumWidth));
        if (right > kMaximumWidth && warnings)
            *warnings << QStringLiteral("the picture is cut at %1 pixels").arg(kMaximumWidth);
    }
    QImage canvas(width, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
    // A canvas that cannot be allocated is null, and render returns a null image.
    if (canvas.isNull()) return QImage();
    canvas.fill(Qt::white);
    QPainter painter(&canvas);

    // The dot grid.
    painter.setPen(QColor(225, 225, 225));
    for (int x = 0; x < width; x += kDot)
        painter.drawLine(x, 0, x, kCanvasHeight);
    for (int y = 0; y < kCanvasHeight; y += kDot)
        painter.drawLine(0, y, width, y);

    // Rows the raster mode cannot print. The last row of each unprintable
    // run stays clear, as on the canvas.
    const uint32_t mode = globals().storeinfo.print.d_font;
    // A mode above 15 shades nothing; the unsigned value cannot be negative.
    if (mode <= 15) {
        const QVector<bool> rows = printableRows(int(mode));
        const QColor shade(211, 50, 72, 100);
        int k = 0;
        for (int j = 0; j < 34; ++j) {
            if (!rows[j]) {
                ++k;
                continue;
            }
            // k counts the unprintable rows just passed. The fill covers k-1 of them, so the last
            // row of the run stays clear, and a run of one fills nothing. Mode 0 shades rows 0..2
            // and leaves row 3 clear.
            if (k > 0) painter.fillRect(0, kDot * (j - k), width, kDot * (k - 1), shade);
            k = 0;
        }
        // A run that reaches the last position is closed here; in mode 0, rows 8..33 form a run of
        // 26, so rows 8..32 are shaded.
        if (k > 0) painter.fillRect(0, kDot * (34 - k), width, kDot * (k - 1), shade);
    }

    for (const FieldPtr &field : fields) {
        const int x = field->m_x - field->m_x % kDot;
        const int y = field->m_y - field->m_y % kDot;
        // A field that starts past the cut is not drawn.
        if (x >= width) continue;
        painter.drawImage(x, y, field->m_pixmap1);
        // A field wider than kSplitColumns carries its right part in a second pixmap, drawn
        // kSplitColumns dots to the right of the first.
        if (field->m_width > shapefield::kSplitColumns)
            painter.drawImage(x + shapefield::kSplitColumns * kDot, y, field->m_pixmap2);
        // User data: the prompt above the field, as the canvas shows it.
        if (field->m_shapetype == shapefield::Text && field->m_index == 1) {
            painter.setPen(Qt::red);
            // The prompt is the field text from its fourth character on, drawn in red just above
            // the field.
            painter.drawText(x + 50, y - 5, field->m_text.mid(3));
        }
    }
    painter.end();
    return canvas;
}

} // namespace messagerender
