/*
 * Tests the global record state: what clearMessage keeps and clears, the shared date-time and
 * shift capacity across the message and its barcodes, and counter numbering per edition. It also
 * checks where counter records live, free barcode lookup, and the bounded text slots that cut
 * UTF-8 text only at character boundaries.
 */
#include "app/globalstate.h"
#include "app/recordtext.h"

#include <QtTest>
#include <cstring>

class RecordsTest : public QObject
{
    Q_OBJECT
private slots:
    // Every test starts from reset globals, so values set in one test do not leak into the next.
    void init() { globals().reset(); }

    void clearMessageKeepsPrintBlockAndSystemInfo()
    {
        GlobalState &g = globals();
        // The print block and system info are set to distinct values, to show that clearMessage
        // leaves them untouched.
        g.storeinfo.print.d_zigao = 77;
        g.storeinfo.print.gd_count = 3;
        writeRecordText(g.systeminfo.lastfilename, QStringLiteral("lot42"));
        g.storeinfo.counternum = 2;
        g.storeinfo.datetimenum = 3;
        g.storeinfo.shiftnum = 1;
        g.storeinfo.barcodenum = 1;
        g.storeinfo.rcodenum = 1;
        g.storeinfo.counterinfo[0].inUse = 1;
        g.storeinfo.counterinfo[0].start = 5;  // only the in-use flags of counters 1 and 2 are cleared
        g.storeinfo.datetimeinfo[4].inUse = 1;
        g.storeinfo.shiftinfo[2].count = 3;
        g.storeinfo.rcode[7].inuse = 1;
        g.usb_autodata.curlineindex = 9;
        g.Bcodeall[19].inUse = 1;
        g.barcounterinfo[3].inUse = 1;
        g.customdateinfo[11].monthOffset = 4;
        g.excounterinfo[5].inUse = 1;
        // A null entry is enough to make the list non-empty.
        g.fieldList.append(nullptr);

        g.clearMessage();

        QCOMPARE(g.storeinfo.print.d_zigao, 77u);
        QCOMPARE(g.storeinfo.print.gd_count, 3u);
        QCOMPARE(readRecordText(g.systeminfo.lastfilename), QStringLiteral("lot42"));
        QVERIFY(g.fieldList.isEmpty());
        QCOMPARE(g.storeinfo.counternum + g.storeinfo.datetimenum + g.storeinfo.shiftnum +
                     g.storeinfo.barcodenum + g.storeinfo.rcodenum,
                 0);
        QCOMPARE(g.storeinfo.counterinfo[0].inUse, uint8_t(0));
        // The start value survives; only the in-use flag is cleared.
        QCOMPARE(g.storeinfo.counterinfo[0].start, 5u);
        QCOMPARE(g.storeinfo.datetimeinfo[4].inUse, uint8_t(0));
        QCOMPARE(g.storeinfo.shiftinfo[2].count, uint16_t(0));
        QCOMPARE(g.storeinfo.rcode[7].inuse, uint8_t(0));
        QCOMPARE(g.usb_autodata.curlineindex, 0);
        QCOMPARE(g.Bcodeall[19].inUse, uint8_t(0));
        QCOMPARE(g.barcounterinfo[3].inUse, uint8_t(0));
        QCOMPARE(g.customdateinfo[11].monthOffset, 0);
        QCOMPARE(g.excounterinfo[5].inUse, uint8_t(0));
    }

    void dateTimeCapacity_data()
    {
        QTest::addColumn<int>("messageEntries");
        QTest::addColumn<QList<int>>("barcodeEntries");
        QTest::addColumn<bool>("allowed");
        // The message and every barcode share one total: 15 still allows an addition and 16 does
        // not, so 10 + 3 + 2 passes and 10 + 3 + 3 fails.
        QTest::newRow("empty") << 0 << QList<int>{} << true;
        QTest::newRow("15 in message") << 15 << QList<int>{} << true;
        QTest::newRow("15 + barcode 1") << 15 << QList<int>{1} << false;
        QTest::newRow("10 + barcodes 3+2") << 10 << QList<int>{3, 2} << true;
        QTest::newRow("10 + barcodes 3+3") << 10 << QList<int>{3, 3} << false;
    }
    void dateTimeCapacity()
    {
        QFETCH(int, messageEntries);
        QFETCH(QList<int>, barcodeEntries);
        QFETCH(bool, allowed);
        GlobalState &g = globals();
        g.storeinfo.datetimenum = messageEntries;
        for (int i = 0; i < barcodeEntries.size(); ++i)
            g.Bcodeall[i * 5].datetimenum = barcodeEntries.at(i);
        QCOMPARE(g.canAddDateTime(), allowed);
    }

    void shiftCapacity()
    {
        GlobalState &g = globals();
        g.storeinfo.shiftnum = 3;
        QVERIFY(g.canAddShift());
        // Three message shifts still allow one more; one shift in barcode 12 makes four in total
        // and blocks it.
        g.Bcodeall[12].shiftnum = 1;
        QVERIFY(!g.canAddShift());
    }

