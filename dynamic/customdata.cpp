/*
 * A modal dialog that edits one CustomDateRecord in globals().customdateinfo: period markers,
 * weekday and month names with their one-byte codes, one-character hour codes and digit
 * substitutes. The constructor builds two tabs, then fills every entry from the record. Most edits
 * stay in the widgets until Ok, which writes them all back through storeControls. Picking a preset
 * and changing the first day of the week write to the record at once, so Cancel does not undo
 * them. Save as Default writes the entries into the user default preset instead and stores that
 * preset in its file.
 */
#include "dynamic/customdata.h"

#include "app/globalstate.h"
#include "app/messbox.h"
#include "app/recordtext.h"
#include "dynamic/customdatepresets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstring>

namespace {

// A switch is on only when the slot starts with the four bytes T, r, u, e; False, zeros or
// anything else read as off.
template <std::size_t N> bool switchOn(const char (&slot)[N])
{
    return std::memcmp(slot, "True", 4) == 0;
}

// Writes the text that switchOn reads back: True when on, False when off.
template <std::size_t N> void writeSwitch(char (&slot)[N], bool on)
{
    writeRecordText(slot, on ? QStringLiteral("True") : QStringLiteral("False"));
}

// A one-character entry holds one byte: the character with that code.
QString oneByteText(char byte)
{
    // The byte is taken as unsigned, so 0xE9 shows as U+00E9; a zero byte shows as an empty entry.
    return byte ? QString(QChar(static_cast<uchar>(byte))) : QString();
}

// An empty field keeps what is stored.
void storeOneByte(char &slot, const QLineEdit *edit)
{
    const QString text = edit->text();
    // Keeps the low eight bits of the first character's code, so A (0x41) is stored as 65;
    // clearing the entry cannot erase a stored byte.
    if (!text.isEmpty()) slot = static_cast<char>(text.at(0).unicode() & 0xFF);
}

// The order follows the preset list: row 0 is the user default and rows 1 to 3 map to preset[ind -
// 1] in initcustomdata; retranslateUi indexes this array by row, so the list needs these four
// rows.
const char *const kPresetNames[] = {
    QT_TRANSLATE_NOOP("customdata", "User Saved Default"),
    QT_TRANSLATE_NOOP("customdata", "System Default"),
    QT_TRANSLATE_NOOP("customdata", "System Default(Uppercase)"),
    QT_TRANSLATE_NOOP("customdata", "ISO Default"),
};

} // namespace

// Out-of-range record numbers are clamped, so -1 edits record 0 and any larger number edits the
// last record.
customdata::customdata(QWidget *parent, int record)
    : QDialog(parent), m_record(qBound(0, record, kCustomDateCount - 1))
{
    setObjectName(QStringLiteral("customdata"));
    setModal(true);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    // The tabs are built before the connections below, because those use m_firstDay, the digit
    // checkboxes and the weekday name entries that the tab builders create.
    buildPeriodTab();
    buildHourDigitTab();

    m_preset = new QComboBox(this);
    m_preset->setObjectName(QStringLiteral("comboBox_pdata"));
    for (int i = 0; i < 4; ++i)
        m_preset->addItem(QString());
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("pb_save"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pb_ok"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pb_close"));

    auto *buttons = new QHBoxLayout;
    QLabel *presetLabel = new QLabel(this);
    m_labels << presetLabel;
    m_labelTexts << QT_TR_NOOP("Preset:");
    buttons->addWidget(presetLabel);
    buttons->addWidget(m_preset, 1);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // activated is emitted only on a user choice, so resetting the index in fillControls does not
    // start a preset load.
    connect(m_preset, QOverload<int>::of(&QComboBox::activated), this, &customdata::initcustomdata);
    connect(m_firstDay, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &customdata::firstdaychg);
    for (QCheckBox *box : {m_dateDigits, m_weekDigits, m_timeDigits})
        connect(box, &QCheckBox::toggled, this, [this] { digiteditfinish(0); });
    for (int day = 0; day < 7; ++day)
        connect(m_weekdayName[day], &QLineEdit::editingFinished, this, [this, day] { weekeditfinish(day); });
    connect(m_ok, &QPushButton::clicked, this, &customdata::on_pb_ok_clicked);
    connect(m_close, &QPushButton::clicked, this, &customdata::on_pb_close_clicked);
    connect(m_save, &QPushButton::clicked, this, &customdata::on_pb_save_clicked);

    retranslateUi();
    fillControls();
}

