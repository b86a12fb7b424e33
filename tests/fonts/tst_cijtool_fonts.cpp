/*
 * Runs the built cijtool program end to end and checks its JSON output for the fonts, render and
 * text-image commands. Each test sets up a TestStation, passes its path or files on the command
 * line, and reads the exit code next to fields of the printed JSON object. The render rows pin
 * down the negative result codes and that any nonzero result ends with exit code 1.
 */
#include "support/testbase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// Standard output is parsed as one JSON object; output that is not valid JSON gives an empty
// object, so field lookups fall back to their defaults and the comparisons fail.
QJsonObject runJson(const QStringList &arguments, int *exitCode = nullptr)
{
    const ProgramRun run = runBuiltProgram(QStringLiteral("cijtool"), arguments);
    if (exitCode) *exitCode = run.exitCode;
    return QJsonDocument::fromJson(run.out).object();
}
} // namespace

class CijtoolFontsTest : public QObject
{
    Q_OBJECT
private slots:
    void fonts()
    {
        TestStation station;
        int code = -1;
        // --base-dir points the program at the station; the expected set lists nine standard
        // faces, the first of them the fixed 5x5 one with a single size.
        const QJsonObject out = runJson({"--base-dir", station.path(), "fonts", "--json"}, &code);
        QCOMPARE(code, 0);
        const QJsonArray faces = out.value("faces").toArray();
        QJsonObject first;
        int standard = 0;
        for (const QJsonValue &value : faces) {
            const QJsonObject face = value.toObject();
            if (face.value("family").toString() == QLatin1String("standard")) {
                if (standard++ == 0) first = face;
            }
        }
        QCOMPARE(standard, 9);
        QCOMPARE(first.value("file").toString(), QStringLiteral("1standard5x5.fnt"));
        QCOMPARE(first.value("fixed").toBool(), true);
        const QJsonArray sizes = first.value("sizes").toArray();
        QCOMPARE(sizes.size(), 1);
        QCOMPARE(sizes.first().toArray(), (QJsonArray{5, 5}));
        QVERIFY(out.value("dynamicFamilies").toArray().contains(QStringLiteral("CIJ_Tower")));
    }

    void fontDirOption()
    {
        TestStation station;
        QDir(station.path()).mkpath("fonts");
        QVERIFY(QFile::copy(":/font/2standard5x7.fnt", station.file("fonts/2standard5x7.fnt")));
        // --font-dir reads only the given folder, which holds one copied file, so one face and no
        // dynamic families are listed.
        const QJsonObject out = runJson({"fonts", "--json", "--font-dir", station.file("fonts")});
        QCOMPARE(out.value("faces").toArray().size(), 1);
        QVERIFY(out.value("dynamicFamilies").toArray().isEmpty());
    }

