// The station's printer link against printer-sim on loopback addresses:
// downloads, the overwrite decision, the MD5 retries, open, heartbeat,
// listing, deleting, imports and every fault switch of the virtual printer.

#include "simprocess.h"

#include "app/appsettings.h"
#include "app/messbox.h"
#include "files/fileoverwrite.h"
#include "files/overwritechoice.h"
#include "link/file_tcpserver.h"
#include "link/linkboxes.h"
#include "link/linkframe.h"
#include "link/tcpclint.h"
#include "support/testbase.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Each test gets its own printer address, so no test meets another's leftovers.
QString nextPrinterAddress()
{
    static int host = 10;
    return QStringLiteral("127.0.7.%1").arg(host++);
}

// File_TcpServer listens here in the import tests, and the simulator learns it through --station
// address:port.
const QString kStationAddress = QStringLiteral("127.0.7.1");
constexpr quint16 kStationPort = 4710;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A missing file reads as the marker text rather than as empty bytes, so it never compares
    // equal to real content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray pattern(int size, char seed)
{
    // Deterministic bytes. i * 7 repeats every 256 positions, and i >> 8 shifts each 256-byte
    // block by one, so byte 256 is seed + 1 where byte 0 is seed. A misplaced chunk therefore
    // shows up in a comparison.
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char(seed + i * 7 + (i >> 8));
    return data;
}
} // namespace

class tst_printerlink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void downloadAndOpen();
    void negativeIndexNeverOpens();
    void overwriteDecision_data();
    void overwriteDecision();
    void md5Retries_data();
    void md5Retries();
    void refusedOpen();
    void cutTransfer();
    void delayedReplies();
    void heartbeatDropsAtThirdMissOfConnection();
    void listAndDelete();
    void importRoundTrip();
    void readRecordRoundTrip();
    void importOfMissingFile();
    void deliveryCutShort();
    void deliveryOutsideFoldersRefused();
    void framesSplitAndJoinedByThePrinter();
    void twoPrintersAtOnce();
    void emptyAddressReleasesCaller();
    void unreachablePrinter();
    void printerGoneWhileConnected();

private:
    std::unique_ptr<TcpClint> connectTo(const SimProcess &sim);
    QString message(const QString &name, const QByteArray &content);
    QStringList warnings() const;

    // All three are recreated for every test in init and dropped in cleanup in reverse order, so
    // scripted answers and shown boxes never carry over.
    std::unique_ptr<TestStation> m_station;
    std::unique_ptr<MessageBoxScript> m_boxes;
    std::unique_ptr<FileOverwriteScript> m_overwrite;
};

void tst_printerlink::initTestCase()
{
    // Every test starts the built printer-sim program, so the run stops here if it is missing.
    QVERIFY(QFile::exists(builtProgram(QStringLiteral("printer-sim"))));
    LinkBoxes::install();
}

void tst_printerlink::init()
{
    m_station = std::make_unique<TestStation>(false);
    m_boxes = std::make_unique<MessageBoxScript>();
    m_overwrite = std::make_unique<FileOverwriteScript>();
    // OverwriteChoice is reached through static calls, so its remembered choice outlives a test
    // object. Clearing it here and again in cleanup keeps the data rows independent.
    OverwriteChoice::reset();
}

void tst_printerlink::cleanup()
{
    m_overwrite.reset();
    m_boxes.reset();
    m_station.reset();
    OverwriteChoice::reset();
}

std::unique_ptr<TcpClint> tst_printerlink::connectTo(const SimProcess &sim)
{
    // The tests check isConnected() straight after open_link without waiting, so open_link must
    // finish its attempt before returning.
    auto link = std::make_unique<TcpClint>(sim.address());
    link->open_link();
    return link;
}

QString tst_printerlink::message(const QString &name, const QByteArray &content)
{
    // name may carry a subfolder below bin/, as the Download_NoSave rows do.
    m_station->writeFile(QStringLiteral("bin/") + name, content);
    return m_station->file(QStringLiteral("bin/") + name);
}

