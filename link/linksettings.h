#pragma once
// Ports, addresses and intervals of the printer link and the file receiving
// server. Printers listen on 4010 (commands) and 4011 (files); the station
// receives deliveries on 4010 of every IPv4 address. appconfig.ini group
// "Link" may move them, so stations and virtual printers can share one machine.

#include <QString>

namespace linksettings {

constexpr quint16 kCommandPort = 4010;
constexpr quint16 kFilePort = 4011;
constexpr quint16 kReceiverPort = 4010;
constexpr int kHeartbeatMs = 5000;
constexpr int kReceiveGuardMs = 30000;

quint16 commandPort();     // Link/PrinterCommandPort
quint16 filePort();        // Link/PrinterFilePort
int heartbeatInterval();   // Link/HeartbeatInterval (ms)
QString receiverAddress(); // Link/ReceiverAddress, empty = every IPv4 address
quint16 receiverPort();    // Link/ReceiverPort

// "IP" or "IP:PORT" (file port = command port + 1). False for a malformed port.
bool parsePrinterAddress(const QString &text, QString *ip, quint16 *commandPort, quint16 *filePort);

} // namespace linksettings
