/*
 * Reads link ports and intervals from the "Link" settings group and parses printer addresses. A
 * value that is missing, non-numeric or out of range gives the compiled default.
 */
#include "link/linksettings.h"

#include "app/appsettings.h"

namespace linksettings {
namespace {
const QString kGroup = QStringLiteral("Link");

quint16 port(const char *key, quint16 fallback)
{
    bool ok = false;
    const int value = readSetting(kGroup, QLatin1String(key), fallback).toInt(&ok);
    // Only 1 to 65535 is accepted; "0", "70000" or "abc" yield the fallback.
    return ok && value > 0 && value < 65536 ? quint16(value) : fallback;
}
} // namespace

quint16 commandPort()
{
    return port("PrinterCommandPort", kCommandPort);
}

quint16 filePort()
{
    return port("PrinterFilePort", kFilePort);
}

int heartbeatInterval()
{
    bool ok = false;
    const int value = readSetting(kGroup, QStringLiteral("HeartbeatInterval"), kHeartbeatMs).toInt(&ok);
    return ok && value > 0 ? value : kHeartbeatMs;
}

QString receiverAddress()
{
    return readSetting(kGroup, QStringLiteral("ReceiverAddress"), QString()).toString();
}

quint16 receiverPort()
{
    return port("ReceiverPort", kReceiverPort);
}

bool parsePrinterAddress(const QString &text, QString *ip, quint16 *commandPort, quint16 *filePort)
{
    // Only the last colon separates the port, so everything before it is taken as the IP.
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
        *ip = text;
        *commandPort = kCommandPort;
        *filePort = kFilePort;
        return !text.isEmpty();
    }
    bool ok = false;
    const int port = text.mid(colon + 1).toInt(&ok);
    // 65535 is refused because the file port is the command port + 1; colon 0 means an empty IP,
    // as in ":4010".
    if (!ok || port <= 0 || port >= 65535 || colon == 0)
        return false;
    *ip = text.left(colon);
    *commandPort = quint16(port);
    *filePort = quint16(port + 1);
    return true;
}

} // namespace linksettings
