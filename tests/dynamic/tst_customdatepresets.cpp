/*
 * Checks the custom date preset store: the shipped DTpara preset file and the per-station
 * DTusercostum user default, both stored as QDataStream byte arrays. Each test sets up a
 * TestStation and places or writes those files. It then calls customdatepresets::load(),
 * saveUserDefault() or the editor start-up. Finally it compares the raw record bytes held by the
 * presets() singleton with built-in records such as systemDefault() and isoDefault(). cleanup()
 * resets the singleton and the global state after every test, so no loaded record carries into the
 * next one.
 */
#include "app/globalstate.h"
#include "datecodefixtures.h"
#include "dynamic/customdatepresets.h"
#include "mainwindow/editproc.h"
#include "mainwindow/startup.h"
#include "support/testbase.h"

#include <QDataStream>
#include <QFile>
#include <QtTest>

using namespace fixtures;

namespace {

// Wraps bytes the way QDataStream writes a QByteArray: a 32-bit big-endian length, then the bytes,
// so a 932-byte record becomes 936 bytes of file.
QByteArray streamed(const QByteArray &bytes)
{
    QByteArray file;
    QDataStream stream(&file, QIODevice::WriteOnly);
    stream << bytes;
    return file;
}

// Returns an empty array when the file cannot be opened, so a missing file never equals a streamed
// record, whose four length bytes are always present.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CustomDatePresetsTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // presets() hands out a mutable reference, so assigning a default-constructed value clears
        // every loaded record before the next test.
        customdatepresets::presets() = CustomDatePresets();
        globals().reset();
    }

    void shippedFileBesideThePrograms()
    {
        // The build writes DTpara beside the programs: 4660 bytes behind a big-endian count.
        const QByteArray shipped = fileContent(builtProgram(QStringLiteral("DTpara")));
        QCOMPARE(shipped.size(), 4 + 4660);
        QCOMPARE(shipped.left(4), QByteArray("\x00\x00\x12\x34", 4));
        // The 4660 bytes are five 932-byte records, the same size shortAndDamagedFiles compares
        // against sizeof preset.
        QCOMPARE(shipped.mid(4), customdatepresets::shippedPresetBytes());
    }

    void presetContents()
    {
        // Spot checks across the record; fixed-size fields such as the ten digit substitutes and
        // 24 hour codes are compared by explicit length, without a terminator.
        const CustomDateRecord system = customdatepresets::systemDefault();
        QCOMPARE(QByteArray(system.monthNames[0]), QByteArray("January"));
        QCOMPARE(QByteArray(system.shortWeekdayNames[3]), QByteArray("Wed"));
        QCOMPARE(QByteArray(system.firstDayName), QByteArray("Sunday"));
        QCOMPARE(system.firstDayIndex, 0);
        QCOMPARE(system.firstWeek, 1);
        QCOMPARE(QByteArray(system.digitSubstitutes, 10), QByteArray("0123456789"));
        QCOMPARE(QByteArray(system.dateDigitSwitch), QByteArray("False"));
        QCOMPARE(QByteArray(system.startOfDay), QByteArray("00:00"));
        QCOMPARE(QByteArray(system.hourCodes, 24), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX"));
        QCOMPARE(QByteArray(system.amChars), QByteArray("AM"));

        const CustomDateRecord upper = customdatepresets::systemDefaultUppercase();
        QCOMPARE(QByteArray(upper.monthNames[8]), QByteArray("SEPTEMBER"));
        QCOMPARE(QByteArray(upper.shortMonthNames[8]), QByteArray("SEP"));
        QCOMPARE(QByteArray(upper.firstDayName), QByteArray("SUNDAY"));

        // ISO Default differs from System Default in starting weeks on Monday, index 1.
        const CustomDateRecord iso = customdatepresets::isoDefault();
        QCOMPARE(QByteArray(iso.firstDayName), QByteArray("Monday"));
        QCOMPARE(iso.firstDayIndex, 1);
        QCOMPARE(iso.firstWeek, 1);
    }

    void loadsPresetsAndCreatesUserDefault()
    {
        TestStation station;
        // load() reads from the station, so the built DTpara is copied in first; DTusercostum is
        // left absent, which takes the creation path checked below.
        QVERIFY(QFile::copy(builtProgram(QStringLiteral("DTpara")), station.file(QStringLiteral("DTpara"))));
        customdatepresets::load();
        const CustomDatePresets &loaded = customdatepresets::presets();
        QCOMPARE(bytesOf(loaded.preset[2]), bytesOf(customdatepresets::isoDefault()));
        // The last of the five slots holds an all-zero record in the shipped file.
        QCOMPARE(bytesOf(loaded.preset[4]), bytesOf(zero()));
        // No DTusercostum: made from "System Default", in the data-stream format.
        QCOMPARE(bytesOf(loaded.userDefault), bytesOf(customdatepresets::systemDefault()));
        QCOMPARE(fileContent(station.file(QStringLiteral("DTusercostum"))),
                 streamed(bytesOf(customdatepresets::systemDefault())));
    }

    void readsExistingUserDefault()
    {
        TestStation station;
        CustomDateRecord own = customdatepresets::isoDefault();
        // Changing one month name makes the record differ from every built-in preset, so a match
        // below proves it came from the file.
        writeRecordText(own.monthNames[0], QStringLiteral("Januar"));
        station.writeFile(QStringLiteral("DTusercostum"), streamed(bytesOf(own)));
        customdatepresets::load();
        QCOMPARE(bytesOf(customdatepresets::presets().userDefault), bytesOf(own));
        // Reading never rewrites it.
        QCOMPARE(fileContent(station.file(QStringLiteral("DTusercostum"))), streamed(bytesOf(own)));
    }

    void shortAndDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("arrives"); // the bytes that reach the records
        const QByteArray record = bytesOf(customdatepresets::systemDefault());
        // Count beyond the file keeps a length prefix for the whole record but only 300 bytes
        // after it; null array is the 0xFFFFFFFF length QDataStream uses for a null QByteArray;
        // longer array carries 50 extra bytes that only the larger preset block can take.
        QTest::newRow("short array") << streamed(record.left(100)) << record.left(100);
        QTest::newRow("count beyond the file") << streamed(record).left(4 + 300) << record.left(300);
        QTest::newRow("empty file") << QByteArray() << QByteArray();
        QTest::newRow("no whole count") << QByteArray("\x00\x00", 2) << QByteArray();
        QTest::newRow("null array") << QByteArray("\xFF\xFF\xFF\xFF", 4) << QByteArray();
        QTest::newRow("longer array")
            << streamed(record + QByteArray(50, 'x')) << record + QByteArray(50, 'x');
    }

    void shortAndDamagedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, arrives);
        TestStation station;
        // The same damaged content goes into both files, so one row checks both reads.
        station.writeFile(QStringLiteral("DTusercostum"), content);
        station.writeFile(QStringLiteral("DTpara"), content);
        customdatepresets::load();
        const CustomDatePresets &loaded = customdatepresets::presets();
        // Expected user default: the arriving bytes cut to one 932-byte record and zero-filled,
        // e.g. the short-array row gives 100 record bytes then 832 zeros.
        QByteArray user = arrives.left(932);
        user.append(QByteArray(932 - user.size(), '\0'));
        QCOMPARE(bytesOf(loaded.userDefault), user);
        // The preset block takes up to 4660 bytes the same way, so the longer-array row fills it
        // with all 982 bytes and then 3678 zeros.
        QByteArray presets = arrives.left(4660);
        presets.append(QByteArray(4660 - presets.size(), '\0'));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(loaded.preset), sizeof loaded.preset), presets);
    }

    void saveUserDefaultReplacesFile()
    {
        TestStation station;
        // 5000 bytes is longer than the streamed record, so the exact match below shows the file
        // was replaced, not overwritten at its start.
        station.writeFile(QStringLiteral("DTusercostum"), QByteArray(5000, 'z'));
        customdatepresets::presets().userDefault = customdatepresets::isoDefault();
        QVERIFY(customdatepresets::saveUserDefault());
        QCOMPARE(fileContent(station.file(QStringLiteral("DTusercostum"))),
                 streamed(bytesOf(customdatepresets::isoDefault())));
    }

    void startUpLoadsThem()
    {
        TestStation station;
        QVERIFY(QFile::copy(builtProgram(QStringLiteral("DTpara")), station.file(QStringLiteral("DTpara"))));
        // Running the start-up and closing what start() returns is enough to load the presets and
        // create DTusercostum.
        EditorStartup startup;
        startup.start()->close();
        QVERIFY(QFile::exists(station.file(QStringLiteral("DTusercostum"))));
        // Slot 1 of the shipped file holds the uppercase System Default.
        QCOMPARE(bytesOf(customdatepresets::presets().preset[1]),
                 bytesOf(customdatepresets::systemDefaultUppercase()));
        QCOMPARE(bytesOf(customdatepresets::presets().userDefault),
                 bytesOf(customdatepresets::systemDefault()));
    }
};

QTEST_MAIN(CustomDatePresetsTest)
#include "tst_customdatepresets.moc"
