/*
 * Formats counter, shift and data field text for the canvas from their records and the current
 * value or time.
 */
#include "editor/dynamicfieldtext.h"

#include "app/recordtext.h"

namespace dynamicfieldtext {

QString counterText(const CounterRecord &counter, int value)
{
    // Width is the digit count of the limit: counting to 500 gives width 3, so value 7 becomes
    // "007" with padding 1 or "  7" right-aligned; a value with width or more digits is returned
    // unpadded.
    const uint32_t limit = counter.direction == 1 ? counter.start : counter.end;
    const int width = QString::number(limit).size();
    const QString digits = QString::number(value);
    if (digits.size() >= width) return digits;
    if (counter.padding == 1) return digits.rightJustified(width, QLatin1Char('0'));
    const int blanks = width - digits.size();
    int before = 0;
    switch (counter.alignment) {
    case 'L':
        before = 0;
        break;
    case 'C':
        // Width 5, value 42: before = 2 - 1 = 1 of 3 blanks, giving " 42  ".
        before = width / 2 - digits.size() / 2;
        break;
    default: // 'R'
        before = blanks;
        break;
    }
    before = qBound(0, before, blanks);
    return QString(before, QLatin1Char(' ')) + digits + QString(blanks - before, QLatin1Char(' '));
}

QString shiftCode(const ShiftRecord &shift, const QTime &now)
{
    const int n = shift.count;
    // Any other count, including 0 or 1, yields empty text.
    if (n < 2 || n > 4) return QString();
    auto startOf = [&shift](int i) {
        return QTime::fromString(readRecordText(shift.shifts[i].start), QStringLiteral("hh:mm"));
    };
    // A pair with an unparsable start is skipped; a time before the first start or after the last
    // matches no pair and falls through to the last shift's code.
    for (int i = 0; i + 1 < n; ++i) {
        const QTime from = startOf(i);
        const QTime to = startOf(i + 1);
        if (from.isValid() && to.isValid() && from <= now && now < to)
            return readRecordText(shift.shifts[i].code);
    }
    return readRecordText(shift.shifts[n - 1].code);
}

QString dataText(const QString &raw, int width)
{
    QString text = raw.simplified();
    // Text longer than width is kept whole, not cut.
    if (text.size() < width) text = text.leftJustified(width, QLatin1Char(' '));
    return text;
}

} // namespace dynamicfieldtext
