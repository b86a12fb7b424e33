// The file receiving server over real sockets: one thread per delivery, a
// newer delivery ending older ones, the guard timer and refusals.

#include "link/file_tcpserver.h"
#include "link/fileheader.h"
#include "link/linkframe.h"
#include "support/testbase.h"

#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// All deliveries go to this one address. Each test takes a fresh port from nextPort, so no test
// binds a port an earlier test used.
const QString kAddress = QStringLiteral("127.0.7.200");
quint16 nextPort()
{
    static quint16 port = 4730;
    return port++;
}

QByteArray delivery(const QString &path, const QByteArray &content)
{
    // A delivery is the file header, whose name text is the target path followed by the hex digest
    // of the content, then the raw content.
    return fileheader::build(path + QString::fromLatin1(fileheader::md5Hex(content)), content.size()) + content;
}

// Reads frames from the socket until one arrives or the time is up.
QList<QByteArray> framesFrom(QTcpSocket &socket, QByteArray &buffer, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    QList<QByteArray> frames;
    // Polls every 10 ms and returns as soon as one or more frames are complete, leaving partial
    // bytes in buffer for the next call. An empty result means the time ran out.
    while (frames.isEmpty() && clock.elapsed() < timeoutMs) {
        QTest::qWait(10);
        buffer += socket.readAll();
        frames = linkframe::takeFrames(buffer);
    }
    return frames;
}
} // namespace

class tst_receiveserver : public QObject
{
    Q_OBJECT
private slots:
    void headerInSegmentsThenFile();
    void newerDeliveryEndsOlder();
    void guardTimerClosesStalledDelivery();
    void refusedPathIsAnsweredAndClosed();
    void onlyAskedPrintersDeliver();
    void portInUse();
};

void tst_receiveserver::headerInSegmentsThenFile()
{
    TestStation station(false);
    const quint16 port = nextPort();
    File_TcpServer server(kAddress, port);
    QVERIFY(server.listening());
    const QString target = station.file(QStringLiteral("bin/segmented.bin"));
    const QByteArray content(100000, 'q');
    const QByteArray stream = delivery(target, content);

    QTcpSocket printer;
    printer.connectToHost(kAddress, port);
    QVERIFY(printer.waitForConnected(3000));
    QByteArray buffer;
    // The first 16 bytes are only the two qint64 size fields. The server already answers error for
    // them, yet the same connection goes on to accept the rest and write the file.
    printer.write(stream.left(16));
    QCOMPARE(framesFrom(printer, buffer), QList<QByteArray>{"error"});
    printer.write(stream.mid(16));
    QCOMPARE(framesFrom(printer, buffer), QList<QByteArray>{"MD5OK"});
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);

    printer.disconnectFromHost();
    // Each delivery runs on its own connection, and the count must fall back to zero once the
    // printer disconnects.
    QTRY_COMPARE(server.connectionCount(), 0);
}

void tst_receiveserver::newerDeliveryEndsOlder()
{
    TestStation station(false);
    const quint16 port = nextPort();
    File_TcpServer server(kAddress, port);
    const QString first = station.file(QStringLiteral("bin/first.bin"));
    const QString second = station.file(QStringLiteral("bin/second.bin"));
    const QByteArray firstStream = delivery(first, QByteArray(50000, '1'));

    QTcpSocket older;
    older.connectToHost(kAddress, port);
    QVERIFY(older.waitForConnected(3000));
    // Sending half the stream leaves the older delivery mid-file. The non-empty target confirms
    // this before the newer delivery connects.
    older.write(firstStream.left(firstStream.size() / 2));
    QTRY_COMPARE(server.connectionCount(), 1);
    QTRY_VERIFY(QFileInfo(first).size() > 0);

    QSignalSpy olderClosed(&older, &QTcpSocket::disconnected);
    QTcpSocket newer;
    newer.connectToHost(kAddress, port);
    QVERIFY(newer.waitForConnected(3000));
    // The newer delivery only has to connect for the older socket to be closed.
    QVERIFY(olderClosed.wait(5000));

    QByteArray buffer;
    newer.write(delivery(second, "second file"));
    QCOMPARE(framesFrom(newer, buffer), QList<QByteArray>{"MD5OK"});
    QVERIFY(QFileInfo(first).size() < 50000);  // the older delivery stays cut
    newer.disconnectFromHost();
    QTRY_COMPARE(server.connectionCount(), 0);
}

