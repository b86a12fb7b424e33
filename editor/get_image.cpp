/*
 * Builds a column bitmap of one short text and turns it into a picture. setText takes a working
 * field from the pool and hands the text to the font configuration. The renderer then signals, and
 * refresh_image images the field and ORs its dot columns into m_columns. takeImage reads those
 * columns and paints a window as wide as asked. markNoFont is the other way to end a request: it
 * emits the same signal, and the picture stays all black.
 */
#include "editor/get_image.h"

#include "editor/fieldimaging.h"
#include "editor/fieldpool.h"
#include "fonts/fontconfig.h"
#include "fonts/fontrenderer.h"

Get_Image::Get_Image(FontConfig *config, FontRenderer *renderer, QObject *parent)
    : QObject(parent), m_config(config), m_renderer(renderer)
{
}

int Get_Image::setText(const QString &text)
{
    // QPointer members turn null when their object is destroyed, so a deleted configuration or
    // renderer ends the request here.
    if (!m_config || !m_renderer) return EmptyText;
    // Any file name containing ".bdf" is refused before the text is looked at.
    if (m_config->filename().contains(QLatin1String(".bdf"))) return BitmapBdfFont;
    QString stripped = text;
    stripped.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // A text made only of tabs and line breaks counts as empty; the length check below still
    // counts those characters.
    if (stripped.isEmpty()) return EmptyText;
    if (text.size() > kMaxTextLength) return TooLong;
    // A new pooled field replaces any field still pending from an earlier call that never got its
    // refresh.
    m_field = makePooledField(m_config, m_renderer);
    // One dot in from the left and top, so refresh_image's shift is 1 and column 0 of m_columns
    // stays empty.
    m_field->setPosition(shapefield::kDotPixels, shapefield::kDotPixels);
    m_config->setCharacters(text); // the renderer renders and calls refresh_image
    return Accepted;
}

void Get_Image::markNoFont()
{
    m_noFont = true;
    emit creat_bmpok();
}

void Get_Image::refresh_image()
{
    // m_field is moved out below, so a second refresh without a new setText returns here.
    if (!m_field || !m_config || !m_renderer) return;
    FieldPtr field = std::move(m_field);
    fieldimaging::imageField(*field, *m_config, *m_renderer);
    m_columns.fill(0);
    const int shift = field->m_x / shapefield::kDotPixels;
    const int count = int(field->m_columns.size());
    // Columns landing outside 0..6999 are dropped. Example: shift 1 and count 3 fill
    // m_columns[1..3].
    for (int i = 0; i < count; ++i) {
        const int target = shift + i;
        if (target >= 0 && target < int(m_columns.size()))
            m_columns[size_t(target)] |= field->m_columns[size_t(i)];
    }
    m_columnCount = count;
    field.reset(); // back to the pool
    m_noFont = false;
    emit creat_bmpok();
}

QImage Get_Image::takeImage(int height, int width) const
{
    QImage picture(qMax(1, width), qMax(1, height), QImage::Format_ARGB32);
    picture.fill(0xFF000000u);
    // The black fill from above is kept when there is no font or the size is not positive; the
    // picture is at least 1 x 1.
    if (m_noFont || width <= 0 || height <= 0) return picture;
    const int c = m_columnCount;
    // Example: c = 10 and width 5 give first = 4, so columns 4 through 8 are drawn; when width >=
    // c - 1 drawing starts at column 0.
    const int first = width >= c - 1 ? 0 : c - width - 1;
    for (int x = 0; x < width; ++x) {
        const int index = first + x;
        if (index < 0 || index >= int(m_columns.size())) continue;
        const uint32_t column = m_columns[size_t(index)];
        // Rows stop at 32 because each column is a 32-bit word.
        for (int r = 0; r < height && r < 32; ++r) {
            if (column & (1u << r)) picture.setPixel(x, r, 0xFFFF00FFu);
        }
    }
    return picture;
}
