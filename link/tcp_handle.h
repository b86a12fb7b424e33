#pragma once
// The worker of one printer link: owns the command channel (framed commands,
// replies and the heartbeat) and the file channel (one file at a time,
// followed by the printer's MD5 verdict). Lives in the link's own thread and
// is driven only through queued signals, except for the blocking connect and
// disconnect handshakes (LinkLocks).

#include "link/linksettings.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>

class QTcpSocket;

class TCP_handle : public QObject
{
    Q_OBJECT
public:
    explicit TCP_handle(const QString &ip, quint16 commandPort = linksettings::kCommandPort,
                        quint16 filePort = linksettings::kFilePort, QObject *parent = nullptr);
    ~TCP_handle() override;

    bool isConnected() const { return m_connected.load(); }
    void setHeartbeatInterval(int ms) { m_heartbeatMs = ms; }

    // Set by the worker, under the lock of the handshake, once it has finished
    // connecting / disconnecting; cleared by the waiting side before it asks.
    std::atomic<bool> connectFinished{false};
    std::atomic<bool> disconnectFinished{false};

signals:
    void send_progress(int total, int written);
    void repeat_file(QString path);
    void Network_dropped(bool flag);
    void show_displayError(QString text);
    void Down_ok();
    void send_faild();
    void File_name_list(QStringList list);
    void MD5send();
    void Open_ok(QString name);
    // A transfer given up without a report to the operator (no file channel, file unreadable).
    void send_abandoned(QString path);

public slots:
    void connect_4010();
    void disconnect_4010();
    void updateClientStatusConnect();
    void updateClientStatusDisconnect();
    void displayError(QAbstractSocket::SocketError error);
    void displayError_file(QAbstractSocket::SocketError error);
    void readMessage();
    void updateFileProgress(qint64 numBytes);
    void check_name(QString path_file, bool open_flag);
    bool send_File(QString File_path);
    void send_Message(QByteArray message);
    void File_readMessage();
    void Last_hash();
    void Set_send_TYPE(bool flag);
    // Stops the heartbeat and closes both channels; run in the link thread before it ends.
    void shutdown();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void dispatchCommand(const QByteArray &payload);
    void dispatchFile(const QByteArray &payload);
    void stopHeartbeat();
    void abandonSend(const QString &why);
    QByteArray fileNameBytes() const;

    QString m_ip;
    quint16 m_commandPort;
    quint16 m_filePort;
    int m_heartbeatMs = linksettings::kHeartbeatMs;
    std::atomic<bool> m_connected{false};
    QTcpSocket *m_cmd_socket;
    QTcpSocket *m_file_socket;
    std::unique_ptr<QFile> m_local_file;
    qint64 m_total_bytes = 0;
    qint64 m_bytes_to_write = 0;
    qint64 m_bytes_written = 0;
    qint64 m_load_size = 65536;
    QString m_path;
    QByteArray m_out_block;
    QByteArray m_cmd_buffer;
    QByteArray m_file_buffer;
    int m_timer_id = 0;
    bool m_alive_seen = false;
    int m_missed_beats = 0;
    int m_send_attempts = 0;
    bool m_open_flag = false;
    QByteArray m_send_type = QByteArrayLiteral("0");
    bool m_file_connecting = false;  // errors of a connect attempt are not reported
};
