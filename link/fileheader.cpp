/*
 * Builds and parses the file-channel header and computes MD5 digests as hex. build streams two
 * placeholder 64-bit sizes and the name string, then rewinds and overwrites the placeholders once
 * the header length is known. readNameString parses the same string layout by hand rather than
 * through a stream.
 */
#include "link/fileheader.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QtEndian>

namespace fileheader {

QString stationNameText(const QString &fileName, const QByteArray &md5Hex, const QByteArray &sendType)
{
    // The parts are joined without separators, e.g. "a.bin", 32 hex digits and "1"; the receiver
    // splits them at the first ".bin".
    return fileName + QString::fromLatin1(md5Hex) + QString::fromLatin1(sendType);
}

QByteArray build(const QString &nameText, qint64 fileSize)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);  // version 12: what the printers read
    out << qint64(0) << qint64(0) << nameText;
    // The two sizes are patched once the name is written.
    const qint64 nameBlock = header.size() - kFixedSize;
    out.device()->seek(0);
    out << qint64(header.size() + fileSize) << nameBlock;
    return header;
}

bool readNameString(const QByteArray &data, QString *text, qint64 *consumed)
{
    if (data.size() < 4)
        return false;
    const quint32 count = qFromBigEndian<quint32>(data.constData());
    // 0xFFFFFFFF is the stream's mark for a null string, and an odd count cannot hold whole UTF-16
    // units.
    if (count == 0xFFFFFFFFu || (count & 1u) || count > quint32(data.size() - 4))
        return false;
    const int units = int(count / 2);
    QString result(units, Qt::Uninitialized);
    const uchar *bytes = reinterpret_cast<const uchar *>(data.constData()) + 4;
    for (int i = 0; i < units; ++i)
        result[i] = QChar(ushort((bytes[2 * i] << 8) | bytes[2 * i + 1]));
    *text = result;
    *consumed = 4 + qint64(count);
    return true;
}

QByteArray md5Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

QByteArray fileMd5Hex(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    // A read failure gives an empty result rather than the digest of a partial file.
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

} // namespace fileheader
