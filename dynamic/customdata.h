#pragma once
// "Custom Date Editor": edits the custom date record of one date/time record
// (names, one-character codes, AM/PM markers, digit substitutes, first day
// and first week), applies presets and stores the operator's own default.

#include "app/records.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class customdata : public QDialog
{
    Q_OBJECT
public:
    customdata(QWidget *parent, int record);

    int record() const { return m_record; }

public slots:
    void weekeditfinish(int index);
    void digiteditfinish(int);
    void initcustomdata(int ind);
    void firstdaychg(int);
    void on_pb_ok_clicked();
    void on_pb_close_clicked();
    void on_pb_save_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    CustomDateRecord &target();
    void buildPeriodTab();
    void buildHourDigitTab();
    void retranslateUi();
    void fillControls();
    void storeControls(CustomDateRecord &record);
    QLineEdit *addEdit(const QString &objectName, int maxLength, bool oneByte);
    // One row per month or weekday: number, one-character code, short name, full name.
    void addNameTable(QGridLayout *grid, int rows, const QString &nameSuffix, QLineEdit **codes,
                      QLineEdit **shorts, QLineEdit **names);
    // A label whose text follows the language (re-set on every language change).
    QLabel *translatedLabel(const char *text);

    int m_record;

    QTabWidget *m_tabs = nullptr;
    QGroupBox *m_periodGroup = nullptr;
    QGroupBox *m_weekdayGroup = nullptr;
    QGroupBox *m_monthGroup = nullptr;
    QGroupBox *m_hourGroup = nullptr;
    QGroupBox *m_digitGroup = nullptr;
    QList<QLabel *> m_labels; // labels whose texts are translated, with m_labelTexts
    QList<const char *> m_labelTexts;

    QLineEdit *m_amChar = nullptr;
    QLineEdit *m_pmChar = nullptr;
    QLineEdit *m_amChars = nullptr;
    QLineEdit *m_pmChars = nullptr;
    QLineEdit *m_weekdayCode[7]{};
    QLineEdit *m_weekdayShort[7]{};
    QLineEdit *m_weekdayName[7]{};
    QLineEdit *m_monthCode[12]{};
    QLineEdit *m_monthShort[12]{};
    QLineEdit *m_monthName[12]{};
    QLineEdit *m_hourCode[24]{};
    QLineEdit *m_digit[10]{};
    QComboBox *m_firstDay = nullptr;
    QComboBox *m_firstWeek = nullptr;
    QComboBox *m_preset = nullptr;
    QCheckBox *m_dateDigits = nullptr;
    QCheckBox *m_weekDigits = nullptr;
    QCheckBox *m_timeDigits = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_close = nullptr;
};
