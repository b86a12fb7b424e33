#pragma once
// One file delivered by a printer, taken apart as its bytes arrive: the file
// header, the target path and expected digest in the name text, the body
// written straight to disk, and the verdict. Knows nothing of sockets: the
// caller feeds it what arrived and sends back the answers it returns.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class FileReceiver
{
public:
    // A message file is far below this; a larger announcement is refused.
    static constexpr qint64 kDefaultMaxFileSize = 64ll * 1024 * 1024;
    static constexpr qint64 kMaxNameBlock = 4 + 2 * 4096;

    struct Limits
    {
        QStringList roots;  // folders a delivery may land in
        qint64 maxFileSize = kDefaultMaxFileSize;
    };

    explicit FileReceiver(Limits limits);
    ~FileReceiver();
    FileReceiver(const FileReceiver &) = delete;
    FileReceiver &operator=(const FileReceiver &) = delete;

    // Consumes the bytes that arrived; returns the answers to send ("error",
    // "MD5OK", "MD5NO"), each to be framed, in order.
    QList<QByteArray> receive(const QByteArray &data);

    // Answered with a verdict, or refused: later bytes are ignored.
    bool finished() const { return m_finished; }
    bool refused() const { return m_refused; }
    QString targetPath() const { return m_fileName; }
    qint64 totalBytes() const { return m_totalBytes; }
    qint64 bytesReceived() const { return m_bytesReceived; }

    // The connection failed: close the file being written (it stays on disk).
    void abandon();

private:
    QList<QByteArray> readHeader();
    QList<QByteArray> refuse();
    QList<QByteArray> complete();

    Limits m_limits;
    QByteArray m_pending;  // header bytes not yet taken apart
    qint64 m_totalBytes = 0;
    qint64 m_bytesReceived = 0;
    qint64 m_nameSize = 0;
    QString m_fileName;
    QByteArray m_expectedMd5;
    std::unique_ptr<QFile> m_localFile;
    bool m_finished = false;
    bool m_refused = false;
};
