#pragma once
// The virtual printer: command channel and file channel servers, the
// printer's folder, the current message and the fault switches.

#include "simoptions.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;

class PrinterSim : public QObject
{
    Q_OBJECT
public:
    explicit PrinterSim(const SimOptions &options, QObject *parent = nullptr);

    // Opens the folder and starts listening; false with a message on failure.
    bool start(QString *error);
    const SimOptions &options() const { return m_options; }

    // The path of a plain file name inside the folder, or empty for any
    // name that would lead elsewhere (separators, "..", nothing).
    QString fileInFolder(const QString &name) const;
    // Sends one framed reply after the configured delay (if the socket still exists).
    void reply(QTcpSocket *socket, const QByteArray &payload);
    // True while the "MD5NO" fault still has answers to spoil.
    bool takeMd5Fault();
    void log(const QString &line) const;

private:
    void acceptCommand();
    void acceptFile();
    void onCommandData(QTcpSocket *socket);
    void handle(QTcpSocket *socket, const QByteArray &payload);
    void deliver(QTcpSocket *socket, const QString &path, const QByteArray &content);
    QByteArray currentRecord() const;

    SimOptions m_options;
    QTcpServer m_commandServer;
    QTcpServer m_fileServer;
    QString m_folder;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    int m_heartbeats = 0;
    int m_md5Faults = 0;
    QString m_current;
};
