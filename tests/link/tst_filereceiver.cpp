// The receiving side of a delivery: header steps, verdicts, and where a
// printer may (not) write.

#include "link/deliverypath.h"
#include "link/fileheader.h"
#include "link/filereceiver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_filereceiver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void wholeDeliveryInOneRead();
    void headerInSeparateSegments();
    void replacesExistingFile();
    void emptyDigestAnswersMd5No();
    void extraBytesAreIgnored();
    void refusedTargets_data();
    void refusedTargets();
    void refusedSizes_data();
    void refusedSizes();
    void symlinkInsideRootLeadingOut();

private:
    // The only allowed root is m_allowed, with the receiver's default size limit.
    FileReceiver::Limits limits() const { return {{m_allowed.path()}, FileReceiver::kDefaultMaxFileSize}; }
    // The digest text is appended to the target path inside the header, and the content size is
    // passed separately; the body follows the header directly.
    QByteArray delivery(const QString &path, const QByteArray &content, const QByteArray &digest) const
    {
        return fileheader::build(path + QString::fromLatin1(digest), content.size()) + content;
    }
    QByteArray readAll(const QString &path) const
    {
        QFile file(path);
        // A fixed marker instead of an empty array, so that a missing file never equals expected
        // empty content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_allowed;
    QTemporaryDir m_outside;
};

// Runs before each test function and each data row, so files and links from earlier cases cannot
// affect later checks.
void tst_filereceiver::init()
{
    QDir(m_allowed.path()).removeRecursively();
    QDir().mkpath(m_allowed.path());
    QDir(m_outside.path()).removeRecursively();
    QDir().mkpath(m_outside.path());
}

void tst_filereceiver::wholeDeliveryInOneRead()
{
    const QByteArray content = "message file bytes";
    FileReceiver receiver(limits());
    const QString target = m_allowed.filePath(QStringLiteral("m1.bin"));
    QCOMPARE(receiver.receive(delivery(target, content, fileheader::md5Hex(content))),
             QList<QByteArray>{"MD5OK"});
    QVERIFY(receiver.finished());
    QCOMPARE(readAll(target), content);
}

void tst_filereceiver::headerInSeparateSegments()
{
    const QByteArray content(70000, 'x');
    const QString target = m_allowed.filePath(QStringLiteral("storeinfo.bin"));
    const QByteArray stream = delivery(target, content, fileheader::md5Hex(content));
    FileReceiver receiver(limits());
    // Sizes first, then the name, then the body in pieces.
    QCOMPARE(receiver.receive(stream.left(16)), QList<QByteArray>{"error"});
    // The header size is the whole stream minus the body, that is, the 16 size bytes plus the name
    // block.
    const int headerSize = int(stream.size() - content.size());
    QCOMPARE(receiver.receive(stream.mid(16, headerSize - 16)), QList<QByteArray>{});
    // A partial body produces no verdict and leaves the receiver unfinished.
    QCOMPARE(receiver.receive(stream.mid(headerSize, 1000)), QList<QByteArray>{});
    QVERIFY(!receiver.finished());
    QCOMPARE(receiver.receive(stream.mid(headerSize + 1000)), QList<QByteArray>{"MD5OK"});
    QCOMPARE(readAll(target), content);
}

void tst_filereceiver::replacesExistingFile()
{
    const QString target = m_allowed.filePath(QStringLiteral("old.bin"));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'o'));
    }
    FileReceiver receiver(limits());
    // The old 5000-byte file becomes exactly three bytes, so no tail of the old content remains.
    QCOMPARE(receiver.receive(delivery(target, "new", fileheader::md5Hex("new"))), QList<QByteArray>{"MD5OK"});
    QCOMPARE(readAll(target), QByteArray("new"));
}

void tst_filereceiver::emptyDigestAnswersMd5No()
{
    const QString target = m_allowed.filePath(QStringLiteral("nodigest.bin"));
    FileReceiver receiver(limits());
    // An empty digest gets MD5NO, but the file is still written.
    QCOMPARE(receiver.receive(delivery(target, "abc", QByteArray())), QList<QByteArray>{"MD5NO"});
    QCOMPARE(readAll(target), QByteArray("abc"));  // a mismatch keeps what arrived
}

void tst_filereceiver::extraBytesAreIgnored()
{
    const QString target = m_allowed.filePath(QStringLiteral("extra.bin"));
    FileReceiver receiver(limits());
    // Bytes past the declared size are dropped. After the verdict, later input produces no answers
    // at all.
    QCOMPARE(receiver.receive(delivery(target, "abc", fileheader::md5Hex("abc")) + "surplus"),
             QList<QByteArray>{"MD5OK"});
    QCOMPARE(receiver.receive("more"), QList<QByteArray>{});
    QCOMPARE(readAll(target), QByteArray("abc"));
}

