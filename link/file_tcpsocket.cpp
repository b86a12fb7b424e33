/*
 * Receives one file delivery on an accepted connection and answers it. start adopts the
 * descriptor, turns away peers missing from a non-empty allow list and arms a guard timer. Each
 * readyRead passes the arrived bytes to the FileReceiver and writes back every answer it returns
 * as a frame. The guard is stopped once the receiver finishes. The connection ends when the
 * receiver refuses, when the guard fires first, or through CloseOut or shutdown.
 */
#include "link/file_tcpsocket.h"

#include "link/linkframe.h"

#include <QDebug>
#include <QHostAddress>
#include <QTimerEvent>

namespace {
constexpr int kWriteTimeoutMs = 3000;
}

File_TcpSocket::File_TcpSocket(FileReceiver::Limits limits, int guardMs, const QList<QHostAddress> &allowedPeers,
                               QObject *parent)
    : QTcpSocket(parent)
    , m_guardMs(guardMs)
    , m_allowedPeers(allowedPeers)
    , m_receiver(std::move(limits))
{
    connect(this, &QTcpSocket::readyRead, this, &File_TcpSocket::ReadAndParseData);
    connect(this, &QTcpSocket::errorOccurred, this, &File_TcpSocket::SocketErr);
}

File_TcpSocket::~File_TcpSocket() = default;

void File_TcpSocket::start(qintptr descriptor)
{
    if (!setSocketDescriptor(descriptor)) {
        qWarning() << "delivery socket could not take the connection:" << errorString();
        return;
    }
    // An empty list admits any peer; a peer outside a non-empty list is disconnected and no guard
    // timer is started for it.
    if (!m_allowedPeers.isEmpty() && !m_allowedPeers.contains(peerAddress())) {
        qWarning() << "delivery refused: not from a printer that was asked:" << peerAddress().toString();
        disconnectFromHost();
        return;
    }
    // The guard bounds the whole delivery: if the receiver has not finished within m_guardMs,
    // timerEvent abandons it and disconnects.
    m_timer_id = startTimer(m_guardMs, Qt::CoarseTimer);
}

void File_TcpSocket::ReadAndParseData()
{
    const QList<QByteArray> answers = m_receiver.receive(readAll());
    for (const QByteArray &payload : answers)
        answer(payload);
    // The guard is stopped only after a verdict or refusal, so a delivery that stalls midway still
    // times out.
    if (m_receiver.finished() && m_timer_id != 0) {
        killTimer(m_timer_id);
        m_timer_id = 0;
    }
    if (m_receiver.refused())
        disconnectFromHost();  // nothing more is accepted on this connection
}

void File_TcpSocket::answer(const QByteArray &payload)
{
    write(linkframe::wrap(payload));
    // Blocks for up to kWriteTimeoutMs so each answer is written out before the next answer or a
    // following disconnect.
    waitForBytesWritten(kWriteTimeoutMs);
}

void File_TcpSocket::SocketErr(QAbstractSocket::SocketError error)
{
    Q_UNUSED(error)
    qDebug("socket[%d] ip[%s] port[%d] err[%s]", int(socketDescriptor()), qPrintable(peerAddress().toString()),
           int(peerPort()), qPrintable(errorString()));
    // Kind 2 is reported with the peer address; abandoning closes the file being written and
    // leaves it on disk.
    emit showdatapro(2, peerAddress().toString());
    m_receiver.abandon();
}

void File_TcpSocket::shutdown()
{
    if (m_timer_id != 0) {
        killTimer(m_timer_id);
        m_timer_id = 0;
    }
    m_receiver.abandon();
    abort();
}

void File_TcpSocket::CloseOut()
{
    disconnectFromHost();
}

void File_TcpSocket::timerEvent(QTimerEvent *event)
{
    // Any other timer on this object is ignored; only the guard ends the delivery.
    if (event->timerId() != m_timer_id)
        return;
    killTimer(m_timer_id);
    m_timer_id = 0;
    m_receiver.abandon();  // the partly written file stays on disk
    disconnectFromHost();
}
