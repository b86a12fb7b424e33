/*
 * Accepts file deliveries over TCP, running each connection as a socket in its own thread. Three
 * parallel lists keep the socket, its thread and an increasing number at the same position. A
 * socket's disconnect reports that number back, and dropConnection then shuts the socket down in
 * its own thread, stops and waits for the thread, and deletes the socket. Limits, guard interval
 * and allowed peers are handed to each socket when it is created, so the setters affect only later
 * connections.
 */
#include "link/file_tcpserver.h"

#include "link/deliverypath.h"
#include "link/file_tcpsocket.h"
#include "link/ownedthread.h"

#include <QDebug>
#include <QHostAddress>

File_TcpServer::File_TcpServer(const QString &host, quint16 port, QObject *parent)
    : QTcpServer(parent)
{
    m_limits.roots = deliverypath::defaultRoots();
    const QHostAddress address = host.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(host);
    // A failed listen does not throw; the result is kept for listening(), and the error text is
    // logged.
    m_listening = listen(address, port);
    qDebug("listen bsucc[%d],ip[%s] port[%d] errstr[%s]", int(m_listening), qPrintable(host), int(port),
           qPrintable(errorString()));
}

File_TcpServer::File_TcpServer(QObject *parent)
    : File_TcpServer(linksettings::receiverAddress(), linksettings::receiverPort(), parent)
{
}

File_TcpServer::~File_TcpServer()
{
    // Stops accepting new connections, then drops entry 0 until none remain, so every thread has
    // finished before the server is destroyed.
    close();
    while (!m_sockets.isEmpty())
        dropConnection(0);
}

void File_TcpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new File_TcpSocket(m_limits, m_guardMs, m_allowedPeers);
    // Emitted before the new socket is connected to CloseThread, so only the older sockets are
    // told to close.
    if (!m_sockets.isEmpty())
        emit CloseThread();  // a new delivery ends the older ones
    // Numbers start at 1 and are never reused.
    const quint64 id = ++m_nextId;
    m_sockets.append(socket);
    m_ids.append(id);
    connect(socket, &File_TcpSocket::disconnected, this, [this, id] { SocketDisconn(id); });
    connect(this, &File_TcpServer::CloseThread, socket, &File_TcpSocket::CloseOut);
    connect(socket, &File_TcpSocket::showdatapro, this, &File_TcpServer::showdatapro);

    auto thread = std::make_shared<OwnedThread>();
    m_threads.append(thread);
    socket->moveToThread(thread.get());
    thread->start(QThread::InheritPriority);
    // The socket takes the connection in its own thread, so its notifiers live there.
    QMetaObject::invokeMethod(socket, [socket, descriptor] { socket->start(descriptor); }, Qt::QueuedConnection);
}

void File_TcpServer::SocketDisconn(quint64 id)
{
    // An unknown number, such as one already dropped, is ignored.
    const int position = m_ids.indexOf(id);
    if (position >= 0)
        dropConnection(position);
}

void File_TcpServer::dropConnection(int position)
{
    // The entry leaves all three lists together, so positions stay aligned.
    File_TcpSocket *socket = m_sockets.takeAt(position);
    std::shared_ptr<OwnedThread> thread = m_threads.takeAt(position);
    m_ids.removeAt(position);
    // Closed in its own thread, so its notifiers go away there.
    QMetaObject::invokeMethod(socket, &File_TcpSocket::shutdown, Qt::BlockingQueuedConnection);
    // The thread must have finished before the socket is deleted, so that no events are running on
    // it during deletion.
    thread->quit();
    thread->wait();
    delete socket;
}
