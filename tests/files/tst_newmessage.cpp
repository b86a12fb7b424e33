/*
 * Drives the dialog that asks for a message file's name, offscreen and with a scripted message
 * box. The dialog proposes the first free name New0, New1 and so on among the .bin files in the
 * message folder, and on OK it checks the name it holds. An empty or unsuitable name is refused in
 * the dialog's tip label with no message box, and the dialog stays open. A name that already has a
 * file asks a Yes/No overwrite question first. The dialog's name() gives the accepted name, or the
 * proposal when it is closed without OK.
 */
#include "app/messbox.h"
#include "files/newmessage.h"
#include "support/testbase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
QLineEdit *edit(newmessage &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("edit_filename"));
}
QString tip(newmessage &dialog)
{
    // The dialog reports refused names in this label, not in a message box.
    return dialog.findChild<QLabel *>(QStringLiteral("label_tip"))->text();
}
void clickOk(newmessage &dialog)
{
    dialog.findChild<QPushButton *>(QStringLiteral("pb_ok"))->click();
}
} // namespace

class NewMessageTest : public QObject
{
    Q_OBJECT
private slots:
    void looksRight()
    {
        TestStation station(false);
        newmessage dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
        QVERIFY(dialog.isModal());
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("pb_ok"));
        auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("pb_Cancel"));
        QVERIFY(ok && cancel && edit(dialog));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        // Return presses OK, so a typed name can be confirmed from the keyboard.
        QCOMPARE(ok->shortcut(), QKeySequence(QStringLiteral("Return")));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QStringList labels;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("Save File")));
        QVERIFY(labels.contains(QStringLiteral("File name:")));
        dialog.show();
        QVERIFY(cancel->isVisible());
        dialog.hideCancel();
        // The saving flow hides Cancel so the operator must give a name.
        QVERIFY(!cancel->isVisible());
    }

    void proposal_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("empty folder") << QStringList() << "New0";
        QTest::newRow("first gap") << QStringList{"New0.bin", "New1.bin", "New3.bin"} << "New2";
        // Only the exact form New<number>.bin takes a number, so New01.bin, Newer.bin and New1.txt
        // leave New1 free.
        QTest::newRow("other names do not count")
            << QStringList{"New0.bin", "Newer.bin", "New01.bin", "Lot.bin", "New1.txt"} << "New1";
    }
    void proposal()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, proposal);
        TestStation station(false);
        for (const QString &file : files)
            station.writeFile(QStringLiteral("bin/") + file, "x");
        newmessage dialog;
        QCOMPARE(edit(dialog)->text(), proposal);
        QCOMPARE(dialog.name(), proposal);
        // Closed without OK: the proposal stands.
        dialog.show();
        dialog.close();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.name(), proposal);
    }

    void escapeIsIgnored()
    {
        TestStation station(false);
        newmessage dialog;
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Escape would normally reject a QDialog; here the dialog stays open.
        QVERIFY(dialog.isVisible());
    }

    void emptyNameIsRefused()
    {
        TestStation station(false);
        MessageBoxScript script;
        newmessage dialog;
        dialog.show();
        edit(dialog)->clear();
        clickOk(dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(tip(dialog), QStringLiteral("File name can not be empty!"));
        // An empty name is refused in the tip label, and no message box appears.
        QVERIFY(script.shown().isEmpty());
    }

    void badNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        // Each row is refused: a folder part, a drive, a parent folder, a .bin extension or a
        // control character.
        QTest::newRow("parent folder") << "../outside";
        QTest::newRow("folder") << "sub/name";
        QTest::newRow("backslash") << "sub\\name";
        QTest::newRow("drive") << "C:name";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("extension") << "Lot.bin";
        QTest::newRow("control character") << "a\tb";
    }
    void badNamesAreRefused()
    {
        QFETCH(QString, name);
        TestStation station(false);
        newmessage dialog;
        dialog.show();
        edit(dialog)->setText(name);
        clickOk(dialog);
        QVERIFY(dialog.isVisible());
        QVERIFY(tip(dialog).startsWith(QStringLiteral("File name can not contain")));
    }

    void newNameIsAcceptedAtOnce()
    {
        TestStation station(false);
        MessageBoxScript script;
        newmessage dialog;
        dialog.show();
        // Chinese characters and spaces are accepted without any question.
        edit(dialog)->setText(QStringLiteral("批号 Lot 7"));
        clickOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.name(), QStringLiteral("批号 Lot 7"));
        QVERIFY(script.shown().isEmpty());
    }

    void existingNameAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("yes") << int(messbox::Yes) << true;
        QTest::newRow("no") << int(messbox::No) << false;
    }
    void existingNameAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        TestStation station(false);
        station.writeFile(QStringLiteral("bin/Lot.bin"), "x");
        MessageBoxScript script;
        // The answer is queued before OK is clicked, because the overwrite question blocks until
        // it is answered.
        script.answer(answer);
        newmessage dialog;
        dialog.show();
        edit(dialog)->setText(QStringLiteral("Lot"));
        clickOk(dialog);
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Overwrite previous file?")});
        QCOMPARE(script.shown().first().kind, messbox::YesNo);
        QCOMPARE(dialog.isVisible(), !accepted);
        // On No the dialog stays open and keeps its proposal New0, since Lot.bin doesn't take a
        // New number.
        QCOMPARE(dialog.name(), accepted ? QStringLiteral("Lot") : QStringLiteral("New0"));
    }
};

QTEST_MAIN(NewMessageTest)
#include "tst_newmessage.moc"
