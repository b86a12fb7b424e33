/*
 * The constructor registers the newest object as the one instance() returns and creates the work
 * folder. The destructor clears the pointer only if it still names this object, so a later object
 * stays registered.
 */
#include "app/comglobal.h"

#include "app/basedir.h"
#include "app/fileattributes.h"

#include <QDir>

namespace {
comglobal *current = nullptr;
}

comglobal::comglobal(QObject *parent) : QObject(parent)
{
    current = this;
    createWorkFolder();
}

comglobal::~comglobal()
{
    if (current == this)
        current = nullptr;
}

comglobal *comglobal::instance()
{
    return current;
}

bool comglobal::createWorkFolder()
{
    const QString folder = basedir::scratchFolder();
    QDir dir;
    if (!dir.exists(folder) && !dir.mkdir(folder))
        return false;
    return fileattributes::setHidden(folder);
}
