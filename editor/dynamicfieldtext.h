#pragma once
// The texts that dynamic fields show on the canvas, computed from their
// records the way the printer will print them.

#include "app/records.h"

#include <QString>
#include <QTime>

namespace dynamicfieldtext {

// Value padded to the digits of the end value (of the start value when
// counting down): leading zeros, or blanks placed by the alignment letter.
QString counterText(const CounterRecord &counter, int value);

// The code of the shift running at `now`: c(i) for the first i < n with
// t(i) <= now < t(i+1), else c(n). Empty when the count is not 2, 3 or 4.
QString shiftCode(const ShiftRecord &shift, const QTime &now);

// White-space runs collapsed, ends trimmed, padded with blanks on the right to `width` characters.
QString dataText(const QString &raw, int width);

} // namespace dynamicfieldtext
