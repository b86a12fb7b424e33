/*
 * Drives the station side of one printer link over two sockets: a command channel carrying framed
 * commands and a heartbeat, and a file channel opened for each transfer. connect_4010 and
 * disconnect_4010 run under the shared LinkLocks, set their finished flags and wake their
 * conditions. A transfer starts with check_name, continues on the printer's SF reply with
 * send_File, then updateFileProgress feeds the body. It ends with the MD5 verdict, which reports
 * success, asks the printer to open the file or resends. m_path and m_open_flag carry the current
 * transfer between these steps.
 */
#include "link/tcp_handle.h"

#include "link/fileheader.h"
#include "link/linkframe.h"
#include "link/linklocks.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimerEvent>

namespace {
constexpr int kConnectTimeoutMs = 3000;
constexpr int kFileConnectTimeoutMs = 1000;
constexpr int kWriteTimeoutMs = 3000;
} // namespace

TCP_handle::TCP_handle(const QString &ip, quint16 commandPort, quint16 filePort, QObject *parent)
    : QObject(parent)
    , m_ip(ip)
    , m_commandPort(commandPort)
    , m_filePort(filePort)
    , m_cmd_socket(new QTcpSocket(this))
    , m_file_socket(new QTcpSocket(this))
{
    connect(m_cmd_socket, &QTcpSocket::readyRead, this, &TCP_handle::readMessage);
    connect(m_cmd_socket, &QTcpSocket::errorOccurred, this, &TCP_handle::displayError);
    connect(m_cmd_socket, &QTcpSocket::connected, this, &TCP_handle::updateClientStatusConnect);
    connect(m_cmd_socket, &QTcpSocket::disconnected, this, &TCP_handle::updateClientStatusDisconnect);
    connect(m_file_socket, &QTcpSocket::bytesWritten, this, &TCP_handle::updateFileProgress);
    connect(m_file_socket, &QTcpSocket::errorOccurred, this, &TCP_handle::displayError_file);
    connect(m_file_socket, &QTcpSocket::readyRead, this, &TCP_handle::File_readMessage);
}

TCP_handle::~TCP_handle() = default;

void TCP_handle::connect_4010()
{
    // The lock is held for the whole blocking connect, so m_connected is settled before
    // connectDone wakes any waiter.
    QMutexLocker lock(&LinkLocks::connectLock());
    // Drops any earlier connection and unparsed command bytes so old frames cannot mix into the
    // new link.
    m_cmd_socket->abort();
    m_cmd_buffer.clear();
    if (m_ip.isEmpty()) {
        m_connected = false;
    } else {
        m_cmd_socket->connectToHost(m_ip, m_commandPort);
        if (m_cmd_socket->waitForConnected(kConnectTimeoutMs)) {
            // Kills any previous heartbeat first; otherwise a second timer would run with its id
            // lost.
            stopHeartbeat();
            m_timer_id = startTimer(m_heartbeatMs, Qt::CoarseTimer);
            m_alive_seen = true;
            m_missed_beats = 0;
            m_connected = true;
        } else {
            m_cmd_socket->abort();
            m_cmd_socket->close();
            m_connected = false;
        }
    }
    // Set in every outcome, including an empty IP, so a waiter is always woken.
    connectFinished = true;
    LinkLocks::connectDone().wakeAll();
}

void TCP_handle::disconnect_4010()
{
    QMutexLocker lock(&LinkLocks::disconnectLock());
    stopHeartbeat();
    m_connected = false;
    m_alive_seen = false;
    m_cmd_socket->close();
    disconnectFinished = true;
    LinkLocks::disconnectDone().wakeAll();
}

void TCP_handle::updateClientStatusConnect()
{
}

void TCP_handle::updateClientStatusDisconnect()
{
    m_cmd_socket->close();
}

void TCP_handle::displayError(QAbstractSocket::SocketError error)
{
    Q_UNUSED(error)
    const QString text = m_cmd_socket->errorString();
    qDebug() << "command channel" << m_ip << text;
    // The suffix -1 marks the command channel and -2 the file channel; without an established link
    // only Network_dropped(false) is emitted.
    if (m_connected)
        emit show_displayError(text + QStringLiteral("-1"));
    {
        QMutexLocker lock(&LinkLocks::disconnectLock());
        stopHeartbeat();
        m_connected = false;
        m_alive_seen = false;
        m_cmd_socket->close();
    }
    emit Network_dropped(false);
}

