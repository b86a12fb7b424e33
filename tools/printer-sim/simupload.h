#pragma once
// One file arriving on the virtual printer's file channel: the station's file
// header, the body, and the MD5 verdict. The file is kept only when its
// digest matches; names are plain file names inside the printer's folder.

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <memory>

class QTcpSocket;
class PrinterSim;

class SimUpload : public QObject
{
    Q_OBJECT
public:
    SimUpload(QTcpSocket *socket, PrinterSim *printer);
    ~SimUpload() override;

private:
    void onData();
    void consume(QByteArray data);
    bool readHeader();
    void finish();
    void fail(const QString &why);

    QPointer<QTcpSocket> m_socket;
    PrinterSim *m_printer;
    QByteArray m_buffer;
    qint64 m_total = -1;       // header + file, once the header is read
    qint64 m_received = 0;     // every byte of this transfer so far
    qint64 m_fileSize = 0;
    qint64 m_fileReceived = 0;
    QString m_name;
    QByteArray m_expectedMd5;
    QString m_sendType;
    std::unique_ptr<QFile> m_partial;
    QCryptographicHash m_hash{QCryptographicHash::Md5};  // taken as the bytes arrive
    bool m_done = false;
};
