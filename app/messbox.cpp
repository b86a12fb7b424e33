/*
 * Each box first translates its text in the "comglobal" context. It then either hands the title
 * and text to an active MessageBoxScript, or builds a parentless, application-modal
 * CAutoMessageBox with the tip or question style and runs it. A MessageBoxScript registers itself
 * as active when constructed and unregisters when destroyed. Its take() records every box but pops
 * queued answers for questions only. Question boxes map the clicked button to Yes, No or Cancel.
 */
#include "app/messbox.h"

#include "app/cautomessagebox.h"

#include <QPushButton>

namespace {
MessageBoxScript *activeScript = nullptr;

QString boxText(const QString &text)
{
    // The UTF-8 text is the source key; a string with no entry in the context comes back
    // unchanged.
    const QByteArray source = text.toUtf8();
    return QCoreApplication::translate("comglobal", source.constData());
}

void prepare(CAutoMessageBox &box, const QString &title, const QString &text, QMessageBox::Icon icon,
             const QString &styleSheet)
{
    box.setWindowTitle(title);
    box.setToolTip(title);
    box.setText(text);
    box.setIcon(icon);
    box.setStyleSheet(styleSheet);
    box.setWindowModality(Qt::ApplicationModal);
}

int askQuestion(messbox::Kind kind, const QString &text)
{
    const QString title = messbox::tr("Question");
    const QString shown = boxText(text);
    if (MessageBoxScript *script = MessageBoxScript::active())
        return script->take(kind, title, shown);

    CAutoMessageBox box;
    prepare(box, title, shown, QMessageBox::Question, messbox::questionStyleSheet());
    QPushButton *yes = box.addButton(messbox::tr("Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(messbox::tr("No"), QMessageBox::NoRole);
    if (kind == messbox::YesNoCancel)
        box.addButton(messbox::tr("Cancel"), QMessageBox::RejectRole);
    // Yes is the default, so pressing Enter answers Yes.
    box.setDefaultButton(yes);
    box.exec();
    // Any other outcome, including Escape or closing the window, falls through to Cancel; askYesNo
    // reads that as false.
    if (box.clickedButton() == yes)
        return messbox::Yes;
    if (box.clickedButton() == no)
        return messbox::No;
    return messbox::Cancel;
}
} // namespace

QString messbox::tipStyleSheet()
{
    return QStringLiteral("QWidget{background: #ffffff;}  QPushButton{font-size:25px;  width:80px;height:40px } "
                          "QLabel {font-size:25px;} ");
}

QString messbox::questionStyleSheet()
{
    return QStringLiteral("QWidget{background: #ffffff;}  QPushButton{font-size:25px; width:90px;height:40px;"
                          "margin:20px } QLabel {font-size:25px;} ");
}

bool messbox::tip(QWidget *parent, const QString &text)
{
    Q_UNUSED(parent) // the box has no parent so it centres on the screen, as the operator expects
    const QString title = tr("Tip");
    const QString shown = boxText(text);
    if (MessageBoxScript *script = MessageBoxScript::active()) {
        script->take(Tip, title, shown);
        return true;
    }
    CAutoMessageBox box;
    prepare(box, title, shown, QMessageBox::Information, tipStyleSheet());
    box.addButton(tr("OK"), QMessageBox::AcceptRole);
    box.exec();
    return true;
}

bool messbox::warning(QWidget *parent, const QString &title, const QString &text)
{
    Q_UNUSED(parent)
    const QString shown = boxText(text);
    if (MessageBoxScript *script = MessageBoxScript::active()) {
        script->take(Warning, title, shown);
        return true;
    }
    CAutoMessageBox box;
    prepare(box, title, shown, QMessageBox::Warning, tipStyleSheet());
    box.addButton(tr("OK"), QMessageBox::AcceptRole);
    box.exec();
    return true;
}

int messbox::askYesNoCancel(QWidget *parent, const QString &text)
{
    Q_UNUSED(parent)
    return askQuestion(YesNoCancel, text);
}

bool messbox::askYesNo(QWidget *parent, const QString &text)
{
    Q_UNUSED(parent)
    return askQuestion(YesNo, text) == Yes;
}

MessageBoxScript::MessageBoxScript()
{
    activeScript = this;
}

MessageBoxScript::~MessageBoxScript()
{
    // Only the script still registered clears the pointer, so destroying a script another has
    // replaced leaves the newer one active.
    if (activeScript == this)
        activeScript = nullptr;
}

MessageBoxScript *MessageBoxScript::active()
{
    return activeScript;
}

QStringList MessageBoxScript::texts() const
{
    QStringList result;
    for (const Shown &entry : m_shown)
        result << entry.text;
    return result;
}

int MessageBoxScript::take(messbox::Kind kind, const QString &title, const QString &text)
{
    m_shown.append({kind, title, text});
    // Tips and warnings consume no queued answer, so the queued answers line up with questions
    // only.
    if (kind == messbox::Tip || kind == messbox::Warning)
        return 1;
    if (m_answers.isEmpty())
        return messbox::Cancel;
    const int result = m_answers.takeFirst();
    // A YesNo box has no Cancel button, so a queued 3 is reported as No (2).
    if (kind == messbox::YesNo && result == messbox::Cancel)
        return messbox::No;
    return result;
}