// Returns a reference into the global array: anything written through it changes the record
// immediately.
CustomDateRecord &customdata::target()
{
    return globals().customdateinfo[m_record];
}

// With oneByte set, the validator accepts an empty entry or one character with a code from 1 to
// 255.
QLineEdit *customdata::addEdit(const QString &objectName, int maxLength, bool oneByte)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    // Wide enough for its longest entry and no wider, so the name columns get the room.
    if (maxLength <= 3)
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (maxLength + 1) + 12);
    else
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 16);
    if (oneByte) {
        // The record keeps one byte: only characters with a one-byte code fit.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[\\x{0001}-\\x{00FF}]?")), edit));
    }
    return edit;
}

// Keeps the label and its source text in parallel lists that retranslateUi pairs by index.
QLabel *customdata::translatedLabel(const char *text)
{
    auto *created = new QLabel(this);
    m_labels << created;
    m_labelTexts << text;
    return created;
}

// Row 0 holds the headings and data rows run from 1 to rows; the object names carry the 1-based
// row and the suffix, so month 3's name entry is lineEdit_name3_m and weekday 1's is
// lineEdit_name1.
void customdata::addNameTable(QGridLayout *grid, int rows, const QString &nameSuffix, QLineEdit **codes,
                              QLineEdit **shorts, QLineEdit **names)
{
    grid->addWidget(translatedLabel(QT_TR_NOOP("Number")), 0, 0);
    grid->addWidget(translatedLabel(QT_TR_NOOP("1 Char.")), 0, 1);
    grid->addWidget(translatedLabel(QT_TR_NOOP("3 Char.")), 0, 2);
    grid->addWidget(translatedLabel(QT_TR_NOOP("Name")), 0, 3);
    for (int row = 0; row < rows; ++row) {
        const QString n = QString::number(row + 1);
        codes[row] = addEdit(QStringLiteral("lineEdit_w1char%1%2").arg(n, nameSuffix), 1, true);
        shorts[row] = addEdit(QStringLiteral("lineEdit_w3char%1%2").arg(n, nameSuffix), 3, false);
        names[row] = addEdit(QStringLiteral("lineEdit_name%1%2").arg(n, nameSuffix), 20, false);
        // The row numbers are plain digits: they are not registered with translatedLabel and are
        // never retranslated.
        grid->addWidget(new QLabel(n, grid->parentWidget()), row + 1, 0);
        grid->addWidget(codes[row], row + 1, 1);
        grid->addWidget(shorts[row], row + 1, 2);
        grid->addWidget(names[row], row + 1, 3);
    }
}

