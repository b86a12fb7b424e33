/*
 * Inline builders for CustomDateRecord values used by the date code tests. Each starts from the
 * system default preset or a zeroed record and changes only the fields under test.
 * bytesOf()/recordOf() convert records to and from the raw bytes written as --custom files and
 * compared in assertions.
 */
#pragma once
// Custom date records for the date code tests, built from the shipped presets.

#include "app/recordtext.h"
#include "dynamic/customdatepresets.h"

#include <QByteArray>
#include <cstring>

namespace fixtures {

// Copies the whole object, padding included, so comparisons are byte for byte.
inline QByteArray bytesOf(const CustomDateRecord &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), sizeof record);
}

// At most sizeof record bytes are copied. Shorter input leaves the remainder zero from the
// value-initialised record; a 600-byte input, for example, fills only its first 600 bytes.
inline CustomDateRecord recordOf(const QByteArray &bytes)
{
    CustomDateRecord record{};
    std::memcpy(&record, bytes.constData(), qMin<std::size_t>(sizeof record, std::size_t(bytes.size())));
    return record;
}

inline CustomDateRecord zero()
{
    return CustomDateRecord{};
}

// The system default with the first day of the week and the first-week setting chosen.
inline CustomDateRecord firstDay(int day, int firstWeek)
{
    CustomDateRecord record = customdatepresets::systemDefault();
    // The name is taken from weekdayNames by index; the tests use 0 for Sunday and 1 for Monday.
    std::memcpy(record.firstDayName, record.weekdayNames[day], sizeof record.firstDayName);
    record.firstDayIndex = day;
    record.firstWeek = firstWeek;
    return record;
}

inline CustomDateRecord substituted(const char *dateSwitch, const char *weekSwitch, const char *timeSwitch)
{
    CustomDateRecord record = customdatepresets::systemDefault();
    // Exactly ten bytes, with no terminator, map digits 0 to 9 onto A to J, so 2024 becomes CACE.
    std::memcpy(record.digitSubstitutes, "ABCDEFGHIJ", 10);
    writeRecordText(record.dateDigitSwitch, QString::fromLatin1(dateSwitch));
    writeRecordText(record.weekDigitSwitch, QString::fromLatin1(weekSwitch));
    writeRecordText(record.timeDigitSwitch, QString::fromLatin1(timeSwitch));
    return record;
}

inline CustomDateRecord monthOffset(int months)
{
    // The other builders start from a zeroed record so that only the one rule under test is
    // active.
    CustomDateRecord record{};
    record.monthOffset = months;
    return record;
}

inline CustomDateRecord startOfDay(const char *text)
{
    CustomDateRecord record{};
    writeRecordText(record.startOfDay, QString::fromLatin1(text));
    return record;
}

inline CustomDateRecord midnight(bool on)
{
    CustomDateRecord record{};
    // The switch is stored as the text True or False, not as a flag.
    writeRecordText(record.midnightSwitch, on ? QStringLiteral("True") : QStringLiteral("False"));
    return record;
}

} // namespace fixtures
