#pragma once
// One delivery from a printer: a socket in a thread of its own that receives
// exactly one file (FileReceiver does the parsing and writing), answers with
// the verdict frame, and is closed by the peer, by a newer delivery or by
// its guard timer.

#include "link/filereceiver.h"

#include <QHostAddress>
#include <QList>
#include <QTcpSocket>

class File_TcpSocket : public QTcpSocket
{
    Q_OBJECT
public:
    // allowedPeers empty: any peer may deliver.
    File_TcpSocket(FileReceiver::Limits limits, int guardMs, const QList<QHostAddress> &allowedPeers = {},
                   QObject *parent = nullptr);
    ~File_TcpSocket() override;

    // Takes over the accepted connection; run in the socket's own thread.
    void start(qintptr descriptor);
    // Stops the guard and drops the connection; run in the socket's own thread before it ends.
    void shutdown();

signals:
    void showdatapro(int kind, QString peer);
    void send_MD5(QString path, QByteArray md5);
    void IM_OK();

public slots:
    void ReadAndParseData();
    void SocketErr(QAbstractSocket::SocketError error);
    void CloseOut();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void answer(const QByteArray &payload);

    int m_guardMs;
    QList<QHostAddress> m_allowedPeers;
    int m_timer_id = 0;
    FileReceiver m_receiver;
};
