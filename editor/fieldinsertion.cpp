/*
 * Places new fields on the canvas: InsertionPoint cascades repeated insertions, and addField
 * builds a field, fills the data of its kind from the global records, and appends it selected
 * under the field-list mutex.
 */
#include "editor/fieldinsertion.h"

#include "app/recordtext.h"
#include "editor/fieldpool.h"
#include "editor/shapefield.h"

#include <QMutexLocker>

QPoint InsertionPoint::take()
{
    // Clicking at (100, 50) and inserting three times gives (100, 50), (127, 69), (154, 88);
    // setting the same point again still cascades, since the previous point is kept.
    if (m_previous && *m_previous == m_point) m_point += QPoint(27, 19);
    m_previous = m_point;
    return m_point;
}

FieldPtr addField(InsertionPoint &insertion, int kind, int number, FontConfig *config, FontRenderer *renderer,
                  const QImage &picture)
{
    GlobalState &state = globals();
    FieldPtr field = makeField(config, renderer);
    const QPoint at = insertion.take();
    field->setPosition(at.x(), at.y());
    field->m_shapetype = kind;
    switch (kind) {
    case shapefield::Counter:
        // Counter fields store number + 1; the counter refresh treats indexes 1 and 2 as the live
        // print counters.
        field->m_index = number + 1;
        break;
    case shapefield::Bitmap:
        field->m_index = number;
        // ARGB32 is the format the picture is composed from.
        field->m_image = picture.convertToFormat(QImage::Format_ARGB32);
        break;
    case shapefield::UsbData:
    case shapefield::NetData:
        field->m_index = number;
        // An out-of-range number keeps that index but leaves the text empty.
        if (number >= 0 && number < kDataSourceCount)
            field->m_characters = readRecordText(state.storeinfo.rcode[number].showtext).left(29);
        break;
    case shapefield::Barcode:
        field->m_index = number;
        field->m_image = picture.convertToFormat(QImage::Format_ARGB32);
        if (number >= 0 && number < kBarcodeCount)
            field->m_barcodeText = readRecordText(state.Bcodeall[number].editorText);
        break;
    default:
        field->m_index = number;
        break;
    }
    // The lock covers only the list; the new field is built unlocked because no other thread can
    // see it yet.
    QMutexLocker lock(&state.fieldMutex);
    for (const FieldPtr &other : qAsConst(state.fieldList))
        other->m_selected = 0; // only the field on top is selected
    field->m_selected = 1;
    state.fieldList.append(field);
    return field;
}
