// Framing and the file header of the printer link, byte for byte.

#include "link/fileheader.h"
#include "link/linkframe.h"

#include <QDataStream>
#include <QtTest>

class tst_linkframe : public QObject
{
    Q_OBJECT
private slots:
    void extraction_data();
    void extraction();
    void splitAcrossReads();
    void headerOfTenByteFile();
    void headerMatchesDataStreamVersion12();
    void nameStringRejectsMalformed_data();
    void nameStringRejectsMalformed();
};

namespace {
// Builds a frame through the code under test. QByteArray(const char *) stops at the first zero
// byte, so the binary row builds its frame from S and E by hand.
QByteArray frame(const char *payload)
{
    return linkframe::wrap(QByteArray(payload));
}
// S and E are the two-byte start and end marks. Rows that need a lone mark or an unterminated
// frame build their input from them directly.
const QByteArray S("\x01\x0A", 2);
const QByteArray E("\x0D\x04", 2);
} // namespace

void tst_linkframe::extraction_data()
{
    // Each row gives the raw buffer, the payloads takeFrames must return in order, and the bytes
    // it must leave behind for the next read.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QList<QByteArray>>("payloads");
    QTest::addColumn<QByteArray>("left");

    QTest::newRow("one frame") << frame("OK") << QList<QByteArray>{"OK"} << QByteArray();
    QTest::newRow("two frames in one read") << frame("SFY") + frame("OPOK") << QList<QByteArray>{"SFY", "OPOK"}
                                            << QByteArray();
    QTest::newRow("empty payload") << S + E << QList<QByteArray>{""} << QByteArray();
    // Anything before the first start mark is discarded, even a complete end mark, rather than
    // closing an empty frame.
    QTest::newRow("garbage and end mark before the start is dropped")
        << QByteArray("junk") + E + frame("OK") << QList<QByteArray>{"OK"} << QByteArray();
    QTest::newRow("no start mark stays buffered") << QByteArray("abc") << QList<QByteArray>{} << QByteArray("abc");
    // An open frame is kept whole, start mark included, so a later read can complete it.
    QTest::newRow("start without end stays") << S + "OPO" << QList<QByteArray>{} << S + "OPO";
    QTest::newRow("frame then partial frame") << frame("OK") + S + "MD5" << QList<QByteArray>{"OK"} << S + "MD5";
    QTest::newRow("stray end mark between frames")
        << frame("A") + QByteArray("xx") + E + frame("B") << QList<QByteArray>{"A", "B"} << QByteArray();
    // The explicit length 3 keeps the zero byte. Together with 0xff it shows that framing does not
    // stop at zero or treat the payload as text.
    QTest::newRow("binary payload") << S + QByteArray("\x00\x01\xff", 3) + E
                                    << QList<QByteArray>{QByteArray("\x00\x01\xff", 3)} << QByteArray();
}

void tst_linkframe::extraction()
{
    QFETCH(QByteArray, input);
    QFETCH(QList<QByteArray>, payloads);
    QFETCH(QByteArray, left);
    // takeFrames edits its argument, so the fetched input is copied first and the copy is then
    // compared with the leftover column.
    QByteArray buffer = input;
    QCOMPARE(linkframe::takeFrames(buffer), payloads);
    QCOMPARE(buffer, left);
}

void tst_linkframe::splitAcrossReads()
{
    // Fed one byte at a time, each frame comes out exactly once, when its end mark is complete.
    const QByteArray stream = frame("FNa.bin|~b.bin") + frame("OK");
    QByteArray buffer;
    QList<QByteArray> seen;
    QList<int> at;
    for (int i = 0; i < stream.size(); ++i) {
        buffer += stream.at(i);
        const QList<QByteArray> got = linkframe::takeFrames(buffer);
        for (const QByteArray &payload : got) {
            seen << payload;
            at << i;
        }
    }
    QCOMPARE(seen, (QList<QByteArray>{"FNa.bin|~b.bin", "OK"}));
    // at holds the index of the byte that completed each frame: first the last byte of the first
    // frame, then the last byte of the whole stream.
    QCOMPARE(at, (QList<int>{int(frame("FNa.bin|~b.bin").size()) - 1, int(stream.size()) - 1}));
    QVERIFY(buffer.isEmpty());
}

void tst_linkframe::headerOfTenByteFile()
{
    const QByteArray md5 = fileheader::md5Hex("0123456789");
    const QString text = fileheader::stationNameText(QStringLiteral("a.bin"), md5, "0");
    // 38 counts the five characters of a.bin, the digest text and the trailing '0' that the final
    // check finds at the end.
    QCOMPARE(text.size(), 38);
    const QByteArray header = fileheader::build(text, 10);
    QCOMPARE(header.size(), 96);

    QByteArray expected;
    expected += QByteArray::fromHex("000000000000006a");  // 106 = 20 + 76 + 10
    expected += QByteArray::fromHex("0000000000000050");  // 80 = 4 + 76
    expected += QByteArray::fromHex("0000004c");          // 76 bytes of UTF-16
    // Each UTF-16 unit goes high byte first, which is the big-endian order QDataStream uses for a
    // QString.
    for (const QChar c : text) {
        expected += char(c.unicode() >> 8);
        expected += char(c.unicode() & 0xff);
    }
    QCOMPARE(header, expected);
    QVERIFY(text.endsWith(QString::fromLatin1(md5) + QLatin1Char('0')));
}

void tst_linkframe::headerMatchesDataStreamVersion12()
{
    // A reader at version 12 gets the three values back, with a non-ASCII name.
    const QString text = QStringLiteral("B\u00e4r\u4e2d.bin") + QStringLiteral("d41d8cd98f00b204e9800998ecf8427e1");
    const QByteArray header = fileheader::build(text, 12345);
    // Reading with a stock QDataStream, rather than the module's own reader, shows that the layout
    // is two qint64 fields and a QString as version 12 writes them.
    QDataStream in(header);
    in.setVersion(12);
    qint64 total = 0;
    qint64 nameBlock = 0;
    QString name;
    in >> total >> nameBlock >> name;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(name, text);
    QCOMPARE(nameBlock, qint64(4 + 2 * text.size()));
    QCOMPARE(total, qint64(header.size()) + 12345);
    QVERIFY(in.atEnd());

    QString back;
    qint64 consumed = 0;
    // mid(16) skips the two qint64 fields. consumed must equal the name block: 4 bytes of length
    // plus 2 per character.
    QVERIFY(fileheader::readNameString(header.mid(16), &back, &consumed));
    QCOMPARE(back, text);
    QCOMPARE(consumed, nameBlock);
}

void tst_linkframe::nameStringRejectsMalformed_data()
{
    QTest::addColumn<QByteArray>("data");
    // Two bytes cannot hold the 4-byte length.
    QTest::newRow("too short") << QByteArray::fromHex("0000");
    // A length of 10 announces ten bytes, but only two follow.
    QTest::newRow("count beyond data") << QByteArray::fromHex("0000000a0041");
    // Three bytes is not a whole number of UTF-16 units.
    QTest::newRow("odd count") << QByteArray::fromHex("00000003004100");
    // All ones is the length QDataStream writes for a null QString, and the reader must not accept
    // it as a name.
    QTest::newRow("null string") << QByteArray::fromHex("ffffffff");
}

void tst_linkframe::nameStringRejectsMalformed()
{
    QFETCH(QByteArray, data);
    QString text;
    qint64 consumed = 0;
    QVERIFY(!fileheader::readNameString(data, &text, &consumed));
}

QTEST_GUILESS_MAIN(tst_linkframe)
#include "tst_linkframe.moc"
