#pragma once
// Receives the files printers deliver to this station (asked for with "IM"
// and "IS"). Every accepted connection is a File_TcpSocket in a thread of its
// own; a newer delivery ends the older ones. Lives in the GUI thread.

#include "link/filereceiver.h"
#include "link/linksettings.h"

#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <memory>

class File_TcpSocket;
class OwnedThread;

class File_TcpServer : public QTcpServer
{
    Q_OBJECT
public:
    // host empty = every IPv4 address of this station. Starts listening at once.
    File_TcpServer(const QString &host, quint16 port, QObject *parent = nullptr);
    // Address and port from the settings (every IPv4 address, port 4010 unless moved).
    explicit File_TcpServer(QObject *parent = nullptr);
    ~File_TcpServer() override;

    bool listening() const { return m_listening; }
    int connectionCount() const { return m_sockets.size(); }

    // Folders deliveries may land in and the largest file accepted (tests narrow them).
    void setLimits(const FileReceiver::Limits &limits) { m_limits = limits; }
    void setGuardInterval(int ms) { m_guardMs = ms; }
    // Only these addresses may deliver (the printers asked); empty accepts every peer.
    void setAllowedPeers(const QList<QHostAddress> &peers) { m_allowedPeers = peers; }

signals:
    void showdatapro(int kind, QString peer);
    void CloseThread();

public slots:
    // The delivery with this number has disconnected: stop its thread and let it go.
    void SocketDisconn(quint64 id);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void dropConnection(int position);

    bool m_listening = false;
    // Live deliveries and their threads, in parallel. A number, not the
    // pointer, names a delivery in queued notifications, as a pointer may be
    // reused once its socket is gone.
    QList<File_TcpSocket *> m_sockets;  // owned
    QList<std::shared_ptr<OwnedThread>> m_threads;
    QList<quint64> m_ids;
    quint64 m_nextId = 0;
    FileReceiver::Limits m_limits;
    int m_guardMs = linksettings::kReceiveGuardMs;
    QList<QHostAddress> m_allowedPeers;
};
