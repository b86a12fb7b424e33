/*
 * Turns a date/time record's code string into text. fieldMoment shifts the clock's current time by
 * the record's day offset and start seconds and by the custom start of day, converts it to local
 * broken-down time and adds the custom month offset. makeDateText walks the code and expands each
 * code letter through appendLetter while copying other characters, writing through a TextWriter
 * into a zero-filled fixed buffer. Letters take names, codes, markers and digit substitutes from
 * the custom record and fall back to built-in defaults when a slot is empty. displayDateText reads
 * valid UTF-8 sequences and shows every other byte as Latin-1.
 */
#include "dynamic/datecode.h"

#include "app/globalstate.h"
#include "app/recordtext.h"
#include "dynamic/clock.h"
#include "dynamic/dateformats.h"

#include <QLoggingCategory>
#include <cstdio>
#include <cstring>

Q_LOGGING_CATEGORY(lcDateCode, "cij.datecode")

namespace {

constexpr qint64 kSecondsPerDay = 86400;

// Names of the C library's default locale ("%b", "%a").
const char *const kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kWeekdayAbbreviations[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Fallback one-character codes, indexed by month (0..11) or weekday (0..6).
const char kDefaultCodes[] = "ABCDEFGHIJKLM";
// Read from position firstDayIndex plus days since the first day, at most 6 + 6 = 12. From 0 this
// gives '0'..'6', from 1 '1'..'7', and from 2 '2'..'7' then '1'.
const char kWeekdayDigits[] = "0123456712345671";

// Always returns 0..divisor-1 for a positive divisor, e.g. mod(-1, 7) = 6, where % alone gives -1.
int mod(qint64 value, int divisor)
{
    const qint64 rest = value % divisor;
    return static_cast<int>(rest < 0 ? rest + divisor : rest);
}

// Rounds toward negative infinity, e.g. floorDiv(-1, 400) = -1, where / gives 0.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

template <std::size_t N> bool switchOn(const char (&slot)[N])
{
    static_assert(N >= 4, "a switch slot holds at least \"True\"");
    return std::memcmp(slot, "True", 4) == 0;
}

bool sameName(const char *a, const char *b)
{
    // Weekday names are compared over at most 20 bytes.
    return std::strncmp(a, b, 20) == 0;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (month 1..12).
qint64 daysFromCivil(qint64 year, int month, int day)
{
    // Counting years from March puts the leap day last. Trace for 1970-01-01: year 1969, era 4,
    // yearOfEra 369, dayOfYear 306, dayOfEra 135080, 584388 + 135080 - 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    const qint64 era = floorDiv(year, 400);
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool isLeapYear(qint64 year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int monthLength(qint64 year, int month) // month 0..11
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 1 && isLeapYear(year) ? 29 : lengths[month];
}

// Moves the moment by whole months, keeping the day inside the new month. The
// weekday and the day of the year follow the moved date, so every letter
// describes the same day.
void addMonths(std::tm &moment, qint32 months)
{
    const qint64 month = qint64(moment.tm_mon) + months;
    // month / 12 carries whole years, e.g. November (10) + 3 months = 13, which is year + 1 and
    // month 1, February.
    const qint64 year = qint64(moment.tm_year) + 1900 + month / 12;
    moment.tm_year = static_cast<int>(year - 1900);
    moment.tm_mon = static_cast<int>(month % 12);
    // Clamps the day, e.g. 31 January plus one month becomes 28 or 29 February.
    moment.tm_mday = qMin(moment.tm_mday, monthLength(year, moment.tm_mon));
    const qint64 days = daysFromCivil(year, moment.tm_mon + 1, moment.tm_mday);
    // 1970-01-01 is day 0 and a Thursday (4), so day 0 gives weekday 4.
    moment.tm_wday = mod(days + 4, 7); // 1970-01-01 was a Thursday
    // tm_yday is zero-based, counted from 1 January of the new year.
    moment.tm_yday = static_cast<int>(days - daysFromCivil(year, 1, 1));
}

// Leading number of a text, as the C library's atoi reads it.
long leadingNumber(const QByteArray &text)
{
    // Skips spaces and tabs, reads an optional sign, then digits up to the first non-digit. "06"
    // gives 6, and an empty or non-numeric text gives 0.
    int i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// Weekday (0 = Sunday) of 31 December of `year`, for the ISO week count.
int lastDayWeekday(qint64 year)
{
    // For example 2020: 2020 + 505 - 20 + 5 = 2510, and 2510 mod 7 = 4, so 31 December 2020 is a
    // Thursday.
    return mod(year + floorDiv(year, 4) - floorDiv(year, 100) + floorDiv(year, 400), 7);
}

int isoWeeksInYear(qint64 year)
{
    // A year has 53 ISO weeks when it ends on a Thursday or the previous year ends on a Wednesday;
    // 2020 qualifies, so it has 53.
    return lastDayWeekday(year) == 4 || lastDayWeekday(year - 1) == 3 ? 53 : 52;
}

qint64 isoWeek(qint64 year, qint64 yearDay, int weekday)
{
    const int isoWeekday = weekday == 0 ? 7 : weekday;
    // Uses the 1-based day of year. For Friday 1 January 2021: (0 + 1 - 5 + 10) / 7 = 0, so the
    // day belongs to the last week of 2020, week 53.
    const qint64 week = (yearDay + 1 - isoWeekday + 10) / 7;
    if (week < 1) return isoWeeksInYear(year - 1);
    if (week > isoWeeksInYear(year)) return 1;
    return week;
}

// Weeks that start on `firstDay`, counted so that the week holding 1 January is week 1.
qint64 weekStartingOn(int firstDay, qint64 yearDay, int weekday)
{
    // mod(weekday - firstDay, 7) is the number of days since the week began. The quotient counts
    // the weeks that began inside this year.
    qint64 week = (yearDay + 7 - mod(weekday - firstDay, 7)) / 7;
    // mod(weekday - yearDay, 7) is the weekday of 1 January. If 1 January is not firstDay, the
    // partial opening week is week 1. With Sunday first and Wednesday 1 January, 1 January is week
    // 1 and Sunday 4 January is week 2.
    if (mod(weekday - yearDay, 7) != firstDay) // 1 January does not start a week
        ++week;
    return week;
}

// Appends to the caller's buffer, never beyond capacity - 1 bytes. A zero byte
// (an empty digit substitute) ends the text, like its terminator would.
class TextWriter
{
public:
    // makeDateText returns before building a writer for zero capacity, so capacity - 1 cannot
    // wrap. The last byte stays the caller's zero.
    TextWriter(char *buffer, std::size_t capacity) : m_buffer(buffer), m_limit(capacity - 1) {}

    bool done() const { return m_done; }

    void put(char c)
    {
        if (m_done) return;
        // Once done, every later put, putText and putDigits does nothing.
        if (c == '\0' || m_length >= m_limit) {
            m_done = true;
            return;
        }
        m_buffer[m_length++] = c;
    }

    // A stored text up to its terminator (or the end of its slot). When the
    // buffer fills, the text is cut on a character boundary.
    void putText(const char *text, std::size_t slot)
    {
        if (m_done) return;
        // strnlen stops at the slot's end, so an unterminated slot is never read past.
        std::size_t length = strnlen(text, slot);
        const std::size_t room = m_limit - m_length;
        if (length > room) {
            length = room;
            // text[length] is the first byte left out; stepping back over 10xxxxxx bytes avoids
            // splitting a UTF-8 sequence. With room 2 and "Mär" (M, C3, A4), only "M" is written.
            while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
                --length;
            m_done = true;
        }
        std::memcpy(m_buffer + m_length, text, length);
        m_length += length;
    }

    void putDigits(const char *digits, bool substitute, const CustomDateRecord &custom)
    {
        for (const char *c = digits; *c && !m_done; ++c)
            put(substitute && *c >= '0' && *c <= '9' ? custom.digitSubstitutes[*c - '0'] : *c);
    }

private:
    char *m_buffer;
    std::size_t m_limit;
    std::size_t m_length = 0;
    bool m_done = false;
};

long long weekNumber(const std::tm &time, const CustomDateRecord &custom)
{
    const qint64 year = qint64(time.tm_year) + 1900;
    // mod keeps out-of-range tm fields inside the name and code arrays.
    const int weekday = mod(time.tm_wday, 7);
    qint64 week;
    // The first day is chosen by name. A Monday name gives ISO weeks, Sunday or Saturday gives
    // weeks starting that day, and any other name falls back to ISO.
    if (sameName(custom.firstDayName, custom.weekdayNames[1]))
        week = isoWeek(year, time.tm_yday, weekday);
    else if (sameName(custom.firstDayName, custom.weekdayNames[0]))
        week = weekStartingOn(0, time.tm_yday, weekday);
    else if (sameName(custom.firstDayName, custom.weekdayNames[6]))
        week = weekStartingOn(6, time.tm_yday, weekday);
    else
        week = isoWeek(year, time.tm_yday, weekday);
    // firstWeek 0 counts from zero, so ISO week 1 prints as 00; a week already 0 stays 0.
    if (custom.firstWeek == 0 && week > 0) --week;
    return week;
}

char weekdayNumber(const std::tm &time, const CustomDateRecord &custom)
{
    // first is the position of firstDayName among the weekday names, or Sunday when no name
    // matches.
    int first = 0;
    for (int i = 0; i < 7; ++i) {
        if (sameName(custom.firstDayName, custom.weekdayNames[i])) {
            first = i;
            break;
        }
    }
    // A damaged index would point outside the digit string; count from Sunday then.
    const int index = custom.firstDayIndex >= 0 && custom.firstDayIndex <= 6 ? custom.firstDayIndex : 0;
    // With Monday found at 1 and firstDayIndex 1, Sunday gives mod(0 - 1, 7) + 1 = 7, so '7', and
    // Monday gives '1'.
    return kWeekdayDigits[mod(time.tm_wday - first, 7) + index];
}

void appendLetter(char letter, const std::tm &time, const CustomDateRecord &custom, TextWriter &out)
{
    const bool dateDigits = switchOn(custom.dateDigitSwitch);
    const bool weekDigits = switchOn(custom.weekDigitSwitch);
    const bool timeDigits = switchOn(custom.timeDigitSwitch);
    const qint64 year = qint64(time.tm_year) + 1900;
    const int month = mod(time.tm_mon, 12);
    const int weekday = mod(time.tm_wday, 7);
    const int hour = mod(time.tm_hour, 24);
    char number[32];

    switch (letter) {
    case 'A':
        // The year letters print 2024 as "4" (A), "24" (B) and "2024" (C).
        std::snprintf(number, sizeof number, "%d", mod(year, 10));
        out.putDigits(number, dateDigits, custom);
        break;
    case 'B':
        std::snprintf(number, sizeof number, "%02d", mod(year, 100));
        out.putDigits(number, dateDigits, custom);
        break;
    case 'C':
        std::snprintf(number, sizeof number, "%04lld", static_cast<long long>(year));
        out.putDigits(number, dateDigits, custom);
        break;
    case 'D':
        // A zero code slot falls back to the letters A to L.
        out.put(custom.monthCodes[month] ? custom.monthCodes[month] : kDefaultCodes[month]);
        break;
    case 'E':
        std::snprintf(number, sizeof number, "%02d", month + 1);
        out.putDigits(number, dateDigits, custom);
        break;
    case 'F':
        if (custom.shortMonthNames[month][0])
            out.putText(custom.shortMonthNames[month], sizeof custom.shortMonthNames[month]);
        else
            out.putText(kMonthAbbreviations[month], 3);
        break;
    case 'G':
        // Full names have no fallback: an empty slot writes nothing.
        out.putText(custom.monthNames[month], sizeof custom.monthNames[month]);
        break;
    case 'H':
        // Days 1..26 print as 'A'..'Z' (64 + 1 = 'A') and days 27..31 as '1'..'5'. Any other day
        // value prints nothing.
        if (time.tm_mday >= 1 && time.tm_mday <= 26)
            out.put(static_cast<char>(64 + time.tm_mday));
        else if (time.tm_mday >= 27 && time.tm_mday <= 31)
            out.put(static_cast<char>('0' + time.tm_mday - 26));
        break;
    case 'I':
        std::snprintf(number, sizeof number, "%02d", time.tm_mday);
        out.putDigits(number, dateDigits, custom);
        break;
    case 'J': {
        // A one-character string, so putDigits can apply the week digit substitutes to it.
        const char digit[2] = {weekdayNumber(time, custom), '\0'};
        out.putDigits(digit, weekDigits, custom);
        break;
    }
    case 'K':
        out.put(custom.weekdayCodes[weekday] ? custom.weekdayCodes[weekday] : kDefaultCodes[weekday]);
        break;
    case 'L':
        if (custom.shortWeekdayNames[weekday][0])
            out.putText(custom.shortWeekdayNames[weekday], sizeof custom.shortWeekdayNames[weekday]);
        else
            out.putText(kWeekdayAbbreviations[weekday], 3);
        break;
    case 'M':
        std::snprintf(number, sizeof number, "%02lld", weekNumber(time, custom));
        out.putDigits(number, weekDigits, custom);
        break;
    case 'N':
        // tm_yday is zero-based, so 1 February prints as "032".
        std::snprintf(number, sizeof number, "%03lld", static_cast<long long>(time.tm_yday) + 1);
        out.putDigits(number, dateDigits, custom);
        break;
    case 'O':
        out.put(custom.hourCodes[hour] ? custom.hourCodes[hour] : static_cast<char>(65 + hour));
        break;
    case 'P':
        // 12-hour form: hour 0 prints as 12 and hour 13 as 01.
        std::snprintf(number, sizeof number, "%02d", hour % 12 == 0 ? 12 : hour % 12);
        out.putDigits(number, timeDigits, custom);
        break;
    case 'Q':
        // Only exactly 00:00 becomes "24" when the midnight switch is on; 00:01 stays "00".
        if (hour == 0 && time.tm_min == 0 && switchOn(custom.midnightSwitch))
            std::snprintf(number, sizeof number, "24");
        else
            std::snprintf(number, sizeof number, "%02d", hour);
        out.putDigits(number, timeDigits, custom);
        break;
    case 'R':
        std::snprintf(number, sizeof number, "%02d", time.tm_min);
        out.putDigits(number, timeDigits, custom);
        break;
    case 'S':
        std::snprintf(number, sizeof number, "%02d", time.tm_sec);
        out.putDigits(number, timeDigits, custom);
        break;
    case 'T':
        if (hour < 12)
            out.put(custom.am[0] ? custom.am[0] : 'A');
        else
            out.put(custom.pm[0] ? custom.pm[0] : 'P');
        break;
    case 'U': {
        // A one-character entry prints as that one character.
        const char *marker = hour < 12 ? custom.amChars : custom.pmChars;
        if (marker[0])
            out.putText(marker, 2);
        else
            out.putText(hour < 12 ? "AM" : "PM", 2);
        break;
    }
    case 'W':
        out.putText(custom.weekdayNames[weekday], sizeof custom.weekdayNames[weekday]);
        break;
    // Letters without a case here, and any other character passed in, are copied unchanged.
    default:
        out.put(letter);
        break;
    }
}

const CustomDateRecord &customRecord(int index)
{
    // An out-of-range index gets an all-zero record: every switch is off, there is no start-of-day
    // shift, and every letter with a fallback uses it.
    static const CustomDateRecord empty{};
    return index >= 0 && index < kCustomDateCount ? globals().customdateinfo[index] : empty;
}

} // namespace

std::tm fieldMoment(qint64 nowSeconds, const DateTimeRecord &record, const CustomDateRecord &custom)
{
    // dayOffset moves by whole days; startSeconds is subtracted, so a later start shows an earlier
    // moment.
    qint64 seconds = nowSeconds + qint64(record.dayOffset) * kSecondsPerDay - qint64(record.startSeconds);

    const QByteArray startOfDay = readRecordBytes(custom.startOfDay, sizeof custom.startOfDay);
    const int colon = startOfDay.indexOf(':');
    // "HH:MM" is split at the colon; without a colon the whole text is hours. "06:30" subtracts
    // 23400 seconds, and an empty slot subtracts nothing.
    const long hours = leadingNumber(colon < 0 ? startOfDay : startOfDay.left(colon));
    const long minutes = colon < 0 ? 0 : leadingNumber(startOfDay.mid(colon + 1));
    qCDebug(lcDateCode) << "hour_offset:" << hours << "minute_offset:" << minutes;
    seconds -= qint64(hours) * 3600 + qint64(minutes) * 60;

    std::tm moment{};
    const std::time_t converted = static_cast<std::time_t>(seconds);
    // When the time cannot be converted, the moment becomes Thursday 1 January 1970, 00:00:00.
    if (!localtime_r(&converted, &moment)) {
        moment = std::tm{};
        moment.tm_mday = 1;
        moment.tm_year = 70;
        moment.tm_wday = 4;
    }
    // Only positive month offsets are applied.
    if (custom.monthOffset > 0) addMonths(moment, custom.monthOffset);
    return moment;
}

void makeDateText(const char *code, const std::tm &time, const CustomDateRecord &custom, char *buffer,
                  std::size_t capacity)
{
    if (!code || !buffer) {
        qCDebug(lcDateCode) << "NULL pointer";
        return;
    }
    if (capacity == 0) return;
    // Zero-filling puts a terminator wherever writing stops.
    std::memset(buffer, 0, capacity);
    TextWriter out(buffer, capacity);
    for (const char *c = code; *c && !out.done(); ++c) {
        if (dateformats::isCodeLetter(*c))
            appendLetter(*c, time, custom, out);
        else
            out.put(*c);
    }
}

std::tm getfieldtime(int index)
{
    static const DateTimeRecord noRecord{};
    const DateTimeRecord &record =
        index >= 0 && index < kDateTimeCount ? globals().storeinfo.datetimeinfo[index] : noRecord;
    return fieldMoment(cijclock::now(), record, customRecord(index));
}

void makedatetext(int index, const char *code, const std::tm *time, char *buffer, int capacity)
{
    if (!time) {
        qCDebug(lcDateCode) << "NULL pointer";
        return;
    }
    // A negative capacity becomes 0, so nothing is written.
    makeDateText(code, *time, customRecord(index), buffer, capacity > 0 ? std::size_t(capacity) : 0);
}

QByteArray dateTimeTextBytes(const DateTimeRecord &record, const CustomDateRecord &custom)
{
    const QByteArray code = readRecordBytes(record.code, sizeof record.code);
    const std::tm moment = fieldMoment(cijclock::now(), record, custom);
    char buffer[kDateTextCapacity];
    makeDateText(code.constData(), moment, custom, buffer, sizeof buffer);
    // The writer stops at capacity - 1 in a zeroed buffer, so the text is always terminated inside
    // the buffer.
    return QByteArray(buffer);
}

QString dateTimeText(const DateTimeRecord &record, const CustomDateRecord &custom)
{
    return displayDateText(dateTimeTextBytes(record, custom));
}

QString dateTimeFieldText(int index)
{
    if (index < 0 || index >= kDateTimeCount) return QString();
    return dateTimeText(globals().storeinfo.datetimeinfo[index], globals().customdateinfo[index]);
}

QString displayDateText(const QByteArray &bytes)
{
    QString text;
    const int size = bytes.size();
    int i = 0;
    while (i < size) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The byte count comes from the lead byte. C0, C1, F5..FF and stray continuation bytes get
        // 0, which marks the sequence as invalid.
        int length = lead < 0x80                    ? 1
                     : lead >= 0xC2 && lead <= 0xDF ? 2
                     : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                    : 0;
        for (int k = 1; k < length; ++k) {
            // A missing or wrong continuation byte shows the lead byte alone; decoding restarts at
            // the next byte.
            if (i + k >= size || (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                length = 0;
                break;
            }
        }
        if (length == 0) {
            text += QChar(lead); // a lone byte: the Latin-1 character it was typed as
            ++i;
            continue;
        }
        const QString decoded = QString::fromUtf8(bytes.constData() + i, length);
        // Overlong forms and surrogates decode to U+FFFD: show the bytes instead.
        if (length > 1 && decoded == QString(QChar::ReplacementCharacter)) {
            text += QChar(lead);
            ++i;
            continue;
        }
        text += decoded;
        i += length;
    }
    return text;
}
