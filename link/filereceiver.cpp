#include "link/filereceiver.h"

#include "link/deliverypath.h"
#include "link/fileheader.h"

#include <QDebug>
#include <QFileInfo>
#include <QtEndian>

FileReceiver::FileReceiver(Limits limits)
    : m_limits(std::move(limits))
{
}

FileReceiver::~FileReceiver() = default;

QList<QByteArray> FileReceiver::receive(const QByteArray &data)
{
    QList<QByteArray> answers;
    if (m_finished)
        return answers;

    QByteArray body;
    if (!m_localFile) {
        m_pending += data;
        answers = readHeader();
        if (!m_localFile || m_finished)
            return answers;
        body = m_pending;  // whatever followed the header belongs to the file
        m_pending.clear();
    } else {
        body = data;
    }

    const qint64 needed = m_totalBytes - m_bytesReceived;
    if (body.size() > needed)
        body.truncate(int(needed));  // more than announced: the rest is ignored
    if (!body.isEmpty()) {
        m_bytesReceived += body.size();
        m_localFile->write(body);
    }
    if (m_bytesReceived == m_totalBytes)
        answers += complete();
    return answers;
}

QList<QByteArray> FileReceiver::readHeader()
{
    if (m_pending.size() >= fileheader::kFixedSize && m_nameSize == 0) {
        const uchar *raw = reinterpret_cast<const uchar *>(m_pending.constData());
        m_totalBytes = qFromBigEndian<qint64>(raw);
        m_nameSize = qFromBigEndian<qint64>(raw + 8);
        m_pending.remove(0, fileheader::kFixedSize);
        m_bytesReceived = fileheader::kFixedSize;
        // Sizes that no message file delivery can have are refused before anything is written.
        // The name block is bounded first, so the file size below cannot overflow.
        const bool nameOk = m_nameSize >= 4 && m_nameSize <= kMaxNameBlock;
        const bool totalOk = nameOk && m_totalBytes >= fileheader::kFixedSize + m_nameSize &&
                             m_totalBytes - fileheader::kFixedSize - m_nameSize <= m_limits.maxFileSize;
        if (!totalOk) {
            qWarning() << "delivery refused: total" << m_totalBytes << "name block" << m_nameSize;
            return refuse();
        }
    }
    if (m_nameSize == 0 || m_pending.size() < m_nameSize) {
        // The rest of the header comes with a later segment.
        return {QByteArrayLiteral("error")};
    }

    QString nameText;
    qint64 consumed = 0;
    if (!fileheader::readNameString(m_pending, &nameText, &consumed) || consumed != m_nameSize) {
        qWarning() << "delivery refused: malformed name block";
        return refuse();
    }
    m_pending.remove(0, int(consumed));
    m_bytesReceived += m_nameSize;

    // Up to and including the first ".bin" is the path, the rest the digest.
    const int extension = nameText.indexOf(QLatin1String(".bin"));
    if (extension < 0) {
        qWarning() << "delivery refused: no .bin in" << nameText;
        return refuse();
    }
    const QString requested = nameText.left(extension + 4);
    m_expectedMd5 = nameText.mid(extension + 4).toLatin1();
    m_fileName = deliverypath::resolve(requested, m_limits.roots);
    if (m_fileName.isEmpty()) {
        qWarning() << "delivery refused: path outside the delivery folders:" << requested;
        m_fileName = requested;
        return refuse();
    }
    if (QFile::exists(m_fileName) || QFileInfo(m_fileName).isSymLink())
        QFile::remove(m_fileName);
    auto file = std::make_unique<QFile>(m_fileName);
    // NewOnly: never follows a link that appeared in place of the removed file.
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qWarning() << "delivery refused: cannot create" << m_fileName << file->errorString();
        return refuse();
    }
    m_localFile = std::move(file);
    return {};
}

QList<QByteArray> FileReceiver::refuse()
{
    m_finished = true;
    m_refused = true;
    m_pending.clear();
    return {QByteArrayLiteral("error")};
}

QList<QByteArray> FileReceiver::complete()
{
    m_nameSize = 0;
    m_bytesReceived = m_totalBytes + 1;  // later data on this connection are ignored
    m_finished = true;
    m_localFile->close();
    m_localFile.reset();
    const QByteArray actual = fileheader::fileMd5Hex(m_fileName);
    return {actual == m_expectedMd5 ? QByteArrayLiteral("MD5OK") : QByteArrayLiteral("MD5NO")};
}

void FileReceiver::abandon()
{
    if (m_localFile) {
        m_localFile->close();
        m_localFile.reset();
    }
}
