// cijtool msg: info, build and render as a script on a production line uses them.

#include "files/messagefileformat.h"
#include "messagesamples.h"
#include "support/testbase.h"

#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Run = ProgramRun;

// Runs the built cijtool with these arguments and returns its ProgramRun, whose exitCode, out and
// err the tests check. Every test below starts the tool through here.
Run cijtool(const QStringList &arguments)
{
    return runBuiltProgram(QStringLiteral("cijtool"), arguments);
}

// Lowercase hex digest, so it compares directly with the md5 string that info --json reports. An
// unreadable file gives an empty array, which matches no real digest.
QByteArray md5(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()
               : QByteArray();
}

// Truncates any earlier content. If the file cannot be opened, QVERIFY fails the running test and
// nothing is written.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Runs msg info with --json and parses stdout. A non-zero exit gives an empty object, so later
// lookups yield default values and the comparisons fail, instead of parsing an error text as JSON.
QJsonObject info(const QString &path)
{
    const Run run = cijtool({QStringLiteral("msg"), QStringLiteral("info"), path, QStringLiteral("--json")});
    if (run.exitCode != 0) return QJsonObject();
    return QJsonDocument::fromJson(run.out).object();
}
} // namespace

class CijtoolMsgTest : public QObject
{
    Q_OBJECT
private slots:
    // Builds example.json into a binary and checks what info reports about it: the file's own md5,
    // seven fields in order with their kinds, the Chinese text field's details, the picture's byte
    // count, a date text filled in, the single counter's current value and the print block's
    // d_font.
    void buildThenInfo()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("example.bin"));
        const Run build =
            cijtool({QStringLiteral("msg"), QStringLiteral("build"),
                     testDataPath(QStringLiteral("files/example.json")), QStringLiteral("-o"), file});
        QCOMPARE(build.exitCode, 0);
        const QJsonObject description = info(file);
        QCOMPARE(description.value(QStringLiteral("file")).toObject().value(QStringLiteral("md5")).toString(),
                 QString::fromLatin1(md5(file)));
        const QJsonArray fields = description.value(QStringLiteral("fields")).toArray();
        QCOMPARE(fields.size(), 7);
        QStringList kinds;
        for (const QJsonValue &field : fields)
            kinds << field.toObject().value(QStringLiteral("kind")).toString();
        QCOMPARE(kinds, (QStringList{"text", "text", "counter", "datetime", "shift", "text", "bitmap"}));
        const QJsonObject chinese = fields.at(5).toObject();
        QCOMPARE(chinese.value(QStringLiteral("characters")).toString(), QStringLiteral("生产日期"));
        QCOMPARE(chinese.value(QStringLiteral("dotY")).toInt(), 16);
        QCOMPARE(chinese.value(QStringLiteral("y")).toInt(), 144);
        QCOMPARE(fields.at(6)
                     .toObject()
                     .value(QStringLiteral("picture"))
                     .toObject()
                     .value(QStringLiteral("bytes"))
                     .toInt(),
                 16 * 8 * 4);
        // Imaging filled in what the description left open: the date the field showed.
        QVERIFY(!fields.at(3).toObject().value(QStringLiteral("text")).toString().isEmpty());
        const QJsonArray counters = description.value(QStringLiteral("counters")).toArray();
        QCOMPARE(counters.size(), 1);
        QCOMPARE(counters.at(0).toObject().value(QStringLiteral("current")).toInt(), 41);
        QCOMPARE(
            description.value(QStringLiteral("print")).toObject().value(QStringLiteral("d_font")).toInt(),
            14);
    }

    // info output fed to build gives back the same file.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Both rows are encoded in process by MessageFileFormat::encode, so the binary the tool
        // reads does not come from its own build step. One row carries every field kind, the other
        // a single text field with a valid print block.
        QTest::newRow("every kind") << MessageFileFormat::encode(samples::everyKind());
        MessageContent one;
        one.storeinfo.print = samples::validPrint();
        one.fields << samples::textField(QStringLiteral("ABC"));
        QTest::newRow("one text field") << MessageFileFormat::encode(one);
    }
    void roundTrip()
    {
        // Writes the bytes to disk, describes them with info --json and builds a new binary from
        // that description. The test then requires the same md5, so every member the format keeps
        // has to survive the trip through JSON.
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString original = dir.filePath(QStringLiteral("original.bin"));
        writeAll(original, file);
        const Run described =
            cijtool({QStringLiteral("msg"), QStringLiteral("info"), original, QStringLiteral("--json")});
        QCOMPARE(described.exitCode, 0);
        const QString json = dir.filePath(QStringLiteral("message.json"));
        writeAll(json, described.out);
        const QString rebuilt = dir.filePath(QStringLiteral("rebuilt.bin"));
        const Run build =
            cijtool({QStringLiteral("msg"), QStringLiteral("build"), json, QStringLiteral("-o"), rebuilt});
        // On failure, the last 400 bytes of stderr become the message, which shows why build
        // refused the description.
        QVERIFY2(build.exitCode == 0, build.err.right(400).constData());
        QCOMPARE(md5(rebuilt), md5(original));
    }

    void damagedFileIsRefused()
    {
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("bad.bin"));
        // The first 8000 bytes of a valid encoding. Both actions must refuse it with exit code 1,
        // print nothing on stdout and write a File failed message on stderr.
        writeAll(bad, MessageFileFormat::encode(samples::everyKind()).left(8000));
        for (const QString &action : {QStringLiteral("info"), QStringLiteral("render")}) {
            QStringList arguments{QStringLiteral("msg"), action, bad};
            // info takes --json; render takes --png with a target inside the temporary folder.
            arguments << (action == QLatin1String("info")
                              ? QStringList{QStringLiteral("--json")}
                              : QStringList{QStringLiteral("--png"), dir.filePath("x.png")});
            const Run run = cijtool(arguments);
            QCOMPARE(run.exitCode, 1);
            QVERIFY(run.out.isEmpty());
            QVERIFY(run.err.contains("File failed"));
        }
        // render must not leave a PNG behind for a file it refused.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.png"))));
        // A path with no file behind it is refused with the same exit code.
        const Run missing =
            cijtool({QStringLiteral("msg"), QStringLiteral("info"), dir.filePath("none.bin")});
        QCOMPARE(missing.exitCode, 1);
    }

    void badDescriptionWritesNothing_data()
    {
        // Each row is a description that build must refuse: broken JSON, an unknown kind, counter
        // 11, a print block with gd_count 0, a picture whose pixel data does not fit its size, a
        // raw block of the wrong size, and numbers of the wrong type or beyond what their member
        // or a byte can hold.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not JSON") << QByteArray("{fields:");
        QTest::newRow("unknown kind")
            << QByteArray(R"({"print":{"gd_count":1},"fields":[{"kind":"sticker"}]})");
        QTest::newRow("counter 11") << QByteArray(
            R"({"print":{"gd_count":1},"fields":[{"kind":"counter","index":11}]})");
        QTest::newRow("print block the editor refuses")
            << QByteArray(R"({"print":{"gd_count":0},"fields":[{"kind":"text"}]})");
        QTest::newRow("picture of the wrong size") << QByteArray(
            R"({"print":{"gd_count":1},"fields":[{"kind":"bitmap","picture":{"width":2,"height":2,"argb":"AAAA"}}]})");
        QTest::newRow("raw block of the wrong size")
            << QByteArray(R"({"raw":{"storeinfo":"AAAA"},"fields":[]})");
        QTest::newRow("text for a number") << QByteArray(R"({"print":{"gd_count":"one"},"fields":[]})");
        QTest::newRow("number beyond its member") << QByteArray(R"({"print":{"gd_count":1e20},"fields":[]})");
        QTest::newRow("byte beyond 255")
            << QByteArray(R"({"print":{"gd_count":1},"counters":[{"number":1,"recall":300}],"fields":[]})");
        QTest::newRow("width factor 1e300") << QByteArray(
            R"({"print":{"gd_count":1},"fields":[{"kind":"text","font":{"widthFactor":1e300}}]})");
    }
    void badDescriptionWritesNothing()
    {
        QFETCH(QByteArray, json);
        QTemporaryDir dir;
        writeAll(dir.filePath(QStringLiteral("m.json")), json);
        const QString out = dir.filePath(QStringLiteral("m.bin"));
        const Run run =
            cijtool({QStringLiteral("msg"), QStringLiteral("build"), dir.filePath("m.json"), "-o", out});
        // Besides exit code 1, the output path must not exist, so a refused build leaves no
        // partial file.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists(out));
    }

    // Builds example.json and renders it to PNG, then probes single pixels. The probes treat each
    // dot as a 9-pixel cell and sample 4 pixels into it, so pixel (13, 4) lies in dot column 1.
    void render()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("example.bin"));
        QCOMPARE(cijtool({QStringLiteral("msg"), QStringLiteral("build"),
                          testDataPath(QStringLiteral("files/example.json")), QStringLiteral("-o"), file})
                     .exitCode,
                 0);
        const QString png = dir.filePath(QStringLiteral("example.png"));
        QCOMPARE(
            cijtool({QStringLiteral("msg"), QStringLiteral("render"), file, QStringLiteral("--png"), png})
                .exitCode,
            0);
        const QImage picture(png);
        // Only the height is exact; the width is bounded from below.
        QCOMPARE(picture.height(), 289);
        QVERIFY(picture.width() >= 1260);
        // "L" of "LOT 42" at dot (0, 0): its top-left dot is drawn, the cell right of it is blank.
        QCOMPARE(QColor(picture.pixel(4, 4)), QColor(Qt::black));
        QCOMPARE(QColor(picture.pixel(13, 4)), QColor(Qt::white));
        // Raster mode 14 (24x18A) cannot print rows 24..32: rows 24..31 are shaded.
        const QColor shaded(picture.pixel(1000, 24 * 9 + 4));
        QVERIFY(shaded.red() > shaded.green() + 40);
        QCOMPARE(QColor(picture.pixel(1000, 31 * 9 + 4)), shaded);
        QCOMPARE(QColor(picture.pixel(1000, 23 * 9 + 4)), QColor(Qt::white));
    }
};

QTEST_MAIN(CijtoolMsgTest)
#include "tst_cijtool_msg.moc"
