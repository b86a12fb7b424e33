/*
 * Builds the three English preset records in code, and loads and saves the preset and user-default
 * records as raw struct bytes wrapped in a data-stream byte array. load fills the single
 * CustomDatePresets returned by presets() from the preset file. It then takes the user file if it
 * exists; otherwise it copies preset 0 into the user default and writes it out through
 * saveUserDefault. Reading skips the 32-bit big-endian count and takes at most that many bytes,
 * and copyInto zero-fills whatever a short file leaves out.
 */
#include "dynamic/customdatepresets.h"

#include "app/basedir.h"
#include "app/recordtext.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>

namespace {

const char *const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char *const kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// Switch slots hold the text "True" or "False"; the date code treats a slot as on only when its
// first four bytes are "True".
void setSwitch(char *slot, std::size_t size, bool on)
{
    writeRecordText(slot, size, on ? QStringLiteral("True") : QStringLiteral("False"));
}

// Names in English, the codes A, B, C …, plain digits, no digit switch,
// the day starting at 00:00 and the markers A/P and AM/PM.
CustomDateRecord englishRecord(bool uppercase, int firstDay)
{
    // Value-initialised, so every byte not written below stays zero, including the tail of each
    // name slot and the month offset.
    CustomDateRecord record{};
    auto name = [uppercase](const char *text) {
        const QString value = QString::fromLatin1(text);
        return uppercase ? value.toUpper() : value;
    };
    for (int month = 0; month < 12; ++month) {
        writeRecordText(record.monthNames[month], name(kMonthNames[month]));
        // A short name is the first three letters of the full name, e.g. "September" gives "Sep",
        // or "SEP" in the uppercase preset.
        writeRecordText(record.shortMonthNames[month], name(kMonthNames[month]).left(3));
        // Month codes run A to L, weekday codes A to G and hour codes A to X.
        record.monthCodes[month] = static_cast<char>('A' + month);
    }
    for (int day = 0; day < 7; ++day) {
        writeRecordText(record.weekdayNames[day], name(kWeekdayNames[day]));
        writeRecordText(record.shortWeekdayNames[day], name(kWeekdayNames[day]).left(3));
        record.weekdayCodes[day] = static_cast<char>('A' + day);
    }
    for (int digit = 0; digit < 10; ++digit)
        record.digitSubstitutes[digit] = static_cast<char>('0' + digit);
    setSwitch(record.weekDigitSwitch, sizeof record.weekDigitSwitch, false);
    setSwitch(record.dateDigitSwitch, sizeof record.dateDigitSwitch, false);
    setSwitch(record.timeDigitSwitch, sizeof record.timeDigitSwitch, false);
    writeRecordText(record.startOfDay, QStringLiteral("00:00"));
    setSwitch(record.midnightSwitch, sizeof record.midnightSwitch, false);
    // firstDay indexes weekdayNames (0 = Sunday, 1 = Monday). The name is copied because the week
    // and weekday letters find the first day by matching this name against weekdayNames, not by
    // the index.
    std::memcpy(record.firstDayName, record.weekdayNames[firstDay], sizeof record.firstDayName);
    record.firstDayIndex = firstDay;
    // 1 keeps the computed week number; 0 would make the week letter count one lower.
    record.firstWeek = 1;
    record.am[0] = 'A';
    record.pm[0] = 'P';
    writeRecordText(record.amChars, QStringLiteral("AM"));
    writeRecordText(record.pmChars, QStringLiteral("PM"));
    for (int hour = 0; hour < 24; ++hour)
        record.hourCodes[hour] = static_cast<char>('A' + hour);
    return record;
}

// Copies the bytes present into the records; the rest stays zero.
void copyInto(void *records, std::size_t size, const QByteArray &bytes)
{
    // Zeroing first means a short or empty read leaves zeros, not earlier contents; bytes beyond
    // size are dropped.
    std::memset(records, 0, size);
    std::memcpy(records, bytes.constData(), qMin(size, static_cast<std::size_t>(bytes.size())));
}

} // namespace

namespace customdatepresets {

CustomDatePresets &presets()
{
    // A function-local static: one instance for the whole run, all zero until load fills it.
    static CustomDatePresets loaded;
    return loaded;
}

QString presetFile()
{
    return basedir::file(QStringLiteral("DTpara"));
}

QString userFile()
{
    return basedir::file(QStringLiteral("DTusercostum"));
}

void load()
{
    CustomDatePresets &records = presets();
    copyInto(records.preset, sizeof records.preset, readByteArrayFile(presetFile()));
    if (QFile::exists(userFile())) {
        copyInto(&records.userDefault, sizeof records.userDefault, readByteArrayFile(userFile()));
    } else {
        // On first run "System Default" becomes the operator's default and is written at once, so
        // later runs read it from the file.
        records.userDefault = records.preset[CustomDatePresets::kSystemDefault];
        saveUserDefault();
    }
}

bool saveUserDefault()
{
    const CustomDateRecord &record = presets().userDefault;
    // The record is written as its raw in-memory bytes, so the file layout is exactly the struct
    // layout.
    return writeByteArrayFile(userFile(), QByteArray(reinterpret_cast<const char *>(&record), sizeof record));
}

QByteArray readByteArrayFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    const QByteArray head = file.read(4);
    if (head.size() < 4) return QByteArray();
    // 0xFFFFFFFF is the data-stream marker for a null byte array; any other value is the byte
    // count.
    const quint32 count = qFromBigEndian<quint32>(head.constData());
    if (count == 0xFFFFFFFFu) // a null array
        return QByteArray();
    // Never trust the count beyond what the file holds.
    return file.read(qMin<qint64>(count, file.size() - 4));
}

bool writeByteArrayFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QDataStream stream(&file);
    stream << bytes;
    // If the stream failed, commit is never reached and the temporary file is discarded.
    return stream.status() == QDataStream::Ok && file.commit();
}

CustomDateRecord systemDefault()
{
    // firstDay 0 starts weeks on Sunday; the ISO preset uses 1, Monday.
    return englishRecord(false, 0);
}

CustomDateRecord systemDefaultUppercase()
{
    return englishRecord(true, 0);
}

CustomDateRecord isoDefault()
{
    return englishRecord(false, 1);
}

QByteArray shippedPresetBytes()
{
    // Zero-initialised, so the two records after kIsoDefault stay all zero bytes.
    CustomDateRecord records[CustomDatePresets::kCount]{};
    records[CustomDatePresets::kSystemDefault] = systemDefault();
    records[CustomDatePresets::kSystemDefaultUppercase] = systemDefaultUppercase();
    records[CustomDatePresets::kIsoDefault] = isoDefault();
    return QByteArray(reinterpret_cast<const char *>(records), sizeof records);
}

} // namespace customdatepresets
