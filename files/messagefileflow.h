#pragma once
// The operator side of saving and opening: names asked for when needed and
// the messages shown when a save or an open does not work. The main window
// and the file manager run their flows through these.

#include <QCoreApplication>
#include <QString>

class QWidget;

class MessageFileFlow
{
    Q_DECLARE_TR_FUNCTIONS(MessageFileFlow)
public:
    // Saves the message under `name` in the message folder. When the name is
    // empty, its file does not exist yet or the message was never saved, the
    // new-message dialog (without Cancel) asks for a name first; `name` then
    // holds the name used. "Message can’t be empty" for an empty message,
    // "Save failed" when the file could not be written. True when written.
    static bool save(QWidget *parent, QString &name, bool savedOnce = true);

    // Opens a message file: "File failed" when it is damaged. True when opened.
    static bool open(QWidget *parent, const QString &path);

    // The unsaved-changes prompt: with changes, asks "Save changes to the
    // file?"; Yes saves (as save() does), No goes on, Cancel stops. True when
    // the caller may go on (the message is unchanged, saved, or dropped).
    static bool settleChanges(QWidget *parent, QString &name, bool savedOnce = true);
};
