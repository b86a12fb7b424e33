#pragma once
// What the operator sees of a printer link: the "Warnning" boxes, the wait
// cursor and the question whether a file the printer already has may be
// overwritten. The editor installs boxes and dialogs; cijtool answers on the
// terminal; tests script the answers. Always called on the thread that owns
// the link's client (the GUI thread).

#include <QString>

class LinkOperator
{
public:
    virtual ~LinkOperator() = default;

    // A failure report; ends the wait cursor.
    virtual void warn(const QString &text) = 0;
    // The printer has the file at `path` and the remembered choice is "ask":
    // asks the operator, updates the remembered choice (OverwriteChoice) and
    // returns whether to overwrite this file.
    virtual bool confirmOverwrite(const QString &path) = 0;
    virtual void setBusy(bool busy) { (void)busy; }

    // The operator every link uses unless it was given its own; without one
    // installed, reports go to the debug stream and existing files are skipped.
    static LinkOperator *defaultOperator();
    static void setDefaultOperator(LinkOperator *op);
};
