/*
 * Builds message file paths and names and checks the names an operator may give.
 */
#include "files/messagenames.h"

#include "app/basedir.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {
const QLatin1String kExtension(".bin");
}

QString MessageNames::pathForName(const QString &name)
{
    return QStringLiteral("%1/%2%3").arg(basedir::messageFolder(), name, kExtension);
}

QString MessageNames::scratchPath()
{
    return basedir::scratchFolder() + QStringLiteral("/             .bin");
}

QString MessageNames::sendCopyPath(const QString &name)
{
    return basedir::scratchFolder() + QLatin1Char('/') + name + kExtension;
}

QString MessageNames::nameOfPath(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    // The extension is stripped case-insensitively, so "A.BIN" gives "A".
    if (name.endsWith(kExtension, Qt::CaseInsensitive)) name.chop(kExtension.size());
    return name;
}

bool MessageNames::isValid(const QString &name)
{
    // "." and ".." are refused because they would resolve to the folder itself or its parent.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    if (name.endsWith(kExtension, Qt::CaseInsensitive)) return false;
    for (const QChar c : name) {
        // Characters below 0x20 are control characters.
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) return false;
    }
    return true;
}

QString MessageNames::proposeNew()
{
    const QStringList files =
        QDir(basedir::messageFolder()).entryList({QStringLiteral("New*.bin")}, QDir::Files);
    QSet<QString> used;
    for (const QString &file : files)
        used.insert(nameOfPath(file));
    int n = 0;
    // This picks the lowest free number. Example: with New0, New1 and New3 taken, the result is
    // New2.
    while (used.contains(QStringLiteral("New%1").arg(n)))
        ++n;
    return QStringLiteral("New%1").arg(n);
}
