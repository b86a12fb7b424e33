/*
 * Checks the date code engine. fieldMoment() turns a moment plus a DateTimeRecord and a
 * CustomDateRecord into a std::tm, and makeDateText() expands single-letter codes into text using
 * the record's names, codes and digit substitutes. The table-driven codes() test runs each row
 * through evaluate(), which chains those two calls. Other tests cover the format table, output
 * buffer limits, null arguments, the global per-field records read with the settable clock, and
 * the conversion of stored bytes to display text. Local time is pinned to UTC, and the clock and
 * globals are reset after each test.
 */
#include "app/globalstate.h"
#include "datecodefixtures.h"
#include "dynamic/clock.h"
#include "dynamic/datecode.h"
#include "dynamic/dateformats.h"

#include <QDateTime>
#include <QtTest>
#include <cstdlib>
#include <ctime>

using namespace fixtures;

namespace {

// Reads an ISO date-time as local time, which initTestCase pins to UTC; an unparsable string trips
// the assert in debug builds.
qint64 localSeconds(const QString &at)
{
    const QDateTime moment = QDateTime::fromString(at, Qt::ISODate);
    Q_ASSERT(moment.isValid());
    return moment.toSecsSinceEpoch();
}

QByteArray evaluate(const QByteArray &code, const QString &at, const CustomDateRecord &custom,
                    int dayOffset = 0, uint startSeconds = 0)
{
    // Value-initialised, so every field except the two set here is zero.
    DateTimeRecord record{};
    record.dayOffset = static_cast<int16_t>(dayOffset);
    record.startSeconds = startSeconds;
    const std::tm moment = fieldMoment(localSeconds(at), record, custom);
    char buffer[kDateTextCapacity];
    makeDateText(code.constData(), moment, custom, buffer, sizeof buffer);
    // QByteArray(buffer) stops at the first NUL, so the result is the text makeDateText
    // terminated.
    return QByteArray(buffer);
}

// Each human token with the letter that stands for it, longest first.
QByteArray translateHuman(const QByteArray &human)
{
    QByteArray code;
    int i = 0;
    while (i < human.size()) {
        int best = 0;
        char letter = 0;
        for (const DateCodeLetter &entry : appXMLdateMappings) {
            const QByteArray token(entry.human);
            // Scans all mappings and keeps the longest token that matches at i; if both YY and
            // YYYY were listed and matched, YYYY would win rather than being read as two YY.
            if (token.size() > best && human.mid(i, token.size()) == token) {
                best = token.size();
                letter = entry.letter;
            }
        }
        // Characters that start no token, such as '.' or ' ', are copied unchanged.
        if (best == 0) {
            code += human.at(i++);
        } else {
            code += letter;
            i += best;
        }
    }
    return code;
}

} // namespace

class DateCodeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Local time is UTC here, so every moment exists exactly once.
        qputenv("TZ", "UTC");
        // tzset() makes the C library reread TZ, which its local-time conversions use.
        tzset();
    }

    void cleanup()
    {
        // Undoes any cijclock::setNow() from messageRecordsAndClock so later tests see the real
        // clock.
        cijclock::useSystemTime();
        globals().reset();
    }

    void formatTable()
    {
        const DateFormat *table = dateformats::table();
        QSet<QString> humans, codes;
        for (int row = 0; row < dateformats::kFormatCount; ++row) {
            humans.insert(QString::fromLatin1(table[row].human));
            codes.insert(QString::fromLatin1(table[row].code));
            // Codes may hold at most ten characters; the row's human format is printed on failure.
            QVERIFY2(qstrlen(table[row].code) <= 10, table[row].human);
            // Every row translates its human format token for token.
            QCOMPARE(translateHuman(table[row].human), QByteArray(table[row].code));
        }
        // Sets as large as the table show that no two rows share a human format or a code.
        QCOMPARE(humans.size(), dateformats::kFormatCount);
        QCOMPARE(codes.size(), dateformats::kFormatCount);
        QCOMPARE(dateformats::dateFormats().size(), 36);
        QCOMPARE(QByteArray(dateformats::timeFormats().first().human), QByteArray("HH:NN:SS"));
        QCOMPARE(dateformats::humanFormatMap().size(), 52);
        QCOMPARE(dateformats::codeFor(QStringLiteral("DD.MM.YYYY")), QStringLiteral("I.E.C"));
        QCOMPARE(dateformats::humanFor(QStringLiteral("L F I, C")), QStringLiteral("WWW MMM DD, YYYY"));
        // A code that matches no row maps back to an empty string.
        QCOMPARE(dateformats::humanFor(QStringLiteral("ZZ")), QString());
        QVERIFY(dateformats::isCodeLetter('W'));
        // QByteArray from a literal excludes the terminator, so the loop checks exactly these
        // eight characters, none of which is a code letter.
        for (char c : QByteArray("VXYZai0-"))
            QVERIFY(!dateformats::isCodeLetter(c));
    }

    void codes_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QByteArray>("custom");
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<uint>("startSeconds");
        QTest::addColumn<QByteArray>("expected");

        // none is an all-zero custom record; system is the System Default preset with its names
        // and codes.
        const QByteArray none = bytesOf(zero());
        const QByteArray system = bytesOf(customdatepresets::systemDefault());
        auto row = [](const char *name, const char *code, const char *at, const QByteArray &custom,
                      const QByteArray &expected, int dayOffset = 0, uint startSeconds = 0) {
            QTest::newRow(name) << QByteArray(code) << QString::fromLatin1(at) << custom << dayOffset
                                << startSeconds << expected;
        };

        // The three flags of substituted() turn on substitution for date, week and time letters in
        // that order, as the rows show; each digit becomes a letter, so 05 reads AF and 2024 reads
        // CACE.
        row("date plain", "I.E.C", "2024-03-05T10:00:00", bytesOf(substituted("False", "False", "False")),
            "05.03.2024");
        row("date substituted", "I.E.C", "2024-03-05T10:00:00",
            bytesOf(substituted("True", "False", "False")), "AF.AD.CACE");
        row("other groups untouched", "I Q:R M J", "2024-03-05T10:07:00",
            bytesOf(substituted("True", "False", "False")), "AF 10:07 10 2");
        row("time substituted", "I Q:R:S P", "2024-03-05T13:07:09",
            bytesOf(substituted("False", "False", "True")), "05 BD:AH:AJ AB");
        row("week substituted", "M J I", "2024-03-05T10:00:00",
            bytesOf(substituted("False", "True", "False")), "BA C 05");
        // The year letters A, B and C and the day of year N count as date letters: 4 becomes E, 24
        // CE and day 065 AGF.
        row("year letters substituted", "A B C N", "2024-03-05T10:00:00",
            bytesOf(substituted("True", "False", "False")), "E CE CACE AGF");
        // H, D, K and O print code letters rather than digits, so substitution leaves them as they
        // are.
        row("H D K O never substituted", "H D K O", "2024-03-05T10:00:00",
            bytesOf(substituted("True", "True", "True")), "E C C K");

        // With the midnight switch on, only the first minute after midnight prints as 24:00; 00:01
        // is unchanged and the 12-hour P still reads 12.
        row("midnight on", "Q:R", "2024-03-05T00:00:30", bytesOf(midnight(true)), "24:00");
        row("midnight off", "Q:R", "2024-03-05T00:00:30", bytesOf(midnight(false)), "00:00");
        row("midnight on 00:01", "Q:R", "2024-03-05T00:01:00", bytesOf(midnight(true)), "00:01");
        row("midnight off 00:01", "Q:R", "2024-03-05T00:01:00", bytesOf(midnight(false)), "00:01");
        row("midnight leaves P", "P", "2024-03-05T00:00:00", bytesOf(midnight(true)), "12");
        {
            // The 24:00 from the midnight switch goes through time substitution too, giving CE:AA.
            CustomDateRecord record = substituted("False", "False", "True");
            writeRecordText(record.midnightSwitch, QStringLiteral("True"));
            row("midnight substituted", "Q:R", "2024-03-05T00:00:00", bytesOf(record), "CE:AA");
        }

        // Month offsets keep the day but clamp it to the target month's end: 31 January plus one
        // is 29 February 2024 but 28 February 2023, and weekday and day of year follow the new
        // date (060 Thu). Thirteen months from December 2024 is January 2026; zero and negative
        // offsets leave the date alone.
        row("month offset leap", "C-E-I K", "2024-01-31T08:00:00", bytesOf(monthOffset(1)), "2024-02-29 E");
        row("month offset common", "C-E-I", "2023-01-31T08:00:00", bytesOf(monthOffset(1)), "2023-02-28");
        row("month offset 13", "C-E-I", "2024-12-15T08:00:00", bytesOf(monthOffset(13)), "2026-01-15");
        row("month offset day of year", "N L", "2024-01-31T08:00:00", bytesOf(monthOffset(1)), "060 Thu");
        row("month offset zero", "C-E-I", "2024-01-31T08:00:00", bytesOf(monthOffset(0)), "2024-01-31");
        row("month offset negative ignored", "C-E-I", "2024-01-31T08:00:00", bytesOf(monthOffset(-3)),
            "2024-01-31");

        // The clock itself is moved back by the start of day, not just the date: at 06:29 with a
        // 06:30 start it reads 23:59 of the day before. The record's startSeconds of 6 * 3600 acts
        // like a 06:00 start of day.
        row("start of day before", "C-E-I", "2024-03-02T05:59:00", bytesOf(startOfDay("06:00")),
            "2024-03-01");
        row("start of day at", "C-E-I", "2024-03-02T06:00:00", bytesOf(startOfDay("06:00")), "2024-03-02");
        row("start of day 06:30", "C-E-I Q:R", "2024-03-02T06:29:00", bytesOf(startOfDay("06:30")),
            "2024-03-01 23:59");
        row("record start seconds", "C-E-I", "2024-03-02T05:59:00", none, "2024-03-01", 0, 6 * 3600);
        // dayOffset moves whole days across month ends in both directions.
        row("day offset tomorrow", "C-E-I", "2024-02-28T12:00:00", none, "2024-02-29", 1);
        row("day offset yesterday", "C-E-I", "2024-03-01T12:00:00", none, "2024-02-29", -1);

        // With no custom codes, H prints A to Z for days 1 to 26 and the digits 1 to 5 for days 27
        // to 31.
        row("H day 26", "H", "2024-03-26T10:00:00", none, "Z");
        row("H day 27", "H", "2024-03-27T10:00:00", none, "1");
        row("H day 31", "H", "2024-03-31T10:00:00", none, "5");
        row("H day 1", "H", "2024-03-01T10:00:00", none, "A");

        // O prints the hour as a letter counted from A, so 13 is N, both empty and with System
        // Default; T prints P from noon and A before; U falls back to AM for an empty record.
        row("O empty", "O", "2024-03-05T13:30:00", none, "N");
        row("O custom", "O", "2024-03-05T13:30:00", system, "N");
        row("T noon", "T", "2024-03-05T12:00:00", none, "P");
        row("T morning", "T", "2024-03-05T11:59:00", none, "A");
        row("U empty", "U", "2024-03-05T11:59:00", none, "AM");
        row("P noon", "P:R U", "2024-03-05T12:05:00", system, "12:05 PM");

        // ISO weeks when Monday is the first day.
        row("iso week 53", "M", "2021-01-01T10:00:00", bytesOf(firstDay(1, 1)), "53");
        // First week 0 gives 52 here instead of 53, and the all-zero record gives the same 52.
        row("iso week first week 0", "M", "2021-01-01T10:00:00", bytesOf(firstDay(1, 0)), "52");
        row("iso week 1 in december", "M", "2024-12-30T10:00:00", bytesOf(firstDay(1, 1)), "01");
        row("iso week of empty record", "M", "2021-01-01T10:00:00", none, "52");
        // Sunday-first weeks: the week holding 1 January is week 1.
        row("sunday 2023-01-01", "M", "2023-01-01T10:00:00", bytesOf(firstDay(0, 1)), "01");
        row("sunday 2023-01-07", "M", "2023-01-07T10:00:00", bytesOf(firstDay(0, 1)), "01");
        // Week 2 begins on the first Sunday after 1 January (8 January 2023, 7 January 2024); with
        // first week 0, the week holding 1 January is 00.
        row("sunday 2023-01-08", "M", "2023-01-08T10:00:00", bytesOf(firstDay(0, 1)), "02");
        row("sunday 2024-01-01", "M", "2024-01-01T10:00:00", bytesOf(firstDay(0, 1)), "01");
        row("sunday 2024-01-07", "M", "2024-01-07T10:00:00", bytesOf(firstDay(0, 1)), "02");
        row("sunday first week 0", "M", "2023-01-08T10:00:00", bytesOf(firstDay(0, 0)), "01");
        row("sunday first week 0 jan 1", "M", "2023-01-01T10:00:00", bytesOf(firstDay(0, 0)), "00");
        // Saturday-first weeks count like Sunday-first ones, from Saturday.
        row("saturday 2022-01-01", "M", "2022-01-01T10:00:00", bytesOf(firstDay(6, 1)), "01");
        row("saturday 2022-01-07", "M", "2022-01-07T10:00:00", bytesOf(firstDay(6, 1)), "01");
        row("saturday 2022-01-08", "M", "2022-01-08T10:00:00", bytesOf(firstDay(6, 1)), "02");
        row("saturday 2024-01-06", "M", "2024-01-06T10:00:00", bytesOf(firstDay(6, 1)), "02");
        row("saturday first week 0", "M", "2024-01-06T10:00:00", bytesOf(firstDay(6, 0)), "01");
        // Any other first day counts ISO weeks.
        row("wednesday counts iso", "M", "2021-01-01T10:00:00", bytesOf(firstDay(3, 1)), "53");

        // J numbers weekdays from Sunday as 0, but under Monday-first and Saturday-first records
        // Sunday becomes 7.
        row("J sunday sunday-first", "J", "2024-03-03T10:00:00", bytesOf(firstDay(0, 1)), "0");
        row("J saturday sunday-first", "J", "2024-03-09T10:00:00", bytesOf(firstDay(0, 1)), "6");
        row("J sunday monday-first", "J", "2024-03-03T10:00:00", bytesOf(firstDay(1, 1)), "7");
        row("J monday monday-first", "J", "2024-03-04T10:00:00", bytesOf(firstDay(1, 1)), "1");
        row("J saturday saturday-first", "J", "2024-03-09T10:00:00", bytesOf(firstDay(6, 1)), "6");
        row("J sunday saturday-first", "J", "2024-03-10T10:00:00", bytesOf(firstDay(6, 1)), "7");
        {
            CustomDateRecord damaged = firstDay(1, 1);
            damaged.firstDayIndex = 1000; // counts from Sunday instead of reading past the digits
            row("J damaged index", "J", "2024-03-04T10:00:00", bytesOf(damaged), "0");
        }

        row("pass through", "C-E-I", "2024-03-05T10:00:00", none, "2024-03-05");
        // Letters with no meaning, lower case and punctuation are copied as they are.
        row("V and lower case", "V i X Y Z", "2024-03-05T10:00:00", none, "V i X Y Z");
        // An empty record falls back to the C library's short names for L and F, while the full
        // names G and W print nothing.
        row("library names", "L F", "2024-03-05T10:00:00", none, "Tue Mar");
        row("empty full names", "[G][W]", "2024-03-05T10:00:00", none, "[][]");
        // Default month and weekday codes count from A: December is L and Thursday is E.
        row("default codes", "D K", "2024-12-05T10:00:00", none, "L E");
        row("preset names", "W G L F", "2024-03-05T10:00:00", system, "Tuesday March Tue Mar");
        row("uppercase preset", "W F", "2024-03-05T10:00:00",
            bytesOf(customdatepresets::systemDefaultUppercase()), "TUESDAY MAR");
    }

    void codes()
    {
        QFETCH(QByteArray, code);
        QFETCH(QString, at);
        QFETCH(QByteArray, custom);
        QFETCH(int, dayOffset);
        QFETCH(uint, startSeconds);
        QFETCH(QByteArray, expected);
        QCOMPARE(evaluate(code, at, recordOf(custom), dayOffset, startSeconds), expected);
    }

    void customCodesAndMarkers()
    {
        CustomDateRecord record = customdatepresets::systemDefault();
        // Index 2 is March in monthCodes and Tuesday in weekdayCodes, and 13 is the hour of the
        // moment below, so each custom code shows in the output.
        record.monthCodes[2] = 'x';
        record.weekdayCodes[2] = 'y';
        record.hourCodes[13] = 'z';
        // pm[0] is what T prints after noon; pmChars is what U prints.
        record.pm[0] = 'p';
        writeRecordText(record.pmChars, QStringLiteral("pm"));
        QCOMPARE(evaluate("D K O T U", "2024-03-05T13:00:00", record), QByteArray("x y z p pm"));
        // A one-character entry prints as that one character and the text goes on.
        writeRecordText(record.pmChars, QStringLiteral("n"));
        QCOMPARE(evaluate("U|Q", "2024-03-05T13:00:00", record), QByteArray("n|13"));
        // Bytes above 0x7F pass as they are stored.
        record.hourCodes[13] = char(0xE9);
        QCOMPARE(evaluate("O", "2024-03-05T13:00:00", record), QByteArray("\xE9"));
    }

    void emptySubstituteEndsText()
    {
        CustomDateRecord record = substituted("True", "False", "False");
        // A NUL substitute for 3 makes the first 3 met end the whole text, so the year never
        // appears.
        record.digitSubstitutes[3] = 0;
        QCOMPARE(evaluate("I.E.C", "2024-03-05T10:00:00", record),
                 QByteArray("AF.A")); // 0 -> A, then the empty substitute of 3
    }

    void bufferLimit()
    {
        CustomDateRecord record{};
        for (auto &name : record.monthNames)
            writeRecordText(name, QStringLiteral("S").repeated(30)); // cut to 19 bytes
        QCOMPARE(qstrlen(record.monthNames[0]), 19u);
        // Ten 19-byte month names would make 190 bytes, but the text stops at 63.
        const QByteArray text = evaluate("GGGGGGGGGG", "2024-03-05T10:00:00", record);
        QCOMPARE(text.size(), 63);
        QCOMPARE(text, QByteArray("S").repeated(63));

        // A name that does not fit is cut before a character, never inside one.
        for (auto &name : record.monthNames)
            writeRecordText(name, QString::fromUtf8("\u00e4").repeated(9)); // 18 bytes
        // Each ä is two bytes, so after 31 of them (62 bytes) a 32nd would need bytes 63 and 64
        // and is left out.
        const QByteArray cut = evaluate("GGGGGGGGGG", "2024-03-05T10:00:00", record);
        QCOMPARE(cut.size(), 62);
        QCOMPARE(QString::fromUtf8(cut), QString::fromUtf8("\u00e4").repeated(31));

        // A smaller buffer keeps capacity - 1 bytes.
        const std::tm moment = fieldMoment(localSeconds(QStringLiteral("2024-03-05T10:00:00")),
                                           DateTimeRecord{}, CustomDateRecord{});
        char small[5];
        // Five bytes hold four characters and the terminator, so I.E.C stops at 05.0.
        makeDateText("I.E.C", moment, CustomDateRecord{}, small, sizeof small);
        QCOMPARE(QByteArray(small), QByteArray("05.0"));
    }

    void missingArgumentsLeaveBuffer()
    {
        char buffer[8] = "keep";
        const std::tm moment{};
        // A null code, a null moment or a null buffer each returns before writing, so buffer still
        // reads keep.
        makeDateText(nullptr, moment, CustomDateRecord{}, buffer, sizeof buffer);
        QCOMPARE(QByteArray(buffer), QByteArray("keep"));
        makedatetext(0, "I", nullptr, buffer, sizeof buffer);
        QCOMPARE(QByteArray(buffer), QByteArray("keep"));
        makedatetext(0, "I", &moment, nullptr, 8);
        QCOMPARE(QByteArray(buffer), QByteArray("keep"));
    }

    void messageRecordsAndClock()
    {
        GlobalState &state = globals();
        cijclock::setNow(localSeconds(QStringLiteral("2024-01-31T05:30:00")));
        // Slot 4 of the global store and its custom record are the inputs that getfieldtime(4),
        // makedatetext(4, ...) and dateTimeFieldText(4) read.
        DateTimeRecord &record = state.storeinfo.datetimeinfo[4];
        record.dayOffset = 1;
        writeRecordText(record.code, QStringLiteral("C-E-I Q:R"));
        state.customdateinfo[4] = customdatepresets::systemDefault();
        state.customdateinfo[4].monthOffset = 1;
        writeRecordText(state.customdateinfo[4].startOfDay, QStringLiteral("06:00"));

        // 31 January 05:30, one day on is 1 February 05:30, before the start of
        // day that is 31 January 23:30, and one month on 29 February.
        const std::tm moment = getfieldtime(4);
        char buffer[kDateTextCapacity];
        makedatetext(4, record.code, &moment, buffer, sizeof buffer);
        QCOMPARE(QByteArray(buffer), QByteArray("2024-02-29 23:30"));
        // The three entry points give the same text for the same slot.
        QCOMPARE(dateTimeFieldText(4), QStringLiteral("2024-02-29 23:30"));
        QCOMPARE(dateTimeText(record, state.customdateinfo[4]), QStringLiteral("2024-02-29 23:30"));

        // From the start of day on it is 1 February, and one month on 1 March.
        cijclock::setNow(localSeconds(QStringLiteral("2024-01-31T06:00:00")));
        QCOMPARE(dateTimeFieldText(4), QStringLiteral("2024-03-01 00:00"));
        // Slot 16 yields an empty string.
        QCOMPARE(dateTimeFieldText(16), QString());
    }

    void displayText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Valid UTF-8 is decoded; a byte that forms no valid sequence, alone or in a cut sequence,
        // shows as the character with that byte's value, so E9 becomes é and E4 B8 becomes ä¸.
        QTest::newRow("ascii") << QByteArray("05.03.2024") << QStringLiteral("05.03.2024");
        QTest::newRow("utf-8") << QByteArray("M\xC3\xA4rz") << QString::fromUtf8("M\u00e4rz");
        QTest::newRow("lone byte") << QByteArray("0\xE9") << QString::fromUtf8("0\u00e9");
        QTest::newRow("cut sequence") << QByteArray("\xE4\xB8") << QString::fromUtf8("\u00e4\u00b8");
        QTest::newRow("chinese") << QByteArray("\xE5\x91\xA8") << QString::fromUtf8("\u5468");
    }

    void displayText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(displayDateText(bytes), text);
    }
};

QTEST_GUILESS_MAIN(DateCodeTest)
#include "tst_datecode.moc"
