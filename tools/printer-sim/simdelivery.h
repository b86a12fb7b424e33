#pragma once
// One delivery from the virtual printer to the station's receiving server,
// asked for with "IM" (a message file) or "IS" (the current message record):
// connect back, send the header and the bytes, wait for the verdict, then
// report "IMOK" + path or "IMNO" + code on the command channel.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;
class PrinterSim;

class SimDelivery : public QObject
{
    Q_OBJECT
public:
    // Delivers content under `path` (the station's local path) to host:port;
    // the outcome goes to `commandChannel`.
    SimDelivery(PrinterSim *printer, QTcpSocket *commandChannel, const QString &path, const QByteArray &content,
                const QString &host, quint16 port);

private:
    void onConnected();
    void onData();
    void finish(const QByteArray &reply);

    PrinterSim *m_printer;
    QPointer<QTcpSocket> m_command;
    QTcpSocket *m_socket;
    QString m_path;
    QByteArray m_content;
    QByteArray m_buffer;
    QTimer m_timeout;
    bool m_finished = false;
};
