/*
 * Checks shapefield defaults, badges, position clamping, copying of font settings and deep copies.
 * It then tests the CMemoryPool slot rules, the InsertionPoint cascade, addField for each kind,
 * and the return of a pooled field once its last FieldPtr is gone. init resets the globals before
 * each case because addField reads the global records and appends to the global fieldList.
 */
#include "app/globalstate.h"
#include "app/recordtext.h"
#include "editor/fieldinsertion.h"
#include "editor/fieldpool.h"
#include "editor/shapefield.h"
#include "fonts/fontconfig.h"

#include <QtTest>
#include <set>

class ShapefieldTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { globals().reset(); }

    // A fresh field has clamping on, no preview picture, and its record pointer aimed at the
    // global storeinfo.
    void freshField()
    {
        shapefield field;
        QCOMPARE(field.m_shapetype, 0);
        QCOMPARE(field.m_index, 0);
        QCOMPARE(field.m_lastValue, 999999999);
        QCOMPARE(field.m_clampEnabled, uint8_t(1));
        QCOMPARE(field.m_selected, 0);
        QCOMPARE(field.m_x, 0);
        QCOMPARE(field.m_y, 0);
        QVERIFY(field.m_pixmap1.isNull());
        QCOMPARE(field.m_storeinfo, &globals().storeinfo);
    }

    // A text field has no badge. A counter shows its index as it is, because counter indexes start
    // at 1. The other kinds show index + 1, so barcode 19 shows "20".
    void badge_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("badge");
        QTest::newRow("text") << 0 << 1 << QString();
        QTest::newRow("counter 1") << 1 << 1 << QStringLiteral("1");
        QTest::newRow("date entry 0") << 2 << 0 << QStringLiteral("1");
        QTest::newRow("shift entry 2") << 3 << 2 << QStringLiteral("3");
        QTest::newRow("bitmap 0") << 4 << 0 << QStringLiteral("1");
        QTest::newRow("barcode 19") << 7 << 19 << QStringLiteral("20");
    }
    void badge()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        shapefield field;
        field.m_shapetype = kind;
        field.m_index = index;
        QTEST(field.badge(), "badge");
    }

    // Heights are 9 × rows, and the bottom limit is 290. For example, 7 rows (63) allow y up to
    // 227, so 228 becomes 227, and 32 rows (288) pull y 50 up to 2. Negative coordinates become 0,
    // and a field with clamping disabled is left where it is.
    void clamp_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QPoint>("clamped");
        QTest::newRow("10 dots at y 280") << 10 << QPoint(18, 280) << true << QPoint(18, 200);
        QTest::newRow("negative") << 7 << QPoint(-5, -9) << true << QPoint(0, 0);
        QTest::newRow("fits") << 7 << QPoint(9, 227) << true << QPoint(9, 227);
        QTest::newRow("just over") << 7 << QPoint(9, 228) << true << QPoint(9, 227);
        QTest::newRow("32 rows") << 32 << QPoint(0, 50) << true << QPoint(0, 2);
        QTest::newRow("disabled") << 10 << QPoint(-5, 280) << false << QPoint(-5, 280);
    }
    void clamp()
    {
        QFETCH(int, rows);
        QFETCH(QPoint, position);
        QFETCH(bool, enabled);
        shapefield field;
        field.m_size1 = QSize(45, rows * 9);
        field.m_clampEnabled = enabled ? 1 : 0;
        field.setPosition(position.x(), position.y());
        // setPosition only stores the point; clampPosition is a separate step.
        QCOMPARE(QPoint(field.m_x, field.m_y), position); // stored unchanged
        field.clampPosition();
        QTEST(QPoint(field.m_x, field.m_y), "clamped");
    }

    // takeFontSettings copies each configuration value into the field's own members. The integer
    // width factor 2 becomes the float 2.0.
    void takesFontSettings()
    {
        FontConfig config(QStringLiteral("/fonts"));
        config.setFilename(QStringLiteral("2standard5x7.fnt"));
        config.setFamily(QStringLiteral("standard"));
        config.setStyle(QStringLiteral("Regular"));
        config.setFaceIndex(0);
        config.setSize(7);
        config.setCharacters(QStringLiteral("AB"));
        config.setCharSpacing(3);
        config.setCharWidthx(2);
        config.setBitmapFont(true);
        config.setFacePosition(1);
        shapefield field(&config);
        field.takeFontSettings(config);
        QCOMPARE(field.m_fontConfig, &config);
        QCOMPARE(field.m_fontFileName, QStringLiteral("2standard5x7.fnt"));
        QCOMPARE(field.m_fontFamily, QStringLiteral("standard"));
        QCOMPARE(field.m_fontStyle, QStringLiteral("Regular"));
        QCOMPARE(field.m_size, 7);
        QCOMPARE(field.m_characters, QStringLiteral("AB"));
        QCOMPARE(field.m_charSpacing, 3);
        QCOMPARE(field.m_widthFactor, 2.0f);
        QCOMPARE(field.m_bitmapFont, uint8_t(1));
        QCOMPARE(field.m_fontListPosition, 1);
    }

    // Changing the copy's vector, string and image must leave the original untouched. For the
    // QImage, Qt's implicit sharing detaches on setPixel.
    void copyIsIndependent()
    {
        shapefield original;
        original.m_columns = {1, 2, 3};
        original.m_characters = QStringLiteral("X");
        original.m_image = QImage(4, 4, QImage::Format_ARGB32);
        original.m_image.fill(0xFF000000);
        shapefield copy(original);
        copy.m_columns.push_back(4);
        copy.m_characters += QLatin1Char('Y');
        copy.m_image.setPixel(0, 0, 0);
        QCOMPARE(original.m_columns.size(), size_t(3));
        QCOMPARE(original.m_characters, QStringLiteral("X"));
        QCOMPARE(original.m_image.pixel(0, 0), 0xFF000000u);
    }

    // The pool grows in segments of 1024 slots, so 1500 fields need two segments (2048 slots),
    // each slot distinct and aligned for shapefield.
    void poolHandsOutDistinctSlotsAndReusesFirstInFirstOut()
    {
        CMemoryPool<shapefield> pool;
        QVERIFY(sizeof(shapefield) < 512); // a field comes from the 512-byte class
        std::set<void *> seen;
        std::vector<shapefield *> fields;
        for (int i = 0; i < 1500; ++i) { // beyond one segment of 1024
            shapefield *f = pool.create();
            QVERIFY(f);
            QVERIFY(seen.insert(f).second);
            QCOMPARE(reinterpret_cast<quintptr>(f) % alignof(shapefield), quintptr(0));
            f->m_characters = QString::number(i);
            fields.push_back(f);
        }
        QCOMPARE(pool.slotsCreated(), size_t(2048));
        QCOMPARE(pool.slotsInUse(), size_t(1500));
        // The first segment with a free slot serves: a slot freed in the full first segment comes back.
        shapefield *first = fields[0];
        pool.release(first);
        QCOMPARE(pool.slotsInUse(), size_t(1499));
        QCOMPARE(pool.create(), first);
        // Within a segment, freed slots queue behind the never-used ones.
        shapefield *last = fields.back();
        pool.release(last);
        shapefield *next = pool.create();
        QVERIFY(next != last);
        pool.release(next);
        fields.pop_back();
        for (shapefield *f : fields)
            pool.release(f);
        QCOMPARE(pool.slotsInUse(), size_t(0));
    }

    void poolRefusesLargeRequestsAndUnknownPointers()
    {
        CMemoryPool<shapefield> pool;
        // A request of 524288 bytes or more is refused. The accepted one leaves one slot in use.
        QVERIFY(pool.allocate(524288) == nullptr);
        QVERIFY(pool.allocate(524287) != nullptr);
        shapefield stranger;
        // Pointers the pool does not own are ignored by release and deallocate, so the count stays
        // at 1.
        pool.release(&stranger); // not the pool's: ignored
        int local = 0;
        pool.deallocate(&local);
        QCOMPARE(pool.slotsInUse(), size_t(1));
    }

    // With a limit of 1024 slots, the 1025th create returns null. Releasing the fields makes room
    // again.
    void poolLimit()
    {
        CMemoryPool<shapefield> pool;
        pool.setSlotLimit(1024);
        std::vector<shapefield *> fields;
        for (int i = 0; i < 1024; ++i)
            fields.push_back(pool.create());
        QVERIFY(pool.create() == nullptr);
        for (shapefield *f : fields)
            pool.release(f);
        QVERIFY(pool.create() != nullptr);
    }

    // Each take returns the current point and moves the next one by (27, 19). setPoint restarts
    // the cascade.
    void insertionsCascade()
    {
        InsertionPoint insertion;
        insertion.setPoint(QPoint(45, 18));
        QCOMPARE(insertion.take(), QPoint(45, 18));
        QCOMPARE(insertion.take(), QPoint(72, 37));
        QCOMPARE(insertion.take(), QPoint(99, 56));
        insertion.setPoint(QPoint(9, 9)); // a click elsewhere
        QCOMPARE(insertion.take(), QPoint(9, 9));
    }

    // Only counters change the number: counter 0 becomes index 1.
    void addFieldByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("index");
        QTest::newRow("text") << 0 << 0 << 0;
        QTest::newRow("counter 0 is counter 1") << 1 << 0 << 1;
        QTest::newRow("date/time 3") << 2 << 3 << 3;
        QTest::newRow("bitmap 2") << 4 << 2 << 2;
        QTest::newRow("network 1") << 6 << 1 << 1;
        QTest::newRow("barcode 5") << 7 << 5 << 5;
    }
    void addFieldByKind()
    {
        QFETCH(int, kind);
        QFETCH(int, number);
        GlobalState &g = globals();
        writeRecordText(g.storeinfo.rcode[1].showtext,
                        QStringLiteral("TEXT:0123456789012345678901234567890"));
        writeRecordText(g.Bcodeall[5].editorText, QStringLiteral("LOT{Nounter 1}"));
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::black);
        InsertionPoint insertion;
        insertion.setPoint(QPoint(18, 27));
        // The earlier field takes (18, 27), so the new one lands one step further at (45, 46), is
        // appended last, and is the only one selected.
        FieldPtr earlier = addField(insertion, 0, 0, nullptr, nullptr);
        FieldPtr field = addField(insertion, kind, number, nullptr, nullptr, picture);
        QCOMPARE(field->m_shapetype, kind);
        QTEST(field->m_index, "index");
        QCOMPARE(QPoint(field->m_x, field->m_y), QPoint(45, 46));
        QCOMPARE(g.fieldList.last(), field);
        QCOMPARE(field->m_selected, 1);
        QCOMPARE(earlier->m_selected, 0);
        // The network field copies rcode[1].showtext cut to its first 29 characters. Bitmap and
        // barcode fields convert the RGB32 picture to ARGB32.
        if (kind == 6) QCOMPARE(field->m_characters, QStringLiteral("TEXT:012345678901234567890123"));
        if (kind == 7) QCOMPARE(field->m_barcodeText, QStringLiteral("LOT{Nounter 1}"));
        if (kind == 4 || kind == 7) QCOMPARE(field->m_image.format(), QImage::Format_ARGB32);
    }

    // Leaving the block drops the local FieldPtr, but fieldList still holds the field, so its slot
    // stays in use until clearMessage runs.
    void pooledFieldReturnsOnLastOwner()
    {
        const size_t before = fieldPool().slotsInUse();
        {
            FieldPtr field = makePooledField();
            globals().fieldList.append(field);
            QCOMPARE(fieldPool().slotsInUse(), before + 1);
        }
        QCOMPARE(fieldPool().slotsInUse(), before + 1);
        globals().clearMessage();
        QCOMPARE(fieldPool().slotsInUse(), before);
    }
};

QTEST_GUILESS_MAIN(ShapefieldTest)
#include "tst_shapefield.moc"
