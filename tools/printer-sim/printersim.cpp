/*
 * Simulates a printer with two TCP servers, one for commands on commandPort and one for file
 * uploads on the next port. Each command connection keeps its own byte buffer. Framed payloads are
 * split out with linkframe and dispatched by handle() on their first two bytes, or on the whole
 * payload for TEST. Replies are sent framed, optionally after a delay. Uploads are handed to
 * SimUpload, and deliveries back to the station to SimDelivery. Shared state is the canonical
 * folder, the current message name set by OP, the heartbeat count and the remaining MD5 fault
 * count.
 */
#include "printersim.h"

#include "simdelivery.h"
#include "simupload.h"

#include "link/linkframe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QtEndian>

namespace {
// A four-byte length prefix followed by the 4384 bytes of the record.
constexpr int kRecordBlock = 4 + 4384;  // the stored message record as a serialised byte array
}

PrinterSim::PrinterSim(const SimOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_md5Faults(options.md5No)
    , m_current(options.current)
{
    connect(&m_commandServer, &QTcpServer::newConnection, this, &PrinterSim::acceptCommand);
    connect(&m_fileServer, &QTcpServer::newConnection, this, &PrinterSim::acceptFile);
}

bool PrinterSim::start(QString *error)
{
    if (!QDir().mkpath(m_options.dir)) {
        *error = QStringLiteral("cannot create the folder %1").arg(m_options.dir);
        return false;
    }
    // Resolved only after mkpath, so the folder exists. Every name handled later is joined onto
    // this path.
    m_folder = QFileInfo(m_options.dir).canonicalFilePath();
    if (!m_commandServer.listen(m_options.listen, m_options.commandPort)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(m_options.listen.toString())
                     .arg(m_options.commandPort)
                     .arg(m_commandServer.errorString());
        return false;
    }
    // The file server always listens on the port just above the command port.
    if (!m_fileServer.listen(m_options.listen, quint16(m_options.commandPort + 1))) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(m_options.listen.toString())
                     .arg(m_options.commandPort + 1)
                     .arg(m_fileServer.errorString());
        return false;
    }
    log(QStringLiteral("ready %1 commands %2 files %3 folder %4")
            .arg(m_options.listen.toString())
            .arg(m_options.commandPort)
            .arg(m_options.commandPort + 1)
            .arg(m_folder));
    return true;
}

void PrinterSim::log(const QString &line) const
{
    QTextStream out(stdout);
    // Qt::endl flushes, so each log line appears at once.
    out << line << Qt::endl;
}

QString PrinterSim::fileInFolder(const QString &name) const
{
    // Empty, "." and "..", names with either slash and names with a NUL all give an empty path,
    // which every caller treats as a missing file. For example, "../x" is rejected for its '/'.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return QString();
    return m_folder + QLatin1Char('/') + name;
}

void PrinterSim::reply(QTcpSocket *socket, const QByteArray &payload)
{
    // The QPointer lets a delayed send notice a socket deleted after disconnecting, and the state
    // check skips sockets that are no longer connected.
    QPointer<QTcpSocket> target(socket);
    auto send = [target, payload] {
        if (target && target->state() == QAbstractSocket::ConnectedState)
            target->write(linkframe::wrap(payload));
    };
    if (m_options.delayMs > 0)
        QTimer::singleShot(m_options.delayMs, this, send);
    else
        send();
}

bool PrinterSim::takeMd5Fault()
{
    // With md5No set to 2, the first two calls return true and every later call returns false.
    if (m_md5Faults <= 0)
        return false;
    --m_md5Faults;
    log(QStringLiteral("answering MD5NO by fault switch (%1 left)").arg(m_md5Faults));
    return true;
}

