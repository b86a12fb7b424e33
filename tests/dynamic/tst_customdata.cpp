/*
 * Widget tests for the customdata dialog, which edits globals().customdateinfo[kRecord]. init()
 * gives each test a fresh station, copies the built DTpara file into it, loads the presets and
 * seeds the record with the system default. cleanup() undoes that in reverse: translator, station,
 * presets, globals. MessageBoxScript supplies the answers to the dialog's questions and records
 * their texts. evaluateRecord() feeds the edited record through fieldMoment() and makeDateText(),
 * so edits are also checked by the date text they produce.
 */
#include "app/globalstate.h"
#include "app/messbox.h"
#include "app/translations.h"
#include "datecodefixtures.h"
#include "dynamic/customdata.h"
#include "dynamic/datecode.h"
#include "support/testbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace fixtures;

namespace {

// The customdateinfo slot edited by every test here.
const int kRecord = 3;

// Compared verbatim with the texts the dialog asks, so the wording must match exactly.
QString presetQuestion()
{
    return QStringLiteral("This will set all custom date strings to the selected default values."
                          "Are you sure you want to continue ?");
}

QString saveQuestion()
{
    return QStringLiteral(
        "This will overwrite the User Saved Default values with all custom date strings you "
        "have currently entered.Are you sure you want to continue ?");
}

// qFatal stops the run when a widget name is not found, so a renamed UI object fails loudly
// instead of dereferencing null.
template <typename T> T *child(const QWidget &dialog, const QString &name)
{
    T *found = dialog.findChild<T *>(name);
    if (!found) qFatal("no widget %s", qPrintable(name));
    return found;
}

// Types a character as the keyboard would deliver it (QTest only types ASCII).
void typeText(QLineEdit *edit, const QString &text)
{
    // The key code is 0 and only the text is carried. sendEvent delivers it at once, so the
    // field's content can be checked right after the call.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &press);
}

// A default DateTimeRecord adds no offsets of its own, so only the custom record's rules shift the
// moment. The result is read up to the first NUL in the buffer.
QByteArray evaluateRecord(const char *code, const char *at, const CustomDateRecord &custom)
{
    const std::tm moment =
        fieldMoment(QDateTime::fromString(QString::fromLatin1(at), Qt::ISODate).toSecsSinceEpoch(),
                    DateTimeRecord{}, custom);
    char buffer[kDateTextCapacity];
    makeDateText(code, moment, custom, buffer, sizeof buffer);
    return QByteArray(buffer);
}

} // namespace

class CustomDataTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_station = std::make_unique<TestStation>();
        // DTpara must be in place before load() so that the presets come from that file.
        QFile::copy(builtProgram(QStringLiteral("DTpara")), m_station->file(QStringLiteral("DTpara")));
        customdatepresets::load();
        globals().customdateinfo[kRecord] = customdatepresets::systemDefault();
    }

    void cleanup()
    {
        // Removing the translator first stops chineseTexts() from leaving later tests in Chinese.
        QCoreApplication::removeTranslator(&translations::translator());
        m_station.reset();
        customdatepresets::presets() = CustomDatePresets();
        globals().reset();
    }

    // The week switch is turned on and first-week set to 0 so the checkbox and combo box are seen
    // to follow the record rather than the preset.
    void showsTheRecord()
    {
        CustomDateRecord &record = globals().customdateinfo[kRecord];
        writeRecordText(record.weekDigitSwitch, QStringLiteral("True"));
        record.firstWeek = 0;
        customdata dialog(nullptr, kRecord);
        // QTRY_COMPARE keeps processing events until the title is set.
        QTRY_COMPARE(dialog.windowTitle(), QStringLiteral("Custom Date Editor"));
        auto *tabs = child<QTabWidget>(dialog, QStringLiteral("tabWidget"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Period/Weekday/Month"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("1-Char Hour/Digit Replacement"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("lineEdit_name2"))->text(),
                 QStringLiteral("Monday"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("lineEdit_w3char7"))->text(), QStringLiteral("Sat"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("lineEdit_w1char3"))->text(), QStringLiteral("C"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("lineEdit_name12_m"))->text(),
                 QStringLiteral("December"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("lineEdit_w1char12_m"))->text(),
                 QStringLiteral("L"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("lineEdit_h24"))->text(), QStringLiteral("X"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("lineEdit_dg10"))->text(), QStringLiteral("9"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("lineEdit_2charB"))->text(), QStringLiteral("PM"));
        QVERIFY(child<QCheckBox>(dialog, QStringLiteral("checkBox_week"))->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, QStringLiteral("checkBox_data"))->isChecked());
        auto *firstDay = child<QComboBox>(dialog, QStringLiteral("comboBox_firstday"));
        QCOMPARE(firstDay->count(), 7);
        QCOMPARE(firstDay->currentText(), QStringLiteral("Sunday"));
        QCOMPARE(child<QComboBox>(dialog, QStringLiteral("comboBox_firstweek"))->currentText(),
                 QStringLiteral("0"));
        auto *presets = child<QComboBox>(dialog, QStringLiteral("comboBox_pdata"));
        QCOMPARE(presets->currentIndex(), -1);
        QCOMPARE(presets->itemText(3), QStringLiteral("ISO Default"));
        // Showing changes nothing.
        QCOMPARE(bytesOf(globals().customdateinfo[kRecord]).mid(4, 600), bytesOf(record).mid(4, 600));
    }

    void renamingMonday()
    {
        customdata dialog(nullptr, kRecord);
        auto *monday = child<QLineEdit>(dialog, QStringLiteral("lineEdit_name2"));
        auto *firstDay = child<QComboBox>(dialog, QStringLiteral("comboBox_firstday"));
        monday->setText(QStringLiteral("Montag"));
        // The signal is emitted by hand because setText() does not raise it; it is what refreshes
        // item 1 of the first-day combo box.
        emit monday->editingFinished();
        QCOMPARE(firstDay->itemText(1), QStringLiteral("Montag"));

        // Choosing the first day writes the name and index into the record immediately, before OK.
        firstDay->setCurrentIndex(1);
        // The choice is stored at once.
        const CustomDateRecord &record = globals().customdateinfo[kRecord];
        QCOMPARE(QByteArray(record.firstDayName), QByteArray("Montag"));
        QCOMPARE(record.firstDayIndex, 1);

        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("pb_ok")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QByteArray(record.weekdayNames[1]), QByteArray("Montag"));
        QCOMPARE(QByteArray(record.firstDayName), QByteArray("Montag"));
        // Week numbers keep the ISO rule: 1 January 2021 is in week 53.
        QCOMPARE(evaluateRecord("M J W", "2021-01-01T10:00:00", record), QByteArray("53 5 Friday"));
        QCOMPARE(evaluateRecord("W", "2021-01-04T10:00:00", record), QByteArray("Montag"));
    }

    void presetThenCancel()
    {
        MessageBoxScript script;
        script.answer(messbox::Yes);
        customdata dialog(nullptr, kRecord);
        auto *presets = child<QComboBox>(dialog, QStringLiteral("comboBox_pdata"));
        // Index 3 is the ISO preset. Answering Yes replaces the stored record at once and resets
        // the combo box to no selection.
        emit presets->activated(3);
        QCOMPARE(script.texts(), QStringList{presetQuestion()});
        QCOMPARE(bytesOf(globals().customdateinfo[kRecord]), bytesOf(customdatepresets::isoDefault()));
        QCOMPARE(child<QComboBox>(dialog, QStringLiteral("comboBox_firstday"))->currentText(),
                 QStringLiteral("Monday"));
        QCOMPARE(presets->currentIndex(), -1);

        // Close does not restore the old record, because the preset was already written to it.
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("pb_close")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(bytesOf(globals().customdateinfo[kRecord]), bytesOf(customdatepresets::isoDefault()));
    }

    // Index 0 is the user default. The record must match it byte for byte, so the month offset and
    // start of day set beforehand are overwritten too.
    void presetReplacesOffsetsToo()
    {
        CustomDateRecord &record = globals().customdateinfo[kRecord];
        record.monthOffset = 5;
        writeRecordText(record.startOfDay, QStringLiteral("06:00"));
        CustomDateRecord own = customdatepresets::systemDefaultUppercase();
        writeRecordText(own.monthNames[0], QStringLiteral("JANVIER"));
        customdatepresets::presets().userDefault = own;

        MessageBoxScript script;
        script.answer(messbox::Yes);
        customdata dialog(nullptr, kRecord);
        emit child<QComboBox>(dialog, QStringLiteral("comboBox_pdata"))->activated(0);
        QCOMPARE(bytesOf(record), bytesOf(own));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("lineEdit_name1_m"))->text(),
                 QStringLiteral("JANVIER"));
    }

    void declinedPresetChangesNothing()
    {
        const QByteArray before = bytesOf(globals().customdateinfo[kRecord]);
        MessageBoxScript script;
        script.answer(messbox::No);
        customdata dialog(nullptr, kRecord);
        auto *presets = child<QComboBox>(dialog, QStringLiteral("comboBox_pdata"));
        // Even with index 2 selected, a No answer leaves the record alone and returns the combo
        // box to no selection.
        presets->setCurrentIndex(2);
        emit presets->activated(2);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(bytesOf(globals().customdateinfo[kRecord]), before);
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("lineEdit_name1"))->text(),
                 QStringLiteral("Sunday"));
        QCOMPARE(presets->currentIndex(), -1);
    }

    void clearedHourCodeKeepsStoredByte()
    {
        customdata dialog(nullptr, kRecord);
        // Field numbers run one above the hour, so lineEdit_h14 holds hour 13. Clearing it keeps
        // the stored N instead of writing an empty code.
        child<QLineEdit>(dialog, QStringLiteral("lineEdit_h14"))->clear(); // hour 13
        child<QLineEdit>(dialog, QStringLiteral("lineEdit_h15"))->setText(QStringLiteral("z"));
        child<QLineEdit>(dialog, QStringLiteral("lineEdit_w1char1_m"))->clear();
        child<QLineEdit>(dialog, QStringLiteral("lineEdit_1charB"))->clear(); // a text slot: stored empty
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("pb_ok")), Qt::LeftButton);
        const CustomDateRecord &record = globals().customdateinfo[kRecord];
        QCOMPARE(record.hourCodes[13], 'N');
        QCOMPARE(record.hourCodes[14], 'z');
        QCOMPARE(record.monthCodes[0], 'A');
        QCOMPARE(record.pm[0], '\0');
        // At 13:10 both O codes read hour 13, whose code stayed N.
        QCOMPARE(evaluateRecord("O O T", "2024-03-05T13:10:00", record), QByteArray("N N P"));
    }

    void digitSwitchesEnableTheDigitFields()
    {
        customdata dialog(nullptr, kRecord);
        QList<QLineEdit *> digits;
        for (int i = 1; i <= 10; ++i)
            digits << child<QLineEdit>(dialog, QStringLiteral("lineEdit_dg%1").arg(i));
        // True only when every digit field is in the requested state, so a partial enable fails.
        auto allEnabled = [&digits](bool enabled) {
            for (QLineEdit *edit : digits) {
                if (edit->isEnabled() != enabled) return false;
            }
            return true;
        };
        auto *date = child<QCheckBox>(dialog, QStringLiteral("checkBox_data"));
        auto *week = child<QCheckBox>(dialog, QStringLiteral("checkBox_week"));
        auto *time = child<QCheckBox>(dialog, QStringLiteral("checkBox_time"));
        // Switching the boxes one by one shows that any single switch enables the ten fields and
        // that turning all of them off disables them again.
        QVERIFY(allEnabled(false)); // the system default has every switch off
        time->setChecked(true);
        QVERIFY(allEnabled(true));
        week->setChecked(true);
        time->setChecked(false);
        QVERIFY(allEnabled(true));
        week->setChecked(false);
        QVERIFY(allEnabled(false));
        date->setChecked(true);
        QVERIFY(allEnabled(true));

        // Digits 0 to 9 become A to J, so with only the date switch on, 05.03.2024 gives
        // AF.AD.CACE.
        for (int i = 0; i < 10; ++i)
            digits[i]->setText(QString(QChar('A' + i)));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("pb_ok")), Qt::LeftButton);
        const CustomDateRecord &record = globals().customdateinfo[kRecord];
        QCOMPARE(QByteArray(record.dateDigitSwitch), QByteArray("True"));
        QCOMPARE(QByteArray(record.weekDigitSwitch), QByteArray("False"));
        QCOMPARE(QByteArray(record.timeDigitSwitch), QByteArray("False"));
        QCOMPARE(evaluateRecord("I.E.C", "2024-03-05T10:00:00", record), QByteArray("AF.AD.CACE"));
    }

    void oneCharacterFieldsTakeOneByteCharacters()
    {
        customdata dialog(nullptr, kRecord);
        // The time switch only enables the digit fields so that they can be typed into.
        child<QCheckBox>(dialog, QStringLiteral("checkBox_time"))->setChecked(true);
        auto *digit = child<QLineEdit>(dialog, QStringLiteral("lineEdit_dg1"));
        digit->clear();
        typeText(digit, QStringLiteral("x"));
        QCOMPARE(digit->text(), QStringLiteral("x"));
        digit->clear();
        typeText(digit, QString::fromUtf8("\u5468")); // no one-byte code: refused
        QCOMPARE(digit->text(), QString());
        // U+00D8 has the one-byte Latin-1 code 0xD8, which is the byte the record receives.
        typeText(digit, QString::fromUtf8("\u00d8"));
        QCOMPARE(digit->text(), QString::fromUtf8("\u00d8"));
        auto *am = child<QLineEdit>(dialog, QStringLiteral("lineEdit_1charA"));
        am->clear();
        typeText(am, QString::fromUtf8("\u00e4")); // its slot holds one UTF-8 byte
        QCOMPARE(am->text(), QString());
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("pb_ok")), Qt::LeftButton);
        const CustomDateRecord &record = globals().customdateinfo[kRecord];
        QCOMPARE(record.digitSubstitutes[0], char(0xD8));
        QCOMPARE(record.am[0], '\0'); // the refused character left the field empty
    }

    // A No answer leaves the user default alone. A Yes copies the edited texts, but the preset
    // keeps its own month offset 2 and start of day 05:00.
    void saveAsDefault()
    {
        const QByteArray before = bytesOf(globals().customdateinfo[kRecord]);
        CustomDatePresets &presets = customdatepresets::presets();
        presets.userDefault.monthOffset = 2;
        writeRecordText(presets.userDefault.startOfDay, QStringLiteral("05:00"));

        MessageBoxScript script;
        customdata dialog(nullptr, kRecord);
        // Shown so that the final isVisible() check can prove that saving does not close the
        // dialog.
        dialog.show();
        child<QLineEdit>(dialog, QStringLiteral("lineEdit_name1_m"))->setText(QStringLiteral("Enero"));
        script.answer(messbox::No);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("pb_save")), Qt::LeftButton);
        QCOMPARE(QByteArray(presets.userDefault.monthNames[0]), QByteArray("January"));

        script.answer(messbox::Yes);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("pb_save")), Qt::LeftButton);
        QCOMPARE(script.texts(), (QStringList{saveQuestion(), saveQuestion()}));
        QCOMPARE(QByteArray(presets.userDefault.monthNames[0]), QByteArray("Enero"));
        QCOMPARE(presets.userDefault.monthOffset, 2);
        QCOMPARE(QByteArray(presets.userDefault.startOfDay), QByteArray("05:00"));
        // Written to DTusercostum; the dialog's record is untouched and it stays open.
        QFile file(m_station->file(QStringLiteral("DTusercostum")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // DTusercostum holds the record as one QDataStream QByteArray, read back here and compared
        // with the in-memory preset.
        QDataStream stream(&file);
        QByteArray saved;
        stream >> saved;
        QCOMPARE(saved, bytesOf(presets.userDefault));
        QCOMPARE(bytesOf(globals().customdateinfo[kRecord]), before);
        QVERIFY(dialog.isVisible());
    }

    // With its file deleted and the preset zeroed, load() writes DTusercostum again, and the user
    // default then equals the system default.
    void missingUserDefaultIsRecreated()
    {
        QFile::remove(m_station->file(QStringLiteral("DTusercostum")));
        customdatepresets::presets().userDefault = CustomDateRecord{};
        customdatepresets::load();
        QVERIFY(QFile::exists(m_station->file(QStringLiteral("DTusercostum"))));
        // "User Saved Default" now gives the system default.
        MessageBoxScript script;
        script.answer(messbox::Yes);
        globals().customdateinfo[kRecord] = CustomDateRecord{};
        customdata dialog(nullptr, kRecord);
        emit child<QComboBox>(dialog, QStringLiteral("comboBox_pdata"))->activated(0);
        QCOMPARE(bytesOf(globals().customdateinfo[kRecord]), bytesOf(customdatepresets::systemDefault()));
    }

    void chineseTexts()
    {
        translations::buildList();
        // The translation is loaded before the dialog is built, so the dialog starts with the
        // Chinese texts.
        QVERIFY(translations::load(1));
        customdata dialog(nullptr, kRecord);
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("\u81ea\u5b9a\u4e49\u65e5\u671f\u7f16\u8f91\u5668"));
        QCOMPARE(child<QPushButton>(dialog, QStringLiteral("pb_save"))->text(),
                 QString::fromUtf8("\u4fdd\u5b58\u4e3a\u9ed8\u8ba4"));
        MessageBoxScript script;
        emit child<QComboBox>(dialog, QStringLiteral("comboBox_pdata"))->activated(1);
        QVERIFY(script.texts().value(0).startsWith(QString::fromUtf8("\u8fd9\u5c06")));
        // Leaving the translation retranslates the open dialog.
        QCoreApplication::removeTranslator(&translations::translator());
        QTRY_COMPARE(dialog.windowTitle(), QStringLiteral("Custom Date Editor"));
    }

private:
    // Held by pointer so that init() and cleanup() can build and destroy a fresh station for each
    // test.
    std::unique_ptr<TestStation> m_station;
};

// QTEST_MAIN provides the QApplication that the dialogs need.
QTEST_MAIN(CustomDataTest)
#include "tst_customdata.moc"
