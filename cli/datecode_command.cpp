// cijtool datecode CODE --at YYYY-MM-DDTHH:MM:SS [--custom FILE | --preset N]
//                  [--day-offset N] [--start-seconds N] [--json]
// Evaluates a date/time code string for a local moment as the editor's
// preview does, and prints the text and its bytes.

#include "app/records.h"
#include "cli/command.h"
#include "dynamic/clock.h"
#include "dynamic/customdatepresets.h"
#include "dynamic/datecode.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>

namespace {

// Every usage or input error prints one line and exits with code 2; success returns 0.
int fail(const QString &message)
{
    cliErr() << "cijtool datecode: " << message << '\n';
    return 2;
}

// The value after an option; false when it is missing.
bool optionValue(const QStringList &arguments, int &i, QString &value)
{
    // Advances i past the value so the caller's loop skips it; an option given as the last
    // argument fails with "needs a value".
    if (i + 1 >= arguments.size()) return false;
    value = arguments.at(++i);
    return true;
}

int runDatecode(const QStringList &arguments)
{
    QString code, at, customFile, presetText, dayOffsetText, startSecondsText;
    bool haveCode = false;
    bool json = false;
    // Options and the code string may appear in any order. The first argument not starting with
    // "--" is the code, so a code beginning with "--" is rejected as an unknown option.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        bool ok = true;
        if (argument == QLatin1String("--json"))
            json = true;
        else if (argument == QLatin1String("--at"))
            ok = optionValue(arguments, i, at);
        else if (argument == QLatin1String("--custom"))
            ok = optionValue(arguments, i, customFile);
        else if (argument == QLatin1String("--preset"))
            ok = optionValue(arguments, i, presetText);
        else if (argument == QLatin1String("--day-offset"))
            ok = optionValue(arguments, i, dayOffsetText);
        else if (argument == QLatin1String("--start-seconds"))
            ok = optionValue(arguments, i, startSecondsText);
        else if (argument.startsWith(QLatin1String("--")))
            return fail(QStringLiteral("unknown option %1").arg(argument));
        else if (!haveCode) {
            code = argument;
            haveCode = true;
        } else
            return fail(QStringLiteral("more than one code string"));
        if (!ok) return fail(QStringLiteral("%1 needs a value").arg(argument));
    }
    if (!haveCode) return fail(QStringLiteral("no code string given"));
    if (at.isEmpty()) return fail(QStringLiteral("--at YYYY-MM-DDTHH:MM:SS is required"));
    if (!customFile.isEmpty() && !presetText.isEmpty())
        return fail(QStringLiteral("--custom and --preset exclude each other"));

    // The moment is parsed as local time with no zone; text off the pattern, or a day the month
    // lacks, gives an invalid moment.
    const QDateTime moment = QDateTime::fromString(at, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!moment.isValid())
        return fail(QStringLiteral("--at %1 is not a local moment YYYY-MM-DDTHH:MM:SS").arg(at));

    DateTimeRecord record{};
    if (!dayOffsetText.isEmpty()) {
        bool ok = false;
        const int days = dayOffsetText.toInt(&ok);
        // The range check comes before the cast because the record keeps 16 bits; 40000 would
        // otherwise wrap to -25536.
        if (!ok || days < -32768 || days > 32767)
            return fail(QStringLiteral("--day-offset takes -32768 … 32767 (the record keeps 16 bits)"));
        record.dayOffset = static_cast<int16_t>(days);
    }
    if (!startSecondsText.isEmpty()) {
        bool ok = false;
        // toUInt reports through the ok flag when the value is negative or above 4294967295.
        record.startSeconds = startSecondsText.toUInt(&ok);
        if (!ok) return fail(QStringLiteral("--start-seconds takes 0 … 4294967295"));
    }

    CustomDateRecord custom{};
    QByteArray customBytes;
    if (!customFile.isEmpty()) {
        QFile file(customFile);
        if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read %1").arg(customFile));
        // Reads at most one record's worth of bytes; in a shorter file, the copy below leaves the
        // remaining bytes zero.
        customBytes = file.read(sizeof custom);
    } else if (!presetText.isEmpty()) {
        bool ok = false;
        const int preset = presetText.toInt(&ok);
        if (!ok || preset < 0 || preset >= CustomDatePresets::kCount)
            return fail(QStringLiteral("--preset takes 0 … %1").arg(CustomDatePresets::kCount - 1));
        const QString path = customdatepresets::presetFile();
        if (!QFile::exists(path)) return fail(QStringLiteral("no preset file %1").arg(path));
        // Presets lie back to back in one file: preset 2 starts at byte 2 * sizeof custom, and mid
        // returns fewer bytes when the file ends early.
        customBytes =
            customdatepresets::readByteArrayFile(path).mid(preset * int(sizeof custom), sizeof custom);
    }
    // Missing bytes of a short record count as zero.
    std::memcpy(&custom, customBytes.constData(), static_cast<std::size_t>(customBytes.size()));

    // The code string as UTF-8 bytes; the interpreter stops at the first zero.
    const QByteArray codeBytes = code.toUtf8();
    // Pins the clock to the requested moment, so fieldMoment works from that moment rather than
    // the real time.
    cijclock::setNow(moment.toSecsSinceEpoch());
    const std::tm fieldTime = fieldMoment(cijclock::now(), record, custom);
    char buffer[kDateTextCapacity];
    makeDateText(codeBytes.constData(), fieldTime, custom, buffer, sizeof buffer);
    // Building the QByteArray from the buffer reads up to the first zero byte.
    const QByteArray bytes(buffer);
    const QString text = displayDateText(bytes);

    if (json) {
        // `at` echoes the input, while `moment` shows the field time that fieldMoment computed.
        // tm_year counts from 1900, and tm_mon and tm_yday from 0, hence the adjustments.
        const QJsonObject result{
            {QStringLiteral("code"), code},
            {QStringLiteral("at"), moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))},
            {QStringLiteral("moment"), QStringLiteral("%1-%2-%3T%4:%5:%6")
                                           .arg(fieldTime.tm_year + 1900, 4, 10, QLatin1Char('0'))
                                           .arg(fieldTime.tm_mon + 1, 2, 10, QLatin1Char('0'))
                                           .arg(fieldTime.tm_mday, 2, 10, QLatin1Char('0'))
                                           .arg(fieldTime.tm_hour, 2, 10, QLatin1Char('0'))
                                           .arg(fieldTime.tm_min, 2, 10, QLatin1Char('0'))
                                           .arg(fieldTime.tm_sec, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("weekday"), fieldTime.tm_wday},
            {QStringLiteral("yearDay"), fieldTime.tm_yday + 1},
            {QStringLiteral("text"), text},
            {QStringLiteral("hex"), QString::fromLatin1(bytes.toHex())},
            {QStringLiteral("length"), bytes.size()},
        };
        // In JSON mode, `hex` and `length` report the raw bytes, while `text` carries the display
        // form.
        cliOut() << QJsonDocument(result).toJson(QJsonDocument::Indented);
    } else {
        cliOut() << text << '\n';
    }
    return 0;
}

} // namespace

// Registers during static initialisation, so CliRegistry::find("datecode") returns this entry.
CIJ_COMMAND("datecode", "evaluate a date/time code string for a moment (--json)", runDatecode);
