/*
 * Tests Arabic text handling: the positional form picked for each letter, glyph lookup in DOD
 * strip sets built by the fixture header, refusal of damaged strip files, shaping into
 * presentation forms, direction detection and display reordering. Most slots are data-driven: a
 * *_data slot fills a table, and the slot of the same name fetches each row and lets QTEST compare
 * against the column of that name. The DOD tests write fixture files, load them through DodSet,
 * and check each glyph dot by dot against the fixture rule that column k of code c has its dot in
 * row (c + k + form) % height.
 */
#include "dodfixture.h"
#include "fonts/arabicshaping.h"
#include "fonts/dodfont.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Sequence = QVector<uint32_t>;
// Lets QVector<uint32_t> be stored in QTest data columns and compared by QTEST; without it the
// Sequence columns below could not be declared.
Q_DECLARE_METATYPE(Sequence)

class ArabicTest : public QObject
{
    Q_OBJECT
private slots:
    // Forms as the rows use them: 0 isolated, 1 initial, 2 medial, 3 final, 4 for a character that
    // is not Arabic. A space breaks joining, Alef does not join to what follows, and Latin letters
    // count as joining neighbours, so Beh between x and y is medial.
    void positionalForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("form");
        const QString beh = QStringLiteral("\u0628");
        const QString alef = QStringLiteral("\u0627");
        QTest::newRow("Beh Beh, first") << beh + beh << 0 << 1;
        QTest::newRow("Beh Beh, second") << beh + beh << 1 << 3;
        QTest::newRow("Beh space Beh, first") << beh + " " + beh << 0 << 0;
        QTest::newRow("Beh space Beh, last") << beh + " " + beh << 2 << 0;
        QTest::newRow("Alef Beh, Beh") << alef + beh << 1 << 0;
        QTest::newRow("Beh Beh Beh, middle") << beh + beh + beh << 1 << 2;
        QTest::newRow("Alef Beh Beh, middle") << alef + beh + beh << 1 << 1;
        // The bracket does not join, so the second Beh is final rather than medial.
        QTest::newRow("Beh Beh (, middle") << beh + beh + "(" << 1 << 3;
        QTest::newRow("lone Beh") << beh << 0 << 0;
        QTest::newRow("Latin joins") << "x" + beh + "y" << 1 << 2;
        QTest::newRow("not Arabic") << "A" + beh << 0 << 4;
        QTest::newRow("lam-alef ligature") << QStringLiteral("\uFEFB") << 0 << 0;
    }
    void positionalForm()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QTEST(dodfont::positionalForm(text, position), "form");
    }

    // Writes forms 0 to 2 of a 12-dot set as 12x12.DOD.0 to .2 and loads them by their common base
    // name; the absent .3 file must leave only form 3 unset instead of failing the whole set.
    void dodSetLookup()
    {
        QTemporaryDir dir;
        for (int form = 0; form < 3; ++form) { // form 3 (final) is missing
            QFile file(dir.filePath(QStringLiteral("12x12.DOD.%1").arg(form)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(dodFixture(12, form));
        }
        const DodSet set = DodSet::load(dir.filePath(QStringLiteral("12x12.DOD")));
        QVERIFY(set.hasForm(0));
        QVERIFY(set.hasForm(2));
        QVERIFY(!set.hasForm(3));
        // The strip is one glyph height tall with all glyphs side by side in its columns; the
        // start check below works out to 2 + (1 + 33 % 4) = 4.
        QCOMPARE(set.strip[0].height(), 12);
        // Alef is code 34: x = width(32) + width(33).
        QCOMPARE(set.starts[0][34 - 32], dodFixtureWidth(32) + dodFixtureWidth(33));

        // Strip 0 serves form 4, hence table. Worked: Beh initial is code 38, width 1 + 38 % 4 =
        // 3, so the glyph is 3x12 and column 0 has its only black dot in row (38 + 0 + 1) % 12 =
        // 3; every other pixel must read 0.
        auto check = [&](uint32_t character, int form, int code) {
            const QImage glyph = dodfont::lookup(character, form, set);
            const int table = form == 4 ? 0 : form;
            QCOMPARE(glyph.size(), QSize(dodFixtureWidth(code), 12));
            for (int k = 0; k < glyph.width(); ++k) {
                for (int r = 0; r < 12; ++r) {
                    const bool dot = r == (code + k + table) % 12;
                    QCOMPARE(glyph.pixel(k, r), dot ? 0xFF000000u : 0u);
                }
            }
        };
        check(0x0627, 0, 34); // Alef, isolated
        check(0x0628, 1, 38); // Beh, initial
        check(0x0628, 2, 38); // Beh, medial
        // Arabic-Indic nine is expected at code 57, the slot ASCII '9' has.
        check(0x0669, 0, 57); // Arabic-Indic nine
        check('A', 4, 65);    // not Arabic: its own code in strip 0
        check('5', 4, 53);
        // Null cases: a form whose strip is missing, a letter absent from the code table, a
        // non-Arabic code above 126, and a control code below 32.
        QVERIFY(dodfont::lookup(0x0628, 3, set).isNull()); // the final strip is missing
        QVERIFY(dodfont::lookup(0x06CC, 0, set).isNull()); // not in the code table
        QVERIFY(dodfont::lookup(0x00E9, 4, set).isNull()); // above 126
        QVERIFY(dodfont::lookup('\n', 4, set).isNull());
    }

    // The fixture keeps the glyph height in the BMP width field at offset 18 and the column count
    // in the height field at offset 22, so both huge rows claim far more pixels than the file
    // holds; header only ends at 200 bytes, before the 350-byte pixel offset.
    void dodRejectsDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = dodFixture(12, 0);
        QByteArray hugeWidth = good;
        qToLittleEndian<qint32>(100000, reinterpret_cast<uchar *>(hugeWidth.data()) + 18);
        QByteArray hugeHeight = good;
        qToLittleEndian<qint32>(0x7FFFFFFF, reinterpret_cast<uchar *>(hugeHeight.data()) + 22);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << good.left(200);
        QTest::newRow("not a bitmap") << QByteArray(400, 'x');
        QTest::newRow("huge width") << hugeWidth;
        QTest::newRow("huge height") << hugeHeight;
    }
    // Every damaged file must be refused by setForm, leave form 0 unset, and make lookups give a
    // null image rather than a partial glyph.
    void dodRejectsDamagedFiles()
    {
        QFETCH(QByteArray, bytes);
        DodSet set;
        QVERIFY(!set.setForm(0, bytes));
        QVERIFY(!set.hasForm(0));
        QVERIFY(dodfont::lookup('A', 4, set).isNull());
    }

    // Offset 136 + 2 * (126 - 32) is the width entry of code 126 in the table the fixture writes
    // at 136. The set must still load, and the glyph for '~' is cut to the strip instead of
    // reading past it.
    void dodWidthsBeyondTheStripAreCut()
    {
        QByteArray bytes = dodFixture(12, 0);
        // Claim 60000 columns for code 126, far more than the strip holds.
        qToLittleEndian<quint16>(60000, reinterpret_cast<uchar *>(bytes.data()) + 136 + 2 * (126 - 32));
        DodSet set;
        QVERIFY(set.setForm(0, bytes));
        const QImage glyph = dodfont::lookup('~', 4, set);
        QVERIFY(glyph.width() <= set.strip[0].width());
    }

    // Each row gives code points: joining letters become presentation forms, Lam with an Alef
    // variant becomes one ligature with any mark between them moved after it, zero-width joiners
    // are removed, and an opening bracket after Arabic is swapped for its mirror.
    void shape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Sequence>("shaped");
        QTest::newRow("Beh Beh") << QStringLiteral("\u0628\u0628") << Sequence{0xFE91, 0xFE90};
        QTest::newRow("Beh Beh Beh") << QStringLiteral("\u0628\u0628\u0628")
                                     << Sequence{0xFE91, 0xFE92, 0xFE90};
        QTest::newRow("lone Beh stays") << QStringLiteral("\u0628") << Sequence{0x0628};
        QTest::newRow("lam alef") << QStringLiteral("\u0644\u0627") << Sequence{0xFEFB};
        QTest::newRow("Beh lam alef") << QStringLiteral("\u0628\u0644\u0627") << Sequence{0xFE91, 0xFEFC};
        QTest::newRow("lam madda") << QStringLiteral("\u0644\u0622") << Sequence{0xFEF5};
        QTest::newRow("lam mark alef") << QStringLiteral("\u0644\u064E\u0623") << Sequence{0xFEF7, 0x064E};
        QTest::newRow("alef never joins forward")
            << QStringLiteral("\u0627\u0628") << Sequence{0x0627, 0x0628};
        QTest::newRow("Beh alef") << QStringLiteral("\u0628\u0627") << Sequence{0xFE91, 0xFE8E};
        // Unlike a lone Beh, a lone Alef Maksura is still replaced by a presentation form.
        QTest::newRow("alef maksura alone") << QStringLiteral("\u0649") << Sequence{0xFEEF};
        QTest::newRow("Beh alef maksura") << QStringLiteral("\u0628\u0649") << Sequence{0xFE91, 0xFEF0};
        QTest::newRow("Persian letters") << QStringLiteral("\u067E\u06CC") << Sequence{0xFB58, 0xFBFD};
        QTest::newRow("mirrored bracket") << QStringLiteral("\u0628(") << Sequence{0x0628, ')'};
        QTest::newRow("joiners dropped") << QStringLiteral("\u0628\u200D") << Sequence{0xFE91};
        QTest::newRow("tatweel joins") << QStringLiteral("\u0640\u0628") << Sequence{0x0640, 0xFE90};
        QTest::newRow("mark is transparent")
            << QStringLiteral("\u0628\u064E\u0628") << Sequence{0xFE91, 0x064E, 0xFE90};
        QTest::newRow("digits unchanged") << QStringLiteral("\u0661\u0662") << Sequence{0x0661, 0x0662};
    }
    void shape()
    {
        QFETCH(QString, text);
        QTEST(arabicshaping::shape(text), "shaped");
    }

    // The first strongly directional letter decides while digits and spaces are passed over: 12
    // then Beh then A is right to left, 12 then A then Beh is not, and digits alone count as left
    // to right.
    void direction()
    {
        QVERIFY(arabicshaping::isRightToLeft(QStringLiteral("12 \u0628A")));
        QVERIFY(!arabicshaping::isRightToLeft(QStringLiteral("12 A\u0628")));
        QVERIFY(!arabicshaping::isRightToLeft(QStringLiteral("123")));
        QVERIFY(arabicshaping::isRightToLeft(QStringLiteral("\u05D0")));
    }

    // Display order reverses the sequence but keeps each run of digits left to right; in run
    // inside the space and 7 stay put between the two swapped letters.
    void reorder_data()
    {
        QTest::addColumn<Sequence>("logical");
        QTest::addColumn<Sequence>("display");
        const uint32_t a1 = 0xFE91, a2 = 0xFE92, a3 = 0xFE90;
        QTest::newRow("letters then digits")
            << Sequence{a1, a2, a3, '1', '2', '3'} << Sequence{'1', '2', '3', a3, a2, a1};
        QTest::newRow("digits first") << Sequence{'1', '2', a1, a2} << Sequence{a2, a1, '1', '2'};
        QTest::newRow("run inside") << Sequence{a1, ' ', '7', a2} << Sequence{a2, ' ', '7', a1};
        QTest::newRow("no Arabic") << Sequence{'a', 'b'} << Sequence{'a', 'b'};
        QTest::newRow("empty") << Sequence{} << Sequence{};
    }
    void reorder()
    {
        QFETCH(Sequence, logical);
        QTEST(arabicshaping::reorderForDisplay(logical), "display");
    }
};

QTEST_GUILESS_MAIN(ArabicTest)
#include "tst_arabic.moc"