void PrinterSim::acceptCommand()
{
    while (QTcpSocket *socket = m_commandServer.nextPendingConnection()) {
        log(QStringLiteral("station connected from %1").arg(socket->peerAddress().toString()));
        // The buffer lives only while the socket is connected, and the disconnect handler drops it
        // before the socket is deleted.
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onCommandData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void PrinterSim::acceptFile()
{
    // Each upload connection gets its own SimUpload, and no pointer is kept here.
    while (QTcpSocket *socket = m_fileServer.nextPendingConnection())
        new SimUpload(socket, this);
}

void PrinterSim::onCommandData(QTcpSocket *socket)
{
    // The buffer persists between readyRead signals, so a frame arriving in pieces can be
    // completed by later data.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const QList<QByteArray> payloads = linkframe::takeFrames(buffer);
    for (const QByteArray &payload : payloads)
        handle(socket, payload);
}

void PrinterSim::handle(QTcpSocket *socket, const QByteArray &payload)
{
    const QByteArray command = payload.left(2);
    const QString argument = QString::fromUtf8(payload.mid(2));
    // TEST is matched on the whole payload, before the two-letter commands.
    if (payload == "TEST") {
        ++m_heartbeats;
        // With skipHeartbeat 3, heartbeats 3, 6, 9 and so on get no reply, and 0 answers them all.
        if (m_options.skipHeartbeat > 0 && m_heartbeats % m_options.skipHeartbeat == 0) {
            log(QStringLiteral("heartbeat %1 left unanswered").arg(m_heartbeats));
            return;
        }
        reply(socket, QByteArrayLiteral("OK"));
    } else if (command == "SF") {
        const QString path = fileInFolder(argument);
        // Y: not here yet, send it; N: it exists.
        reply(socket, !path.isEmpty() && QFile::exists(path) ? QByteArrayLiteral("SFN") : QByteArrayLiteral("SFY"));
    } else if (command == "OP") {
        const QString path = fileInFolder(argument);
        if (m_options.refuseOpen || path.isEmpty() || !QFile::exists(path)) {
            log(QStringLiteral("refusing to open %1").arg(argument));
            reply(socket, QByteArrayLiteral("OPNO"));
        } else {
            // The argument is stored as given, and currentRecord resolves it again later.
            m_current = argument;
            log(QStringLiteral("opened %1").arg(argument));
            reply(socket, QByteArrayLiteral("OPOK"));
        }
    } else if (command == "De") {
        const QString path = fileInFolder(argument);
        // De gets no reply, whether or not the removal worked.
        if (!path.isEmpty() && QFile::remove(path))
            log(QStringLiteral("deleted %1").arg(argument));
    } else if (command == "FN") {
        const QStringList names = QDir(m_folder).entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name);
        // Names are sorted and joined with "|~". For example, a.bin and b.bin give
        // "FNa.bin|~b.bin", and an empty folder gives just "FN".
        reply(socket, QByteArrayLiteral("FN") + names.join(QStringLiteral("|~")).toUtf8());
    } else if (command == "IM") {
        // The station's local path; its last component names the file here.
        QString name = argument;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // With no separator, lastIndexOf returns -1 and the whole name is kept. For example,
        // "C:\msgs\a.bin" becomes "a.bin".
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        const QString path = fileInFolder(name);
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            log(QStringLiteral("import of %1: no such file").arg(name));
            reply(socket, QByteArrayLiteral("IMNO1"));
            return;
        }
        // The station's full path, not the local name, is sent back as the delivery's path.
        deliver(socket, argument, file.readAll());
    } else if (command == "IS") {
        const QByteArray record = currentRecord();
        if (record.isEmpty()) {
            log(QStringLiteral("no current message to deliver"));
            reply(socket, QByteArrayLiteral("IMNO1"));
            return;
        }
        deliver(socket, argument, record);
    } else {
        log(QStringLiteral("ignored frame %1").arg(QString::fromLatin1(payload.toHex())));
    }
}

void PrinterSim::deliver(QTcpSocket *socket, const QString &path, const QByteArray &content)
{
    // The --station option overrides the peer address. Either way, the delivery goes to
    // stationPort.
    const QString host = m_options.station.isEmpty() ? socket->peerAddress().toString() : m_options.station;
    log(QStringLiteral("delivering %1 bytes to %2:%3 as %4").arg(content.size()).arg(host).arg(m_options.stationPort).arg(path));
    // SimDelivery runs on its own from here, and this object keeps no pointer to it.
    new SimDelivery(this, socket, path, content, host, m_options.stationPort);
}

QByteArray PrinterSim::currentRecord() const
{
    // A message file starts with its record as a serialised byte array: exactly what "IS" delivers.
    QFile file(fileInFolder(m_current));
    // With no current message, fileInFolder gets an empty name and the open fails too.
    if (m_current.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray head = file.read(kRecordBlock);
    // The record is valid only if all 4388 bytes are present and the first four hold 4384 as a
    // big-endian length. Otherwise, IS answers IMNO1.
    if (head.size() != kRecordBlock || qFromBigEndian<quint32>(head.constData()) != 4384u)
        return QByteArray();
    return head;
}
