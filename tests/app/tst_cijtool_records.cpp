/*
 * Runs the built cijtool program with "records --json" and checks the record sizes, the storeinfo
 * member offsets and the Bcodeall layout it reports. It also checks the version output, the help
 * output and the exit codes. Each check starts a fresh process.
 */
#include "support/testbase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
QByteArray runCijtool(const QStringList &arguments, int *exitCode = nullptr)
{
    // Only standard output is returned; the exit code is written only when the caller passes
    // somewhere to put it.
    const ProgramRun run = runBuiltProgram(QStringLiteral("cijtool"), arguments);
    if (exitCode)
        *exitCode = run.exitCode;
    return run.out;
}

QJsonObject recordNamed(const QJsonArray &records, const QString &name)
{
    for (const QJsonValue &value : records) {
        if (value.toObject().value(QStringLiteral("name")).toString() == name)
            return value.toObject();
    }
    // An unknown name gives an empty object, so its "size" reads as 0 and the comparison fails
    // instead of crashing.
    return QJsonObject();
}
} // namespace

class CijtoolRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    void sizes_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("size");
        QTest::newRow("storeinfo") << "storeinfo" << 4384;
        QTest::newRow("systeminfo") << "systeminfo" << 212;
        QTest::newRow("usb_autodata") << "usb_autodata" << 140;
        QTest::newRow("excounterinfo") << "excounterinfo" << 2368;
        QTest::newRow("barcounterinfo") << "barcounterinfo" << 2368;
        QTest::newRow("Bcodeall") << "Bcodeall" << 67440;
        QTest::newRow("customdateinfo") << "customdateinfo" << 18640;
    }
    void sizes()
    {
        QFETCH(QString, record);
        QFETCH(int, size);
        int exitCode = -1;
        const QJsonArray records =
            QJsonDocument::fromJson(runCijtool({QStringLiteral("records"), QStringLiteral("--json")}, &exitCode))
                .array();
        // A nonzero exit fails the row even if the JSON happened to parse.
        QCOMPARE(exitCode, 0);
        QCOMPARE(recordNamed(records, record).value(QStringLiteral("size")).toInt(), size);
    }

    void storeinfoOffsets()
    {
        const QJsonArray records =
            QJsonDocument::fromJson(runCijtool({QStringLiteral("records"), QStringLiteral("--json")})).array();
        QMap<QString, int> offsets;
        for (const QJsonValue &member :
             recordNamed(records, QStringLiteral("storeinfo")).value(QStringLiteral("members")).toArray())
            offsets[member.toObject().value(QStringLiteral("name")).toString()] =
                member.toObject().value(QStringLiteral("offset")).toInt();
        // Comparing whole maps requires exactly these ten members, with no extra and none missing.
        const QMap<QString, int> expected{{"print", 0},          {"counternum", 212}, {"datetimenum", 216},
                                          {"shiftnum", 220},     {"datetimeinfo", 224}, {"counterinfo", 672},
                                          {"shiftinfo", 968},    {"barcodenum", 1304}, {"rcodenum", 1308},
                                          {"rcode", 1344}};
        QCOMPARE(offsets, expected);
        const QJsonObject bcode = recordNamed(records, QStringLiteral("Bcodeall"));
        // 20 records of 3372 bytes make the 67440 checked for Bcodeall in sizes.
        QCOMPARE(bcode.value(QStringLiteral("count")).toInt(), 20);
        QCOMPARE(bcode.value(QStringLiteral("recordSize")).toInt(), 3372);
    }

    void versionAndHelp()
    {
        int exitCode = -1;
        QVERIFY(runCijtool({QStringLiteral("--version")}, &exitCode).startsWith("cijtool "));
        QCOMPARE(exitCode, 0);
        QVERIFY(runCijtool({QStringLiteral("--help")}, &exitCode).contains("records"));
        QCOMPARE(exitCode, 0);
        runCijtool({QStringLiteral("no-such-command")}, &exitCode);
        // An unknown command must exit with 2, distinct from success.
        QCOMPARE(exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(CijtoolRecordsTest)
#include "tst_cijtool_records.moc"
