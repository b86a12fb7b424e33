/*
 * Receives one file on the virtual printer's file channel and is owned by the socket, so it is
 * destroyed together with it. onData drains the socket into consume, which applies the cut fault,
 * gathers bytes until readHeader can parse the fixed header and the name block, and then writes
 * the body to a ".part" file while hashing it. finish settles the MD5 verdict, keeps or removes
 * the file and replies; fail aborts the socket instead. Either one sets m_done, which stops
 * further reading.
 */
#include "simupload.h"

#include "printersim.h"

#include "link/fileheader.h"
#include "link/filereceiver.h"

#include <QTcpSocket>
#include <QtEndian>

SimUpload::SimUpload(QTcpSocket *socket, PrinterSim *printer)
    : QObject(socket)
    , m_socket(socket)
    , m_printer(printer)
{
    connect(socket, &QTcpSocket::readyRead, this, &SimUpload::onData);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

// A transfer that never finished still holds m_partial, so a dropped connection removes the
// half-written part file; finish and fail reset the pointer before this runs.
SimUpload::~SimUpload()
{
    if (m_partial)
        m_partial->remove();
}

void SimUpload::fail(const QString &why)
{
    m_printer->log(QStringLiteral("upload refused: %1").arg(why));
    m_done = true;
    if (m_partial) {
        m_partial->remove();
        m_partial.reset();
    }
    if (m_socket)
        m_socket->abort();
}

void SimUpload::onData()
{
    // One reused buffer: a printer does not allocate per packet either.
    static QByteArray chunk(256 * 1024, Qt::Uninitialized);
    while (m_socket && !m_done && m_socket->bytesAvailable() > 0) {
        const qint64 got = m_socket->read(chunk.data(), chunk.size());
        if (got <= 0)
            return;
        consume(QByteArray::fromRawData(chunk.constData(), int(got)));
    }
}

void SimUpload::consume(QByteArray data)
{
    // m_received counts header bytes too, so the cut applies to the whole stream. With cutAfter
    // 100 and 80 bytes already in, a 30-byte chunk is refused, while a 20-byte chunk that reaches
    // exactly 100 passes.
    if (m_printer->options().cutAfter >= 0 && m_received + data.size() > m_printer->options().cutAfter) {
        m_printer->log(QStringLiteral("cutting the transfer after %1 bytes").arg(m_printer->options().cutAfter));
        fail(QStringLiteral("cut by fault switch"));
        return;
    }
    m_received += data.size();
    // Until the header is parsed, bytes collect in m_buffer; afterwards, whatever followed the
    // header in that buffer becomes the first body data.
    if (m_total < 0) {
        m_buffer += data;
        if (!readHeader())
            return;
        data = m_buffer;
        m_buffer.clear();
    }
    const qint64 needed = m_fileSize - m_fileReceived;
    // Bytes beyond the announced file size are dropped.
    if (data.size() > needed)
        data.truncate(int(needed));
    m_partial->write(data);
    m_hash.addData(data);
    m_fileReceived += data.size();
    if (m_fileReceived == m_fileSize)
        finish();
}

bool SimUpload::readHeader()
{
    if (m_buffer.size() < fileheader::kFixedSize)
        return false;
    const uchar *raw = reinterpret_cast<const uchar *>(m_buffer.constData());
    const qint64 total = qFromBigEndian<qint64>(raw);
    const qint64 nameBlock = qFromBigEndian<qint64>(raw + 8);
    // The sizes are checked before the name block arrives, so impossible values are refused
    // without buffering them; the body size is total minus the fixed header and the name block.
    if (nameBlock < 4 || nameBlock > FileReceiver::kMaxNameBlock || total < fileheader::kFixedSize + nameBlock ||
        total - fileheader::kFixedSize - nameBlock > FileReceiver::kDefaultMaxFileSize) {
        fail(QStringLiteral("impossible sizes"));
        return false;
    }
    if (m_buffer.size() < fileheader::kFixedSize + nameBlock)
        return false;
    QString text;
    qint64 consumed = 0;
    // consumed must equal the announced block, and the text needs at least one name character plus
    // the 33-character suffix. For example, "a.txt" followed by 32 hex digits and "1" gives 38
    // characters and the name "a.txt".
    if (!fileheader::readNameString(m_buffer.mid(fileheader::kFixedSize), &text, &consumed) || consumed != nameBlock ||
        text.size() < 34) {
        fail(QStringLiteral("malformed name"));
        return false;
    }
    // name + 32 hex digits of MD5 + the send-type digit
    m_name = text.left(text.size() - 33);
    m_expectedMd5 = text.mid(text.size() - 33, 32).toLatin1();
    m_sendType = text.right(1);
    const QString target = m_printer->fileInFolder(m_name);
    if (target.isEmpty()) {
        fail(QStringLiteral("name outside the folder: %1").arg(m_name));
        return false;
    }
    // Writing under a ".part" name means the real target is replaced only after the digest
    // matches.
    m_partial = std::make_unique<QFile>(target + QStringLiteral(".part"));
    if (!m_partial->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QStringLiteral("cannot write %1").arg(m_partial->fileName()));
        return false;
    }
    m_total = total;
    m_fileSize = total - fileheader::kFixedSize - nameBlock;
    m_buffer.remove(0, int(fileheader::kFixedSize + nameBlock));
    // An empty file is complete at once; finish sets m_done, so this returns false and consume
    // writes nothing.
    if (m_fileSize == 0)
        finish();
    return !m_done;
}

void SimUpload::finish()
{
    m_done = true;
    m_partial->close();
    const QByteArray actual = m_hash.result().toHex();
    QByteArray verdict;
    // The fault switch is asked first, so while it is active an upload is refused whatever its
    // digest.
    if (m_printer->takeMd5Fault()) {
        verdict = QByteArrayLiteral("MD5NO");
        m_partial->remove();
    } else if (actual != m_expectedMd5) {
        verdict = QByteArrayLiteral("MD5NO");
        m_partial->remove();
    } else {
        const QString target = m_printer->fileInFolder(m_name);
        // The old target is removed first because QFile::rename does not overwrite an existing
        // file.
        QFile::remove(target);
        m_partial->rename(target);
        verdict = QByteArrayLiteral("MD5OK");
        m_printer->log(QStringLiteral("received %1 (%2 bytes, send type %3)").arg(m_name).arg(m_fileSize).arg(m_sendType));
    }
    m_partial.reset();
    m_printer->reply(m_socket, verdict);
}