void TCP_handle::displayError_file(QAbstractSocket::SocketError error)
{
    Q_UNUSED(error)
    if (m_file_connecting)
        return;  // a failed connect abandons the transfer silently
    const QString text = m_file_socket->errorString();
    qDebug() << "file channel" << m_ip << text;
    m_local_file.reset();
    m_file_socket->close();
    emit show_displayError(text + QStringLiteral("-2"));
}

void TCP_handle::readMessage()
{
    m_cmd_buffer += m_cmd_socket->readAll();
    const QList<QByteArray> payloads = linkframe::takeFrames(m_cmd_buffer);
    for (const QByteArray &payload : payloads)
        dispatchCommand(payload);
}

void TCP_handle::dispatchCommand(const QByteArray &payload)
{
    // IMOK and IMNO are checked before the two-letter kinds; IMNO may occur anywhere, and the
    // payload's fifth byte becomes the code, '0' when absent.
    if (payload.startsWith("IMOK")) {
        emit Open_ok(QString::fromUtf8(payload.mid(4)));
        return;
    }
    if (payload.contains("IMNO")) {
        const QChar code = payload.size() > 4 ? QChar::fromLatin1(payload.at(4)) : QLatin1Char('0');
        emit show_displayError(tr("File failed to import-") + code);
        return;
    }
    const QByteArray kind = payload.left(2);
    if (kind == "OK") {
        // Reply to the TEST heartbeat; the next tick sees it and counts no miss.
        m_alive_seen = true;
    } else if (kind == "OP") {
        if (payload == "OPOK")
            emit Down_ok();
        else if (payload == "OPNO")
            emit show_displayError(tr("File failed to open"));
    } else if (kind == "SF" && payload.size() > 2) {
        // SFY starts sending m_path; SFN hands the path back through repeat_file.
        if (payload.at(2) == 'Y')
            send_File(m_path);
        else if (payload.at(2) == 'N')
            emit repeat_file(m_path);
    } else if (kind == "FN") {
        // Names are separated by "|~", e.g. "FNa.bin|~b.bin" gives "a.bin" and "b.bin".
        emit File_name_list(QString::fromUtf8(payload.mid(2)).split(QStringLiteral("|~"), Qt::KeepEmptyParts));
    }
}

void TCP_handle::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer_id)
        return;
    // m_alive_seen is cleared before each TEST, so a false value here means the previous TEST went
    // unanswered.
    if (!m_alive_seen)
        ++m_missed_beats;
    // Misses count over the whole connection: an answer does not forgive earlier ones.
    if (m_missed_beats >= 3) {
        // Unsent bytes are dropped first; the block then takes the link down the same way
        // disconnect_4010 does.
        m_cmd_socket->abort();
        {
            QMutexLocker lock(&LinkLocks::disconnectLock());
            stopHeartbeat();
            m_connected = false;
            m_alive_seen = false;
            m_cmd_socket->close();
            LinkLocks::disconnectDone().wakeAll();
        }
        // Reported once the link is down, so whoever hears it sees it disconnected.
        emit Network_dropped(true);
        return;
    }
    m_alive_seen = false;
    send_Message(QByteArrayLiteral("TEST"));
}

void TCP_handle::stopHeartbeat()
{
    if (m_timer_id != 0) {
        killTimer(m_timer_id);
        m_timer_id = 0;
    }
}

QByteArray TCP_handle::fileNameBytes() const
{
    // The name after the last '/', e.g. "/a/b/x.bin" gives "x.bin"; without a '/' lastIndexOf
    // gives -1 and the whole path is used.
    return m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1).toLocal8Bit();
}

void TCP_handle::check_name(QString path_file, bool open_flag)
{
    m_path = path_file;
    m_open_flag = open_flag;
    // Resets the attempt count for a new transfer; dispatchFile checks it on MD5NO.
    m_send_attempts = 0;
    send_Message(QByteArrayLiteral("SF") + fileNameBytes());
}

void TCP_handle::abandonSend(const QString &why)
{
    qDebug() << "transfer to" << m_ip << "abandoned:" << why << m_path;
    m_local_file.reset();
    emit send_abandoned(m_path);
}

