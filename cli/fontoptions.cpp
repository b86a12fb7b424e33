/*
 * Takes the shared font options out of a subcommand's argument list and loads the font library.
 * What it consumes is removed, so the remaining arguments can be parsed afterwards. loadLibrary
 * chooses the directory, preferring an explicit --font-dir over the configured one, and stores it
 * in the global state. It then loads the library from that directory and installs the imaging
 * sources.
 */
#include "cli/fontoptions.h"

#include "app/basedir.h"
#include "app/globalstate.h"
#include "app/mainconfig.h"
#include "dynamic/imagingsources.h"
#include "fonts/fontlibrary.h"

namespace fontoptions {

// Only the first occurrence is consumed. A bare name with nothing after it is neither taken nor
// removed, so ["--font-dir"] alone yields fallback, while "--font-dir=" yields an empty value.
QString takeValue(QStringList &arguments, const QString &name, const QString &fallback)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == name && i + 1 < arguments.size()) {
            const QString value = arguments.at(i + 1);
            arguments.erase(arguments.begin() + i, arguments.begin() + i + 2);
            return value;
        }
        if (argument.startsWith(name + QLatin1Char('='))) {
            const QString value = argument.mid(name.size() + 1);
            arguments.removeAt(i);
            return value;
        }
    }
    return fallback;
}

bool takeFlag(QStringList &arguments, const QString &name)
{
    // removeAll drops every copy, so a repeated flag counts once and leaves nothing behind for
    // later parsing.
    return arguments.removeAll(name) > 0;
}

QString loadLibrary(QStringList &arguments)
{
    const QString configured = MainConfig::read(basedir::mainConfigFile()).fontDir;
    const QString dir = takeValue(arguments, QStringLiteral("--font-dir"), configured);
    globals().fontDir = dir;
    FontLibrary::instance().load(dir);
    installImagingSources();
    return dir;
}

} // namespace fontoptions