void tst_filereceiver::refusedTargets_data()
{
    QTest::addColumn<QString>("path");
    // Every row must be refused. The "prefix of the root" row is a sibling folder whose name
    // starts with the root's name. The .txt row is refused, while .bin names inside the root are
    // accepted in the other tests.
    QTest::newRow("other folder") << m_outside.filePath(QStringLiteral("x.bin"));
    QTest::newRow("dot-dot out") << m_allowed.path() + QStringLiteral("/../") + QDir(m_outside.path()).dirName() +
                                        QStringLiteral("/x.bin");
    QTest::newRow("backslashes out") << QString(m_allowed.path() + QStringLiteral("\\..\\") +
                                                QDir(m_outside.path()).dirName() + QStringLiteral("\\x.bin"));
    QTest::newRow("relative") << QStringLiteral("x.bin");
    QTest::newRow("drive letter") << QStringLiteral("C:/temp/x.bin");
    QTest::newRow("missing folder") << m_allowed.filePath(QStringLiteral("no/such/x.bin"));
    QTest::newRow("prefix of the root") << m_allowed.path() + QStringLiteral("x/y.bin");
    QTest::newRow("no extension") << m_allowed.filePath(QStringLiteral("x.txt"));
}

void tst_filereceiver::refusedTargets()
{
    QFETCH(QString, path);
    FileReceiver receiver(limits());
    // The first refusal answers "error". After that refused() stays set, a repeated delivery gets
    // no answer, and nothing is ever written to m_outside.
    QCOMPARE(receiver.receive(delivery(path, "abc", fileheader::md5Hex("abc"))), QList<QByteArray>{"error"});
    QVERIFY(receiver.refused());
    QCOMPARE(receiver.receive(delivery(path, "abc", fileheader::md5Hex("abc"))), QList<QByteArray>{});
    QVERIFY(QDir(m_outside.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void tst_filereceiver::refusedSizes_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("nameBlock");
    // A name block of 0 marks this row; refusedSizes replaces both values.
    QTest::newRow("beyond a message file") << qint64(1) << qint64(0);  // patched below
    QTest::newRow("negative total") << qint64(-5) << qint64(40);
    QTest::newRow("total below the header") << qint64(30) << qint64(40);
    QTest::newRow("huge name block") << qint64(1 << 20) << qint64(1 << 19);
    QTest::newRow("negative name block") << qint64(100) << qint64(-8);
    QTest::newRow("sizes that overflow") << qint64(4156734150187921311) << qint64(-5787213827046133841);
}

void tst_filereceiver::refusedSizes()
{
    QFETCH(qint64, total);
    QFETCH(qint64, nameBlock);
    if (nameBlock == 0) {
        // The name block becomes 44 and the total 16 + 44 + kDefaultMaxFileSize + 1, so the body
        // would be one byte over the limit.
        nameBlock = 4 + 2 * 20;
        total = 16 + nameBlock + FileReceiver::kDefaultMaxFileSize + 1;
    }
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    // QDataStream writes each qint64 as eight big-endian bytes, so the receiver gets only the
    // 16-byte size header.
    out << total << nameBlock;
    FileReceiver receiver(limits());
    QCOMPARE(receiver.receive(header), QList<QByteArray>{"error"});
    QVERIFY(receiver.refused());
}

void tst_filereceiver::symlinkInsideRootLeadingOut()
{
    const QString link = m_allowed.filePath(QStringLiteral("out"));
    QVERIFY(QFile::link(m_outside.path(), link));
    // A folder link inside the root that leads outside makes resolve return an empty string.
    QCOMPARE(deliverypath::resolve(link + QStringLiteral("/x.bin"), {m_allowed.path()}), QString());

    // A file name that is a link to a file outside is replaced, never written through.
    const QString victim = m_outside.filePath(QStringLiteral("victim.bin"));
    {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    const QString fileLink = m_allowed.filePath(QStringLiteral("f.bin"));
    QVERIFY(QFile::link(victim, fileLink));
    FileReceiver receiver(limits());
    // The link f.bin is replaced by a regular file, so the file it pointed to keeps "keep" and the
    // new content lands in the root.
    QCOMPARE(receiver.receive(delivery(fileLink, "new", fileheader::md5Hex("new"))), QList<QByteArray>{"MD5OK"});
    QCOMPARE(readAll(victim), QByteArray("keep"));
    QVERIFY(!QFileInfo(fileLink).isSymLink());
    QCOMPARE(readAll(fileLink), QByteArray("new"));
}

QTEST_GUILESS_MAIN(tst_filereceiver)
#include "tst_filereceiver.moc"