QStringList tst_printerlink::warnings() const
{
    QStringList texts;
    for (const MessageBoxScript::Shown &box : m_boxes->shown()) {
        // Only warnings with this exact title are counted. Other boxes the link shows are not part
        // of what the tests compare.
        if (box.kind == messbox::Warning && box.title == QLatin1String("Warnning"))
            texts << box.text;
    }
    return texts;
}

void tst_printerlink::downloadAndOpen()
{
    SimProcess sim(nextPrinterAddress());
    QVERIFY(sim.started());
    auto link = connectTo(sim);
    QVERIFY(link->isConnected());

    // 204800 + 17 = 204817 bytes, so the size is not a round multiple.
    const QByteArray content = pattern(200 * 1024 + 17, 3);  // several chunks
    const QString path = message(QStringLiteral("msg.bin"), content);
    QSignalSpy done(link.get(), &TcpClint::Down_ok);
    QSignalSpy progress(link.get(), &TcpClint::send_progress);
    // Index 4 must come back in Down_ok. With true and a non-negative index, the printer is also
    // told to open the file, which the 'opened msg.bin' line confirms.
    link->download(path, 4, true);
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().first().toInt(), 4);
    QCOMPARE(fileBytes(sim.file(QStringLiteral("msg.bin"))), content);
    QVERIFY(sim.waitForOutput(QStringLiteral("opened msg.bin")));
    // Progress ends at the total: header (20 + 2 * (7 + 33)) plus the file.
    QVERIFY(progress.size() >= 4);
    // For this file the total is 20 + 80 + 204817 = 204917. Both the done and the total argument
    // of the last progress signal must reach it.
    const int total = 20 + 2 * (7 + 33) + content.size();
    QCOMPARE(progress.last().at(0).toInt(), total);
    QCOMPARE(progress.last().at(1).toInt(), total);
    QVERIFY(warnings().isEmpty());
}

void tst_printerlink::negativeIndexNeverOpens()
{
    SimProcess sim(nextPrinterAddress());
    QVERIFY(sim.started());
    auto link = connectTo(sim);
    const QString path = message(QStringLiteral("quiet.bin"), "0123456789");
    QSignalSpy done(link.get(), &TcpClint::Down_ok);
    // Sets the send type that the simulator echoes as 'send type 1'.
    link->apply_send_type(true);
    link->download(path, -1, true);
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().first().toInt(), -1);
    QVERIFY(sim.waitForOutput(QStringLiteral("received quiet.bin (10 bytes, send type 1)")));
    // Gives a late open command time to reach the simulator before its absence is checked.
    QTest::qWait(200);
    QVERIFY(!sim.output().contains(QStringLiteral("opened")));
}

void tst_printerlink::overwriteDecision_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");  // FileOverwriteScript::Answer, -1 for none queued
    // The rows use these choice values: 0 asks each time, 1 overwrites without asking, and -1
    // skips without asking.
    QTest::addColumn<int>("choiceBefore");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("choiceAfter");

    // A file in Download_NoSave with this blank name is sent without the overwrite question. It
    // leaves the remembered choice as it was, even when that choice is skip.
    const QString scratch = QStringLiteral("Download_NoSave/             .bin");
    QTest::newRow("unsaved scratch never asks") << scratch << -1 << 0 << true << 0 << 0;
    QTest::newRow("scratch even when skipping") << scratch << -1 << -1 << true << 0 << -1;
    QTest::newRow("OK overwrites this file only") << "m.bin" << int(FileOverwriteScript::Ok) << 0 << true << 1 << 0;
    QTest::newRow("OK remembered") << "m.bin" << int(FileOverwriteScript::OkRemember) << 0 << true << 1 << 1;
    // Cancel skips this file and is also remembered as -1, so later downloads skip without asking.
    QTest::newRow("Cancel skips") << "m.bin" << int(FileOverwriteScript::Cancel) << 0 << false << 1 << -1;
    QTest::newRow("remembered overwrite") << "m.bin" << -1 << 1 << true << 0 << 1;
    QTest::newRow("remembered skip") << "m.bin" << -1 << -1 << false << 0 << -1;
}

