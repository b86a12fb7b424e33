/*
 * Carries out one delivery from the virtual printer to a station. The constructor connects back
 * from the printer's own address and starts a single-shot timer. onConnected sends the file header
 * and the content, and onData waits for the framed MD5 verdict. Every outcome (verdict, socket
 * error, timeout or the cut fault) goes through finish, which sends one reply on the command
 * channel and then schedules the object's deletion.
 */
#include "simdelivery.h"

#include "printersim.h"

#include "link/fileheader.h"
#include "link/linkframe.h"

#include <QTcpSocket>

namespace {
// One limit for connecting, sending and waiting for the verdict together; when it expires the
// command channel gets IMNO2.
constexpr int kDeliveryTimeoutMs = 10000;
}

SimDelivery::SimDelivery(PrinterSim *printer, QTcpSocket *commandChannel, const QString &path,
                         const QByteArray &content, const QString &host, quint16 port)
    : QObject(printer)
    , m_printer(printer)
    , m_command(commandChannel)
    , m_socket(new QTcpSocket(this))
    , m_path(path)
    , m_content(content)
{
    connect(m_socket, &QTcpSocket::connected, this, &SimDelivery::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &SimDelivery::onData);
    // Any socket error, including a refused connection, ends with IMNO2; once finish has run, the
    // guard there turns this into a no-op.
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
        m_printer->log(QStringLiteral("delivery of %1 failed: %2").arg(m_path, m_socket->errorString()));
        finish(QByteArrayLiteral("IMNO2"));
    });
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finish(QByteArrayLiteral("IMNO2")); });
    m_timeout.start(kDeliveryTimeoutMs);
    // From the printer's own address, as a printer on the network would.
    m_socket->bind(printer->options().listen);
    m_socket->connectToHost(host, port);
}

void SimDelivery::onConnected()
{
    // The station splits the name text at ".bin": path first, then the digest.
    QByteArray stream = fileheader::build(m_path + QString::fromLatin1(fileheader::md5Hex(m_content)),
                                          m_content.size()) +
                        m_content;
    const qint64 cut = m_printer->options().cutAfter;
    // A cutAfter of -1 turns the fault off, and a value at or past the stream length lets
    // everything through. For example, a cut of 100 on a 300-byte stream sends 100 bytes and
    // reports IMNO2 at once, without waiting for the station.
    if (cut >= 0 && cut < stream.size()) {
        m_printer->log(QStringLiteral("cutting the delivery after %1 bytes").arg(cut));
        m_socket->write(stream.left(int(cut)));
        m_socket->flush();
        m_socket->disconnectFromHost();
        finish(QByteArrayLiteral("IMNO2"));
        return;
    }
    m_socket->write(stream);
}

void SimDelivery::onData()
{
    m_buffer += m_socket->readAll();
    const QList<QByteArray> payloads = linkframe::takeFrames(m_buffer);
    for (const QByteArray &payload : payloads) {
        if (payload == "MD5OK") {
            m_printer->log(QStringLiteral("delivered %1").arg(m_path));
            finish(QByteArrayLiteral("IMOK") + m_path.toUtf8());
            return;
        }
        if (payload == "MD5NO") {
            finish(QByteArrayLiteral("IMNO3"));
            return;
        }
        // "error" also comes while the header is still incomplete; only a
        // closed connection or the timeout ends the delivery.
    }
}

void SimDelivery::finish(const QByteArray &reply)
{
    if (m_finished)
        return;
    // Set before replying, so a later error, verdict or timeout, including one raised by the
    // disconnect below, cannot send a second reply.
    m_finished = true;
    m_timeout.stop();
    m_printer->reply(m_command, reply);
    m_socket->disconnectFromHost();
    deleteLater();
}
