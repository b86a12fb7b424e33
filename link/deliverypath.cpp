#include "link/deliverypath.h"

#include "app/basedir.h"

#include <QDir>
#include <QFileInfo>

namespace deliverypath {

QStringList defaultRoots()
{
    return {QDir::tempPath(), basedir::messageFolder()};
}

QString resolve(const QString &path, const QStringList &roots)
{
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));  // printers may write either separator
    if (!QDir::isAbsolutePath(normal))
        return QString();
    normal = QDir::cleanPath(normal);
    const QFileInfo target(normal);
    const QString name = target.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    // The folder must already exist (the requester creates it); resolving it
    // follows every symbolic link on the way.
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QString();
    for (const QString &root : roots) {
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        if (canonicalRoot.isEmpty())
            continue;
        if (folder == canonicalRoot || folder.startsWith(canonicalRoot + QLatin1Char('/')))
            return folder + QLatin1Char('/') + name;
    }
    return QString();
}

} // namespace deliverypath