void tst_printerlink::overwriteDecision()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    QFETCH(int, choiceBefore);
    QFETCH(bool, sent);
    QFETCH(int, asked);
    QFETCH(int, choiceAfter);

    SimProcess sim(nextPrinterAddress());
    QVERIFY(sim.started());
    // The printer stores only the last path part, so the old file is created under that name to
    // force a name clash.
    const QString printerName = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    {
        QFile old(sim.file(printerName));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    // The scratch rows write into this subfolder through message(), which needs the folder to
    // exist.
    QDir(m_station->path()).mkpath(QStringLiteral("bin/Download_NoSave"));
    const QString path = message(name, "new contents");
    // With no answer queued, the dialog must not be shown at all, which asked == 0 checks.
    if (answer >= 0)
        m_overwrite->answer(FileOverwriteScript::Answer(answer));
    OverwriteChoice::set(choiceBefore);

    auto link = connectTo(sim);
    QSignalSpy done(link.get(), &TcpClint::Down_ok);
    QSignalSpy skipped(link.get(), &TcpClint::overwrite_skipped);
    link->download(path, 1, false);
    if (sent) {
        QVERIFY(done.wait(10000));
        QCOMPARE(fileBytes(sim.file(printerName)), QByteArray("new contents"));
    } else {
        QVERIFY(skipped.wait(10000));
        // After the skip signal, a short wait lets any wrong Down_ok arrive before the count is
        // checked.
        QTest::qWait(300);
        QCOMPARE(done.size(), 0);
        QCOMPARE(fileBytes(sim.file(printerName)), QByteArray("old contents"));
    }
    QCOMPARE(m_overwrite->asked(), asked);
    QCOMPARE(OverwriteChoice::current(), choiceAfter);
}

void tst_printerlink::md5Retries_data()
{
    QTest::addColumn<int>("spoiled");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("two MD5NO then MD5OK") << 2 << true;
    QTest::newRow("three MD5NO") << 3 << false;
}

void tst_printerlink::md5Retries()
{
    QFETCH(int, spoiled);
    QFETCH(bool, delivered);
    // The simulator answers MD5NO the given number of times before MD5OK. Two misses are retried
    // through, and the third ends the download.
    SimProcess sim(nextPrinterAddress(), {QStringLiteral("--md5no"), QString::number(spoiled)});
    QVERIFY(sim.started());
    auto link = connectTo(sim);
    const QString path = message(QStringLiteral("retry.bin"), pattern(5000, 9));
    QSignalSpy done(link.get(), &TcpClint::Down_ok);
    link->download(path, 2, false);
    if (delivered) {
        QVERIFY(done.wait(10000));
        QCOMPARE(fileBytes(sim.file(QStringLiteral("retry.bin"))), pattern(5000, 9));
        QVERIFY(warnings().isEmpty());
    } else {
        // When the link gives up, it shows one warning, emits no Down_ok and leaves no file on the
        // printer.
        QTRY_COMPARE_WITH_TIMEOUT(warnings(), QStringList{sim.address() + QStringLiteral("  File download failed")},
                                  10000);
        QTest::qWait(300);
        QCOMPARE(done.size(), 0);
        QVERIFY(!QFile::exists(sim.file(QStringLiteral("retry.bin"))));
    }
    // Exactly `spoiled` MD5NO answers are given, so after the third failure no further attempt is
    // made.
    QCOMPARE(sim.output().count(QStringLiteral("answering MD5NO")), spoiled);
}

void tst_printerlink::refusedOpen()
{
    SimProcess sim(nextPrinterAddress(), {QStringLiteral("--refuse-open")});
    QVERIFY(sim.started());
    auto link = connectTo(sim);
    QSignalSpy done(link.get(), &TcpClint::Down_ok);
    link->download(message(QStringLiteral("shut.bin"), "abc"), 0, true);
    QTRY_COMPARE_WITH_TIMEOUT(warnings(), QStringList{sim.address() + QStringLiteral("  File failed to open")}, 10000);
    QCOMPARE(done.size(), 0);
    // A refused open is reported but does not close the command connection.
    QVERIFY(link->isConnected());
}

