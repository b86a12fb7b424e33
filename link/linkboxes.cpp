/*
 * Implements LinkOperator with message boxes, the overwrite dialog and the wait cursor, and
 * installs one static instance as the default operator.
 */
#include "link/linkboxes.h"

#include "app/messbox.h"
#include "files/fileoverwrite.h"

#include <QApplication>

void LinkBoxes::warn(const QString &text)
{
    // Every stacked override cursor is popped, since repeated setBusy(true) calls push one each.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();  // every report ends the wait cursor
    messbox::warning(nullptr, tr("Warnning"), text);
}

bool LinkBoxes::confirmOverwrite(const QString &path)
{
    Q_UNUSED(path)
    return FileOverwrite::ask(nullptr);
}

void LinkBoxes::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void LinkBoxes::install()
{
    static LinkBoxes boxes;
    LinkOperator::setDefaultOperator(&boxes);
}
