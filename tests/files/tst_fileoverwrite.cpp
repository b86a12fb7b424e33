/*
 * Tests FileOverwrite, the modal dialog that asks whether to overwrite a file on the printer,
 * together with OverwriteChoice, the static record of a remembered answer. The dialog tests let
 * FileOverwrite::ask() open the real dialog and act on it from a polling timer, because ask()
 * blocks until the dialog closes; the last test answers through FileOverwriteScript instead. The
 * checks expect OverwriteChoice::current() to be 1 after OK with the box checked, 0 after a plain
 * OK and -1 after a cancel, and init resets it before each test.
 */
#include "files/fileoverwrite.h"
#include "files/overwritechoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
// Runs `act` on the overwrite dialog once it is shown modally.
void whenDialogShows(const std::function<void(FileOverwrite *)> &act)
{
    // The timer has no parent and polls every 10 ms, because ask() runs its own modal loop. The
    // lambda runs from that loop; on the first visible FileOverwrite it stops and deletes the
    // timer before acting, so act runs once.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        auto *dialog = qobject_cast<FileOverwrite *>(QApplication::activeModalWidget());
        // While ask() sets the dialog up, activeModalWidget may still be empty or another widget;
        // such ticks are skipped.
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}
} // namespace

class FileOverwriteTest : public QObject
{
    Q_OBJECT
private slots:
    // OverwriteChoice keeps its value across calls, so each test starts with nothing remembered.
    void init() { OverwriteChoice::reset(); }

    void dialogLooksRight()
    {
        FileOverwrite dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Waring"));
        auto *remember = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_Remeber"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_Ok"));
        auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_Cancel"));
        QVERIFY(remember && ok && cancel);
        QCOMPARE(remember->text(), QStringLiteral("Remember my selection"));
        QVERIFY(!remember->isChecked());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        // The Return shortcut on OK is why returnKeyOverwrites gets true and 0, the same result as
        // a click on OK.
        QCOMPARE(ok->shortcut(), QKeySequence(QStringLiteral("Return")));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QStringList labels;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        QVERIFY(
            labels.contains(QStringLiteral("The file exists in the printer, do you want to overwrite it?")));
    }

    // Clicking the real dialog's buttons: the result for this file and what is remembered.
    void buttons_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("remembered");
        QTest::newRow("ok") << false << "pushButton_Ok" << true << 0;
        QTest::newRow("ok remembered") << true << "pushButton_Ok" << true << 1;
        // Cancel gives -1 whether or not the box is checked.
        QTest::newRow("cancel") << false << "pushButton_Cancel" << false << -1;
        QTest::newRow("cancel with the box checked") << true << "pushButton_Cancel" << false << -1;
    }
    void buttons()
    {
        QFETCH(bool, check);
        QFETCH(QString, button);
        QFETCH(bool, overwrite);
        QFETCH(int, remembered);
        bool shown = false;
        whenDialogShows([&](FileOverwrite *dialog) {
            shown = true;
            dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_Remeber"))->setChecked(check);
            dialog->findChild<QPushButton *>(button)->click();
        });
        // ask() blocks here until the timer's action clicks a button. shown proves the answer came
        // from the dialog and not from a remembered choice.
        QCOMPARE(FileOverwrite::ask(), overwrite);
        QVERIFY(shown);
        QCOMPARE(OverwriteChoice::current(), remembered);
    }

    void returnKeyOverwrites()
    {
        whenDialogShows([](FileOverwrite *dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        QVERIFY(FileOverwrite::ask());
        QCOMPARE(OverwriteChoice::current(), 0);
    }

    void escapeCountsAsCancel()
    {
        whenDialogShows([](FileOverwrite *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QVERIFY(!FileOverwrite::ask());
        QCOMPARE(OverwriteChoice::current(), -1);
    }

    // A remembered choice answers without asking, for every later file of the download.
    void rememberedChoiceAnswersWithoutAsking()
    {
        FileOverwriteScript script;
        script.answer(FileOverwriteScript::OkRemember);
        // The script's one OkRemember answers the first ask. The next two asks are answered from
        // the remembered choice, so asked() stays at 1.
        QVERIFY(FileOverwrite::ask());
        QVERIFY(FileOverwrite::ask());
        QVERIFY(FileOverwrite::ask());
        QCOMPARE(script.asked(), 1);

        OverwriteChoice::reset(); // end of the download
        script.answer(FileOverwriteScript::Cancel);
        // After Cancel, current() is -1 and the second ask returns false without reaching the
        // script, which is why asked() goes only from 1 to 2.
        QVERIFY(!FileOverwrite::ask());
        QVERIFY(!FileOverwrite::ask());
        QCOMPARE(script.asked(), 2);
        QCOMPARE(OverwriteChoice::current(), -1);

        OverwriteChoice::reset();
        script.answer(FileOverwriteScript::Ok);
        // A plain Ok is not remembered, so the second ask consults the script again and asked()
        // reaches 4.
        QVERIFY(FileOverwrite::ask());
        QVERIFY(!FileOverwrite::ask()); // nothing queued: counts as Cancel
        QCOMPARE(script.asked(), 4);
    }
};

QTEST_MAIN(FileOverwriteTest)
#include "tst_fileoverwrite.moc"