void tst_printerlink::cutTransfer()
{
    SimProcess sim(nextPrinterAddress(), {QStringLiteral("--cut-after"), QStringLiteral("1000")});
    QVERIFY(sim.started());
    auto link = connectTo(sim);
    QSignalSpy done(link.get(), &TcpClint::Down_ok);
    link->download(message(QStringLiteral("big.bin"), pattern(300 * 1024, 1)), 0, false);
    // Only the address at the start and the -2 at the end of the warning are fixed. The text
    // between them is left free.
    QTRY_COMPARE_WITH_TIMEOUT(warnings().size(), 1, 10000);
    QVERIFY2(warnings().first().startsWith(sim.address() + QStringLiteral("  ")), qPrintable(warnings().first()));
    QVERIFY2(warnings().first().endsWith(QStringLiteral("-2")), qPrintable(warnings().first()));
    QCOMPARE(done.size(), 0);
    QVERIFY(!QFile::exists(sim.file(QStringLiteral("big.bin"))));
    QVERIFY(link->isConnected());  // only the file channel broke
}

void tst_printerlink::delayedReplies()
{
    SimProcess sim(nextPrinterAddress(), {QStringLiteral("--delay"), QStringLiteral("400")});
    QVERIFY(sim.started());
    auto link = connectTo(sim);
    QSignalSpy done(link.get(), &TcpClint::Down_ok);
    QElapsedTimer clock;
    clock.start();
    link->download(message(QStringLiteral("slow.bin"), "slow"), 0, true);
    QVERIFY(done.wait(10000));
    // SF, MD5OK and OPOK each waited.
    QVERIFY2(clock.elapsed() >= 3 * 400 - 50, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(warnings().isEmpty());
}

void tst_printerlink::heartbeatDropsAtThirdMissOfConnection()
{
    // Shortens the heartbeat interval so several heartbeats, and three misses, fit inside the
    // ten-second wait.
    writeSetting(QStringLiteral("Link"), QStringLiteral("HeartbeatInterval"), 60);
    // Two answers out of every three: the misses are never consecutive.
    SimProcess sim(nextPrinterAddress(), {QStringLiteral("--skip-heartbeat"), QStringLiteral("3")});
    QVERIFY(sim.started());
    auto link = connectTo(sim);
    QVERIFY(link->isConnected());
    QSignalSpy notConnected(link.get(), &TcpClint::Not_connect);
    QSignalSpy closeSignal(link.get(), &TcpClint::close_signal);
    QVERIFY(notConnected.wait(10000));
    // The drop is reported once, with the printer's address, and close_signal fires once as well.
    QCOMPARE(notConnected.first().first().toString(), sim.address());
    QCOMPARE(closeSignal.size(), 1);
    QVERIFY(!link->isConnected());
    QCOMPARE(warnings(), QStringList{QStringLiteral("Network dropped  ") + sim.address()});
    QTest::qWait(300);
    const QString log = sim.output();
    // Every third heartbeat goes unanswered, so the misses are heartbeats 3, 6 and 9. Finding 9
    // but not 12 shows the link counts misses over the whole connection, not in a row, drops at
    // the third, and sends no more.
    QVERIFY(log.contains(QStringLiteral("heartbeat 3 left")));
    QVERIFY(log.contains(QStringLiteral("heartbeat 9 left")));
    QVERIFY2(!log.contains(QStringLiteral("heartbeat 12 left")), qPrintable(log));
    QCOMPARE(notConnected.size(), 1);

    // A new connection starts counting afresh.
    link->open_link();
    QVERIFY(link->isConnected());
}

void tst_printerlink::listAndDelete()
{
    SimProcess sim(nextPrinterAddress());
    QVERIFY(sim.started());
    for (const char *name : {"b.bin", "a.bin", "notes.txt"}) {
        QFile file(sim.file(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto link = connectTo(sim);
    link->list_files();
    // notes.txt is left out, and the names come back in name order rather than in the order they
    // were created.
    QTRY_COMPARE_WITH_TIMEOUT(link->fileList(), (QStringList{"a.bin", "b.bin"}), 5000);

    link->delete_file(QStringLiteral("a.bin"));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(sim.file(QStringLiteral("a.bin"))), 5000);
    link->list_files();
    QTRY_COMPARE_WITH_TIMEOUT(link->fileList(), QStringList{"b.bin"}, 5000);

    // A name leading out of the printer's folder deletes nothing.
    QTemporaryDir outside;
    QFile victim(outside.filePath(QStringLiteral("v.bin")));
    QVERIFY(victim.open(QIODevice::WriteOnly));
    victim.close();
    // Neither a relative name that climbs out with ../ nor an absolute path into the temporary
    // directory may remove the file.
    link->delete_file(QStringLiteral("../") + QDir(outside.path()).dirName() + QStringLiteral("/v.bin"));
    link->delete_file(outside.filePath(QStringLiteral("v.bin")));
    QVERIFY(victim.exists());
}

void tst_printerlink::importRoundTrip()
{
    // --station tells the simulator where to deliver imported files, and the server below listens
    // on exactly that address and port.
    SimProcess sim(nextPrinterAddress(),
                   {QStringLiteral("--station"), kStationAddress + QLatin1Char(':') + QString::number(kStationPort)});
    QVERIFY(sim.started());
    const QByteArray content = pattern(150 * 1024, 5);
    {
        QFile file(sim.file(QStringLiteral("remote.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    File_TcpServer server(kStationAddress, kStationPort);
    QVERIFY(server.listening());
    auto link = connectTo(sim);
    QTemporaryDir cache;
    const QString target = cache.filePath(QStringLiteral("remote.bin"));
    QSignalSpy arrived(link.get(), &TcpClint::open_Netfile);
    link->import_file(target);
    // open_Netfile may already have fired while import_file ran, so the spy is checked before
    // waiting. wait() alone would miss an emission that came before it.
    QVERIFY(arrived.size() == 1 || arrived.wait(10000));
    QCOMPARE(arrived.first().first().toString(), target);
    QCOMPARE(fileBytes(target), content);
    QVERIFY(warnings().isEmpty());
}

void tst_printerlink::readRecordRoundTrip()
{
    SimProcess sim(nextPrinterAddress(),
                   {QStringLiteral("--station"), kStationAddress + QLatin1Char(':') + QString::number(kStationPort),
                    QStringLiteral("--current"), QStringLiteral("cur.bin")});
    QVERIFY(sim.started());
    // A message file begins with its record as a serialised byte array.
    QByteArray record = QByteArray::fromHex("00001120") + pattern(4384, 2);
    {
        QFile file(sim.file(QStringLiteral("cur.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 0x1120 is 4384, the length of the pattern bytes that follow. That matches how
        // QDataStream writes a QByteArray: a 4-byte big-endian length, then the data.
        file.write(record + pattern(6000, 4));
    }
    File_TcpServer server(kStationAddress, kStationPort);
    QVERIFY(server.listening());
    auto link = connectTo(sim);
    QTemporaryDir cache;
    const QString target = cache.filePath(QStringLiteral("storeinfo.bin"));
    QSignalSpy arrived(link.get(), &TcpClint::open_Netfile);
    // Only the record comes back, 4 + 4384 bytes, without the 6000 bytes written after it.
    link->import_info(target);
    QVERIFY(arrived.size() == 1 || arrived.wait(10000));
    QCOMPARE(arrived.first().first().toString(), target);
    QCOMPARE(fileBytes(target), record);
}

void tst_printerlink::importOfMissingFile()
{
    SimProcess sim(nextPrinterAddress());
    QVERIFY(sim.started());
    auto link = connectTo(sim);
    QSignalSpy arrived(link.get(), &TcpClint::open_Netfile);
    // The printer has no such file, so the result is a warning ending in -1 and no open_Netfile.
    link->import_file(QDir::tempPath() + QStringLiteral("/none.bin"));
    QTRY_COMPARE_WITH_TIMEOUT(warnings(), QStringList{sim.address() + QStringLiteral("  File failed to import-1")},
                              5000);
    QCOMPARE(arrived.size(), 0);
}

void tst_printerlink::deliveryCutShort()
{
    // The simulator cuts the delivery short, and the station reports it with the -2 suffix.
    SimProcess sim(nextPrinterAddress(),
                   {QStringLiteral("--station"), kStationAddress + QLatin1Char(':') + QString::number(kStationPort),
                    QStringLiteral("--cut-after"), QStringLiteral("300")});
    QVERIFY(sim.started());
    {
        QFile file(sim.file(QStringLiteral("long.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pattern(20000, 6));
    }
    File_TcpServer server(kStationAddress, kStationPort);
    auto link = connectTo(sim);
    QTemporaryDir cache;
    QSignalSpy arrived(link.get(), &TcpClint::open_Netfile);
    link->import_file(cache.filePath(QStringLiteral("long.bin")));
    QTRY_COMPARE_WITH_TIMEOUT(warnings(), QStringList{sim.address() + QStringLiteral("  File failed to import-2")},
                              5000);
    QCOMPARE(arrived.size(), 0);
    // The server side closes the cut delivery, and whatever was written stays shorter than the
    // full 20000 bytes.
    QTRY_COMPARE(server.connectionCount(), 0);
    QVERIFY(QFileInfo(cache.filePath(QStringLiteral("long.bin"))).size() < 20000);
}

void tst_printerlink::deliveryOutsideFoldersRefused()
{
    SimProcess sim(nextPrinterAddress(),
                   {QStringLiteral("--station"), kStationAddress + QLatin1Char(':') + QString::number(kStationPort)});
    QVERIFY(sim.started());
    {
        QFile file(sim.file(QStringLiteral("evil.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("payload");
    }
    File_TcpServer server(kStationAddress, kStationPort);
    auto link = connectTo(sim);
    // The build tree is neither the temporary directory nor the station's message folder.
    const QString outside = QStringLiteral(CIJ_BIN_DIR "/evil.bin");
    // Removes any leftover of an earlier run, so the existence check below reflects this run only.
    QFile::remove(outside);
    // The second target starts with the temporary directory but climbs out with /../. mid(1) drops
    // the leading slash of CIJ_BIN_DIR so it joins after that.
    const QStringList targets = {outside, QDir::tempPath() + QStringLiteral("/../") +
                                              QStringLiteral(CIJ_BIN_DIR).mid(1) + QStringLiteral("/evil.bin")};
    for (const QString &target : targets) {
        // Cleared for each target, so the warning list holds exactly this attempt's message.
        m_boxes->clear();
        link->import_file(target);
        QTRY_COMPARE_WITH_TIMEOUT(warnings(), QStringList{sim.address() + QStringLiteral("  File failed to import-2")},
                                  5000);
        QVERIFY(!QFile::exists(outside));
    }
}

void tst_printerlink::framesSplitAndJoinedByThePrinter()
{
    // A hand-driven printer: the reply frames arrive cut in two and glued together.
    QTcpServer printer;
    const QString address = nextPrinterAddress();
    // TcpClint connects to port 4010, so this plain QTcpServer plays the printer, and its socket
    // writes the replies by hand.
    QVERIFY(printer.listen(QHostAddress(address), 4010));
    TcpClint link(address);
    // The link is given only the address, so the port it dials is fixed inside TcpClint.
    link.setPausesEnabled(false);
    link.open_link();
    QVERIFY(link.isConnected());
    QTRY_VERIFY(printer.hasPendingConnections());
    QTcpSocket *socket = printer.nextPendingConnection();

    QSignalSpy listed(&link, &TcpClint::file_list_ready);
    QSignalSpy arrived(&link, &TcpClint::open_Netfile);
    const QByteArray list = linkframe::wrap("FNx.bin|~y.bin|~");
    // The first five bytes end inside the payload, so no list may be reported yet.
    socket->write(list.left(5));
    socket->flush();
    QTest::qWait(150);
    QCOMPARE(listed.size(), 0);
    // This sends everything but the last byte, so the end mark is now only half there.
    socket->write(list.mid(5, list.size() - 6));
    socket->flush();
    QTest::qWait(150);
    QCOMPARE(listed.size(), 0);  // the end mark is still incomplete
    // The last byte completes the list frame, and two further frames follow in the same write, so
    // one read must yield three frames.
    socket->write(list.right(1) + linkframe::wrap("IMOK/tmp/\xe4\xb8\xad.bin") + linkframe::wrap("OK"));
    socket->flush();
    QTRY_COMPARE(listed.size(), 1);
    // The FN prefix is dropped and the names are split on |~. The trailing separator leaves an
    // empty last entry.
    QCOMPARE(link.fileList(), (QStringList{"x.bin", "y.bin", ""}));
    QTRY_COMPARE(arrived.size(), 1);
    QCOMPARE(arrived.first().first().toString(), QStringLiteral("/tmp/\u4e2d.bin"));

    socket->write(linkframe::wrap("IMNO"));
    socket->flush();
    // An IMNO reply is reported with the -0 suffix.
    QTRY_COMPARE(warnings(), QStringList{address + QStringLiteral("  File failed to import-0")});
}

void tst_printerlink::twoPrintersAtOnce()
{
    // The connect and disconnect handshakes are shared by every printer; each link still gets its own answer.
    SimProcess first(nextPrinterAddress());
    // The second printer answers 200 ms late, so a can finish before b even though b's download
    // started first. Each Down_ok must still carry its own index.
    SimProcess second(nextPrinterAddress(), {QStringLiteral("--delay"), QStringLiteral("200")});
    QVERIFY(first.started() && second.started());
    auto a = connectTo(first);
    auto b = connectTo(second);
    // A link to an address nobody serves fails on its own, without disturbing the two live links.
    TcpClint nobody(nextPrinterAddress());
    nobody.open_link();
    QVERIFY(a->isConnected() && b->isConnected() && !nobody.isConnected());

    const QString path = message(QStringLiteral("both.bin"), pattern(70000, 8));
    QSignalSpy doneA(a.get(), &TcpClint::Down_ok);
    QSignalSpy doneB(b.get(), &TcpClint::Down_ok);
    b->download(path, 2, true);
    a->download(path, 1, true);
    QVERIFY(doneA.size() == 1 || doneA.wait(10000));
    QVERIFY(doneB.size() == 1 || doneB.wait(10000));
    QCOMPARE(doneA.first().first().toInt(), 1);
    QCOMPARE(doneB.first().first().toInt(), 2);

    a->close_link();
    QVERIFY(!a->isConnected());
    // Closing a must leave b connected and must show no warning.
    QVERIFY(b->isConnected());
    QVERIFY(warnings().isEmpty());
}

void tst_printerlink::emptyAddressReleasesCaller()
{
    // Braces, not parentheses: TcpClint link(QString()) would declare a function rather than an
    // object.
    TcpClint link{QString()};
    QElapsedTimer clock;
    clock.start();
    link.open_link();
    QVERIFY(!link.isConnected());
    // With an empty address, open_link must give up at once, well under two seconds, rather than
    // block its caller.
    QVERIFY(clock.elapsed() < 2000);
}

void tst_printerlink::unreachablePrinter()
{
    TcpClint link(nextPrinterAddress());  // nobody listens there
    QSignalSpy notConnected(&link, &TcpClint::Not_connect);
    link.open_link();
    QVERIFY(!link.isConnected());
    // Not_connect fires exactly once, and QTRY_COMPARE allows it to arrive after open_link
    // returns.
    QTRY_COMPARE(notConnected.size(), 1);
    QVERIFY(warnings().isEmpty());  // the caller decides what to tell
}

void tst_printerlink::printerGoneWhileConnected()
{
    // Held by pointer so the printer can be destroyed mid-test. The address is copied first
    // because sim is gone after reset.
    auto sim = std::make_unique<SimProcess>(nextPrinterAddress());
    QVERIFY(sim->started());
    const QString address = sim->address();
    auto link = connectTo(*sim);
    QVERIFY(link->isConnected());
    QSignalSpy notConnected(link.get(), &TcpClint::Not_connect);
    QSignalSpy closeSignal(link.get(), &TcpClint::close_signal);
    // Destroying the SimProcess ends the printer while the link is idle.
    sim.reset();
    QVERIFY(notConnected.wait(5000));
    QCOMPARE(closeSignal.size(), 1);
    QVERIFY(!link->isConnected());
    QCOMPARE(warnings().size(), 1);
    QVERIFY2(warnings().first().startsWith(address + QStringLiteral("  ")), qPrintable(warnings().first()));
    QVERIFY(warnings().first().endsWith(QStringLiteral("-1")));
    // A vanished peer gives a warning ending in -1, distinct from the Network dropped text of the
    // heartbeat test.
    QVERIFY(!warnings().first().contains(QStringLiteral("Network dropped")));
}

QTEST_MAIN(tst_printerlink)
#include "tst_printerlink.moc"
