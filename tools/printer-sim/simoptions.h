#pragma once
// What the virtual printer was told on its command line.

#include <QHostAddress>
#include <QString>
#include <QStringList>

struct SimOptions
{
    QHostAddress listen = QHostAddress(QHostAddress::LocalHost);
    quint16 commandPort = 4010;  // the file channel is the next port
    QString dir;
    QString station;             // where IM/IS deliveries go; empty = the asking peer
    quint16 stationPort = 4010;
    QString current;             // the message whose record IS delivers
    // Faults.
    int skipHeartbeat = 0;  // every k-th "TEST" goes unanswered
    int md5No = 0;          // the first n uploads are answered "MD5NO"
    bool refuseOpen = false;
    qint64 cutAfter = -1;   // file channel transfers are cut after n bytes
    int delayMs = 0;        // every reply waits this long

    // Parses the arguments (without the program name); false with a message on error.
    static bool parse(const QStringList &arguments, SimOptions *options, QString *error);
    static QString usage();
};
