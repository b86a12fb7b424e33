/*
 * Turns the command line into a SimOptions. The parser walks the arguments in order, and each
 * option except --refuse-open takes the next argument as its value. A later occurrence of an
 * option overwrites an earlier one. Fields that are not named keep the struct's defaults, and
 * --dir is the one option that must be given.
 */
#include "simoptions.h"

#include "link/linksettings.h"

#include <QDir>

namespace {
// Accepts only a decimal text that fits in qint64 and is at least minimum; value is written even
// when the check fails.
bool number(const QString &text, qint64 minimum, qint64 *value)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok && *value >= minimum;
}
} // namespace

QString SimOptions::usage()
{
    return QStringLiteral(
        "Usage: printer-sim --listen ADDR [--port CMDPORT] --dir DIR [options]\n"
        "  --listen ADDR        address of the printer (e.g. 127.0.0.2)\n"
        "  --port N             command port (default 4010); files on N+1\n"
        "  --dir DIR            the printer's file folder (created if missing)\n"
        "  --station ADDR[:P]   where IM/IS deliveries go (default: the asking station, port 4010)\n"
        "  --current NAME       the current message (default: the last opened one)\n"
        "faults:\n"
        "  --skip-heartbeat K   leave every K-th heartbeat unanswered\n"
        "  --md5no N            answer MD5NO to the first N uploads\n"
        "  --refuse-open        answer OPNO to every open request\n"
        "  --cut-after N        cut every file channel transfer after N bytes\n"
        "  --delay MS           delay every reply by MS milliseconds\n");
}

bool SimOptions::parse(const QStringList &arguments, SimOptions *options, QString *error)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString option = arguments.at(i);
        if (option == QLatin1String("--refuse-open")) {
            options->refuseOpen = true;
            continue;
        }
        // Every remaining option needs a value, so an option in last place is reported here even
        // when it is known; for example, a trailing "--dir" fails with this message.
        if (i + 1 >= arguments.size()) {
            *error = QStringLiteral("unknown option or missing value: %1").arg(option);
            return false;
        }
        // The pre-increment consumes the value, so the loop resumes at the option after it.
        const QString value = arguments.at(++i);
        qint64 n = 0;
        if (option == QLatin1String("--listen")) {
            if (!options->listen.setAddress(value)) {
                *error = QStringLiteral("not an address: %1").arg(value);
                return false;
            }
        } else if (option == QLatin1String("--port")) {
            // Capped at 65534 because the file channel listens on the next port, which must still
            // fit in 16 bits.
            if (!number(value, 1, &n) || n > 65534) {
                *error = QStringLiteral("bad port: %1").arg(value);
                return false;
            }
            options->commandPort = quint16(n);
        } else if (option == QLatin1String("--dir")) {
            options->dir = value;
        } else if (option == QLatin1String("--station")) {
            // parsePrinterAddress also yields a file port, which the station address does not use,
            // so it is discarded.
            quint16 filePort = 0;
            if (!linksettings::parsePrinterAddress(value, &options->station, &options->stationPort, &filePort)) {
                *error = QStringLiteral("bad station address: %1").arg(value);
                return false;
            }
        } else if (option == QLatin1String("--current")) {
            options->current = value;
        } else if (option == QLatin1String("--skip-heartbeat") && number(value, 1, &n)) {
            options->skipHeartbeat = int(n);
        } else if (option == QLatin1String("--md5no") && number(value, 0, &n)) {
            options->md5No = int(n);
        } else if (option == QLatin1String("--cut-after") && number(value, 0, &n)) {
            options->cutAfter = n;
        } else if (option == QLatin1String("--delay") && number(value, 0, &n)) {
            options->delayMs = int(n);
        } else {
            *error = QStringLiteral("unknown option or bad value: %1 %2").arg(option, value);
            return false;
        }
    }
    // Checked after the loop, so --dir may appear anywhere; an empty value counts as missing.
    if (options->dir.isEmpty()) {
        *error = QStringLiteral("--dir is required");
        return false;
    }
    return true;
}
