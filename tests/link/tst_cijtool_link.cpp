// cijtool's printer subcommands against printer-sim: exit codes, messages
// and the files that arrive.

#include "simprocess.h"

#include "link/fileheader.h"
#include "support/testbase.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString nextPrinterAddress()
{
    static int host = 100;
    return QStringLiteral("127.0.7.%1").arg(host++);
}

// Result of one cijtool run; code stays -1 unless a run fills it, and both streams are decoded as
// UTF-8.
struct Run
{
    int code = -1;
    QString out;
    QString err;
};
} // namespace

class tst_cijtool_link : public QObject
{
    Q_OBJECT
private slots:
    void sendAndOpen();
    void sendOverwriteModes_data();
    void sendOverwriteModes();
    void sendFailures_data();
    void sendFailures();
    void listAndDelete();
    void importAndReadRecord();
    void importFailures();
    void usageErrors_data();
    void usageErrors();

private:
    Run cijtool(const QStringList &arguments, const QByteArray &input = QByteArray());
    QString writeFile(const QString &name, const QByteArray &content);

    // One folder shared by all test functions of this object: it is cijtool's --base-dir and holds
    // the files that writeFile creates.
    QTemporaryDir m_work;
};

// Every run gets --base-dir pointing at m_work before the test's own arguments; input is what the
// ask-mode rows use to answer the overwrite question.
Run tst_cijtool_link::cijtool(const QStringList &arguments, const QByteArray &input)
{
    const ProgramRun finished = runBuiltProgram(
        QStringLiteral("cijtool"), QStringList{QStringLiteral("--base-dir"), m_work.path()} + arguments, input);
    return {finished.exitCode, QString::fromUtf8(finished.out), QString::fromUtf8(finished.err)};
}

// Creates missing parent folders first. If the open fails, the path is still returned, so the
// failure surfaces later as a missing or empty file.
QString tst_cijtool_link::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_work.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

void tst_cijtool_link::sendAndOpen()
{
    SimProcess sim(nextPrinterAddress());
    QVERIFY(sim.started());
    // The 300 KiB body is filled so that byte i is i*13 plus i>>10, truncated to a char. For
    // example, i = 1025 gives 13325 + 1 = 13326, which is stored as 14. The i>>10 term shifts the
    // 256-byte cycle once per KiB, so a reordered or dropped chunk changes the comparison.
    QByteArray content(300 * 1024, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 13 + (i >> 10));
    const QString path = writeFile(QStringLiteral("line3.bin"), content);
    const Run run = cijtool({QStringLiteral("send"), path, QStringLiteral("--printer"), sim.address(),
                             QStringLiteral("--open")});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QVERIFY(run.out.contains(QStringLiteral("sent and opened line3.bin")));
    // Progress is reported on stderr, and the run must have reached 100%.
    QVERIFY2(run.err.contains(QStringLiteral("sending line3.bin: 100%")), qPrintable(run.err));
    // The simulator logs the open on its own schedule, so the test waits for that line before
    // reading the arrived file.
    QVERIFY(sim.waitForOutput(QStringLiteral("opened line3.bin")));
    QFile arrived(sim.file(QStringLiteral("line3.bin")));
    QVERIFY(arrived.open(QIODevice::ReadOnly));
    QCOMPARE(arrived.readAll(), content);
}

void tst_cijtool_link::sendOverwriteModes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("after");
    // Each row checks an overwrite choice. With "yes" the printer ends with "new" and the exit
    // code is 0. A refusal leaves "old" and exits with 3. Rows with no option behave like ask: "y"
    // on input overwrites, and no answer at all counts as a refusal.
    QTest::newRow("yes") << QStringList{"--overwrite", "yes"} << QByteArray() << 0 << QByteArray("new");
    QTest::newRow("no") << QStringList{"--overwrite", "no"} << QByteArray() << 3 << QByteArray("old");
    QTest::newRow("ask, answered y") << QStringList{} << QByteArray("y\n") << 0 << QByteArray("new");
    QTest::newRow("ask, answered n") << QStringList{"--overwrite", "ask"} << QByteArray("n\n") << 3
                                     << QByteArray("old");
    QTest::newRow("ask, no answer") << QStringList{} << QByteArray() << 3 << QByteArray("old");
}

