#pragma once
// Where new and pasted fields go, and the field made for a dialog's new record.

#include "app/globalstate.h"

#include <QImage>
#include <QPoint>
#include <optional>

class FontConfig;
class FontRenderer;

// The canvas' insertion point: set by a click on empty canvas. Inserting
// twice without a click moves it 27 pixels right and 19 down, so repeated
// insertions cascade instead of piling up.
class InsertionPoint
{
public:
    void setPoint(const QPoint &point) { m_point = point; }
    QPoint point() const { return m_point; }
    // The position for the next field.
    QPoint take();

private:
    QPoint m_point;
    std::optional<QPoint> m_previous;
};

// Makes the field for record `number` of kind `kind` at the insertion point,
// selects it and puts it on top of the message; imaging it is the caller's
// next step. `picture` is the bitmap just edited or the barcode picture.
FieldPtr addField(InsertionPoint &insertion, int kind, int number, FontConfig *config, FontRenderer *renderer,
                  const QImage &picture = QImage());