    void counterNumbers_data()
    {
        QTest::addColumn<int>("usaFlag");
        QTest::addColumn<QList<int>>("messageTaken");
        QTest::addColumn<QList<int>>("barcodeTaken");
        QTest::addColumn<int>("expected");
        QTest::newRow("first free") << 0 << QList<int>{} << QList<int>{} << 1;
        QTest::newRow("1 taken by barcode") << 0 << QList<int>{} << QList<int>{1} << 2;
        // With USA_Flag zero only numbers 1 and 2 exist, so with both taken the result is 0,
        // meaning none is free.
        QTest::newRow("both taken, standard edition") << 0 << QList<int>{1} << QList<int>{2} << 0;
        QTest::newRow("both taken, extended edition") << 1 << QList<int>{1} << QList<int>{2} << 3;
        // Any nonzero flag opens numbers 3 to 10; with 1 to 4 taken, the first free is 5.
        QTest::newRow("any non-zero flag extends") << 5 << QList<int>{1, 2, 3} << QList<int>{4} << 5;
        QTest::newRow("all ten taken") << 1 << QList<int>{1, 2, 3, 4, 5} << QList<int>{6, 7, 8, 9, 10} << 0;
    }
    void counterNumbers()
    {
        QFETCH(int, usaFlag);
        QFETCH(QList<int>, messageTaken);
        QFETCH(QList<int>, barcodeTaken);
        QFETCH(int, expected);
        GlobalState &g = globals();
        g.USA_Flag = usaFlag;
        for (int number : messageTaken)
            g.counterRecord(number)->inUse = 1;
        // Barcode counters are indexed from number 1, so number n marks barcounterinfo[n - 1].
        for (int number : barcodeTaken)
            g.barcounterinfo[number - 1].inUse = 1;
        QCOMPARE(g.firstFreeCounterNumber(), expected);
    }

    void counterRecordsLiveWhereTheFormatSays()
    {
        GlobalState &g = globals();
        // Numbers 1 and 2 map into storeinfo, 3 to 10 map to excounterinfo at the same zero-based
        // index, and numbers outside 1 to 10 give null.
        QCOMPARE(g.counterRecord(1), &g.storeinfo.counterinfo[0]);
        QCOMPARE(g.counterRecord(2), &g.storeinfo.counterinfo[1]);
        QCOMPARE(g.counterRecord(3), &g.excounterinfo[2]);
        QCOMPARE(g.counterRecord(10), &g.excounterinfo[9]);
        QVERIFY(!g.counterRecord(0));
        QVERIFY(!g.counterRecord(11));
    }

    void barcodeCapacity()
    {
        GlobalState &g = globals();
        // The result is the index of the first record not in use, and -1 when all are in use.
        QCOMPARE(g.firstFreeBarcode(), 0);
        for (BarcodeRecord &record : g.Bcodeall)
            record.inUse = 1;
        g.Bcodeall[13].inUse = 0;
        QCOMPARE(g.firstFreeBarcode(), 13);
        g.Bcodeall[13].inUse = 1;
        QCOMPARE(g.firstFreeBarcode(), -1);
    }

    void textSlots_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("stored");
        QTest::newRow("fits") << QStringLiteral("abc") << 8 << QStringLiteral("abc");
        QTest::newRow("exactly full") << QStringLiteral("abcdefg") << 8 << QStringLiteral("abcdefg");
        // A slot of n bytes holds at most n - 1 bytes of text plus the terminator, so "abcdefghij"
        // in 8 keeps 7.
        QTest::newRow("cut ascii") << QStringLiteral("abcdefghij") << 8 << QStringLiteral("abcdefg");
        // "日" is three bytes: a cut inside it drops the whole character.
        QTest::newRow("cut inside a character") << QStringLiteral("ab日本") << 7 << QStringLiteral("ab日");
        // With 5 bytes of room, "ab日" takes exactly 5, so it still fits whole.
        QTest::newRow("cut before a character") << QStringLiteral("ab日本") << 6 << QStringLiteral("ab日");
        // 2 bytes of room cannot hold the 3-byte character, so nothing is stored.
        QTest::newRow("cut first character") << QStringLiteral("日") << 3 << QString();
        QTest::newRow("empty") << QString() << 4 << QString();
    }
    void textSlots()
    {
        QFETCH(QString, text);
        QFETCH(int, slot);
        QFETCH(QString, stored);
        char buffer[16];
        // Filling with 'x' shows any byte written past the slot; the 16-byte buffer is larger than
        // every slot, so buffer[slot] stays in bounds.
        std::memset(buffer, 'x', sizeof buffer);
        writeRecordText(buffer, std::size_t(slot), text);
        QCOMPARE(readRecordText(buffer, std::size_t(slot)), stored);
        QVERIFY(std::memchr(buffer, 0, std::size_t(slot)) != nullptr);  // always terminated
        QCOMPARE(buffer[slot], 'x');                                     // never beyond the slot
    }
};

QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