void tst_receiveserver::guardTimerClosesStalledDelivery()
{
    TestStation station(false);
    const quint16 port = nextPort();
    File_TcpServer server(kAddress, port);
    // A short guard interval lets the stalled delivery be closed well within the five-second wait.
    server.setGuardInterval(300);
    const QString target = station.file(QStringLiteral("bin/stalled.bin"));
    const QByteArray stream = delivery(target, QByteArray(1000, 's'));

    QTcpSocket printer;
    printer.connectToHost(kAddress, port);
    QVERIFY(printer.waitForConnected(3000));
    QSignalSpy closed(&printer, &QTcpSocket::disconnected);
    // Holding back the last 10 content bytes stalls the delivery. 1000 - 10 = 990 bytes reach the
    // file, and none of the header does.
    printer.write(stream.left(stream.size() - 10));
    QVERIFY(closed.wait(5000));
    QCOMPARE(QFileInfo(target).size(), qint64(990));  // the part written stays on disk
    QTRY_COMPARE(server.connectionCount(), 0);
}

void tst_receiveserver::refusedPathIsAnsweredAndClosed()
{
    TestStation station(false);
    const quint16 port = nextPort();
    File_TcpServer server(kAddress, port);
    const QString outside = QStringLiteral(CIJ_BIN_DIR "/refused.bin");
    QFile::remove(outside);

    QTcpSocket printer;
    printer.connectToHost(kAddress, port);
    QVERIFY(printer.waitForConnected(3000));
    QSignalSpy closed(&printer, &QTcpSocket::disconnected);
    QByteArray buffer;
    printer.write(delivery(outside, "x"));
    // A path outside the allowed folders gets an error frame before the server closes the
    // connection.
    QCOMPARE(framesFrom(printer, buffer), QList<QByteArray>{"error"});
    // The close may already have been processed during framesFrom's waiting, so the count is
    // checked before waiting.
    QVERIFY(closed.size() == 1 || closed.wait(5000));
    QVERIFY(!QFile::exists(outside));
}

void tst_receiveserver::onlyAskedPrintersDeliver()
{
    TestStation station(false);
    const quint16 port = nextPort();
    File_TcpServer server(kAddress, port);
    server.setAllowedPeers({QHostAddress(QStringLiteral("127.0.7.201"))});
    const QString target = station.file(QStringLiteral("bin/peer.bin"));

    QTcpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.7.202"))));
    stranger.connectToHost(kAddress, port);
    QVERIFY(stranger.waitForConnected(3000));
    QSignalSpy closed(&stranger, &QTcpSocket::disconnected);
    stranger.write(delivery(target, "x"));
    QVERIFY(closed.wait(5000));
    // A refused peer is closed without any reply frame, and nothing is written.
    QVERIFY(stranger.readAll().isEmpty());
    QVERIFY(!QFile::exists(target));

    QTcpSocket printer;
    QVERIFY(printer.bind(QHostAddress(QStringLiteral("127.0.7.201"))));
    printer.connectToHost(kAddress, port);
    QVERIFY(printer.waitForConnected(3000));
    QByteArray buffer;
    printer.write(delivery(target, "x"));
    QCOMPARE(framesFrom(printer, buffer), QList<QByteArray>{"MD5OK"});
}

void tst_receiveserver::portInUse()
{
    const quint16 port = nextPort();
    File_TcpServer first(kAddress, port);
    QVERIFY(first.listening());
    File_TcpServer second(kAddress, port);
    // A second server on an address and port already taken reports that it is not listening.
    QVERIFY(!second.listening());
}

QTEST_GUILESS_MAIN(tst_receiveserver)
#include "tst_receiveserver.moc"