    // A setting reads family, style, size, width factor, spacing. Worked for AB at 7x5: two
    // 5-column glyphs each followed by one spacing column give 12; width factor 2 makes each glyph
    // 10 columns, giving 22. A 16-dot Chinese glyph plus one spacing column gives 17. The negative
    // codes match what FontConfig_set::apply returns for the same settings in the font library
    // tests.
    void render_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("fontError");
        QTest::newRow("AB 7x5") << "standard,Regular,7x5,1,1"
                                << "AB" << 0 << 12 << 7 << false;
        QTest::newRow("AB 7x5 width 2") << "standard,Regular,7x5,2,1"
                                        << "AB" << 0 << 22 << 7 << false;
        QTest::newRow("missing") << "standard,Regular,7x5,1,1"
                                 << "A\u00E9" << 0 << 16 << 7 << true;
        QTest::newRow("U+554A 16") << "chinese,Regular,16,1,1"
                                   << "\u554A" << 0 << 17 << 16 << false;
        QTest::newRow("U+554A 24") << "chinese,Regular,24,1,1"
                                   << "\u554A" << 0 << 25 << 24 << false;
        QTest::newRow("-2") << "Courier,Regular,10,1,1"
                            << "A" << -2 << 0 << 0 << false;
        QTest::newRow("-3") << "standard,Italic,5x5,1,1"
                            << "A" << -3 << 0 << 0 << false;
        QTest::newRow("-4") << "standard,Regular,5x7,1,1"
                            << "A" << -4 << 0 << 0 << false;
        QTest::newRow("-5") << "standard,Regular,5x5,1.5,1"
                            << "A" << -5 << 0 << 0 << false;
        QTest::newRow("-6") << "standard,Regular,5x5,2,21"
                            << "A" << -6 << 0 << 0 << false;
    }
    void render()
    {
        QFETCH(QString, font);
        QFETCH(QString, text);
        QFETCH(int, result);
        QFETCH(int, columns);
        TestStation station;
        int code = -1;
        const QJsonObject out = runJson({"render", "--font", font, "--json", text}, &code);
        // toInt(-99) keeps a missing result field from passing as 0.
        QCOMPARE(out.value("result").toInt(-99), result);
        QCOMPARE(code, result == 0 ? 0 : 1);
        if (result != 0) return;
        QCOMPARE(out.value("columns").toInt(), columns);
        QTEST(out.value("rows").toInt(), "rows");
        QTEST(out.value("fontError").toBool(), "fontError");
        const QJsonArray dots = out.value("dots").toArray();
        if (!out.value("fontError").toBool()) {
            QCOMPARE(dots.size(), columns);
            QVERIFY(dots.first().toString().size() == 8);
        }
    }

    // Also writes a PNG preview, expected at 9 pixels per dot: 12 columns by 7 rows gives 108 by
    // 63.
    void renderTwoByTwoAndPng()
    {
        TestStation station;
        const QString png = station.file("ab.png");
        const QJsonObject out =
            runJson({"render", "--font", "standard,Regular,7x5,1,1", "--png", png, "--json", "AB"});
        // Each 5-column glyph is followed by one blank spacing column.
        const QJsonArray dots = out.value("dots").toArray();
        QCOMPARE(dots.at(5).toString(), QStringLiteral("00000000"));
        QCOMPARE(dots.at(11).toString(), QStringLiteral("00000000"));
        QVERIFY(dots.at(0).toString() != QStringLiteral("00000000"));
        QImage preview(png);
        QCOMPARE(preview.size(), QSize(12 * 9, 7 * 9));
    }

    // For height 16 the program is expected to pick the standard 16x12 face and print one
    // 150-character picture row per dot row, with # marking dots. Height 3 fits no font: result 1,
    // noFont set and a blank picture. Height 99 is refused with exit code 2.
    void textImage()
    {
        TestStation station;
        int code = -1;
        const QJsonObject out =
            runJson({"text-image", "--height", "16", "--width", "150", "--json", "7"}, &code);
        QCOMPARE(code, 0);
        QCOMPARE(out.value("result").toInt(-1), 0);
        QCOMPARE(out.value("font").toString(), QStringLiteral("standard,Regular,16x12,1,1"));
        QCOMPARE(out.value("columns").toInt(), 8 * 13);
        const QJsonArray rows = out.value("picture").toArray();
        QCOMPARE(rows.size(), 16);
        QCOMPARE(rows.first().toString().size(), 150);
        QVERIFY(rows.at(5).toString().contains(QLatin1Char('#')));
        const QJsonObject none = runJson({"text-image", "--height", "3", "--width", "40", "--json", "7"});
        QCOMPARE(none.value("result").toInt(), 1);
        QCOMPARE(none.value("noFont").toBool(), true);
        QVERIFY(!none.value("picture").toArray().first().toString().contains(QLatin1Char('#')));
        runJson({"text-image", "--height", "99", "--width", "40", "--json", "7"}, &code);
        QCOMPARE(code, 2);
    }
};

QTEST_GUILESS_MAIN(CijtoolFontsTest)
#include "tst_cijtool_fonts.moc"
