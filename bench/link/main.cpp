// bench_link: how long sending a 100 KB and a 5 MB message file to a printer
// takes through the printer link (name check, header, chunks, the printer's
// MD5 verdict), against the baseline of a plain TCP send of the same bytes
// to a sink that acknowledges the last byte, plus an MD5 of them. Both run
// on loopback in the same process run; the ratio must stay at most 3.

#include "link/tcpclint.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {
const QString kPrinter = QStringLiteral("127.0.7.250");
const QString kSink = QStringLiteral("127.0.7.251");
constexpr quint16 kSinkPort = 4790;
// Seven rounds per size for both kinds of send; the sink serves exactly this many connections,
// after which its thread ends.
constexpr int kRounds = 7;

// Reads every connection to the end of the announced byte count and answers one byte.
class Sink : public QThread
{
public:
    explicit Sink(qint64 size) : m_size(size) {}
    bool ready() const { return m_ready; }

protected:
    void run() override
    {
        QTcpServer server;
        // m_ready is atomic because main polls it from its own thread while run sets it here.
        m_ready = server.listen(QHostAddress(kSink), kSinkPort);
        for (int round = 0; m_ready && round < kRounds; ++round) {
            // Ten seconds with no client ends the thread early, which lets main's wait() return.
            if (!server.waitForNewConnection(10000))
                return;
            QTcpSocket *socket = server.nextPendingConnection();
            qint64 got = 0;
            // Reads until the announced byte count has arrived or 10 seconds pass without data;
            // the single "k" is the acknowledgement plainSend waits for.
            while (got < m_size && socket->waitForReadyRead(10000))
                got += socket->readAll().size();
            socket->write("k", 1);
            socket->waitForBytesWritten(3000);
            socket->waitForDisconnected(3000);
            delete socket;
        }
    }

private:
    qint64 m_size;
    std::atomic<bool> m_ready{false};
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // Sorts a copy; for 7 values, index 3 is the middle one.
    return values.at(values.size() / 2);
}

double plainSend(const QByteArray &data)
{
    QElapsedTimer clock;
    clock.start();
    // Hashing inside the timed span adds the MD5 cost to the baseline; the digest itself is only
    // checked for emptiness.
    const QByteArray digest = QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
    QTcpSocket socket;
    socket.connectToHost(kSink, kSinkPort);
    if (!socket.waitForConnected(3000))
        return -1;
    socket.write(data);
    // Spins until the sink's reply byte arrives, which the sink sends only after reading every
    // byte. Ten seconds of silence also ends the loop.
    while (socket.bytesAvailable() == 0 && socket.waitForReadyRead(10000)) {
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    socket.disconnectFromHost();
    // -1 marks a failed send; main treats any negative value as a failure.
    return digest.isEmpty() ? -1 : ms;
}

double linkSend(TcpClint &link, const QString &path, const QString &printerCopy)
{
    // Removing the earlier copy at printerCopy means no round starts with the file already in
    // place.
    QFile::remove(printerCopy);
    QEventLoop loop;
    bool done = false;
    // The connection is kept in `finished` and dropped at the end, so a later round does not run
    // this lambda, whose captured locals are gone by then.
    const auto finished = QObject::connect(&link, &TcpClint::Down_ok, &loop, [&] {
        done = true;
        loop.quit();
        return true;
    });
    // If Down_ok never arrives, this timer ends the loop after 30 seconds; `done` then stays false
    // and the round reports -1.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    // The clock starts before download, so the figure covers everything from the call until
    // Down_ok.
    link.download(path, 0, false);
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    QObject::disconnect(finished);
    return done ? ms : -1;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir work;
    QProcess printer;
    // The simulator listens on kPrinter and stores into the p subfolder, which is where linkSend
    // removes each earlier copy.
    printer.start(QStringLiteral(CIJ_BIN_DIR "/printer-sim"),
                  {QStringLiteral("--listen"), kPrinter, QStringLiteral("--dir"), work.filePath(QStringLiteral("p"))});
    // Any first output from the simulator counts as started; none within 10 seconds ends the run
    // with exit code 1.
    if (!printer.waitForReadyRead(10000)) {
        std::fprintf(stderr, "printer-sim did not start\n");
        return 1;
    }
    TcpClint link(kPrinter);
    link.open_link();
    if (!link.isConnected()) {
        std::fprintf(stderr, "cannot connect to printer-sim\n");
        return 1;
    }

    int worst = 0;
    std::printf("%-8s %12s %12s %8s\n", "size", "plain ms", "link ms", "ratio");
    // Two sizes, 102400 and 5242880 bytes; each gets its own sink expecting exactly that many
    // bytes.
    for (const qint64 size : {qint64(100 * 1024), qint64(5 * 1024 * 1024)}) {
        QByteArray data(int(size), Qt::Uninitialized);
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(i * 31 + (i >> 12));
        const QString name = QStringLiteral("bench%1.bin").arg(size);
        const QString path = work.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(data);
        file.close();

        Sink sink(size);
        sink.start();
        // plainSend cannot connect before the sink listens, so main polls until the sink is ready
        // or its thread has exited.
        while (!sink.ready() && sink.isRunning())
            QThread::msleep(5);
        QList<double> plain;
        QList<double> viaLink;
        for (int round = 0; round < kRounds; ++round) {
            plain << plainSend(data);
            viaLink << linkSend(link, path, work.filePath(QStringLiteral("p/") + name));
        }
        // Once the sink has served its 7 connections, run returns and wait() joins the thread.
        sink.wait();
        // A ratio of medians: 12 ms through the link against 5 ms plain gives 2.40, within the
        // limit of 3.
        const double ratio = median(viaLink) / median(plain);
        std::printf("%-8s %12.2f %12.2f %8.2f\n", size < 1024 * 1024 ? "100 KB" : "5 MB", median(plain),
                    median(viaLink), ratio);
        // Any -1 in either list makes the minimum negative and fails the run, as does a ratio
        // above 3.
        if (std::min(*std::min_element(plain.begin(), plain.end()),
                     *std::min_element(viaLink.begin(), viaLink.end())) < 0 ||
            ratio > 3.0)
            worst = 1;
    }
    link.close_link();
    printer.terminate();
    printer.waitForFinished(3000);
    // The process exit code is 1 when any size failed and 0 otherwise.
    std::printf(worst ? "FAIL: a ratio is above 3 or a send failed\n" : "ok: every ratio at most 3\n");
    return worst;
}
