/*
 * Drives the real modal boxes of messbox by polling for the active modal widget, inspecting it and
 * pressing a button. It checks titles, icons, style sheets, button roles and the returned codes.
 * It also checks that a MessageBoxScript answers queued replies in order and records every shown
 * box, and that message text is translated again in the comglobal context.
 */
#include "app/messbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <functional>

namespace {
// Runs `inspect` on the modal box once it is shown.
void whenBoxShows(const std::function<void(QMessageBox *)> &inspect)
{
    // The timer is started before the blocking call and fires inside the box's own event loop; it
    // has no parent and deletes itself once it has found the box.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, inspect] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before inspect, so a box left open by inspect is not handled twice.
        timer->stop();
        timer->deleteLater();
        inspect(box);
    });
    timer->start();
}

QAbstractButton *buttonWithText(QMessageBox *box, const QString &text)
{
    // Returns nullptr when no button has that text, so a missing button crashes the test at the
    // click.
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Translates one source text in the context "comglobal".
class ComglobalTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Any other text gets a null string, which Qt treats as untranslated.
        if (qstrcmp(context, "comglobal") == 0 && qstrcmp(source, "Save changes to the file?") == 0)
            return QStringLiteral("Änderungen speichern?");
        return QString();
    }
};
} // namespace

class MessboxTest : public QObject
{
    Q_OBJECT
private slots:
    void tipLooksRight()
    {
        QString title, sheet, tooltip;
        QSize labelMinimum;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QMessageBox::ButtonRole role = QMessageBox::InvalidRole;
        whenBoxShows([&](QMessageBox *box) {
            title = box->windowTitle();
            tooltip = box->toolTip();
            sheet = box->styleSheet();
            icon = box->icon();
            labelMinimum = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->minimumSize();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            role = box->buttonRole(box->buttons().first());
            // Clicking the only button closes the box, which lets tip return so the captured
            // values can be compared.
            box->buttons().first()->click();
        });
        QVERIFY(messbox::tip(nullptr, QStringLiteral("File failed")));
        QCOMPARE(title, QStringLiteral("Tip"));
        QCOMPARE(tooltip, QStringLiteral("Tip"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(sheet, QStringLiteral("QWidget{background: #ffffff;}  QPushButton{font-size:25px;  "
                                       "width:80px;height:40px } QLabel {font-size:25px;} "));
        QCOMPARE(labelMinimum, QSize(450, 150));
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(role, QMessageBox::AcceptRole);
    }

    void threeButtonQuestion_data()
    {
        QTest::addColumn<QString>("press");  // button text, or empty to close the window
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << QStringLiteral("Yes") << 1;
        QTest::newRow("no") << QStringLiteral("No") << 2;
        QTest::newRow("cancel") << QStringLiteral("Cancel") << 3;
        // Closing the window must give the same 3 as Cancel, the reject-role button.
        QTest::newRow("closed") << QString() << 3;
    }
    void threeButtonQuestion()
    {
        QFETCH(QString, press);
        QFETCH(int, result);
        QString title, sheet;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QMessageBox::ButtonRole> roles;
        QString defaultText;
        whenBoxShows([&](QMessageBox *box) {
            title = box->windowTitle();
            sheet = box->styleSheet();
            icon = box->icon();
            for (const QString &text : {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")})
                roles << box->buttonRole(buttonWithText(box, text));
            // Guarded because defaultButton can be null.
            defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
            if (press.isEmpty())
                box->close();
            else
                buttonWithText(box, press)->click();
        });
        QCOMPARE(messbox::askYesNoCancel(nullptr, QStringLiteral("Save changes to the file?")), result);
        QCOMPARE(title, QStringLiteral("Question"));
        QCOMPARE(icon, QMessageBox::Question);
        // The question box's style sheet differs from the tip's: 90px buttons with a 20px margin.
        QCOMPARE(sheet, QStringLiteral("QWidget{background: #ffffff;}  QPushButton{font-size:25px; "
                                       "width:90px;height:40px;margin:20px } QLabel {font-size:25px;} "));
        QCOMPARE(roles, (QList<QMessageBox::ButtonRole>{QMessageBox::YesRole, QMessageBox::NoRole,
                                                        QMessageBox::RejectRole}));
        QCOMPARE(defaultText, QStringLiteral("Yes"));
    }

    void twoButtonQuestion_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("result");
        QTest::newRow("yes") << QStringLiteral("Yes") << true;
        QTest::newRow("no") << QStringLiteral("No") << false;
    }
    void twoButtonQuestion()
    {
        QFETCH(QString, press);
        QFETCH(bool, result);
        int buttonCount = 0;
        whenBoxShows([&](QMessageBox *box) {
            buttonCount = box->buttons().size();
            buttonWithText(box, press)->click();
        });
        QCOMPARE(messbox::askYesNo(nullptr, QStringLiteral("Delete?")), result);
        QCOMPARE(buttonCount, 2);
    }

    void scriptAnswersAndRecords()
    {
        MessageBoxScript script;
        // Answers are used in order by the questions only: tip takes none, "two" gets No (2),
        // "three" gets Yes (true), and "four" finds the queue empty and counts as closed (3).
        script.answer(messbox::No);
        script.answer(messbox::Yes);
        QVERIFY(messbox::tip(nullptr, QStringLiteral("one")));
        QCOMPARE(messbox::askYesNoCancel(nullptr, QStringLiteral("two")), 2);
        QVERIFY(messbox::askYesNo(nullptr, QStringLiteral("three")));
        QCOMPARE(messbox::askYesNoCancel(nullptr, QStringLiteral("four")), 3);  // nothing queued: closed
        QCOMPARE(script.texts(), (QStringList{"one", "two", "three", "four"}));
        QCOMPARE(script.shown().at(0).title, QStringLiteral("Tip"));
        QCOMPARE(script.shown().at(1).kind, messbox::YesNoCancel);
        QCOMPARE(script.shown().at(2).title, QStringLiteral("Question"));
    }

    void textTranslatedAgainInComglobal()
    {
        ComglobalTranslator translator;
        // The translator lives on the stack, so it is removed before the function returns.
        QCoreApplication::installTranslator(&translator);
        MessageBoxScript script;
        messbox::askYesNoCancel(nullptr, QStringLiteral("Save changes to the file?"));
        messbox::tip(nullptr, QStringLiteral("Already translated by the caller"));
        QCoreApplication::removeTranslator(&translator);
        // The text with no comglobal translation passes through unchanged.
        QCOMPARE(script.texts(),
                 (QStringList{QStringLiteral("Änderungen speichern?"), "Already translated by the caller"}));
    }
};

QTEST_MAIN(MessboxTest)
#include "tst_messbox.moc"
