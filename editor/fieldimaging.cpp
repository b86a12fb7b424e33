/*
 * Composes a field by its kind and keeps dynamic fields in step with their records. compose turns
 * pictures and barcodes into columns through textlayout and sends text to composeText, which picks
 * the bitmap or outline layout or the error marks. refreshDynamic hands each dynamic kind to its
 * refresh, which evaluates the current text, returns false when nothing changed, and otherwise
 * recomposes through composeText. apply stores every layout in the field and redraws its preview.
 * imageField runs these in order: copy glyphs and settings, compose, forced refresh, then clamp.
 */
#include "editor/fieldimaging.h"

#include "app/globalstate.h"
#include "app/recordtext.h"
#include "editor/barcodelock.h"
#include "editor/dynamicfieldtext.h"
#include "editor/fieldpreview.h"
#include "editor/shapefield.h"
#include "fonts/fontconfig.h"
#include "fonts/fontrenderer.h"
#include "fonts/textlayout.h"

#include <QMutexLocker>

namespace fieldimaging {

namespace {
// Function-local static shared by setDynamicSources and the refreshes; both functions stay empty
// until a program installs them.
DynamicSources &sources()
{
    static DynamicSources installed;
    return installed;
}

void apply(shapefield &field, LayoutResult &&layout, fieldpreview::Style style)
{
    // The layout's columns are moved out, and the width becomes their count.
    field.m_columns = std::move(layout.columns);
    field.m_rows = layout.rows;
    field.m_ascent = layout.ascent;
    field.m_descent = layout.descent;
    field.m_width = int(field.m_columns.size());
    fieldpreview::draw(field, field.m_columns, field.m_rows, style);
}

// The 7 x 7 error mark: a square with both diagonals.
const QImage &errorMark()
{
    // The resource is used only when it loads at exactly 7 x 7; otherwise the mark is drawn: the
    // four borders and both diagonals in black on white.
    static const QImage mark = [] {
        QImage picture(QStringLiteral(":/icons/terror.bmp"));
        if (picture.isNull() || picture.size() != QSize(7, 7)) {
            picture = QImage(7, 7, QImage::Format_ARGB32);
            picture.fill(Qt::white);
            for (int i = 0; i < 7; ++i) {
                for (const QPoint &p :
                     {QPoint(i, 0), QPoint(i, 6), QPoint(0, i), QPoint(6, i), QPoint(i, i), QPoint(6 - i, i)})
                    picture.setPixel(p, qRgb(0, 0, 0));
            }
        }
        // ARGB32 so composeErrorMarks can read pixels in a known format.
        return picture.convertToFormat(QImage::Format_ARGB32);
    }();
    return mark;
}

void composePicture(shapefield &field, const QImage &picture, fieldpreview::Style style)
{
    apply(field, textlayout::pictureColumns(picture), style);
}

bool refreshCounter(shapefield &field, bool force)
{
    GlobalState &state = globals();
    CounterRecord *counter = state.counterRecord(field.m_index);
    if (!counter) return false;
    int value = 0;
    // Counters 1 and 2 show the live print counts; any other counter shows its saved current
    // value.
    if (field.m_index == 1)
        value = int(state.storeinfo.print.current_countNum1);
    else if (field.m_index == 2)
        value = int(state.storeinfo.print.current_countNum2);
    else
        value = counter->savedCurrent;
    // Returns early only when not forced, the value is unchanged and the record's image-current
    // flag is set; clearing that flag forces a recomposition on the next refresh.
    if (!force && value == field.m_lastValue && counter->imageCurrent) return false;
    counter->imageCurrent = 1;
    field.m_lastValue = value;
    composeText(field, dynamicfieldtext::counterText(*counter, value));
    return true;
}

bool refreshDateTime(shapefield &field, bool force)
{
    if (field.m_index < 0 || field.m_index >= kDateTimeCount) return false;
    DateTimeRecord &record = globals().storeinfo.datetimeinfo[field.m_index];
    const DynamicSources &source = sources();
    if (!source.dateTimeText) return false; // no evaluation: nothing to show yet
    const QString text = source.dateTimeText(field.m_index);
    // field.m_text is updated before the hold test, so a held date with new text returns here on
    // the next refresh with unchanged text.
    if (!force && text == field.m_text && record.imageCurrent) return false;
    record.imageCurrent = 1;
    field.m_text = text;
    // A held date keeps the raster of its first composition (new font settings redraw it).
    if (!force && record.hold && field.m_imagedOnce) return false;
    field.m_imagedOnce = true;
    composeText(field, text);
    return true;
}

bool refreshShift(shapefield &field, bool force)
{
    if (field.m_index < 0 || field.m_index >= kShiftCount) return false;
    ShiftRecord &record = globals().storeinfo.shiftinfo[field.m_index];
    const DynamicSources &source = sources();
    // Without an installed source the system clock's time is used.
    const QTime now = source.timeOfDay ? source.timeOfDay() : QTime::currentTime();
    const QString text = dynamicfieldtext::shiftCode(record, now);
    if (!force && text == field.m_text && record.imageCurrent) return false;
    record.imageCurrent = 1;
    field.m_text = text;
    composeText(field, text);
    return true;
}

bool refreshData(shapefield &field, bool force)
{
    if (field.m_index < 0 || field.m_index >= kDataSourceCount) return false;
    const DataSourceRecord &record = globals().storeinfo.rcode[field.m_index];
    const QString raw = readRecordText(record.showtext);
    // Only the raw record text is compared; there is no image-current flag for data records.
    if (!force && raw == field.m_lastDataText) return false;
    field.m_lastDataText = raw;
    composeText(field, dynamicfieldtext::dataText(raw, record.maxlen));
    return true;
}
} // namespace

void setDynamicSources(const DynamicSources &installed)
{
    sources() = installed;
}

const DynamicSources &dynamicSources()
{
    return sources();
}

void composeErrorMarks(shapefield &field, const QString &text)
{
    // Counts code points, so a character outside the Basic Multilingual Plane gets one mark, not
    // two.
    const int count = int(text.toUcs4().size());
    const QImage &mark = errorMark();
    std::vector<uint32_t> marks;
    marks.reserve(size_t(count) * 8);
    // Each character takes 8 columns: the 7 of the mark and one blank, so "AB" gives 16 columns.
    for (int i = 0; i < count && int(marks.size()) < shapefield::kMaxColumns; ++i) {
        for (int x = 0; x < 7; ++x) {
            uint32_t column = 0;
            for (int y = 0; y < 7; ++y) {
                // Bit y is set for any non-white pixel in row y, whatever its alpha; row 0 is bit
                // 0.
                if ((mark.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) column |= 1u << y;
            }
            marks.push_back(column);
        }
        marks.push_back(0);
    }
    // The last mark may overshoot the limit by up to 7 columns, so the columns are cut back here.
    if (int(marks.size()) > shapefield::kMaxColumns) marks.resize(shapefield::kMaxColumns);
    field.m_rows = 7;
    field.m_width = int(marks.size());
    fieldpreview::draw(field, marks, 7, fieldpreview::Style::ErrorDots);
}

void composeText(shapefield &field, const QString &text)
{
    // A font error wins over both layouts: the field shows marks instead of text.
    if (field.m_glyphs.fontError) {
        composeErrorMarks(field, text);
        return;
    }
    if (field.m_bitmapFont) {
        apply(field,
              textlayout::bitmapLayout(text, field.m_glyphs, field.m_fontFamily, field.m_size,
                                       int(field.m_widthFactor), field.m_charSpacing),
              fieldpreview::Style::Dots);
    } else {
        apply(field, textlayout::outlineLayout(text, field.m_glyphs, field.m_charSpacing),
              fieldpreview::Style::Dots);
    }
    // The field's glyph keys become the text's code points, in order, after each layout.
    field.m_glyphKeys.clear();
    for (uint cp : text.toUcs4())
        field.m_glyphKeys.push_back(cp);
}

void compose(shapefield &field)
{
    switch (field.m_shapetype) {
    case shapefield::Bitmap:
        // A picture shows whatever the text of the font panel was.
        composePicture(field, field.m_image, fieldpreview::Style::Dots);
        return;
    case shapefield::Barcode: {
        // Under the generator's lock: the canvas may be rebuilding the picture.
        QMutexLocker lock(&barcodeLock());
        composePicture(field, field.m_image, fieldpreview::Style::Squares);
        // A symbol with dynamic tokens is built by the printer from its record.
        if (field.m_barcodeText.contains(QLatin1Char('{')) || field.m_barcodeText.contains(QLatin1Char('}')))
            field.m_columns.clear(); // the width stays the picture's
        return;
    }
    case shapefield::Text:
        break;
    default:
        return; // dynamic kinds are composed by their refresh
    }
    // Empty text returns without composing, so the field keeps its previous columns and preview.
    if (field.m_characters.isEmpty()) return;
    // A shaped text is one picture, kept in the glyph set under the whole-text key.
    if (field.m_glyphs.shapedImage) {
        composePicture(field, field.m_glyphs.glyphs.value(GlyphSet::kWholeTextKey).picture,
                       fieldpreview::Style::Dots);
        return;
    }
    composeText(field, field.m_characters);
}

bool refreshDynamic(shapefield &field, bool force)
{
    switch (field.m_shapetype) {
    case shapefield::Counter:
        return refreshCounter(field, force);
    case shapefield::DateTime:
        return refreshDateTime(field, force);
    case shapefield::Shift:
        return refreshShift(field, force);
    case shapefield::UsbData:
    case shapefield::NetData:
        return refreshData(field, force);
    default:
        return false;
    }
}

void clampPosition(shapefield &field)
{
    field.m_y = qMax(field.m_y, 0);
    const int height = shapefield::kDotPixels * field.m_rows;
    // y is raised to 0 first and lowered second, so a field taller than the canvas ends with a
    // negative y.
    if (height + field.m_y + 1 > shapefield::kCanvasBottom)
        field.m_y = shapefield::kCanvasBottom - 1 - height;
    field.m_x = qMax(field.m_x, 0);
}

void imageField(shapefield &field, FontConfig &config, const FontRenderer &renderer)
{
    // The field keeps a pointer to config, so config must outlive the field's use of it.
    field.m_fontConfig = &config;
    // The glyphs are copied before the settings and both before compose, which reads only the
    // field's own copies.
    field.m_glyphs = renderer.glyphSet();
    field.takeFontSettings(config);
    compose(field);
    // New glyphs and settings: a dynamic field is redrawn even when its text stayed.
    if (field.isDynamic()) refreshDynamic(field, true);
    clampPosition(field);
}

} // namespace fieldimaging