bool TCP_handle::send_File(QString File_path)
{
    ++m_send_attempts;
    m_load_size = 65536;
    m_total_bytes = 0;
    m_bytes_to_write = 0;
    m_bytes_written = 0;
    m_path = File_path;
    if (m_cmd_socket->state() != QAbstractSocket::ConnectedState) {
        abandonSend(QStringLiteral("command channel closed"));
        return false;
    }

    m_local_file.reset();
    m_file_buffer.clear();
    // Keeps displayError_file quiet while the blocking connect runs; a failure is reported through
    // abandonSend instead.
    m_file_connecting = true;
    m_file_socket->abort();
    m_file_socket->connectToHost(m_ip, m_filePort);
    const bool fileChannel = m_file_socket->waitForConnected(kFileConnectTimeoutMs);
    m_file_connecting = false;
    if (!fileChannel) {
        m_file_socket->close();
        abandonSend(QStringLiteral("file channel did not connect"));
        return false;
    }

    const QByteArray md5 = fileheader::fileMd5Hex(m_path);
    auto file = std::make_unique<QFile>(m_path);
    if (md5.isEmpty() || !file->open(QIODevice::ReadOnly)) {
        m_file_socket->abort();
        abandonSend(QStringLiteral("file cannot be read"));
        return false;
    }
    m_local_file = std::move(file);

    const QString name = QFileInfo(m_path).fileName();
    m_out_block = fileheader::build(fileheader::stationNameText(name, md5, m_send_type), m_local_file->size());
    m_total_bytes = m_out_block.size() + m_local_file->size();
    const qint64 accepted = m_file_socket->write(m_out_block);
    // Only the header goes out here; the body follows in updateFileProgress. E.g. a 30-byte header
    // and a 100000-byte file give m_total_bytes 100030 and leave 100000 to write.
    m_bytes_to_write = m_total_bytes - qMax<qint64>(accepted, 0);
    m_out_block.clear();
    return accepted > 0;
}

void TCP_handle::updateFileProgress(qint64 numBytes)
{
    // Header and body bytes both count, so m_bytes_written reaches m_total_bytes when the last
    // body byte is written.
    m_bytes_written += numBytes;
    if (m_bytes_to_write > 0 && m_local_file) {
        // At most 64 KiB is queued per notification, e.g. 100000 bytes go out as 65536 and then
        // 34464.
        m_out_block = m_local_file->read(qMin(m_bytes_to_write, m_load_size));
        const qint64 accepted = m_out_block.isEmpty() ? -1 : m_file_socket->write(m_out_block);
        m_out_block.clear();
        if (accepted <= 0) {
            // The file shrank or the channel broke: no notification would ever come again.
            m_file_socket->abort();
            abandonSend(QStringLiteral("file could not be read to the end"));
            return;
        }
        m_bytes_to_write -= accepted;
    } else {
        m_local_file.reset();
    }
    emit send_progress(int(m_total_bytes), int(m_bytes_written));
    if (m_bytes_written == m_total_bytes)
        m_local_file.reset();
}

void TCP_handle::send_Message(QByteArray message)
{
    // When the command channel is down, messages, heartbeat TESTs included, are dropped.
    if (m_cmd_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_cmd_socket->write(linkframe::wrap(message));
    m_cmd_socket->waitForBytesWritten(kWriteTimeoutMs);
}

void TCP_handle::File_readMessage()
{
    m_file_buffer += m_file_socket->readAll();
    const QList<QByteArray> payloads = linkframe::takeFrames(m_file_buffer);
    for (const QByteArray &payload : payloads)
        dispatchFile(payload);
}

void TCP_handle::dispatchFile(const QByteArray &payload)
{
    // Only MD replies end a transfer; any other frame on the file channel is ignored.
    if (!payload.startsWith("MD"))
        return;
    // The file channel is closed at each verdict; a resend opens a new one in send_File.
    m_file_socket->close();
    m_file_buffer.clear();
    if (payload == "MD5OK") {
        if (m_open_flag)
            send_Message(QByteArrayLiteral("OP") + fileNameBytes());
        else
            emit Down_ok();
    } else if (payload == "MD5NO") {
        // The first send counts as attempt 1, so the first and second MD5NO resend and the third
        // reports failure.
        if (m_send_attempts > 2)
            emit show_displayError(tr("File download failed"));
        else
            send_File(m_path);
    }
}

void TCP_handle::Last_hash()
{
    // Reached only through MD5send, which nothing emits: the digest travels in the header.
}

void TCP_handle::Set_send_TYPE(bool flag)
{
    // The type becomes the last character of the header name text built in send_File.
    m_send_type = flag ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

void TCP_handle::shutdown()
{
    // Aborts both sockets without waiting and drops the file being sent; no finished flag is set
    // and no condition is woken.
    stopHeartbeat();
    m_connected = false;
    m_local_file.reset();
    m_file_socket->abort();
    m_cmd_socket->abort();
}
