#pragma once
// "The file exists in the printer": the operator chooses to overwrite the
// file or to skip it, and may make that choice stand for the rest of the
// download ("Remember my selection", only with OK).

#include <QDialog>
#include <QList>

class QCheckBox;
class QPushButton;

class FileOverwrite : public QDialog
{
    Q_OBJECT
public:
    explicit FileOverwrite(QWidget *parent = nullptr);

    // What the printer link calls when a printer reports the file exists.
    // Returns true when the file is to be sent over the existing one. When
    // the remembered choice (OverwriteChoice) is set, answers from it without
    // showing anything; otherwise shows the dialog modally, which updates the
    // remembered choice: OK sets it to 1 with the checkbox checked and to 0
    // without; Cancel (or closing the dialog) sets it to -1. GUI thread only.
    static bool ask(QWidget *parent = nullptr);

public slots:
    void reject() override;

private slots:
    void on_pushButton_Ok_clicked();
    void on_pushButton_Cancel_clicked();

private:
    QCheckBox *m_remember;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

// Replaces the dialog in tests while it exists: each ask takes the next
// queued answer instead of waiting for the operator (no queued answer counts
// as Cancel) and is counted.
class FileOverwriteScript
{
public:
    enum Answer
    {
        Ok,
        OkRemember,
        Cancel
    };

    FileOverwriteScript();
    ~FileOverwriteScript();
    FileOverwriteScript(const FileOverwriteScript &) = delete;
    FileOverwriteScript &operator=(const FileOverwriteScript &) = delete;

    void answer(Answer answer) { m_answers << answer; }
    int asked() const { return m_asked; }

    static FileOverwriteScript *active();
    Answer take();

private:
    QList<Answer> m_answers;
    int m_asked = 0;
};