// Builds the first tab: the period and weekday groups stacked on the left and the month group to
// their right.
void customdata::buildPeriodTab()
{
    auto *page = new QWidget;

    m_periodGroup = new QGroupBox(page);
    auto *period = new QGridLayout(m_periodGroup);
    m_amChar = addEdit(QStringLiteral("lineEdit_1charA"), 1, false);
    m_pmChar = addEdit(QStringLiteral("lineEdit_1charB"), 1, false);
    m_amChars = addEdit(QStringLiteral("lineEdit_2charA"), 2, false);
    m_pmChars = addEdit(QStringLiteral("lineEdit_2charB"), 2, false);
    // The one-byte marker slots hold UTF-8 text of one byte: ASCII only.
    for (QLineEdit *edit : {m_amChar, m_pmChar})
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[\\x{0001}-\\x{007F}]?")), edit));
    // Headings go in row 0 from column 1, leaving column 0 for the row names.
    period->addWidget(translatedLabel(QT_TR_NOOP("1 Char.")), 0, 1);
    period->addWidget(translatedLabel(QT_TR_NOOP("2 Char.")), 0, 2);
    period->addWidget(translatedLabel(QT_TR_NOOP("Before noon")), 1, 0);
    period->addWidget(m_amChar, 1, 1);
    period->addWidget(m_amChars, 1, 2);
    period->addWidget(translatedLabel(QT_TR_NOOP("After noon")), 2, 0);
    period->addWidget(m_pmChar, 2, 1);
    period->addWidget(m_pmChars, 2, 2);

    m_weekdayGroup = new QGroupBox(page);
    auto *weekday = new QGridLayout(m_weekdayGroup);
    addNameTable(weekday, 7, QString(), m_weekdayCode, m_weekdayShort, m_weekdayName);
    m_firstDay = new QComboBox(page);
    m_firstDay->setObjectName(QStringLiteral("comboBox_firstday"));
    // The seven items start empty; fillControls and weekeditfinish give them the weekday names.
    for (int day = 0; day < 7; ++day)
        m_firstDay->addItem(QString());
    m_firstWeek = new QComboBox(page);
    m_firstWeek->setObjectName(QStringLiteral("comboBox_firstweek"));
    // The item text is the stored value, since storeControls converts currentText to a number.
    m_firstWeek->addItems({QStringLiteral("0"), QStringLiteral("1")});
    weekday->addWidget(translatedLabel(QT_TR_NOOP("First day of the week:")), 8, 0, 1, 2);
    weekday->addWidget(m_firstDay, 8, 2, 1, 2);
    weekday->addWidget(translatedLabel(QT_TR_NOOP("First week of the year:")), 9, 0, 1, 2);
    weekday->addWidget(m_firstWeek, 9, 2, 1, 2);

    m_monthGroup = new QGroupBox(page);
    auto *month = new QGridLayout(m_monthGroup);
    addNameTable(month, 12, QStringLiteral("_m"), m_monthCode, m_monthShort, m_monthName);
    month->setRowStretch(13, 1);
    month->setColumnStretch(3, 1);
    weekday->setColumnStretch(3, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(m_periodGroup);
    left->addWidget(m_weekdayGroup);
    left->addStretch();
    auto *columns = new QHBoxLayout(page);
    columns->addLayout(left);
    columns->addWidget(m_monthGroup);
    m_tabs->addTab(page, QString());
}

// Hours 0 to 11 go in columns 0 and 1 and hours 12 to 23 in columns 3 and 4; hour 13 lands in row
// 2, column 3, with the label 13:00~13:59 and the entry lineEdit_h14.
void customdata::buildHourDigitTab()
{
    auto *page = new QWidget;

    m_hourGroup = new QGroupBox(page);
    auto *hours = new QGridLayout(m_hourGroup);
    // Two column pairs of twelve hours each.
    for (int half = 0; half < 2; ++half) {
        hours->addWidget(translatedLabel(QT_TR_NOOP("Time Range")), 0, half * 3);
        hours->addWidget(translatedLabel(QT_TR_NOOP("Character")), 0, half * 3 + 1);
    }
    for (int hour = 0; hour < 24; ++hour) {
        m_hourCode[hour] = addEdit(QStringLiteral("lineEdit_h%1").arg(hour + 1), 1, true);
        const QString range = QStringLiteral("%1:00~%1:59").arg(hour, 2, 10, QLatin1Char('0'));
        const int row = hour % 12 + 1;
        const int column = hour / 12 * 3;
        hours->addWidget(new QLabel(range, m_hourGroup), row, column);
        hours->addWidget(m_hourCode[hour], row, column + 1);
    }

    hours->setColumnStretch(2, 1); // the room goes between the two halves
    hours->setColumnStretch(5, 1);

    m_digitGroup = new QGroupBox(page);
    auto *digits = new QGridLayout(m_digitGroup);
    // Each digit has its label in row 0 and its one-byte entry below it; the entry names run from
    // lineEdit_dg1 for digit 0.
    for (int digit = 0; digit < 10; ++digit) {
        m_digit[digit] = addEdit(QStringLiteral("lineEdit_dg%1").arg(digit + 1), 1, true);
        digits->addWidget(new QLabel(QString::number(digit), m_digitGroup), 0, digit);
        digits->addWidget(m_digit[digit], 1, digit);
    }
    m_dateDigits = new QCheckBox(m_digitGroup);
    m_dateDigits->setObjectName(QStringLiteral("checkBox_data"));
    m_weekDigits = new QCheckBox(m_digitGroup);
    m_weekDigits->setObjectName(QStringLiteral("checkBox_week"));
    m_timeDigits = new QCheckBox(m_digitGroup);
    m_timeDigits->setObjectName(QStringLiteral("checkBox_time"));
    digits->addWidget(m_dateDigits, 2, 0, 1, 4);
    digits->addWidget(m_weekDigits, 2, 4, 1, 3);
    digits->addWidget(m_timeDigits, 2, 7, 1, 3);

    auto *column = new QVBoxLayout(page);
    column->addWidget(m_hourGroup);
    column->addWidget(m_digitGroup);
    column->addStretch();
    m_tabs->addTab(page, QString());
}

// Tab indices 0 and 1 follow the order in which the constructor built the tabs.
void customdata::retranslateUi()
{
    setWindowTitle(tr("Custom Date Editor"));
    m_tabs->setTabText(0, tr("Period/Weekday/Month"));
    m_tabs->setTabText(1, tr("1-Char Hour/Digit Replacement"));
    m_periodGroup->setTitle(tr("Period"));
    m_weekdayGroup->setTitle(tr("Weekday"));
    m_monthGroup->setTitle(tr("Month"));
    m_hourGroup->setTitle(tr("1 Char Hour"));
    m_digitGroup->setTitle(tr("Digit Replacement"));
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setText(tr(m_labelTexts.at(i)));
    m_dateDigits->setText(tr("Enable Date Digit"));
    m_weekDigits->setText(tr("Enable Week Digit"));
    m_timeDigits->setText(tr("Enable Time Digit"));
    for (int i = 0; i < m_preset->count(); ++i)
        m_preset->setItemText(i, tr(kPresetNames[i]));
    m_save->setText(tr("Save as Default"));
    m_ok->setText(tr("Ok"));
    m_close->setText(tr("Cancel"));
}

void customdata::changeEvent(QEvent *event)
{
    // On a language change the texts are set again before the event is passed on to QDialog.
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(event);
}

// m_firstDay's signals are blocked so that filling it does not run firstdaychg and write back to
// the record; the checkboxes are blocked too, and the digit entries are enabled once at the end.
void customdata::fillControls()
{
    const CustomDateRecord &record = target();
    m_amChar->setText(readRecordText(record.am));
    m_pmChar->setText(readRecordText(record.pm));
    m_amChars->setText(readRecordText(record.amChars));
    m_pmChars->setText(readRecordText(record.pmChars));
    {
        const QSignalBlocker blocker(m_firstDay);
        for (int day = 0; day < 7; ++day) {
            m_weekdayCode[day]->setText(oneByteText(record.weekdayCodes[day]));
            m_weekdayShort[day]->setText(readRecordText(record.shortWeekdayNames[day]));
            m_weekdayName[day]->setText(readRecordText(record.weekdayNames[day]));
            m_firstDay->setItemText(day, m_weekdayName[day]->text());
        }
        // A damaged index selects nothing.
        m_firstDay->setCurrentIndex(
            record.firstDayIndex >= 0 && record.firstDayIndex < 7 ? record.firstDayIndex : -1);
    }
    // A stored value other than 0 or 1 selects nothing, and storeControls then leaves that value
    // unchanged.
    m_firstWeek->setCurrentIndex(record.firstWeek == 0 || record.firstWeek == 1 ? record.firstWeek : -1);
    for (int m = 0; m < 12; ++m) {
        m_monthCode[m]->setText(oneByteText(record.monthCodes[m]));
        m_monthShort[m]->setText(readRecordText(record.shortMonthNames[m]));
        m_monthName[m]->setText(readRecordText(record.monthNames[m]));
    }
    for (int hour = 0; hour < 24; ++hour)
        m_hourCode[hour]->setText(oneByteText(record.hourCodes[hour]));
    for (int digit = 0; digit < 10; ++digit)
        m_digit[digit]->setText(oneByteText(record.digitSubstitutes[digit]));
    {
        const QSignalBlocker date(m_dateDigits), week(m_weekDigits), time(m_timeDigits);
        m_dateDigits->setChecked(switchOn(record.dateDigitSwitch));
        m_weekDigits->setChecked(switchOn(record.weekDigitSwitch));
        m_timeDigits->setChecked(switchOn(record.timeDigitSwitch));
    }
    // No preset is shown as chosen after a load.
    m_preset->setCurrentIndex(-1);
    digiteditfinish(0);
}

// Order matters: the weekday names are first written from their entries and then written again
// from the first-day list, so the list's texts win.
void customdata::storeControls(CustomDateRecord &record)
{
    writeRecordText(record.am, m_amChar->text());
    writeRecordText(record.pm, m_pmChar->text());
    writeRecordText(record.amChars, m_amChars->text());
    writeRecordText(record.pmChars, m_pmChars->text());
    for (int day = 0; day < 7; ++day) {
        writeRecordText(record.shortWeekdayNames[day], m_weekdayShort[day]->text());
        writeRecordText(record.weekdayNames[day], m_weekdayName[day]->text());
        storeOneByte(record.weekdayCodes[day], m_weekdayCode[day]);
    }
    for (int m = 0; m < 12; ++m) {
        writeRecordText(record.shortMonthNames[m], m_monthShort[m]->text());
        writeRecordText(record.monthNames[m], m_monthName[m]->text());
        storeOneByte(record.monthCodes[m], m_monthCode[m]);
    }
    for (int hour = 0; hour < 24; ++hour)
        storeOneByte(record.hourCodes[hour], m_hourCode[hour]);
    for (int digit = 0; digit < 10; ++digit)
        storeOneByte(record.digitSubstitutes[digit], m_digit[digit]);
    writeSwitch(record.dateDigitSwitch, m_dateDigits->isChecked());
    writeSwitch(record.weekDigitSwitch, m_weekDigits->isChecked());
    writeSwitch(record.timeDigitSwitch, m_timeDigits->isChecked());

    // The first-day list carries the weekday names as last edited.
    for (int day = 0; day < 7; ++day)
        writeRecordText(record.weekdayNames[day], m_firstDay->itemText(day));
    // With no day selected, the stored first-day name and index stay as they were.
    if (m_firstDay->currentIndex() >= 0) {
        writeRecordText(record.firstDayName, m_firstDay->currentText());
        record.firstDayIndex = m_firstDay->currentIndex();
    }
    if (m_firstWeek->currentIndex() >= 0) record.firstWeek = m_firstWeek->currentText().toInt();
}

// Keeps the first-day list's text for a day equal to its name entry; indices outside 0..6 are
// ignored.
void customdata::weekeditfinish(int index)
{
    if (index >= 0 && index < 7) m_firstDay->setItemText(index, m_weekdayName[index]->text());
}

// The digit entries are usable only while at least one of the three digit switches is checked.
void customdata::digiteditfinish(int)
{
    const bool enabled = m_dateDigits->isChecked() || m_weekDigits->isChecked() || m_timeDigits->isChecked();
    for (QLineEdit *edit : m_digit)
        edit->setEnabled(enabled);
}

// If the question is declined or the row is unknown, the choice is cleared and the record is
// untouched; otherwise the preset replaces the whole record at once and the entries are reloaded.
void customdata::initcustomdata(int ind)
{
    const QString question = tr("This will set all custom date strings to the selected default values."
                                "Are you sure you want to continue ?");
    if (ind < 0 || ind > 3 || !messbox::askYesNo(this, question)) {
        m_preset->setCurrentIndex(-1);
        return;
    }
    const CustomDatePresets &presets = customdatepresets::presets();
    target() = ind == 0 ? presets.userDefault : presets.preset[ind - 1];
    fillControls();
}

// Runs only on a change the user makes, because fillControls blocks the signal, and writes the day
// straight into the record.
void customdata::firstdaychg(int)
{
    const int index = m_firstDay->currentIndex();
    if (index < 0) return;
    writeRecordText(target().firstDayName, m_firstDay->currentText());
    target().firstDayIndex = index;
}

// The record changes only here, after every name has been synced into the first-day list.
void customdata::on_pb_ok_clicked()
{
    // Pressing Ok ends the editing of a weekday name as leaving its field does.
    for (int day = 0; day < 7; ++day)
        weekeditfinish(day);
    storeControls(target());
    accept();
}

// Earlier preset loads and first-day changes have already been written to the record and are not
// undone.
void customdata::on_pb_close_clicked()
{
    reject();
}

// Writes the current entries into the user default preset, not into the edited record, then stores
// that preset; a failed write shows a tip.
void customdata::on_pb_save_clicked()
{
    const QString question =
        tr("This will overwrite the User Saved Default values with all custom date strings "
           "you have currently entered.Are you sure you want to continue ?");
    if (!messbox::askYesNo(this, question)) return;
    for (int day = 0; day < 7; ++day)
        weekeditfinish(day);
    storeControls(customdatepresets::presets().userDefault);
    if (!customdatepresets::saveUserDefault())
        messbox::tip(this, tr("The user default could not be written to the file DTusercostum."));
}
