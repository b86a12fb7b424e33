/*
 * Asks the operator whether a file that already exists on the printer is to be overwritten. ask
 * answers from the remembered OverwriteChoice when it is set. Otherwise it takes the next answer
 * of an active FileOverwriteScript, or shows the dialog modally. Every way of leaving the dialog
 * updates the remembered choice.
 */
#include "files/fileoverwrite.h"

#include "files/overwritechoice.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Only one script is active at a time: the one constructed last.
FileOverwriteScript *activeScript = nullptr;
}

FileOverwrite::FileOverwrite(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Waring"));
    auto *text = new QLabel(tr("The file exists in the printer, do you want to overwrite it?"), this);
    text->setObjectName(QStringLiteral("label"));
    text->setWordWrap(true);
    m_remember = new QCheckBox(tr("Remember my selection"), this);
    m_remember->setObjectName(QStringLiteral("checkBox_Remeber"));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("pushButton_Ok"));
    // Return triggers OK, the default button.
    m_ok->setShortcut(QKeySequence(QStringLiteral("Return")));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pushButton_Cancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_remember);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &FileOverwrite::on_pushButton_Ok_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &FileOverwrite::on_pushButton_Cancel_clicked);
}

void FileOverwrite::on_pushButton_Ok_clicked()
{
    // Without the checkbox the choice goes back to Ask, so the next existing file asks again.
    OverwriteChoice::set(m_remember->isChecked() ? OverwriteChoice::Overwrite : OverwriteChoice::Ask);
    accept();
}

void FileOverwrite::on_pushButton_Cancel_clicked()
{
    // Goes through the overridden reject, which remembers Skip.
    reject();
}

void FileOverwrite::reject()
{
    // Escape and the window's close button answer like Cancel.
    OverwriteChoice::set(OverwriteChoice::Skip);
    // After this the remembered choice is Skip, so later calls to ask return false without showing
    // the dialog.
    QDialog::reject();
}

bool FileOverwrite::ask(QWidget *parent)
{
    const int remembered = OverwriteChoice::current();
    // Overwrite (1) answers true and Skip (-1) false.
    if (remembered != OverwriteChoice::Ask) return remembered > 0;

    if (FileOverwriteScript *script = FileOverwriteScript::active()) {
        switch (script->take()) {
        case FileOverwriteScript::Ok:
            OverwriteChoice::set(OverwriteChoice::Ask);
            return true;
        case FileOverwriteScript::OkRemember:
            OverwriteChoice::set(OverwriteChoice::Overwrite);
            return true;
        case FileOverwriteScript::Cancel:
            OverwriteChoice::set(OverwriteChoice::Skip);
            return false;
        }
    }

    FileOverwrite dialog(parent);
    // Only the dialog's OK accepts; every other way out went through reject.
    return dialog.exec() == QDialog::Accepted;
}

FileOverwriteScript::FileOverwriteScript()
{
    activeScript = this;
}

FileOverwriteScript::~FileOverwriteScript()
{
    // Deleting an older script leaves a newer active one in place.
    if (activeScript == this) activeScript = nullptr;
}

FileOverwriteScript *FileOverwriteScript::active()
{
    return activeScript;
}

FileOverwriteScript::Answer FileOverwriteScript::take()
{
    ++m_asked;
    // Each call is counted, and an empty queue answers Cancel.
    return m_answers.isEmpty() ? Cancel : m_answers.takeFirst();
}
