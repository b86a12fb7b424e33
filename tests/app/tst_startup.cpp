/*
 * Exercises the editor's start-up path and the helpers around it against a scratch base directory
 * provided by TestStation. Most tests build a station, run EditorStartup::start() and check the
 * returned window, the global state, the progress values and the settings written back. Other
 * tests drive translations::buildList()/load() and basedir::configureFrom() directly. Start-up
 * writes into globals() and installs a translation, so cleanup() restores language 0 and resets
 * the globals after every slot to keep tests independent.
 */
#include "app/appsettings.h"
#include "app/basedir.h"
#include "app/fileattributes.h"
#include "app/globalstate.h"
#include "app/mainconfig.h"
#include "app/translations.h"
#include "fonts/fontlibrary.h"
#include "mainwindow/editproc.h"
#include "mainwindow/startup.h"
#include "support/testbase.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every slot. A test that switched to Chinese or dirtied records
    // would otherwise change what the next test sees.
    void cleanup()
    {
        translations::load(0);
        globals().reset();
    }

    // The fresh station has no Main_Config.ini, so read() must fall back to the resource paths and
    // a zero flag.
    void mainConfigDefaultsWithoutFile()
    {
        TestStation station;
        const MainConfig config = MainConfig::read(basedir::mainConfigFile());
        QCOMPARE(config.iconDir, QStringLiteral(":/icons"));
        QCOMPARE(config.usaFlag, 0);
        QCOMPARE(config.fontDir, QStringLiteral(":/font"));
    }

    // The keys are written in the mixed case the program reads. start() has to carry each value
    // into the startup object or into globals().
    void mainConfigValues()
    {
        TestStation station;
        station.writeFile(QStringLiteral("Main_Config.ini"),
                          "[Config]\nicon_Dir=/opt/icons\nUSA_Flag=1\nfont_Dir=/opt/fonts\n");
        EditorStartup startup;
        startup.start();
        QCOMPARE(startup.iconDir(), QStringLiteral("/opt/icons"));
        QCOMPARE(globals().USA_Flag, 1);
        QCOMPARE(globals().fontDir, QStringLiteral("/opt/fonts"));
    }

    // Worked example for the expected list: with 3 font files the steps are 10, 20, 22, 24, 26.
    // Then S = 26 and W = (100 - 26) / 8 = 9 with integer division, giving 35, 44, 53 and finally
    // 100.
    void startsWithTitleAndProgress()
    {
        TestStation station;
        EditorStartup startup;
        editproc *window = startup.start();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Printer remote control software"));
        // 10 and 20, 20 + 2 x each font file scanned, then S + W, S + 2W, S + 3W
        // with W = (100 - S) / 8, and 100.
        const int fontFiles = QDir(QStringLiteral(":/font"))
                                  .entryList({QStringLiteral("*.ttf"), QStringLiteral("*.pcf"),
                                              QStringLiteral("*.bdf"), QStringLiteral("*.otf"),
                                              QStringLiteral("*.fon"), QStringLiteral("*.dat"),
                                              QStringLiteral("*.fnt")},
                                             QDir::Files)
                                  .size();
        // Without any font file the per-file steps would vanish and this check would not cover the
        // scan.
        QVERIFY(fontFiles > 0);
        QList<int> expected{10, 20};
        for (int done = 1; done <= fontFiles; ++done)
            expected << 20 + 2 * done;
        const int s = expected.last();
        const int w = (100 - s) / 8;
        expected << s + w << s + 2 * w << s + 3 * w << 100;
        QCOMPARE(startup.progressSteps(), expected);
        QVERIFY(FontLibrary::instance().contains(QStringLiteral("standard")));
        QVERIFY(FontLibrary::instance().contains(QStringLiteral("chinese")));
        QCOMPARE(QApplication::font().family(), QStringLiteral("DejaVu Sans"));
        // The hidden work folder exists after start-up.
        QVERIFY(QFileInfo(station.file(QStringLiteral("bin/Download_NoSave"))).isDir());
        QVERIFY(fileattributes::isHidden(station.file(QStringLiteral("bin/Download_NoSave"))));
        // The stored language is written back.
        QCOMPARE(readSetting(QStringLiteral("Config"), QStringLiteral("language")).toInt(), 0);
        window->close();
    }

    // The records are dirtied before start() so that the zeroes afterwards can only come from
    // start-up clearing them.
    void zeroesTheRecords()
    {
        TestStation station;
        globals().storeinfo.print.gd_count = 9;
        globals().Bcodeall[3].inUse = 1;
        globals().customdateinfo[19].firstWeek = 1;
        EditorStartup startup;
        startup.start();
        QCOMPARE(globals().storeinfo.print.gd_count, 0u);
        QCOMPARE(globals().Bcodeall[3].inUse, uint8_t(0));
        QCOMPARE(globals().customdateinfo[19].firstWeek, 0);
    }

    // With bin gone, start-up still returns a window but creates no scratch folder. The folder is
    // therefore not made together with its missing parent.
    void workFolderNeedsMessageFolder()
    {
        TestStation station;
        QDir(station.path()).rmdir(QStringLiteral("bin"));
        EditorStartup startup;
        QVERIFY(startup.start());  // not reported, start-up goes on
        QVERIFY(!QFileInfo::exists(station.file(QStringLiteral("bin/Download_NoSave"))));
    }

    // The "no key" row writes no appconfig.ini at all and expects English (index 0).
    void startsInStoredLanguage_data()
    {
        QTest::addColumn<QByteArray>("appconfig");
        QTest::addColumn<int>("checked");
        QTest::addColumn<QString>("title");
        QTest::newRow("no key") << QByteArray() << 0 << QStringLiteral("Printer remote control software");
        QTest::newRow("english") << QByteArray("[Config]\nlanguage=0\n") << 0
                                 << QStringLiteral("Printer remote control software");
        QTest::newRow("chinese") << QByteArray("[Config]\nlanguage=1\n") << 1
                                 << QStringLiteral("打印机远程控制软件");
    }
    void startsInStoredLanguage()
    {
        QFETCH(QByteArray, appconfig);
        QFETCH(int, checked);
        QFETCH(QString, title);
        TestStation station;
        // An empty row value skips the file, so a missing configuration is tested rather than an
        // empty one.
        if (!appconfig.isEmpty())
            station.writeFile(QStringLiteral("appconfig.ini"), appconfig);
        EditorStartup startup;
        editproc *window = startup.start();
        QCOMPARE(window->windowTitle(), title);
        // 1 - checked picks the other of the first two language actions; exactly one of the pair
        // must be checked.
        QVERIFY(window->languageActions().at(checked)->isChecked());
        QVERIFY(!window->languageActions().at(1 - checked)->isChecked());
    }

    void languageMenuSwitchesAndPersists()
    {
        TestStation station;
        {
            EditorStartup startup;
            editproc *window = startup.start();
            window->languageActions().at(1)->trigger();
            QCOMPARE(window->windowTitle(), QStringLiteral("打印机远程控制软件"));
            QVERIFY(window->languageActions().at(1)->isChecked());
            QCOMPARE(readSetting(QStringLiteral("Config"), QStringLiteral("language")).toInt(), 1);
        }
        // Reloading English between the two runs means the second start-up must restore Chinese
        // from the stored setting, not from a translator still installed.
        translations::load(0);
        {
            EditorStartup startup;  // a restart keeps the choice
            editproc *window = startup.start();
            QCOMPARE(window->windowTitle(), QStringLiteral("打印机远程控制软件"));
            window->languageActions().at(0)->trigger();
            QCOMPARE(window->windowTitle(), QStringLiteral("Printer remote control software"));
        }
    }

    // Only files named with the qmt_ prefix count. aaa_zh.qm sorts first and has the right suffix,
    // yet the list still has two entries and entry 1 points at qmt_zh.qm. Slot 0 has no file here,
    // and indexes outside the list give an empty name.
    void translationFileNeedsQmtPrefix()
    {
        TestStation station(false);
        QDir(station.path()).mkpath(QStringLiteral("translations"));
        // Sorted first and carrying the suffix, but not one of ours.
        station.writeFile(QStringLiteral("translations/aaa_zh.qm"), "not a translation");
        QFile::copy(QStringLiteral(CIJ_BIN_DIR "/translations/qmt_zh.qm"),
                    station.file(QStringLiteral("translations/qmt_zh.qm")));
        translations::buildList();
        QCOMPARE(translations::list().size(), 2);
        QCOMPARE(QFileInfo(translations::fileFor(1)).fileName(), QStringLiteral("qmt_zh.qm"));
        QVERIFY(translations::fileFor(0).isEmpty());
        QVERIFY(translations::fileFor(13).isEmpty());
        QVERIFY(translations::fileFor(-1).isEmpty());
        QVERIFY(!translations::load(0));  // nothing to load: the current texts stay
        QVERIFY(translations::load(1));
    }

    // A damaged English file makes load(0) fail. translate() still returning the Chinese title
    // shows that the translation already installed stays in place.
    void failedLoadKeepsCurrentLanguage()
    {
        TestStation station(false);
        QDir(station.path()).mkpath(QStringLiteral("translations"));
        QFile::copy(QStringLiteral(CIJ_BIN_DIR "/translations/qmt_zh.qm"),
                    station.file(QStringLiteral("translations/qmt_zh.qm")));
        station.writeFile(QStringLiteral("translations/qmt_en.qm"), "damaged");
        translations::buildList();
        QVERIFY(translations::load(1));
        QVERIFY(!translations::load(0));
        QCOMPARE(QCoreApplication::translate("editproc", "Printer remote control software"),
                 QStringLiteral("打印机远程控制软件"));
    }

    // The default station ships both files, so switching back to index 0 must succeed by loading a
    // file.
    void bothShippedLanguagesLoad()
    {
        TestStation station;
        translations::buildList();
        QVERIFY(translations::load(1));
        QVERIFY(translations::load(0));  // English is a real file, not an empty one
        QCOMPARE(QCoreApplication::translate("editproc", "Printer remote control software"),
                 QStringLiteral("Printer remote control software"));
    }

    // Both the "--base-dir X" and the "--base-dir=X" forms are accepted. set(QString()) clears the
    // earlier choice so that the environment variable is the only source. The variable is unset
    // right after configureFrom(), so its value must be taken during that call. Clearing the base
    // directory again falls back to the application's own directory.
    void baseDirectoryFromCommandLineOrEnvironment()
    {
        basedir::configureFrom({QStringLiteral("cij-editor"), QStringLiteral("--base-dir"), QStringLiteral("/tmp/a")});
        QCOMPARE(basedir::path(), QStringLiteral("/tmp/a"));
        basedir::configureFrom({QStringLiteral("cij-editor"), QStringLiteral("--base-dir=/tmp/b")});
        QCOMPARE(basedir::appConfigFile(), QStringLiteral("/tmp/b/appconfig.ini"));
        basedir::set(QString());
        qputenv("CIJ_BASE_DIR", "/tmp/c");
        basedir::configureFrom({QStringLiteral("cij-editor")});
        qunsetenv("CIJ_BASE_DIR");
        QCOMPARE(basedir::scratchFolder(), QStringLiteral("/tmp/c/bin/Download_NoSave"));
        basedir::set(QString());
        QCOMPARE(basedir::path(), QCoreApplication::applicationDirPath());
    }
};

// QTEST_MAIN creates a QApplication, which the windows and QApplication::font() checks need.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
