// Saving and opening as the operator meets it: names asked for, the
// messages shown and the unsaved-changes prompt.

#include "app/basedir.h"
#include "app/globalstate.h"
#include "app/messbox.h"
#include "editor/fieldpool.h"
#include "files/messagefile.h"
#include "files/messagefileflow.h"
#include "files/messagefileformat.h"
#include "files/messagenames.h"
#include "files/newmessage.h"
#include "messagesamples.h"
#include "support/testbase.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
void addField()
{
    FieldPtr field = makeField();
    MessageFile::applyFieldData(samples::textField(QStringLiteral("Lot 1"), 9, 9), *field);
    globals().fieldList.append(field);
}

// Answers the new-message dialog with `name` once it shows; counts the dialogs seen.
int answerNameWith(const QString &name)
{
    // The counter is static so the timer's lambda, which runs after this call returns, can reach
    // it without a capture, and it restarts at zero on each call.
    static int seen = 0;
    seen = 0;
    // The timer has no parent: it deletes itself once it has answered a dialog, and the single
    // shot below removes it after 5 seconds if no dialog ever shows.
    auto *timer = new QTimer;
    timer->setInterval(10);
    // Polling every 10 ms is how the answer gets in, because the dialog is modal and holds the
    // test inside its own event loop, where this timer keeps firing.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name] {
        auto *dialog = qobject_cast<newmessage *>(QApplication::activeModalWidget());
        if (!dialog) return;
        ++seen;
        timer->stop();
        timer->deleteLater();
        // The flow's dialog must offer no way out, so its Cancel button has to be hidden.
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("pb_Cancel"))->isVisible());
        dialog->findChild<QLineEdit *>(QStringLiteral("edit_filename"))->setText(name);
        dialog->findChild<QPushButton *>(QStringLiteral("pb_ok"))->click();
    });
    // The single shot uses the timer as its context, so if the timer has already deleted itself
    // this shot is dropped with it.
    QTimer::singleShot(5000, timer, [timer] { timer->deleteLater(); });
    timer->start();
    return 0;
}
} // namespace

class MessageFileFlowTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test, so every test starts from an empty field list and a print record the
    // writer accepts.
    void init()
    {
        globals().reset();
        globals().storeinfo.print = samples::validPrint();
    }

    void emptyMessageIsNotSaved()
    {
        TestStation station(false);
        MessageBoxScript script;
        QString name = QStringLiteral("Lot");
        // With no fields, save refuses, shows exactly one message and writes no file into the
        // message folder.
        QVERIFY(!MessageFileFlow::save(nullptr, name));
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Message can’t be empty")});
        QVERIFY(QDir(basedir::messageFolder()).entryList(QDir::Files).isEmpty());
    }

    void savedNameIsUsedDirectly()
    {
        TestStation station(false);
        MessageBoxScript script;
        addField();
        // A three-byte file makes the name an existing one, so save writes straight over it with
        // no dialog and no message.
        station.writeFile(QStringLiteral("bin/Lot.bin"), "old");
        QString name = QStringLiteral("Lot");
        QVERIFY(MessageFileFlow::save(nullptr, name));
        QCOMPARE(name, QStringLiteral("Lot"));
        // 102488 bytes is the size of a file with one text field, the same size the layout test
        // pins down.
        QCOMPARE(QFileInfo(MessageNames::pathForName(name)).size(), 102488);
        QVERIFY(script.shown().isEmpty());
    }

    void nameIsAskedWhenNeeded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("savedOnce");
        // Each row makes save ask for a name: an empty name, a name with no file behind it, or a
        // file not saved in this session (third argument false).
        QTest::newRow("no name") << QString() << true;
        QTest::newRow("no file of that name") << QStringLiteral("Gone") << true;
        QTest::newRow("never saved") << QStringLiteral("Lot") << false;
    }
    void nameIsAskedWhenNeeded()
    {
        QFETCH(QString, name);
        QFETCH(bool, savedOnce);
        TestStation station(false);
        station.writeFile(QStringLiteral("bin/Lot.bin"), "old");
        addField();
        answerNameWith(QStringLiteral("Fresh"));
        QVERIFY(MessageFileFlow::save(nullptr, name, savedOnce));
        QCOMPARE(name, QStringLiteral("Fresh"));
        QVERIFY(QFileInfo::exists(MessageNames::pathForName(QStringLiteral("Fresh"))));
        // The old file keeps its three bytes, because the answered name wrote a different file.
        QCOMPARE(QFileInfo(station.file(QStringLiteral("bin/Lot.bin"))).size(), 3);
    }

    void failedSaveIsReported()
    {
        TestStation station(false);
        MessageBoxScript script;
        addField();
        // Making bin/Lot.bin a folder means the file can't be written, so save returns false and
        // reports it.
        QDir().mkpath(station.file(QStringLiteral("bin/Lot.bin/inside"))); // a folder in the way
        QString name = QStringLiteral("Lot");
        QVERIFY(!MessageFileFlow::save(nullptr, name));
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Save failed")});
    }

    void damagedFileIsReported()
    {
        TestStation station(false);
        MessageBoxScript script;
        const QString bad = station.file(QStringLiteral("bin/bad.bin"));
        // 8000 zero bytes are refused by the decoder, so open reports the damaged file instead of
        // loading it.
        station.writeFile(QStringLiteral("bin/bad.bin"), QByteArray(8000, '\0'));
        QVERIFY(!MessageFileFlow::open(nullptr, bad));
        QCOMPARE(script.texts(), QStringList{QStringLiteral("File failed")});

        script.clear();
        station.writeFile(QStringLiteral("bin/good.bin"), MessageFileFormat::encode(samples::everyKind()));
        QVERIFY(MessageFileFlow::open(nullptr, station.file(QStringLiteral("bin/good.bin"))));
        QVERIFY(script.shown().isEmpty());
        // The sample with every kind of field holds 11 fields, indexes 0 to 10, as the format
        // tests walk them.
        QCOMPARE(globals().fieldList.size(), 11);
        // A missing file does nothing at all.
        QVERIFY(!MessageFileFlow::open(nullptr, station.file(QStringLiteral("bin/none.bin"))));
        QVERIFY(script.shown().isEmpty());
        // The missing file left the 11 fields loaded before it in place.
        QCOMPARE(globals().fieldList.size(), 11);
    }

    void unsavedChangesPrompt_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("saved");
        // Yes saves and goes on, No goes on without saving, and Cancel stops both.
        QTest::newRow("yes") << int(messbox::Yes) << true << true;
        QTest::newRow("no") << int(messbox::No) << true << false;
        QTest::newRow("cancel") << int(messbox::Cancel) << false << false;
    }
    void unsavedChangesPrompt()
    {
        QFETCH(int, answer);
        QFETCH(bool, goOn);
        QFETCH(bool, saved);
        TestStation station(false);
        addField();
        station.writeFile(QStringLiteral("bin/Lot.bin"), "old");
        QString name = QStringLiteral("Lot");
        {
            // This script swallows any box the first save shows; its scope ends so that only the
            // prompt is recorded below.
            MessageBoxScript quiet;
            QVERIFY(MessageFileFlow::save(nullptr, name));
        }
        MessageBoxScript script;
        // Right after a save the fields match the file, so settleChanges returns true without
        // asking.
        QVERIFY(MessageFileFlow::settleChanges(nullptr, name)); // unchanged: no question
        QVERIFY(script.shown().isEmpty());

        // Moving the first field by 18 makes the fields differ from the saved file.
        globals().fieldList.first()->m_x += 18;
        script.answer(answer);
        QCOMPARE(MessageFileFlow::settleChanges(nullptr, name), goOn);
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Save changes to the file?")});
        QCOMPARE(script.shown().first().kind, messbox::YesNoCancel);
        // Only the Yes row writes the moved field, so only there does the file match the fields
        // afterwards.
        QCOMPARE(MessageFile::unchanged(name), saved);
    }
};

QTEST_MAIN(MessageFileFlowTest)
#include "tst_messagefileflow.moc"
