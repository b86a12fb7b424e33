/*
 * On Windows the hidden flag is added to the folder's current attributes through the system calls.
 * Elsewhere the folder's name is appended to a ".hidden" text file in its parent, which is read
 * back line by line to test whether a name is listed. isHidden also accepts names the file system
 * already treats as hidden.
 */
#include "app/fileattributes.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace fileattributes {

#ifdef Q_OS_WIN
bool setHidden(const QString &path)
{
    const std::wstring native = QFileInfo(path).absoluteFilePath().toStdWString();
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // OR-ing into the attributes just read keeps flags the folder already had, such as read-only.
    return SetFileAttributesW(native.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN) != 0;
}

bool isHidden(const QString &path)
{
    return QFileInfo(path).isHidden();
}
#else
namespace {
QString listFileOf(const QFileInfo &info)
{
    return info.absolutePath() + QStringLiteral("/.hidden");
}

QStringList hiddenNames(const QString &listFile)
{
    QFile file(listFile);
    QStringList names;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd()) {
            // Lines are trimmed and blank ones skipped, so stray spaces or empty lines do not stop
            // a match.
            const QString line = in.readLine().trimmed();
            if (!line.isEmpty())
                names << line;
        }
    }
    return names;
}
} // namespace

bool setHidden(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QString listFile = listFileOf(info);
    // A name that is already listed returns success without appending, so repeated start-ups do
    // not grow the list.
    if (hiddenNames(listFile).contains(info.fileName()))
        return true;
    QFile file(listFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << info.fileName() << '\n';
    return true;
}

bool isHidden(const QString &path)
{
    const QFileInfo info(path);
    return info.isHidden() || hiddenNames(listFileOf(info)).contains(info.fileName());
}
#endif

} // namespace fileattributes
