/*
 * Resolves the base directory on every call. An override stored by set() or configureFrom() wins,
 * then the running application's executable directory, then the current directory. Each file and
 * folder helper appends a relative name to that result. The override lives in a function-local
 * static, so it lasts the whole run and every caller shares it.
 */
#include "app/basedir.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overridePath()
{
    static QString path;
    return path;
}
} // namespace

namespace basedir {

QString path()
{
    if (!overridePath().isEmpty())
        return overridePath();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void set(const QString &directory)
{
    // The override is stored as an absolute path, so a later change of the current directory does
    // not move it: "data" set while in /opt is kept as /opt/data.
    overridePath() = directory.isEmpty() ? QString() : QDir(directory).absolutePath();
}

void configureFrom(const QStringList &arguments)
{
    // The first --base-dir found wins and the environment variable is then ignored; a final
    // "--base-dir" with no value after it is passed over.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--base-dir") && i + 1 < arguments.size()) {
            set(arguments.at(i + 1));
            return;
        }
        if (argument.startsWith(QLatin1String("--base-dir="))) {
            set(argument.mid(int(qstrlen("--base-dir="))));
            return;
        }
    }
    const QString fromEnvironment = qEnvironmentVariable("CIJ_BASE_DIR");
    if (!fromEnvironment.isEmpty())
        set(fromEnvironment);
}

QString file(const QString &relative)
{
    return path() + QLatin1Char('/') + relative;
}

QString mainConfigFile()
{
    return file(QStringLiteral("Main_Config.ini"));
}
QString appConfigFile()
{
    return file(QStringLiteral("appconfig.ini"));
}
QString messageFolder()
{
    return file(QStringLiteral("bin"));
}
QString scratchFolder()
{
    return file(QStringLiteral("bin/Download_NoSave"));
}
QString translationsFolder()
{
    return file(QStringLiteral("translations"));
}

} // namespace basedir
