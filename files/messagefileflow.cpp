/*
 * Runs the operator side of saving, opening and the unsaved-changes prompt on top of MessageFile,
 * adding the name dialog from newmessage and the tips from messbox.
 */
#include "files/messagefileflow.h"

#include "app/globalstate.h"
#include "app/messbox.h"
#include "files/messagefile.h"
#include "files/messagenames.h"
#include "files/newmessage.h"

#include <QDir>
#include <QFileInfo>

bool MessageFileFlow::save(QWidget *parent, QString &name, bool savedOnce)
{
    if (globals().fieldList.isEmpty()) {
        messbox::tip(parent, tr("Message can’t be empty"));
        return false;
    }
    // A stale name whose file has vanished, or a message never saved, asks for a name even when
    // one is set.
    if (name.isEmpty() || !QFileInfo::exists(MessageNames::pathForName(name)) || !savedOnce) {
        newmessage dialog(parent);
        dialog.hideCancel();
        dialog.exec();
        name = dialog.name();
    }
    // Creates the message folder if needed, because the write puts its temporary file beside the
    // target.
    QDir().mkpath(QFileInfo(MessageNames::pathForName(name)).absolutePath());
    if (MessageFile::write(MessageNames::pathForName(name)) != MessageFile::Written) {
        messbox::tip(parent, tr("Save failed"));
        return false;
    }
    return true;
}

bool MessageFileFlow::open(QWidget *parent, const QString &path)
{
    if (MessageFile::read(path) == MessageFile::ReadFailed) {
        messbox::tip(parent, tr("File failed"));
        return false;
    }
    // A Missing result shows no tip and returns false here, because no file exists at the path.
    return QFileInfo(path).isFile();
}

bool MessageFileFlow::settleChanges(QWidget *parent, QString &name, bool savedOnce)
{
    // An empty message counts as unchanged, so it never prompts.
    if (MessageFile::unchanged(name)) return true;
    switch (messbox::askYesNoCancel(parent, tr("Save changes to the file?"))) {
    case messbox::Yes:
        return save(parent, name, savedOnce);
    case messbox::No:
        return true;
    default:
        return false;
    }
}
