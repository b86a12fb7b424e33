// The date code rules through the command line, as production-line scripts use them.

#include "datecodefixtures.h"
#include "support/testbase.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace fixtures;

namespace {

using Run = ProgramRun;

// TZ=UTC makes each --at moment mean the same instant on every machine. Debug logging is turned
// off so that stderr carries only the tool's own messages.
Run cijtool(const QStringList &arguments)
{
    return runBuiltProgram(QStringLiteral("cijtool"), arguments, QByteArray(),
                           {{QStringLiteral("TZ"), QStringLiteral("UTC")},
                            {QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false")}},
                           30000);
}

} // namespace

class CijtoolDatecodeTest : public QObject
{
    Q_OBJECT
private slots:
    // Every row writes its custom file into m_dir, so the suite cannot run without it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void edgeCases_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QByteArray>("custom"); // empty: no --custom
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");

        const QByteArray none;
        // The hex column is derived from the expected text's UTF-8, so a row states its text once;
        // for example "Z" gives "5a".
        auto row = [](const char *name, const char *code, const char *at, const QByteArray &custom,
                      const QStringList &options, const QString &text) {
            QTest::newRow(name) << QString::fromLatin1(code) << QString::fromLatin1(at) << custom << options
                                << text << QString::fromLatin1(text.toUtf8().toHex());
        };
        row("plain date", "I.E.C", "2024-03-05T10:00:00", none, {}, QStringLiteral("05.03.2024"));
        // 05.03.2024 with the date digits mapped 0 to A ... 9 to J becomes AF.AD.CACE. The week
        // and time switches are off, and the code has no week or time fields.
        row("digit substitution", "I.E.C", "2024-03-05T10:00:00",
            bytesOf(substituted("True", "False", "False")), {}, QStringLiteral("AF.AD.CACE"));
        // At 00:00:30 the midnight switch decides between 24:00 and 00:00. At 00:01 the row
        // expects 00:01 even with the switch on.
        row("midnight on", "Q:R", "2024-03-05T00:00:30", bytesOf(midnight(true)), {},
            QStringLiteral("24:00"));
        row("midnight off", "Q:R", "2024-03-05T00:00:30", bytesOf(midnight(false)), {},
            QStringLiteral("00:00"));
        row("midnight 00:01", "Q:R", "2024-03-05T00:01:00", bytesOf(midnight(true)), {},
            QStringLiteral("00:01"));
        // One month after 31 January lands on the last day of February: the 29th in 2024 and the
        // 28th in 2023. Thirteen months from December 2024 crosses into 2026.
        row("month offset 2024", "C-E-I K", "2024-01-31T09:00:00", bytesOf(monthOffset(1)), {},
            QStringLiteral("2024-02-29 E"));
        row("month offset 2023", "C-E-I", "2023-01-31T09:00:00", bytesOf(monthOffset(1)), {},
            QStringLiteral("2023-02-28"));
        row("month offset 13", "C-E-I", "2024-12-15T09:00:00", bytesOf(monthOffset(13)), {},
            QStringLiteral("2026-01-15"));
        // With the day starting at 06:00, 05:59 on 2 March still counts as 1 March, while 06:00
        // already counts as 2 March. The --start-seconds row gives the same shift, since 21600
        // seconds is six hours.
        row("start of day 05:59", "C-E-I", "2024-03-02T05:59:00", bytesOf(startOfDay("06:00")), {},
            QStringLiteral("2024-03-01"));
        row("start of day 06:00", "C-E-I", "2024-03-02T06:00:00", bytesOf(startOfDay("06:00")), {},
            QStringLiteral("2024-03-02"));
        row("start seconds", "C-E-I", "2024-03-02T05:59:00", none,
            {QStringLiteral("--start-seconds"), QStringLiteral("21600")}, QStringLiteral("2024-03-01"));
        // A one-day offset from 28 February 2024 must land on the leap day.
        row("day offset", "C-E-I", "2024-02-28T10:00:00", none,
            {QStringLiteral("--day-offset"), QStringLiteral("1")}, QStringLiteral("2024-02-29"));
        row("H 26 27 31", "H", "2024-03-26T10:00:00", none, {}, QStringLiteral("Z"));
        row("H 27", "H", "2024-03-27T10:00:00", none, {}, QStringLiteral("1"));
        row("H 31", "H", "2024-03-31T10:00:00", none, {}, QStringLiteral("5"));
        row("O 13", "O", "2024-03-05T13:20:00", none, {}, QStringLiteral("N"));
        row("T 12:00", "T", "2024-03-05T12:00:00", none, {}, QStringLiteral("P"));
        row("T 11:59", "T", "2024-03-05T11:59:00", none, {}, QStringLiteral("A"));
        // 1 January 2021 is a Friday. With Monday first and first-week 1 it belongs to week 53,
        // and with first-week 0 the expected value is 52.
        row("iso week 53", "M", "2021-01-01T10:00:00", bytesOf(firstDay(1, 1)), {}, QStringLiteral("53"));
        row("iso week first week 0", "M", "2021-01-01T10:00:00", bytesOf(firstDay(1, 0)), {},
            QStringLiteral("52"));
        // 1 January 2023 is a Sunday, so with Sunday first, 1 to 7 January is week 01 and the 8th
        // starts week 02. In 2024, 1 January is a Monday, and Sunday the 7th already starts week
        // 02.
        row("sunday 2023-01-01", "M", "2023-01-01T10:00:00", bytesOf(firstDay(0, 1)), {},
            QStringLiteral("01"));
        row("sunday 2023-01-07", "M", "2023-01-07T10:00:00", bytesOf(firstDay(0, 1)), {},
            QStringLiteral("01"));
        row("sunday 2023-01-08", "M", "2023-01-08T10:00:00", bytesOf(firstDay(0, 1)), {},
            QStringLiteral("02"));
        row("sunday 2024-01-01", "M", "2024-01-01T10:00:00", bytesOf(firstDay(0, 1)), {},
            QStringLiteral("01"));
        row("sunday 2024-01-07", "M", "2024-01-07T10:00:00", bytesOf(firstDay(0, 1)), {},
            QStringLiteral("02"));
        row("sunday first week 0", "M", "2023-01-08T10:00:00", bytesOf(firstDay(0, 0)), {},
            QStringLiteral("01"));
        // Sunday 3 March 2024 is weekday 0 when Sunday is first and 7 when Monday is first.
        row("J sunday first", "J", "2024-03-03T10:00:00", bytesOf(firstDay(0, 1)), {}, QStringLiteral("0"));
        row("J monday first", "J", "2024-03-03T10:00:00", bytesOf(firstDay(1, 1)), {}, QStringLiteral("7"));
        // Letters outside the code set are copied unchanged.
        row("pass through", "C-E-I V i", "2024-03-05T10:00:00", none, {}, QStringLiteral("2024-03-05 V i"));
        row("preset 1", "W F I", "2024-03-05T10:00:00", none,
            {QStringLiteral("--preset"), QStringLiteral("1")}, QStringLiteral("TUESDAY MAR 05"));
        row("preset 2 week", "M J", "2021-01-03T10:00:00", none,
            {QStringLiteral("--preset"), QStringLiteral("2")}, QStringLiteral("53 7"));
        {
            // Ten month names of 19 characters each would give 190 bytes. The expected text holds
            // only 63, so output beyond that length is dropped.
            CustomDateRecord record{};
            for (auto &name : record.monthNames)
                writeRecordText(name, QStringLiteral("N").repeated(19));
            row("63 bytes", "GGGGGGGGGG", "2024-03-05T10:00:00", bytesOf(record), {},
                QStringLiteral("N").repeated(63));
        }
    }

    void edgeCases()
    {
        QFETCH(QString, code);
        QFETCH(QString, at);
        QFETCH(QByteArray, custom);
        QFETCH(QStringList, options);
        QFETCH(QString, text);
        QFETCH(QString, hex);

        // The base directory is the build's bin folder, so the preset rows find their preset file
        // there.
        QStringList arguments{QStringLiteral("--base-dir"), QStringLiteral(CIJ_BIN_DIR),
                              QStringLiteral("datecode"),   code,
                              QStringLiteral("--at"),       at,
                              QStringLiteral("--json")};
        arguments << options;
        // Rows with an empty record pass no --custom. Otherwise custom.bin is truncated and
        // rewritten for each row.
        if (!custom.isEmpty()) {
            const QString path = m_dir.filePath(QStringLiteral("custom.bin"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(custom);
            file.close();
            arguments << QStringLiteral("--custom") << path;
        }
        const Run run = cijtool(arguments);
        // The tool's stderr becomes the failure message.
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QJsonObject result = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(result.value(QStringLiteral("text")).toString(), text);
        QCOMPARE(result.value(QStringLiteral("hex")).toString(), hex);
        // The reported length counts UTF-8 bytes, not characters.
        QCOMPARE(result.value(QStringLiteral("length")).toInt(), text.toUtf8().size());
    }

    // Day 10 becomes B followed by byte 0xD8, because the substitute for 0 was set to that raw
    // byte. The hex field shows the bytes as stored (42d8). The text field is checked against B
    // plus U+00D8, the Latin-1 reading of those bytes.
    void rawBytesInHex()
    {
        CustomDateRecord record = substituted("True", "False", "False");
        record.digitSubstitutes[0] = char(0xD8);
        const QString path = m_dir.filePath(QStringLiteral("latin.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytesOf(record).left(600)); // a short file: the rest counts as zero
        file.close();
        const Run run = cijtool({QStringLiteral("datecode"), QStringLiteral("I"), QStringLiteral("--at"),
                                 QStringLiteral("2024-03-10T10:00:00"), QStringLiteral("--custom"), path,
                                 QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject result = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(result.value(QStringLiteral("hex")).toString(), QStringLiteral("42d8"));
        QCOMPARE(result.value(QStringLiteral("text")).toString(), QString::fromUtf8("B\u00d8"));
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QString at = QStringLiteral("--at");
        const QString moment = QStringLiteral("2024-03-05T10:00:00");
        QTest::newRow("no code") << QStringList{at, moment};
        QTest::newRow("no moment") << QStringList{QStringLiteral("I")};
        QTest::newRow("bad moment") << QStringList{QStringLiteral("I"), at,
                                                   QStringLiteral("2024-13-05T10:00:00")};
        // Each row breaks one rule while the rest of the command line stays valid, so every
        // failure is due to that one argument.
        QTest::newRow("day offset beyond 16 bits") << QStringList{
            QStringLiteral("I"), at, moment, QStringLiteral("--day-offset"), QStringLiteral("40000")};
        QTest::newRow("negative start seconds") << QStringList{
            QStringLiteral("I"), at, moment, QStringLiteral("--start-seconds"), QStringLiteral("-5")};
        QTest::newRow("preset out of range")
            << QStringList{QStringLiteral("I"), at, moment, QStringLiteral("--preset"), QStringLiteral("5")};
        QTest::newRow("custom and preset") << QStringList{QStringLiteral("I"),
                                                          at,
                                                          moment,
                                                          QStringLiteral("--preset"),
                                                          QStringLiteral("0"),
                                                          QStringLiteral("--custom"),
                                                          QStringLiteral("/nonexistent")};
        QTest::newRow("missing custom file") << QStringList{
            QStringLiteral("I"), at, moment, QStringLiteral("--custom"), QStringLiteral("/nonexistent")};
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("I"), at, moment, QStringLiteral("--month")};
    }

    // A rejected command must exit with 2, print nothing on stdout and prefix its error with the
    // subcommand name.
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        const Run run = cijtool(QStringList{QStringLiteral("datecode")} + arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains("cijtool datecode:"));
    }

    // The empty base directory has no DTpara, so --preset fails with exit code 2 and an error
    // naming that file.
    void presetNeedsThePresetFile()
    {
        QTemporaryDir empty;
        const Run run =
            cijtool({QStringLiteral("--base-dir"), empty.path(), QStringLiteral("datecode"),
                     QStringLiteral("I"), QStringLiteral("--at"), QStringLiteral("2024-03-05T10:00:00"),
                     QStringLiteral("--preset"), QStringLiteral("0")});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains("DTpara"));
    }

private:
    // Shared by all rows and slots; files in it are overwritten rather than collected.
    QTemporaryDir m_dir;
};

// No widgets are involved, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(CijtoolDatecodeTest)
#include "tst_cijtool_datecode.moc"