void tst_cijtool_link::sendOverwriteModes()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, after);
    SimProcess sim(nextPrinterAddress());
    QVERIFY(sim.started());
    {
        // The printer's folder is seeded with "old" before the send; the inner scope closes the
        // file so it is complete before cijtool runs.
        QFile old(sim.file(QStringLiteral("m.bin")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QString path = writeFile(QStringLiteral("m.bin"), "new");
    const Run run = cijtool(QStringList{QStringLiteral("send"), path, QStringLiteral("--printer"), sim.address()} +
                                options,
                            input);
    QVERIFY2(run.code == code, qPrintable(run.err));
    // The refusal message is checked only for the rows that expect exit code 3.
    if (code == 3)
        QVERIFY(run.err.contains(QStringLiteral("m.bin exists on the printer and was not overwritten")));
    QFile file(sim.file(QStringLiteral("m.bin")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
}

void tst_cijtool_link::sendFailures_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<bool>("simRunning");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    // In each row, the simulator options make one step fail, and the expected text must appear
    // somewhere in stderr. The "no printer" row starts the simulator and then stops it, so nothing
    // listens on its address. The "missing file" row names a file that writeFile never created.
    QTest::newRow("three MD5NO") << QStringList{"--md5no", "3"} << true << "a.bin" << "  File download failed";
    QTest::newRow("open refused") << QStringList{"--refuse-open"} << true << "a.bin" << "  File failed to open";
    QTest::newRow("cut transfer") << QStringList{"--cut-after", "500"} << true << "a.bin" << "-2";
    QTest::newRow("no printer") << QStringList{} << false << "a.bin" << "cannot connect to the printer at";
    QTest::newRow("missing file") << QStringList{} << true << "nothere.bin" << "cannot read";
}

void tst_cijtool_link::sendFailures()
{
    QFETCH(QStringList, simOptions);
    QFETCH(bool, simRunning);
    QFETCH(QString, file);
    QFETCH(QString, message);
    SimProcess sim(nextPrinterAddress(), simOptions);
    QVERIFY(sim.started());
    // The simulator has to start before it is stopped, so the row fails loudly if the address
    // could not be used at all.
    if (!simRunning)
        sim.stop();
    writeFile(QStringLiteral("a.bin"), QByteArray(5000, 'a'));
    const Run run = cijtool({QStringLiteral("send"), m_work.filePath(file), QStringLiteral("--printer"), sim.address(),
                             QStringLiteral("--open"), QStringLiteral("--timeout"), QStringLiteral("10")});
    // All of these failures exit with 1, which is distinct from 3 (not overwritten) and 2 (usage
    // errors).
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void tst_cijtool_link::listAndDelete()
{
    SimProcess sim(nextPrinterAddress());
    QVERIFY(sim.started());
    // Empty files are created directly in the printer's folder, without going through cijtool.
    for (const char *name : {"one.bin", "two.bin"}) {
        QFile file(sim.file(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Run run = cijtool({QStringLiteral("list"), QStringLiteral("--printer"), sim.address(), QStringLiteral("--json")});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    // With --json the listing is one JSON array, here in the order one.bin, two.bin.
    QCOMPARE(run.out.trimmed(), QStringLiteral("[\"one.bin\",\"two.bin\"]"));

    run = cijtool({QStringLiteral("delete"), QStringLiteral("one.bin"), QStringLiteral("--printer"), sim.address()});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QVERIFY(!QFile::exists(sim.file(QStringLiteral("one.bin"))));

    // Deleting the same name a second time fails with code 1 and reports that the file is absent.
    run = cijtool({QStringLiteral("delete"), QStringLiteral("one.bin"), QStringLiteral("--printer"), sim.address()});
    QCOMPARE(run.code, 1);
    QVERIFY(run.err.contains(QStringLiteral("one.bin is not on the printer")));

    run = cijtool({QStringLiteral("list"), QStringLiteral("--printer"), sim.address()});
    // Without --json the listing is one name per line, so only two.bin is left.
    QCOMPARE(run.out, QStringLiteral("two.bin\n"));
}

void tst_cijtool_link::importAndReadRecord()
{
    // The same address is passed to the simulator as --station and to cijtool as --listen, so
    // deliveries from the printer reach this run of cijtool.
    const QString station = QStringLiteral("127.0.7.2:4720");
    SimProcess sim(nextPrinterAddress(), {QStringLiteral("--station"), station});
    QVERIFY(sim.started());
    // The message starts with four bytes 00 00 11 20, which is 4384 read as a big-endian number,
    // followed by 4384 'r' bytes and then 3000 'm' bytes. The record is the first 4 + 4384 = 4388
    // bytes, which is what the check at the end expects.
    QByteArray message = QByteArray::fromHex("00001120") + QByteArray(4384, 'r') + QByteArray(3000, 'm');
    {
        QFile file(sim.file(QStringLiteral("job.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(message);
    }
    const QString to = m_work.filePath(QStringLiteral("imported"));
    // The import names "job" and the file arrives as job.bin under the --to folder.
    Run run = cijtool({QStringLiteral("import"), QStringLiteral("job"), QStringLiteral("--printer"), sim.address(),
                       QStringLiteral("--to"), to, QStringLiteral("--listen"), station});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QFile imported(to + QStringLiteral("/job.bin"));
    QVERIFY(imported.open(QIODevice::ReadOnly));
    QCOMPARE(imported.readAll(), message);

    // The record of the message the printer has open.
    run = cijtool({QStringLiteral("send"), imported.fileName(), QStringLiteral("--printer"), sim.address(),
                   QStringLiteral("--open"), QStringLiteral("--overwrite"), QStringLiteral("yes")});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    const QString record = m_work.filePath(QStringLiteral("rec/storeinfo.bin"));
    run = cijtool({QStringLiteral("read-record"), QStringLiteral("--printer"), sim.address(), QStringLiteral("--to"),
                   record, QStringLiteral("--listen"), station});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QFile recordFile(record);
    QVERIFY(recordFile.open(QIODevice::ReadOnly));
    QCOMPARE(recordFile.readAll(), message.left(4388));
}

void tst_cijtool_link::importFailures()
{
    const QString station = QStringLiteral("127.0.7.3:4720");
    SimProcess sim(nextPrinterAddress(), {QStringLiteral("--station"), station});
    QVERIFY(sim.started());
    // ghost.bin was never put in the printer's folder.
    Run run = cijtool({QStringLiteral("import"), QStringLiteral("ghost.bin"), QStringLiteral("--printer"),
                       sim.address(), QStringLiteral("--to"), m_work.path(), QStringLiteral("--listen"), station});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(QStringLiteral("File failed to import-1")), qPrintable(run.err));

    // No current message: the printer has no record to deliver.
    run = cijtool({QStringLiteral("read-record"), QStringLiteral("--printer"), sim.address(), QStringLiteral("--to"),
                   m_work.filePath(QStringLiteral("r.bin")), QStringLiteral("--listen"), station});
    QCOMPARE(run.code, 1);
    // A failed read-record leaves no file behind at the --to path.
    QVERIFY(!QFile::exists(m_work.filePath(QStringLiteral("r.bin"))));

    // The receiving port is taken.
    QTcpServer taken;
    // The test holds port 4721 on the station host itself, one above the station port, so cijtool
    // cannot listen there.
    QVERIFY(taken.listen(QHostAddress(QStringLiteral("127.0.7.3")), 4721));
    run = cijtool({QStringLiteral("import"), QStringLiteral("x.bin"), QStringLiteral("--printer"), sim.address(),
                   QStringLiteral("--to"), m_work.path(), QStringLiteral("--listen"), QStringLiteral("127.0.7.3:4721")});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(QStringLiteral("cannot receive files on 127.0.7.3:4721")), qPrintable(run.err));
}

void tst_cijtool_link::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Every row must exit with code 2 and a message prefixed with "cijtool: ". The rows cover a
    // missing --printer, an unknown overwrite mode, a port that is not a number, a name with a
    // path in it, an import without --to, and --listen with no port.
    QTest::newRow("send without printer") << QStringList{"send", "a.bin"};
    QTest::newRow("send bad overwrite") << QStringList{"send", "a.bin", "--printer", "127.0.7.9", "--overwrite", "x"};
    QTest::newRow("bad port") << QStringList{"list", "--printer", "127.0.7.9:http"};
    QTest::newRow("import path as name") << QStringList{"import", "../a.bin", "--printer", "127.0.7.9", "--to", "d"};
    QTest::newRow("import without --to") << QStringList{"import", "a.bin", "--printer", "127.0.7.9"};
    QTest::newRow("listen without port") << QStringList{"read-record", "--printer", "127.0.7.9", "--to", "f",
                                                        "--listen", "127.0.0.1"};
}

void tst_cijtool_link::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run run = cijtool(arguments);
    QCOMPARE(run.code, 2);
    QVERIFY(run.err.contains(QStringLiteral("cijtool: ")));
}

QTEST_GUILESS_MAIN(tst_cijtool_link)
#include "tst_cijtool_link.moc"
