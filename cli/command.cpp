/*
 * Keeps registered subcommands in a list created on first use, so static registrations from other
 * files find it ready whatever their order. find returns the first entry whose name matches, or
 * null.
 */
#include "cli/command.h"

#include <cstdio>

namespace {
QList<CliCommand> &registry()
{
    static QList<CliCommand> commands;
    return commands;
}
} // namespace

void CliRegistry::add(const CliCommand &command)
{
    registry().append(command);
}

const QList<CliCommand> &CliRegistry::commands()
{
    return registry();
}

const CliCommand *CliRegistry::find(const QString &name)
{
    for (const CliCommand &command : registry()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

QTextStream &cliOut()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &cliErr()
{
    static QTextStream stream(stderr);
    return stream;
}
